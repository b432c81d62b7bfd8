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
// A program is picked by its number and its position in the list programs() returned, so that
// of two programs with the same number (a hand-edited file) exactly the picked one is replaced
// or deleted. A new program gets number count + 1 when that is free, else the highest + 1.
//
// Observers: revision() goes up by one whenever saved programs or collections may have changed;
// aboutToChange() comes before and revisionChanged() after. The shell calls checkForChanges()
// when the application becomes active and when a menu opens.
//
// Main thread only.

#include "CalculatorProgram.h"
#include "ProgramMemory.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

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

    // Saves steps under a name: over the picked program (number, and its position in the list
    // of programs()) when it is there, else as a new program. No result on success, else why
    // it failed; a failure changes neither the file nor the list.
    std::optional<QString> save(const std::vector<std::uint8_t>& steps, const QString& name,
                                std::optional<int> number, const ProgramMemory& memory,
                                std::optional<int> position = std::nullopt);

    // Deletes the picked program (the one at `position` when it has that number, else the first
    // with that number) and renumbers the rest 1, 2, 3, ...; rewrites the file also when no
    // program had the number. No result on success, else why it failed.
    std::optional<QString> remove(int number, const ProgramMemory& memory,
                                  std::optional<int> position = std::nullopt);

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

    static std::optional<Stamp> stamp(const QString& path);
    static void installApplications(const QString& folder, const ProgramMemory& memory);
    std::optional<QString> write(const std::vector<CalculatorProgram>& programs, const ProgramMemory& memory);
    void bumpRevision();

    std::map<QString, std::vector<CalculatorProgram>> files_;
    std::map<QString, std::optional<Stamp>> stamps_;
    std::map<QString, ProgramMemory> memories_;
    int revision_ = 0;
};
