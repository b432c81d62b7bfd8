#pragma once

// Program listings: the plain text in which programs of one family are saved, shipped and edited
// by hand. A listing of one HP-34C program (each step: number, key codes padded to 9 characters,
// mnemonic; the text ends with a line feed after END):
//
//     HP34
//
//     PROGRAM 1
//     NAME DEMO
//
//     001  25 13 11 LBL A
//     002  31       ENTER
//     003  25 12    RTN
//
//     END
//
// Reading is forgiving: keywords in any case, any white space, step lines with key codes only
// ("002  31") or mnemonics in any spelling the code table accepts ("#26" for any code). Text
// outside PROGRAM ... END is ignored, a program without END is dropped, and each program keeps
// its first error (and the steps read before it) instead of failing the whole listing.
#include "CalculatorProgram.h"
#include "ProgramMemory.h"

#include <QString>

#include <vector>

namespace ProgramLibrary {

// The listing of `programs`, lines joined with line feeds. Line breaks inside a name are
// written as spaces, so that a name can never add lines to the listing.
QString format(const std::vector<CalculatorProgram>& programs, const ProgramMemory& memory);

// The programs of a listing, in the order of their END lines.
std::vector<CalculatorProgram> parse(const QString& text, const ProgramMemory& memory);

// One line "Program <title>" (German "Programm <title>") for each program that carries an error,
// each ending in a line feed; empty when none does. Callers print it where they report.
QString errorReport(const std::vector<CalculatorProgram>& programs);

} // namespace ProgramLibrary
