/*
 * Keeps the user's own listing of each family in step with its file on disk. Reading goes through
 * listing(), which returns the cached text and layout while isCurrent() accepts them and otherwise
 * parses the file anew. Saving and removing bypass the cache: they read the file again, check the
 * pick, edit the text and hand it to write(), which replaces the file first and the cached state
 * after. The maps for listings, stamps and memories share the key userFile. Observers hear of a
 * change through bumpRevision(), called once the cached state is updated.
 */
#include "UserPrograms.h"

#include "Latin1File.h"
#include "ProgramCollections.h"
#include "ProgramLibrary.h"
#include "ResourceFile.h"
#include "Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace {

std::filesystem::path nativePath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The number of a new program: one more than the count when no program has it, else one more
// than the highest number, so that it never takes the number of another program.
int newNumber(const std::vector<CalculatorProgram>& programs) {
    // Numbers 1, 2, 4 give a count of 3; 4 is taken, so the new program gets 5. Numbers 1, 5 give
    // 3, which is free.
    const int count = static_cast<int>(programs.size());
    int highest = 0;
    bool taken = false;
    for (const CalculatorProgram& program : programs) {
        highest = std::max(highest, program.number);
        taken = taken || program.number == count + 1;
    }
    return taken ? highest + 1 : count + 1;
}

// Whether the program at the pick's position is still the one picked.
bool stillThere(const std::vector<CalculatorProgram>& programs, const ProgramPick& pick) {
    if (pick.position < 0 || static_cast<std::size_t>(pick.position) >= programs.size()) {
        return false;
    }
    const CalculatorProgram& program = programs[static_cast<std::size_t>(pick.position)];
    return program.number == pick.number && program.name == pick.name;
}

void reportOnStandardError(const QString& line) {
    const QByteArray bytes = (line + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace

UserPrograms& UserPrograms::shared() {
    // The store is never deleted, so no destructor runs at exit and late callers still find it.
    static UserPrograms* const store = new UserPrograms();
    return *store;
}

UserPrograms::UserPrograms(QObject* parent) : QObject(parent) {}

QString UserPrograms::folder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Orvane");
}

QString UserPrograms::folder(const ProgramMemory& memory) {
    const QString path = folder() + u'/' + memory.folder;
    installApplications(path, memory);
    return path;
}

QString UserPrograms::url(const ProgramMemory& memory) {
    return folder(memory) + u'/' + memory.userFile + QStringLiteral(".txt");
}

std::optional<UserPrograms::Stamp> UserPrograms::stamp(const QString& path) {
    std::error_code error;
    const std::filesystem::path file = nativePath(path);
    const auto time = std::filesystem::last_write_time(file, error);
    if (error) {
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(file, error);
    return Stamp{time, error ? 0 : size};
}

void UserPrograms::installApplications(const QString& folder, const ProgramMemory& memory) {
    const QFileInfo existing(folder);
    // exists() follows links and is false for a dangling one, hence the second test. Whatever is
    // already there stops the copying, so a collection the user deleted from the folder does not
    // come back.
    if (existing.exists() || existing.isSymLink()) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(nativePath(folder), error);
    if (error) {
        return;
    }
    for (const QString& source : ResourceFile::urls(memory.library, QStringLiteral("txt"))) {
        QFile::copy(source, folder + u'/' + QFileInfo(source).fileName());
    }
}

UserPrograms::Listing UserPrograms::readListing(const QString& path, const ProgramMemory& memory) {
    Latin1File::Reading reading = Latin1File::readFile(path);
    Listing result;
    // A missing file is not a problem: it counts as empty text, so the first save can create it.
    // Only a refusal sets problem, which blocks saving and removing.
    if (reading.status == Latin1File::Reading::Status::refused) {
        result.problem = reading.reason;
    } else {
        result.text = std::move(reading.text);
        result.layout = ProgramLibrary::read(result.text, memory);
    }
    return result;
}

bool UserPrograms::isCurrent(const QString& key, const QString& path) const {
    const auto known = stamps_.find(key);
    const auto cached = files_.find(key);
    if (known == stamps_.end() || cached == files_.end()) {
        return false;
    }
    const std::optional<Stamp> current = stamp(path);
    if (known->second != current) {
        return false;
    }
    // Equal stamps, two absent ones included, settle it for a missing file, a large one, or one
    // that was refused and left no text to compare. Otherwise the content decides.
    if (!current || current->size > comparedBytes || cached->second.problem) {
        return true;
    }
    const std::optional<QString> text = Latin1File::read(path);
    return text && *text == cached->second.text;
}

const UserPrograms::Listing& UserPrograms::listing(const ProgramMemory& memory) {
    const QString key = memory.userFile;
    memories_.insert_or_assign(key, memory);
    const QString path = url(memory);
    if (isCurrent(key, path)) {
        return files_.at(key);
    }
    // The stamp is taken before the read. If the file changes in between, the stored stamp is
    // already out of date and the next call reads again.
    stamps_.insert_or_assign(key, stamp(path));
    Listing fresh = readListing(path, memory);
    if (fresh.problem) {
        reportOnStandardError(Strings::listingNotRead(QDir::toNativeSeparators(path), *fresh.problem));
    }
    if (const QString report = ProgramLibrary::errorReport(fresh.layout.programs); !report.isEmpty()) {
        reportOnStandardError(report.chopped(1));
    }
    // The reference points into files_ and holds this listing until the entry is replaced or
    // erased; programs() and readProblem() return copies.
    return files_.insert_or_assign(key, std::move(fresh)).first->second;
}

std::vector<CalculatorProgram> UserPrograms::programs(const ProgramMemory& memory) {
    return listing(memory).layout.programs;
}

std::optional<QString> UserPrograms::readProblem(const ProgramMemory& memory) {
    return listing(memory).problem;
}

std::optional<QString> UserPrograms::save(const std::vector<std::uint8_t>& steps, const QString& name,
                                          const std::optional<ProgramPick>& over,
                                          const ProgramMemory& memory) {
    // Read again now: the file may have changed since the pick was made.
    const QString path = url(memory);
    const Listing now = readListing(path, memory);
    if (now.problem) {
        return Strings::listingNotOverwritten(QDir::toNativeSeparators(path), *now.problem);
    }
    const std::vector<CalculatorProgram>& list = now.layout.programs;
    if (!over) {
        return write(
            ProgramLibrary::withAppended(now.text, {newNumber(list), name, steps, std::nullopt, {}}, memory),
            memory);
    }
    // A file edited since the pick may hold another program at that position; replacing by index
    // alone would overwrite the wrong one.
    if (!stillThere(list, *over)) {
        return Strings::programChanged(over->number, over->name);
    }
    return write(ProgramLibrary::withReplaced(now.text, now.layout, static_cast<std::size_t>(over->position),
                                              {over->number, name, steps, std::nullopt, {}}, memory),
                 memory);
}

std::optional<QString> UserPrograms::remove(const ProgramPick& pick, const ProgramMemory& memory) {
    const QString path = url(memory);
    const Listing now = readListing(path, memory);
    if (now.problem) {
        return Strings::listingNotOverwritten(QDir::toNativeSeparators(path), *now.problem);
    }
    if (!stillThere(now.layout.programs, pick)) {
        return Strings::programChanged(pick.number, pick.name);
    }
    return write(ProgramLibrary::withRemoved(now.text, now.layout, static_cast<std::size_t>(pick.position)),
                 memory);
}

std::optional<QString> UserPrograms::write(const QString& text, const ProgramMemory& memory) {
    const QString family = folder(memory);
    std::error_code error;
    // Does nothing when the folder exists. When folder(memory) could not create it, this second
    // attempt yields the reason to report.
    std::filesystem::create_directories(nativePath(family), error);
    if (error) {
        return QStringLiteral("Cannot create the folder “%1”: %2")
            .arg(QDir::toNativeSeparators(family), QString::fromLocal8Bit(error.message()));
    }
    const QString path = family + u'/' + memory.userFile + QStringLiteral(".txt");
    if (std::optional<QString> why = Latin1File::write(path, text)) {
        return why;
    }
    const QString key = memory.userFile;
    // The text is cached without reading it back: each character fitted in Latin-1, so the file
    // decodes to the same string that isCurrent() compares.
    files_.insert_or_assign(key, Listing{text, ProgramLibrary::read(text, memory), std::nullopt});
    memories_.insert_or_assign(key, memory);
    // The stamp must follow the write, else the store would take its own change for an outside
    // edit and parse the file again.
    stamps_.insert_or_assign(key, stamp(path));
    bumpRevision();
    return std::nullopt;
}

void UserPrograms::checkForChanges() {
    std::vector<QString> stale;
    std::vector<ProgramMemory> memories;
    for (const auto& [key, memory] : memories_) {
        memories.push_back(memory);
    }
    for (const auto& [key, list] : files_) {
        const auto memory = memories_.find(key);
        if (memory == memories_.end()) {
            continue;
        }
        // Stale keys are collected first, as erasing inside the loop would invalidate the iterator
        // it stands on.
        if (!isCurrent(key, url(memory->second))) {
            stale.push_back(key);
        }
    }
    const bool applicationsChanged = ProgramLibrary::applicationsChanged(memories);
    for (const QString& key : stale) {
        files_.erase(key);
    }
    // One bump covers all changed files. The dropped listings are read again when next asked for.
    if (!stale.empty() || applicationsChanged) {
        bumpRevision();
    }
}

void UserPrograms::bumpRevision() {
    // The counter rises between the signals: a directly connected slot sees the old revision() in
    // the first and the new one in the second.
    emit aboutToChange();
    ++revision_;
    emit revisionChanged(revision_);
}
