#pragma once

// The text rules shared by code tables and program listings: lines end at any Unicode newline
// (LF, CR, CR LF, VT, FF, NEL, LINE SEPARATOR, PARAGRAPH SEPARATOR), tokens are separated by runs
// of Unicode white space, and numbers are plain ASCII digits.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace ListingText {

// The non-empty lines of a text.
QStringList lines(const QString& text);
// The tokens of a line; white space at either end is dropped.
QStringList tokens(const QString& line);
// Tokens joined with single spaces, starting at index `from`, ending before `to` (-1: the end).
QString join(const QStringList& tokens, qsizetype from, qsizetype to = -1);
// A byte written as one or more hex digits (either case) whose value is at most FF.
std::optional<uint8_t> hexByte(const QString& text);
// A decimal integer: an optional "+" or "-" and ASCII digits, within the range of int.
std::optional<int> decimal(const QString& text);

} // namespace ListingText
