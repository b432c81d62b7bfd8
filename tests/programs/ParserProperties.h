#pragma once

// What must hold for the programs that ProgramLibrary::parse returns, whatever text it was given.
// Shared by the seeded random-input test and the fuzz target.
#include "ProgramLibrary.h"

#include <string>

// An empty string when the parse of `text` is sound, else a description of the first fault.
inline std::string parserViolation(const QString& text, const ProgramMemory& memory) {
    const std::vector<CalculatorProgram> programs = ProgramLibrary::parse(text, memory);
    for (const CalculatorProgram& p : programs) {
        const int read = static_cast<int>(p.steps.size());
        if (p.name.startsWith(u' ') || p.name.endsWith(u' ') || p.name.contains(u"  ")) {
            return "name not normalised";
        }
        if (!p.error) {
            if (read > memory.steps) {
                return "too many steps without error";
            }
        } else {
            switch (p.error->kind) {
            case ProgramError::Kind::tooManySteps:
                if (read <= memory.steps || p.error->step != memory.steps) {
                    return "tooManySteps inconsistent";
                }
                break;
            case ProgramError::Kind::stepExpected:
                if (p.error->step != read + 1 || p.error->found == read + 1) {
                    return "stepExpected inconsistent";
                }
                break;
            case ProgramError::Kind::unknownMnemonic:
            case ProgramError::Kind::unknownKeyCode:
                if (p.error->step != read + 1 || p.error->token.isEmpty() || p.error->text().isEmpty()) {
                    return "unknown code error inconsistent";
                }
                break;
            }
        }
        // Whatever was read writes out and reads back the same.
        const CalculatorProgram clean{
            p.number, p.name, p.steps,
            read > memory.steps ? std::optional(ProgramError::tooManySteps(memory.steps)) : std::nullopt};
        const auto again = ProgramLibrary::parse(ProgramLibrary::format({clean}, memory), memory);
        if (again.size() != 1 || again[0] != clean) {
            return "round trip of a parsed program failed";
        }
    }
    return {};
}
