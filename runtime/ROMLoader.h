#pragma once
// Reads a model's microcode from its ROM image file.
//
// The file is ISO Latin-1 text; every line of the form
//
//     bank-address:word [comment]      e.g.  1-0123:0456 call display
//     address:word [comment]           bank 0
//
// (all three numbers octal) stores word at ROM index bank * 4096 + address. Anything else is
// ignored, a later line for the same index wins, and unnamed indexes hold 0. A file without a
// single word line yields no ROM, and the next candidate place is tried.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ROMLoader {

constexpr int romWords = 8192;

// The ROM of a model: "<romFile>.obj" from the first resource place that yields one.
std::optional<std::vector<std::uint16_t>> load(const QString& romFile);

// One file; no ROM when it cannot be read or names no word.
std::optional<std::vector<std::uint16_t>> loadFile(const QString& path);

// The text of a file; no ROM when it names no word.
std::optional<std::vector<std::uint16_t>> parse(const QByteArray& latin1Text);

} // namespace ROMLoader
