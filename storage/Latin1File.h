#pragma once
// Whole-file reading and atomic writing of ISO 8859-1 (Latin-1) text, the character set of
// program listings.
//
// Writing goes through QSaveFile: the text lands in a temporary file beside the target, which
// then replaces it in one rename, so a failure or a crash never leaves a half-written listing.
// A character above U+00FF cannot be written; the write fails before anything is touched and
// says which character it was.

#include <QByteArray>
#include <QString>

#include <optional>

namespace Latin1File {

// Listings are a few kB; a file beyond this is no listing and is not read.
inline constexpr qint64 maxBytes = 8 * 1024 * 1024;

// What reading a file gave: its text, or that it is missing, or why it was not read.
struct Reading {
    enum class Status { read, missing, refused };
    Status status = Status::missing;
    QString text;   // when read
    QString reason; // when refused: "not a regular file", "larger than 8 MB", the system's words
};

// The whole file decoded as Latin-1. Only a regular file (a symbolic link to one included) of
// at most maxBytes is read, and opening never waits: a FIFO, a device or a folder under the
// name is refused at once.
Reading readFile(const QString& path);

// The text of readFile(), or none when the file was not read.
std::optional<QString> read(const QString& path);

// The Latin-1 bytes of a text; none (and `why`, when given, says which character) when the
// text holds a character above U+00FF.
std::optional<QByteArray> encode(const QString& text, QString* why = nullptr);

// Writes the text atomically. No result on success, else the reason.
std::optional<QString> write(const QString& path, const QString& text);

} // namespace Latin1File
