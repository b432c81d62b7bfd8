/*
 * Turns the listing files of a family folder into named program collections. A call lists the
 * folder, builds a signature from the files and compares it with the one cached for that folder. A
 * match returns the stored collections; anything else reads and parses the files again, names and
 * sorts the results and replaces the cache entry. The change check computes the same signature but
 * leaves the cache alone. The cache is shared by all calls and lasts as long as the process.
 */
#include "ProgramCollections.h"

#include "FileOrder.h"
#include "Latin1File.h"
#include "ProgramLibrary.h"
#include "Strings.h"
#include "UserPrograms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

namespace ProgramLibrary {
namespace {

struct CacheEntry {
    QString signature;
    std::vector<ProgramCollection> collections;
};

std::map<QString, CacheEntry>& cache() {
    static std::map<QString, CacheEntry> entries;
    return entries;
}

const QString solutions = QStringLiteral("Solutions");

// The collection files of the family folder, sorted by file name in code-point order.
QStringList applicationFiles(const ProgramMemory& memory) {
    const QDir dir(UserPrograms::folder(memory));
    const QString userFile = memory.userFile + QStringLiteral(".txt");
    QStringList names;
    // Hidden files, folders and special files are listed too; readFile() later refuses what is not
    // a regular file. The extension matches in either case, the user's own file name only exactly.
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot >= 0 && name.mid(dot + 1).toLower() == QStringLiteral("txt") && name != userFile) {
            names << name;
        }
    }
    // Directory order is not fixed, so without sorting the same files could give different
    // signatures.
    FileOrder::sortByCodePoints(names);
    QStringList paths;
    for (const QString& name : names) {
        paths << dir.absoluteFilePath(name);
    }
    return paths;
}

// name@time#size#hash;... with the modification time in the file system's own ticks (0 when it
// cannot be read), the size, and for a small file a hash of its content, so that an edit that
// keeps size and time is noticed too.
QString signature(const QStringList& files) {
    constexpr std::uintmax_t hashedBytes = 256 * 1024;
    QStringList pieces;
    for (const QString& path : files) {
        const std::filesystem::path native = QFile::encodeName(path).toStdString();
        std::error_code error;
        const auto time = std::filesystem::last_write_time(native, error);
        const long long ticks = error ? 0 : static_cast<long long>(time.time_since_epoch().count());
        const std::uintmax_t size = std::filesystem::is_regular_file(native, error) && !error
                                        ? std::filesystem::file_size(native, error)
                                        : 0;
        QString piece = QFileInfo(path).fileName() + u'@' + QString::number(ticks) + u'#' +
                        QString::number(error ? 0 : size);
        // A file above 256 KB is judged by time and size alone, since a hash means reading the
        // whole file for each signature.
        if (!error && size <= hashedBytes) {
            const Latin1File::Reading reading = Latin1File::readFile(path);
            piece += u'#' + QString::number(qHash(reading.text), 16);
        }
        pieces << piece;
    }
    return pieces.join(u';');
}

bool startsUpper(const QString& text) {
    // Two UTF-16 units are enough for one code point, even when the first letter is a surrogate
    // pair.
    const QList<uint> codePoints = text.left(2).toUcs4();
    return !codePoints.isEmpty() && QChar::isUpper(static_cast<char32_t>(codePoints.first()));
}

// "CurveFit" -> "Curve Fit"; no space inside a run of capitals ("USATax").
QString splitCamelCase(const QString& name) {
    const QList<uint> codePoints = name.toUcs4();
    QList<uint> result;
    for (qsizetype i = 0; i < codePoints.size(); ++i) {
        const auto c = static_cast<char32_t>(codePoints[i]);
        // The last character already written decides: in "USATaxTables" the T of Tax follows a
        // capital and gets no space, the T of Tables follows x and gets one.
        if (i > 0 && QChar::isUpper(c) && !QChar::isUpper(static_cast<char32_t>(result.last()))) {
            result.append(u' ');
        }
        result.append(c);
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(result.constData()), result.size());
}

} // namespace

QString collectionName(const QString& fileName, const ProgramMemory& memory) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    QString name = dot >= 0 ? fileName.left(dot) : fileName;
    QStringList prefixes;
    for (const QString& prefix : {memory.library, memory.header + u'C', memory.header}) {
        if (!prefix.isEmpty() && !prefixes.contains(prefix)) {
            prefixes << prefix;
        }
    }
    // Longer prefixes are tried first; with HP34 before HP34C, "HP34CMath" would become "CMath"
    // instead of "Math".
    std::stable_sort(prefixes.begin(), prefixes.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& prefix : prefixes) {
        if (!name.startsWith(prefix)) {
            continue;
        }
        QString rest = name.mid(prefix.size());
        if (!startsUpper(rest)) {
            continue;
        }
        if (rest.endsWith(solutions)) {
            rest.chop(solutions.size());
        }
        // A prefix that leaves nothing is passed over for a shorter one: "HP34CSolutions" is empty
        // after HP34C, but HP34 leaves "CSolutions", hence "C".
        if (!rest.isEmpty()) {
            name = rest;
            break;
        }
    }
    // Names without a family prefix lose the ending here; a file called just "Solutions" keeps its
    // name.
    if (name.endsWith(solutions) && name.size() > solutions.size()) {
        name.chop(solutions.size());
    }
    return splitCamelCase(name);
}

std::vector<ProgramCollection> collections(const ProgramMemory& memory) {
    const QStringList files = applicationFiles(memory);
    // Taken before the files are read: an edit made during the reading leaves an older signature
    // in the cache, so the next call reads again.
    const QString sig = signature(files);
    const auto cached = cache().find(memory.folder);
    if (cached != cache().end() && cached->second.signature == sig) {
        return cached->second.collections;
    }
    std::vector<ProgramCollection> result;
    for (const QString& path : files) {
        const Latin1File::Reading reading = Latin1File::readFile(path);
        if (reading.status == Latin1File::Reading::Status::refused) {
            const QByteArray line =
                (Strings::listingNotRead(QDir::toNativeSeparators(path), reading.reason) + u'\n').toUtf8();
            std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
            std::fflush(stderr);
        }
        if (reading.status != Latin1File::Reading::Status::read) {
            continue;
        }
        std::vector<CalculatorProgram> programs = parse(reading.text, memory);
        if (!programs.empty()) {
            result.push_back(
                ProgramCollection{collectionName(QFileInfo(path).fileName(), memory), std::move(programs)});
        }
    }
    // Collections whose names compare equal keep the code-point order of their files.
    std::stable_sort(result.begin(), result.end(),
                     [](const ProgramCollection& a, const ProgramCollection& b) {
                         return FileOrder::naturalCompare(a.name, b.name) < 0;
                     });
    cache().insert_or_assign(memory.folder, CacheEntry{sig, result});
    return result;
}

std::vector<ProgramCollection> collections(const CalculatorModel& model) {
    if (!model.programMemory) {
        return {};
    }
    return collections(*model.programMemory);
}

// Asks the cache before touching the folder. The entry is not renewed here, so a change is
// reported until collections() lists the family again.
bool applicationsChanged(const std::vector<ProgramMemory>& memories) {
    for (const ProgramMemory& memory : memories) {
        const auto cached = cache().find(memory.folder);
        if (cached != cache().end() && signature(applicationFiles(memory)) != cached->second.signature) {
            return true;
        }
    }
    return false;
}

} // namespace ProgramLibrary
