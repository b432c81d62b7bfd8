/*
 * Describes the program memory of each calculator family and does the arithmetic between program
 * steps and RAM registers. Each accessor builds its description on the first call and returns a
 * reference to that one object, which lives until the program exits. location() depends on the
 * description's layout and control register, while the length conversions are static and use their
 * arguments alone.
 */
#include "ProgramMemory.h"

#include <algorithm>

using namespace Qt::StringLiterals;

const ProgramMemory& ProgramMemory::hp33() {
    static const ProgramMemory memory{.library = u"HP33"_s,
                                      .userFile = u"HP33Programs"_s,
                                      .folder = u"HP33"_s,
                                      .header = u"HP33"_s,
                                      .codes = &ProgramCodeTable::hp33(),
                                      .steps = 49,
                                      .layout = Layout::hp33,
                                      .loadKeysPRGM = {3, 21},
                                      .loadKeysRUN = {4, 1}};
    return memory;
}

const ProgramMemory& ProgramMemory::hp34() {
    static const ProgramMemory memory{.library = u"HP34"_s,
                                      .userFile = u"HP34Programs"_s,
                                      .folder = u"HP34"_s,
                                      .header = u"HP34"_s,
                                      .codes = &ProgramCodeTable::hp34(),
                                      .steps = 210,
                                      .layout = Layout::hp34,
                                      .loadKeysPRGM = {3, 21},
                                      .loadKeysRUN = {14, 1}};
    return memory;
}

const ProgramMemory& ProgramMemory::hp38c() {
    static const ProgramMemory memory{.library = u"HP38C"_s,
                                      .userFile = u"HP38Programs"_s,
                                      .folder = u"HP38"_s,
                                      .header = u"HP38"_s,
                                      .codes = &ProgramCodeTable::hp38(),
                                      .steps = 99,
                                      .layout = Layout::hp38,
                                      .loadKeysPRGM = {14, 30, 14, 30},
                                      .loadKeysRUN = {14, 30, 14, 30},
                                      .controlRegister = 30};
    return memory;
}

const ProgramMemory& ProgramMemory::hp38e() {
    static const ProgramMemory memory = [] {
        // Works on a copy of the HP-38C description, so a change made there reaches the HP-38E
        // too.
        ProgramMemory m = hp38c();
        m.controlRegister = 8;
        return m;
    }();
    return memory;
}

ProgramMemory::Location ProgramMemory::location(int step) const {
    switch (layout) {
    case Layout::hp33: {
        // Step 12 gives r = 5, hence register 10 byte 0; step 13 gives r = 6 and byte 6.
        const int r = step % 7;
        return {9 + step / 7, r < 6 ? 5 - r : 6};
    }
    case Layout::hp34:
        return {30 - step / 7, step % 7};
    case Layout::hp38:
        if (step == 0) {
            return {controlRegister, 6};
        }
        // Step 0 is handled above, so counting starts at step 1: step 98 gives 97 / 7 = 13 and 97
        // % 7 = 6, hence register 16 byte 6.
        return {29 - (step - 1) / 7, (step - 1) % 7};
    }
    return {};
}

int ProgramMemory::hp38LowestRegister(int steps) {
    // 8 steps give 6 / 7 = 0 and register 29; a ninth gives 7 / 7 = 1 and opens register 28.
    return 29 - (std::max(steps, 8) - 2) / 7;
}

int ProgramMemory::hp38Steps(int lowest) {
    // Counts whole registers, plus 1 for step 0: register 28 gives 2 * 7 + 1 = 15.
    return (30 - lowest) * 7 + 1;
}

ProgramMemory::Hp34Mark ProgramMemory::hp34Mark(int steps) {
    if (steps < 1) {
        return {0, 0};
    }
    return {static_cast<uint8_t>(30 - (steps - 1) / 7), static_cast<uint8_t>((steps - 1) % 7 + 1)};
}

int ProgramMemory::hp34Steps(uint8_t reg, uint8_t step) {
    if (reg == 0 || step == 0 || reg > 30) {
        return 0;
    }
    return (30 - reg) * 7 + step;
}
