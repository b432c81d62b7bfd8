#include "ROMLoader.h"

#include "ResourcePlaces.h"

#include <QFile>
#include <QFileInfo>

#include <string_view>

namespace ROMLoader {
namespace {

bool isLineBreak(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == 0x0A || u == 0x0B || u == 0x0C || u == 0x0D || u == 0x85;
}

std::string_view trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || static_cast<unsigned char>(c) == 0xA0; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// An octal number with an optional plus sign; "-0", "-00", ... read as 0.
std::optional<std::uint32_t> octal(std::string_view s, std::uint32_t max) {
    s = trim(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '7') {
            return std::nullopt;
        }
        value = value * 8 + static_cast<std::uint32_t>(c - '0');
        if (value > max) {
            return std::nullopt;
        }
    }
    if (negative && value != 0) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string_view> split(std::string_view s, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= s.size()) {
        const std::size_t end = std::min(s.find(separator, start), s.size());
        if (end > start) {
            pieces.push_back(s.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

// Stores the word of one line; false when the line is not a word line.
bool applyLine(std::string_view line, std::vector<std::uint16_t>& rom) {
    const std::size_t lead = line.find_first_not_of(':');
    if (lead == std::string_view::npos) {
        return false;
    }
    line.remove_prefix(lead);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon + 1 >= line.size()) {
        return false;
    }
    const auto left = split(line.substr(0, colon), '-');
    const auto right = split(line.substr(colon + 1), ' ');
    if (left.empty() || right.empty()) {
        return false;
    }
    const auto bank = octal(left.size() >= 2 ? left.front() : std::string_view("0"), 1);
    const auto address = octal(left.back(), 07777);
    const auto word = octal(right.front(), 0177777);
    if (!bank || !address || !word) {
        return false;
    }
    rom[*bank * 4096 + *address] = static_cast<std::uint16_t>(*word);
    return true;
}

} // namespace

std::optional<std::vector<std::uint16_t>> parse(const QByteArray& latin1Text) {
    std::vector<std::uint16_t> rom(romWords, 0);
    int stored = 0;
    const std::string_view text(latin1Text.constData(), static_cast<std::size_t>(latin1Text.size()));
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && !isLineBreak(text[end])) {
            ++end;
        }
        if (end > start && applyLine(text.substr(start, end - start), rom)) {
            ++stored;
        }
        start = end + 1;
    }
    if (stored == 0) {
        return std::nullopt;
    }
    return rom;
}

FileReading readFile(const QString& path) {
    FileReading result{path, FileReading::Status::missing, QString(), std::nullopt};
    const QFileInfo info(path);
    if (!info.exists()) {
        return result;
    }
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
    return std::move(tried.back().rom);
}

} // namespace ROMLoader
