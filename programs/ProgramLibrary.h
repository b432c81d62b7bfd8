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
// ("002  31") or mnemonics in any spelling the code table accepts ("#26" for any code). Free
// text outside PROGRAM ... END is allowed, a program without END is dropped, and each program
// keeps its first error (and the steps read before it) instead of failing the whole listing.
// Lines that cannot be placed (a misspelt keyword, PROGRAM without a number, a program without
// END, text inside a program that is no step, a step outside any program, control characters)
// are listed as problems by read(); a program keeps the lines of its own stray text.
#include "CalculatorProgram.h"
#include "ListingProblem.h"
#include "ProgramMemory.h"

#include <QString>

#include <vector>

namespace ProgramLibrary {

// Where a program lies in its listing: from the start of its PROGRAM line to the end of its END
// line (with that line's break); the number of the PROGRAM line lies at [numberBegin, numberEnd).
struct ProgramPlace {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype numberBegin = 0;
    qsizetype numberEnd = 0;
    int line = 0; // of the PROGRAM line, counted from 1
};

// A listing as read: the programs (as parse() gives them), the place of each in the text, and
// every line that could not be placed.
struct ListingLayout {
    std::vector<CalculatorProgram> programs;
    std::vector<ProgramPlace> places;     // one per program
    std::vector<ListingProblem> problems; // by line
};

// The listing of `programs`, lines joined with line feeds. Line breaks inside a name are
// written as spaces, so that a name can never add lines to the listing.
QString format(const std::vector<CalculatorProgram>& programs, const ProgramMemory& memory);

// One program as format() writes it, from "PROGRAM n" to "END" and its line feed.
QString formatProgram(const CalculatorProgram& program, const ProgramMemory& memory);

// The programs of a listing, in the order of their END lines.
std::vector<CalculatorProgram> parse(const QString& text, const ProgramMemory& memory);

// One line "Program <title>" (German "Programm <title>") for each program that carries an error,
// each ending in a line feed; empty when none does. Callers print it where they report.
QString errorReport(const std::vector<CalculatorProgram>& programs);

// The programs of a listing with their places and the problems of its lines; reports nothing.
ListingLayout read(const QString& text, const ProgramMemory& memory);

// Edits of a listing that touch one program and leave every other character as it was: free
// text, programs with errors and unfinished programs stay verbatim. New text follows the
// listing's own line breaks (CR LF or LF).
//
// The text with program `index` of `layout` (read from `text`) replaced by `program`.
QString withReplaced(const QString& text, const ListingLayout& layout, std::size_t index,
                     const CalculatorProgram& program, const ProgramMemory& memory);
// The text with `program` added at its end (a fresh listing when the text is blank).
QString withAppended(const QString& text, const CalculatorProgram& program, const ProgramMemory& memory);
// The text without program `index` (and the blank line that separated it), the other programs
// renumbered 1, 2, 3, ... in their PROGRAM lines.
QString withRemoved(const QString& text, const ListingLayout& layout, std::size_t index);

} // namespace ProgramLibrary
