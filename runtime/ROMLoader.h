#pragma once
// Reads a model's microcode from its ROM image file.
//
// The file is ISO Latin-1 text; every line of the form
//
//     bank-address:word [comment]      e.g.  1-0123:0456 call display
//     address:word [comment]           bank 0
//
// (all three numbers octal) stores word at ROM index bank * 4096 + address. Anything else is
// ignored, a later line for the same index wins, and unnamed indexes hold 0. The lines are read
// by RomImage (processor/), the reader the assembler's tools use too. A file without a
// single word line yields no ROM, and the next candidate place is tried.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ROMLoader {

constexpr int romWords = 8192;

// What reading one ROM image file gave.
struct FileReading {
    enum class Status {
        loaded,     // rom holds the image
        missing,    // no file at the path
        unreadable, // not a regular file, too large, or the system refused; see reason
        noWords,    // read, but not a single word line
    };
    QString path;
    Status status = Status::missing;
    QString reason; // unreadable: the system's words ("Permission denied", "not a regular file")
    std::optional<std::vector<std::uint16_t>> rom;
};

// ROM image files are some 100 kB; a larger file is not read.
constexpr qint64 maxFileBytes = 16 * 1024 * 1024;

// The ROM of a model: "<romFile>.obj" from the first resource place that yields one.
std::optional<std::vector<std::uint16_t>> load(const QString& romFile);

// Every place tried for "<romFile>.obj", in order, up to the one that yields a ROM: what the
// user needs to hear when a model has none.
std::vector<FileReading> search(const QString& romFile);

// One file; only a regular file is read (never a FIFO or a device).
FileReading readFile(const QString& path);

// One file; no ROM when it cannot be read or names no word.
std::optional<std::vector<std::uint16_t>> loadFile(const QString& path);

// The text of a file; no ROM when it names no word.
std::optional<std::vector<std::uint16_t>> parse(const QByteArray& latin1Text);

} // namespace ROMLoader
