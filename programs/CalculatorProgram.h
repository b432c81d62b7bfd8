#pragma once

// One program of a listing: its number (its identity in lists), its name, its step codes and the
// first error met while parsing it.
#include "ProgramError.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct CalculatorProgram {
    int number = 0;
    QString name;
    std::vector<uint8_t> steps;
    std::optional<ProgramError> error;
    // Lines inside the program that are no step lines (counted from 1 in the listing); they do
    // not keep the program from loading but are shown in its title.
    std::vector<int> strayLines = {};

    // "3  SUM", or "3  SUM  (step 05 expected, found 07)" when the program has an error, and
    // "(stray text in line 12)" after that when it has stray lines.
    QString title() const;

    bool operator==(const CalculatorProgram&) const = default;
};

// A named list of programs, as offered from a ready-made collection; its name is its identity.
struct ProgramCollection {
    QString name;
    std::vector<CalculatorProgram> programs;

    const QString& id() const { return name; }

    bool operator==(const ProgramCollection&) const = default;
};
