#pragma once

// A line of a listing that the reader could not place, with its line number (counted from 1).
// Free text outside programs is no problem; see ProgramLibrary.h for what is.
#include <QString>

struct ListingProblem {
    enum class Kind {
        notText,         // the line holds control characters (binary data)
        strayText,       // text inside a program that is no step line; detail: the program number
        stepOutside,     // a valid step line outside any program
        noNumber,        // a PROGRAM line without a decimal number
        misspeltKeyword, // "PROGRAMM 3", "ENDE"; detail: the word
        endOutside,      // END without a program begun
        noEnd,           // a program that never reached END (and so is dropped); detail: its number
        programError,    // the first error of a program; detail: the error's text
    };

    int line = 0;
    Kind kind = Kind::notText;
    QString detail;

    // "stray text inside program 3, not a step" (English: the text of orvane-cli check).
    QString text() const;

    bool operator==(const ListingProblem&) const = default;
};
