#pragma once
// Where the application's read-only data files are looked up, in this order:
//
//   1. the installed data folder, <executable dir>/../share/orvane/Resources
//      (the application bundle's resource folder on macOS);
//   2. "Resources" under the process's current directory (a development run);
//   3. "../Resources" beside the executable, the executable's directory being the directory
//      part of the first command-line argument (left out when there is no argument); the
//      ".." is kept as written, not folded into the path.
//
// Needs a QCoreApplication for the executable's location; without one only place 2 is given.

#include <QString>
#include <QStringList>

namespace ResourcePlaces {

// The installed (bundle) resource folder, or an empty string when it cannot be known.
QString bundleFolder();

// The three candidate folders in search order (place 1 only when it is known).
QStringList folders();

// The candidate paths of a resource "name.extension", in search order.
QStringList candidates(const QString& fileName);

} // namespace ResourcePlaces
