#include "ProgramMemory.h"

#include <algorithm>

using namespace Qt::StringLiterals;

const ProgramMemory& ProgramMemory::hp33() {
    static const ProgramMemory memory{
        u"HP33"_s, u"HP33Programs"_s, u"HP33"_s, u"HP33"_s, &ProgramCodeTable::hp33(),
        49,        Layout::hp33,      {3, 21},   {4, 1},    30};
    return memory;
}

const ProgramMemory& ProgramMemory::hp34() {
    static const ProgramMemory memory{
        u"HP34"_s, u"HP34Programs"_s, u"HP34"_s, u"HP34"_s, &ProgramCodeTable::hp34(),
        210,       Layout::hp34,      {3, 21},   {14, 1},   30};
    return memory;
}

const ProgramMemory& ProgramMemory::hp38c() {
    static const ProgramMemory memory{
        u"HP38C"_s, u"HP38Programs"_s, u"HP38"_s,        u"HP38"_s,        &ProgramCodeTable::hp38(),
        99,         Layout::hp38,      {14, 30, 14, 30}, {14, 30, 14, 30}, 30};
    return memory;
}

const ProgramMemory& ProgramMemory::hp38e() {
    static const ProgramMemory memory = [] {
        ProgramMemory m = hp38c();
        m.controlRegister = 8;
        return m;
    }();
    return memory;
}

ProgramMemory::Location ProgramMemory::location(int step) const {
    switch (layout) {
    case Layout::hp33: {
        const int r = step % 7;
        return {9 + step / 7, r < 6 ? 5 - r : 6};
    }
    case Layout::hp34:
        return {30 - step / 7, step % 7};
    case Layout::hp38:
        if (step == 0) {
            return {controlRegister, 6};
        }
        return {29 - (step - 1) / 7, (step - 1) % 7};
    }
    return {};
}

int ProgramMemory::hp38LowestRegister(int steps) {
    return 29 - (std::max(steps, 8) - 2) / 7;
}

int ProgramMemory::hp38Steps(int lowest) {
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
