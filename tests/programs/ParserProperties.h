#pragma once

// What must hold for the programs that ProgramLibrary::parse returns, whatever text it was given.
// Shared by the seeded random-input test and the fuzz target.
#include "ProgramLibrary.h"

#include <algorithm>
#include <string>

inline bool sameMeaning(const CalculatorProgram& a, const CalculatorProgram& b) {
    return a.number == b.number && a.name == b.name && a.steps == b.steps && a.error == b.error;
}

// Each program's place in the text holds that program alone, the places follow one another, and
// replacing one program changes that program only.
inline std::string placementViolation(const QString& text, const ProgramMemory& memory) {
    const ProgramLibrary::ListingLayout layout = ProgramLibrary::read(text, memory);
    if (layout.places.size() != layout.programs.size()) {
        return "one place per program";
    }
    qsizetype previousEnd = 0;
    for (std::size_t i = 0; i < layout.places.size(); ++i) {
        const ProgramLibrary::ProgramPlace& place = layout.places[i];
        if (place.begin < previousEnd || place.end <= place.begin || place.end > text.size() ||
            place.numberBegin < place.begin || place.numberEnd > place.end) {
            return "places out of order";
        }
        previousEnd = place.end;
        const auto alone =
            ProgramLibrary::read(text.mid(place.begin, place.end - place.begin), memory).programs;
        if (alone.size() != 1 || !sameMeaning(alone[0], layout.programs[i])) {
            return "a program's place does not hold it alone";
        }
    }
    for (std::size_t i = 0; i < layout.programs.size() && i < 3; ++i) {
        std::vector<CalculatorProgram> expected = layout.programs;
        expected[i] = {expected[i].number, QStringLiteral("NEW"), {0x01}, std::nullopt};
        const QString edited = ProgramLibrary::withReplaced(text, layout, i, expected[i], memory);
        const auto after = ProgramLibrary::read(edited, memory).programs;
        if (!std::equal(after.begin(), after.end(), expected.begin(), expected.end(), sameMeaning)) {
            return "replacing a program changed another";
        }
        if (!edited.startsWith(text.left(layout.places[i].begin)) ||
            !edited.endsWith(text.mid(layout.places[i].end))) {
            return "replacing a program changed text around it";
        }
    }
    return {};
}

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
    return placementViolation(text, memory);
}
