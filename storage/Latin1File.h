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

// The whole file decoded as Latin-1, or none when it cannot be read.
std::optional<QString> read(const QString& path);

// The Latin-1 bytes of a text; none (and `why`, when given, says which character) when the
// text holds a character above U+00FF.
std::optional<QByteArray> encode(const QString& text, QString* why = nullptr);

// Writes the text atomically. No result on success, else the reason.
std::optional<QString> write(const QString& path, const QString& text);

} // namespace Latin1File
