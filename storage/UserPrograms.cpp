#include "UserPrograms.h"

#include "Latin1File.h"
#include "ProgramCollections.h"
#include "ProgramLibrary.h"
#include "ResourceFile.h"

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
    const int count = static_cast<int>(programs.size());
    int highest = 0;
    bool taken = false;
    for (const CalculatorProgram& program : programs) {
        highest = std::max(highest, program.number);
        taken = taken || program.number == count + 1;
    }
    return taken ? highest + 1 : count + 1;
}

// The index of the picked program: `position` when the program there has the number, else the
// first program with the number.
std::optional<std::size_t> picked(const std::vector<CalculatorProgram>& programs, int number,
                                  std::optional<int> position) {
    if (position && *position >= 0 && static_cast<std::size_t>(*position) < programs.size() &&
        programs[static_cast<std::size_t>(*position)].number == number) {
        return static_cast<std::size_t>(*position);
    }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        if (programs[i].number == number) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace

UserPrograms& UserPrograms::shared() {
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

std::vector<CalculatorProgram> UserPrograms::programs(const ProgramMemory& memory) {
    const QString key = memory.userFile;
    memories_.insert_or_assign(key, memory);
    const QString path = url(memory);
    const std::optional<Stamp> current = stamp(path);
    const auto cached = files_.find(key);
    const auto known = stamps_.find(key);
    if (cached != files_.end() && known != stamps_.end() && known->second == current) {
        return cached->second;
    }
    stamps_.insert_or_assign(key, current);
    std::vector<CalculatorProgram> list;
    if (const std::optional<QString> text = Latin1File::read(path)) {
        list = ProgramLibrary::parse(*text, memory);
        const QByteArray report = ProgramLibrary::errorReport(list).toUtf8();
        std::fwrite(report.constData(), 1, static_cast<std::size_t>(report.size()), stderr);
        std::fflush(stderr);
    }
    files_.insert_or_assign(key, list);
    return list;
}

std::optional<QString> UserPrograms::save(const std::vector<std::uint8_t>& steps, const QString& name,
                                          std::optional<int> number, const ProgramMemory& memory,
                                          std::optional<int> position) {
    std::vector<CalculatorProgram> list = programs(memory);
    const std::optional<std::size_t> index = number ? picked(list, *number, position) : std::nullopt;
    if (index) {
        list[*index] = CalculatorProgram{*number, name, steps, std::nullopt};
    } else {
        list.push_back(CalculatorProgram{newNumber(list), name, steps, std::nullopt});
    }
    return write(list, memory);
}

std::optional<QString> UserPrograms::remove(int number, const ProgramMemory& memory,
                                            std::optional<int> position) {
    std::vector<CalculatorProgram> list = programs(memory);
    if (const std::optional<std::size_t> index = picked(list, number, position)) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(*index));
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].number = static_cast<int>(i) + 1;
    }
    return write(list, memory);
}

std::optional<QString> UserPrograms::write(const std::vector<CalculatorProgram>& programs,
                                           const ProgramMemory& memory) {
    const QString family = folder(memory);
    std::error_code error;
    std::filesystem::create_directories(nativePath(family), error);
    if (error) {
        return QStringLiteral("Cannot create the folder “%1”: %2")
            .arg(QDir::toNativeSeparators(family), QString::fromLocal8Bit(error.message()));
    }
    const QString path = family + u'/' + memory.userFile + QStringLiteral(".txt");
    if (std::optional<QString> why = Latin1File::write(path, ProgramLibrary::format(programs, memory))) {
        return why;
    }
    const QString key = memory.userFile;
    files_.insert_or_assign(key, programs);
    memories_.insert_or_assign(key, memory);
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
        const auto known = stamps_.find(key);
        if (known == stamps_.end() || known->second != stamp(url(memory->second))) {
            stale.push_back(key);
        }
    }
    const bool applicationsChanged = ProgramLibrary::applicationsChanged(memories);
    for (const QString& key : stale) {
        files_.erase(key);
    }
    if (!stale.empty() || applicationsChanged) {
        bumpRevision();
    }
}

void UserPrograms::bumpRevision() {
    emit aboutToChange();
    ++revision_;
    emit revisionChanged(revision_);
}
