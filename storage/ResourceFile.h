#pragma once
// Finds the ready-made resource files whose names start with a prefix, such as the program
// collections of a family ("HP34CMath.txt", "HP34Games.txt" for prefix "HP34", extension "txt").
//
// The folders are the resource places of ResourcePlaces.h, in their order. The result is the
// matching files of the first folder that holds at least one, sorted by file name in code-point
// order; later folders are not looked at. Matching is case-sensitive on both parts:
//
//     folder: HP34Math.txt HP34CGames.txt hp34Notes.txt HP34Math.TXT HP33Stat.txt
//     urls("HP34", "txt")  ->  .../HP34CGames.txt, .../HP34Math.txt
//
// Nothing is kept between calls; a missing or unreadable folder counts as empty.

#include <QString>
#include <QStringList>

namespace ResourceFile {

// Absolute paths of the matching files in the first resource place that has any.
QStringList urls(const QString& prefix, const QString& extension);

// The same search over the given folders, in their order.
QStringList urls(const QStringList& folders, const QString& prefix, const QString& extension);

} // namespace ResourceFile
