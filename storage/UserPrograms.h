#pragma once
// The programs the user saved from the calculators: one listing file per family in the user's
// program folder, read on demand, cached, checked for outside edits, and written atomically in
// ISO Latin-1 at every change.
//
//     <GenericDataLocation>/Orvane/            ~/.local/share/Orvane on Linux
//         HP33/HP33Programs.txt                the user's HP-33E/33C programs
//         HP34/HP34Programs.txt                the user's HP-34C programs
//         HP38/HP38Programs.txt                the user's HP-38E/38C programs
//         HP34/HP34CMath.txt ...               collections: copied from the resources when the
//                                              family folder is created, or put there by the user
//
//     UserPrograms& store = UserPrograms::shared();
//     const auto programs = store.programs(ProgramMemory::hp34());
//     if (auto why = store.save(steps, "SUM", std::nullopt, ProgramMemory::hp34())) {
//         // show "Saving failed" with *why; the file and the list are as they were
//     }
//
// Saving, overwriting and deleting change the one program concerned: every other character of
// the file (notes, programs with errors, an unfinished last program) stays as the user wrote
// it; deleting also rewrites the numbers of the PROGRAM lines behind it. A program is picked by
// its number, name and position in the list programs() returned; the file is read again when
// the write comes, and when the program there is no longer the picked one (the file was edited
// meanwhile), nothing is written. A new program gets number count + 1 when that is free, else
// the highest + 1. A listing that exists but cannot be read (not a regular file, too large,
// no permission) is never overwritten.
//
// Observers: revision() goes up by one whenever saved programs or collections may have changed;
// aboutToChange() comes before and revisionChanged() after. The shell calls checkForChanges()
// when the application becomes active and when a menu opens.
//
// Main thread only.

#include "CalculatorProgram.h"
#include "ProgramLibrary.h"
#include "ProgramMemory.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

// A saved program as the user picked it: what identifies it at the moment of writing.
struct ProgramPick {
    int number = 0;
    QString name;
    int position = 0; // in the list programs() returned
};

class UserPrograms : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    static UserPrograms& shared();

    explicit UserPrograms(QObject* parent = nullptr);

    // The user's program folder "Orvane" in the generic data location; computing it creates
    // nothing.
    static QString folder();
    // The family folder; created, with the family's collections copied into it, when nothing
    // exists at its path yet.
    static QString folder(const ProgramMemory& memory);
    // The user's listing file of the family (with the side effect of folder(memory)).
    static QString url(const ProgramMemory& memory);

    // The saved programs of the family in file order; empty when the file is missing or
    // unreadable. Programs that carry a parse error are included.
    std::vector<CalculatorProgram> programs(const ProgramMemory& memory);

    // Why the family's listing file was not read ("larger than 8 MB"), or none when it was read
    // or does not exist. As of the last programs().
    std::optional<QString> readProblem(const ProgramMemory& memory);

    // Saves steps under a name: over the picked program, or as a new program without a pick.
    // No result on success, else why it failed (also when the picked program is no longer in
    // the file as picked); a failure changes neither the file nor the list.
    std::optional<QString> save(const std::vector<std::uint8_t>& steps, const QString& name,
                                const std::optional<ProgramPick>& over, const ProgramMemory& memory);

    // Deletes the picked program and renumbers the rest 1, 2, 3, ... No result on success, else
    // why it failed.
    std::optional<QString> remove(const ProgramPick& pick, const ProgramMemory& memory);

    // Drops the cached lists of files changed from outside and bumps the revision once when any
    // file or any listed collection changed.
    void checkForChanges();

    int revision() const { return revision_; }

signals:
    void aboutToChange();
    void revisionChanged(int revision);

private:
    // What identifies one state of a file: its modification time and size; none when the file
    // does not exist (or has no readable attributes).
    struct Stamp {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };

    // One listing file as last read or written.
    struct Listing {
        QString text;
        ProgramLibrary::ListingLayout layout;
        std::optional<QString> problem; // why it was not read
    };

    // Files up to this size are also compared by content, so that an edit that keeps size and
    // modification time is noticed.
    static constexpr std::uintmax_t comparedBytes = 256 * 1024;

    static std::optional<Stamp> stamp(const QString& path);
    static void installApplications(const QString& folder, const ProgramMemory& memory);
    static Listing readListing(const QString& path, const ProgramMemory& memory);
    bool isCurrent(const QString& key, const QString& path) const;
    const Listing& listing(const ProgramMemory& memory);
    std::optional<QString> write(const QString& text, const ProgramMemory& memory);
    void bumpRevision();

    std::map<QString, Listing> files_;
    std::map<QString, std::optional<Stamp>> stamps_;
    std::map<QString, ProgramMemory> memories_;
    int revision_ = 0;
};
