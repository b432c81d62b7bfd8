#pragma once
// The ready-made programs of a family ("applications" in the menus), grouped in collections:
// every listing file in the family folder (UserPrograms.h) other than the user's own file is one
// collection, named after its file:
//
//     HP34CMathSolutions.txt -> "Math"        HP34StatPac.txt   -> "Stat Pac"
//     CurveFitSolutions.txt  -> "Curve Fit"   USATaxTables.txt  -> "USATax Tables"
//     HP34CSolutions.txt     -> "C"           HP34mix.txt       -> "HP34mix"
//
// (a family prefix, then "Solutions", come off when something starting with an upper-case
// letter remains; camel case is split into words, but not inside a run of capitals).
//
// Collections are sorted by name the way a file manager sorts (case ignored, digit runs by
// value) and cached per family folder under a signature of the folder's collection files (name,
// modification time and size of each, and a hash of the content of small ones), so that
// building a menu re-reads files only after a collection file was added, removed, renamed,
// touched or edited.
//
// Main thread only.

#include "CalculatorModel.h"
#include "CalculatorProgram.h"
#include "ProgramMemory.h"

#include <QString>

#include <vector>

namespace ProgramLibrary {

// The collections of a family that hold at least one program, sorted by name.
std::vector<ProgramCollection> collections(const ProgramMemory& memory);

// The collections of a model: none without program memory (and the folder is not touched).
std::vector<ProgramCollection> collections(const CalculatorModel& model);

// True when the collection files of a family whose collections were listed before changed
// since; families never listed are never reported.
bool applicationsChanged(const std::vector<ProgramMemory>& memories);

// The display name of a collection file ("HP34CMathSolutions.txt" -> "Math").
QString collectionName(const QString& fileName, const ProgramMemory& memory);

} // namespace ProgramLibrary
