#pragma once
// Orders of file names used by the program store: plain Unicode code-point order (no locale, no
// case folding, no numbers), and the order in which people expect named items in a menu (letters
// without regard to case, runs of digits by value: "Stat 2" before "Stat 10", "alpha" before
// "Beta"), as the desktop's file manager sorts.

#include <QString>
#include <QStringList>

namespace FileOrder {

// Code-point order of whole file names, extension included.
bool codePointLess(const QString& a, const QString& b);
void sortByCodePoints(QStringList& names);

// Negative, zero or positive as a sorts before, with or after b in the user's locale, case
// ignored and digit runs compared by value.
int naturalCompare(const QString& a, const QString& b);

} // namespace FileOrder
