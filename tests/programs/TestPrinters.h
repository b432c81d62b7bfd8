/*
 * Writes values as text for gtest's failure messages; the program printer calls the error printer,
 * which must therefore stay declared above it.
 */
#pragma once

// Readable gtest output for the Qt and program types used in these tests.
#include "CalculatorProgram.h"

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const ProgramError& error, std::ostream* os) {
    *os << "ProgramError(" << int(error.kind) << ", " << error.step << ", " << error.found << ", "
        << error.token.toStdString() << ")";
}

inline void PrintTo(const CalculatorProgram& p, std::ostream* os) {
    *os << "{" << p.number << " \"" << p.name.toStdString() << "\" steps:";
    // The cast matters: a uint8_t would go to the stream as a character, not a number.
    for (uint8_t s : p.steps) {
        *os << ' ' << int(s);
    }
    if (p.error) {
        *os << " error:";
        PrintTo(*p.error, os);
    }
    *os << "}";
}
