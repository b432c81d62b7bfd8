/*
 * Turns ROM image text into a full-size word vector and records why a file gave none. load() goes
 * through search(), which calls readFile() on each candidate place until one yields a ROM;
 * readFile() checks the file and hands its bytes to parse().
 */
#include "ROMLoader.h"

#include "ResourcePlaces.h"
#include "RomImage.h"

#include <QFile>
#include <QFileInfo>

#include <string_view>

namespace ROMLoader {

std::optional<std::vector<std::uint16_t>> parse(const QByteArray& latin1Text) {
    const RomImage::Words words = RomImage::parse(
        std::string_view(latin1Text.constData(), static_cast<std::size_t>(latin1Text.size())));
    if (words.empty()) {
        return std::nullopt;
    }
    std::vector<std::uint16_t> rom(romWords, 0);
    for (const auto& [index, word] : words) {
        // The index isn't checked here, so RomImage::parse must deliver only indexes below
        // romWords.
        rom[static_cast<std::size_t>(index)] = word;
    }
    return rom;
}

FileReading readFile(const QString& path) {
    FileReading result{path, FileReading::Status::missing, QString(), std::nullopt};
    const QFileInfo info(path);
    if (!info.exists()) {
        return result;
    }
    // Set ahead of the checks, so each early return below reports unreadable and only has to add
    // its reason.
    result.status = FileReading::Status::unreadable;
    if (!info.isFile()) {
        result.reason = QStringLiteral("not a regular file");
        return result;
    }
    if (info.size() > maxFileBytes) {
        result.reason = QStringLiteral("larger than 16 MB");
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.reason = file.errorString();
        return result;
    }
    // The read is capped too, so a file that grows after the size check still costs at most
    // maxFileBytes.
    const QByteArray bytes = file.read(maxFileBytes);
    if (file.error() != QFileDevice::NoError) {
        result.reason = file.errorString();
        return result;
    }
    result.rom = parse(bytes);
    result.status = result.rom ? FileReading::Status::loaded : FileReading::Status::noWords;
    return result;
}

std::optional<std::vector<std::uint16_t>> loadFile(const QString& path) {
    return readFile(path).rom;
}

std::vector<FileReading> search(const QString& romFile) {
    std::vector<FileReading> tried;
    for (const QString& path : ResourcePlaces::candidates(romFile + ".obj")) {
        tried.push_back(readFile(path));
        if (tried.back().rom) {
            break;
        }
    }
    return tried;
}

std::optional<std::vector<std::uint16_t>> load(const QString& romFile) {
    std::vector<FileReading> tried = search(romFile);
    if (tried.empty()) {
        return std::nullopt;
    }
    // search() stops at the first success, so only the last entry can hold a ROM; if every place
    // failed, its rom is empty.
    return std::move(tried.back().rom);
}

} // namespace ROMLoader
