/*
 * Checks, for four calculator models, the description that says where program steps sit in RAM and
 * how long a program is. Tables of expected values are compared with the shared descriptions and
 * with location(), which turns a zero-based step into a register and a byte. Loops over whole step
 * ranges then check that the places never collide and that the length helpers agree with
 * location(). The tests may run in any order, since the one that alters a description works on a
 * copy.
 */
#include "ProgramMemory.h"

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace {

// The rows keep references, so the model functions must hand out objects that outlive the vector
// made by descriptions(); one returning by value would leave them dangling.
struct DescriptionRow {
    const char* name;
    const ProgramMemory& memory;
    const char* library;
    const char* userFile;
    const char* folder;
    const char* header;
    const ProgramCodeTable& codes;
    int steps;
    ProgramMemory::Layout layout;
    std::vector<int> loadKeysPRGM;
    std::vector<int> loadKeysRUN;
    int controlRegister;
    int stepDigits;
};

std::vector<DescriptionRow> descriptions() {
    using L = ProgramMemory::Layout;
    return {
        {"hp33",
         ProgramMemory::hp33(),
         "HP33",
         "HP33Programs",
         "HP33",
         "HP33",
         ProgramCodeTable::hp33(),
         49,
         L::hp33,
         {3, 21},
         {4, 1},
         30,
         2},
        {"hp34",
         ProgramMemory::hp34(),
         "HP34",
         "HP34Programs",
         "HP34",
         "HP34",
         ProgramCodeTable::hp34(),
         210,
         L::hp34,
         {3, 21},
         {14, 1},
         30,
         3},
        {"hp38c",
         ProgramMemory::hp38c(),
         "HP38C",
         "HP38Programs",
         "HP38",
         "HP38",
         ProgramCodeTable::hp38(),
         99,
         L::hp38,
         {14, 30, 14, 30},
         {14, 30, 14, 30},
         30,
         2},
        {"hp38e",
         ProgramMemory::hp38e(),
         "HP38C",
         "HP38Programs",
         "HP38",
         "HP38",
         ProgramCodeTable::hp38(),
         99,
         L::hp38,
         {14, 30, 14, 30},
         {14, 30, 14, 30},
         8,
         2},
    };
}

TEST(ProgramMemory, Descriptions) {
    for (const DescriptionRow& row : descriptions()) {
        SCOPED_TRACE(row.name);
        const ProgramMemory& m = row.memory;
        EXPECT_EQ(m.library, QString::fromLatin1(row.library));
        EXPECT_EQ(m.userFile, QString::fromLatin1(row.userFile));
        EXPECT_EQ(m.folder, QString::fromLatin1(row.folder));
        EXPECT_EQ(m.header, QString::fromLatin1(row.header));
        // Compares addresses: the description has to point at the very table the model function
        // returns, not at an equal copy.
        EXPECT_EQ(m.codes, &row.codes);
        EXPECT_EQ(m.steps, row.steps);
        EXPECT_EQ(m.layout, row.layout);
        EXPECT_EQ(m.loadKeysPRGM, row.loadKeysPRGM);
        EXPECT_EQ(m.loadKeysRUN, row.loadKeysRUN);
        EXPECT_EQ(m.controlRegister, row.controlRegister);
        EXPECT_EQ(m.stepDigits(), row.stepDigits);
    }
    // The HP-38E differs from the HP-38C in its control register alone.
    ProgramMemory hp38e = ProgramMemory::hp38e();
    EXPECT_NE(hp38e, ProgramMemory::hp38c());
    // Changes a local copy, so the shared description keeps its 8. With the field set to 30,
    // equality shows that no other compared field differs.
    hp38e.controlRegister = ProgramMemory::hp38c().controlRegister;
    EXPECT_EQ(hp38e, ProgramMemory::hp38c());
}

struct LocationRow {
    const char* name;
    const ProgramMemory& memory;
    int step;
    ProgramMemory::Location expected;
};

TEST(ProgramMemory, StepLocations) {
    // A register holds seven steps. On hp33 registers rise from 9: step 48 = 6 * 7 + 6 is in 15.
    // On hp34 they fall from 30: step 209 = 29 * 7 + 6 is {1, 6}. On hp38 step 0 sits in the
    // control register and the rest fall from 29: step 98 is 97 = 13 * 7 + 6 places on, hence {16,
    // 6}.
    const LocationRow rows[] = {
        {"hp33 first", ProgramMemory::hp33(), 0, {9, 5}},
        {"hp33 byte 0", ProgramMemory::hp33(), 5, {9, 0}},
        {"hp33 byte 6", ProgramMemory::hp33(), 6, {9, 6}},
        {"hp33 next register", ProgramMemory::hp33(), 7, {10, 5}},
        {"hp33 last", ProgramMemory::hp33(), 48, {15, 6}},
        {"hp34 first", ProgramMemory::hp34(), 0, {30, 0}},
        {"hp34 7", ProgramMemory::hp34(), 7, {29, 0}},
        {"hp34 last", ProgramMemory::hp34(), 209, {1, 6}},
        {"hp38c first", ProgramMemory::hp38c(), 0, {30, 6}},
        {"hp38e first", ProgramMemory::hp38e(), 0, {8, 6}},
        {"hp38 second", ProgramMemory::hp38c(), 1, {29, 0}},
        {"hp38 8", ProgramMemory::hp38e(), 8, {28, 0}},
        {"hp38 last", ProgramMemory::hp38c(), 98, {16, 6}},
    };
    for (const LocationRow& row : rows) {
        EXPECT_EQ(row.memory.location(row.step), row.expected) << row.name;
    }
}

// Every step has a place of its own inside the model's RAM and clear of the bookkeeping registers.
TEST(ProgramMemory, StepsFillDistinctBytesInsideRam) {
    const std::pair<const ProgramMemory*, int> memories[] = {{&ProgramMemory::hp33(), 32},
                                                             {&ProgramMemory::hp34(), 64},
                                                             {&ProgramMemory::hp38c(), 48},
                                                             {&ProgramMemory::hp38e(), 48}};
    for (const auto& [memory, ramRegisters] : memories) {
        std::set<std::pair<int, int>> used;
        for (int step = 0; step < memory->steps; ++step) {
            const auto [reg, byte] = memory->location(step);
            EXPECT_GE(reg, 0);
            EXPECT_LT(reg, ramRegisters);
            EXPECT_GE(byte, 0);
            EXPECT_LE(byte, 6);
            if (memory->layout == ProgramMemory::Layout::hp34) {
                EXPECT_NE(reg, ProgramMemory::hp34EndRegister);
                EXPECT_NE(reg, ProgramMemory::hp34PointerRegister);
            }
            if (memory->layout == ProgramMemory::Layout::hp38 && reg == memory->controlRegister) {
                EXPECT_EQ(byte, 6); // byte 1 keeps the length nibble
            }
            used.insert({reg, byte});
        }
        EXPECT_EQ(used.size(), size_t(memory->steps)) << memory->header.toStdString();
    }
}

TEST(ProgramMemory, Hp38Bookkeeping) {
    // One step sits in the control register, so 29 is enough for 1 + 7 = 8 steps, and each
    // register below adds seven: the 9th step needs 28, the 16th 27, and 99 = 1 + 14 * 7 reaches
    // 16.
    const std::pair<int, int> lowest[] = {{0, 29}, {1, 29}, {8, 29}, {9, 28}, {15, 28}, {16, 27}, {99, 16}};
    for (const auto& [steps, reg] : lowest) {
        EXPECT_EQ(ProgramMemory::hp38LowestRegister(steps), reg) << steps;
    }
    EXPECT_EQ(ProgramMemory::hp38Steps(29), 8);
    EXPECT_EQ(ProgramMemory::hp38Steps(16), 99);
    // The lowest register always holds room for the program, and no register more is used.
    for (int n = 1; n <= 99; ++n) {
        const int reg = ProgramMemory::hp38LowestRegister(n);
        EXPECT_GE(ProgramMemory::hp38Steps(reg), n) << n;
        // A single step lives in the control register, 30 or 8 by model, which the helper does not
        // count, so 29 is expected instead. For n = 9 both sides give 28.
        const int lastRegister = n == 1 ? 29 : ProgramMemory::hp38c().location(n - 1).reg;
        EXPECT_EQ(reg, lastRegister) << n;
    }
}

TEST(ProgramMemory, Hp34EndMark) {
    using Mark = ProgramMemory::Hp34Mark;
    // The mark names the register of the last step and how many steps that register holds, 1 to 7:
    // 8 steps fill register 30 and put one in 29, hence {29, 1}. Zero or a negative count gives
    // {0, 0}.
    const std::pair<int, Mark> marks[] = {{0, {0, 0}},  {-3, {0, 0}}, {1, {30, 1}},
                                          {7, {30, 7}}, {8, {29, 1}}, {210, {1, 7}}};
    for (const auto& [steps, mark] : marks) {
        EXPECT_EQ(ProgramMemory::hp34Mark(steps), mark) << steps;
    }
    // The first seven steps, and the mark of a program that ends among them, are in the first register.
    EXPECT_EQ(ProgramMemory::hp34().location(0).reg, ProgramMemory::hp34FirstRegister);
    EXPECT_EQ(ProgramMemory::hp34().location(6).reg, ProgramMemory::hp34FirstRegister);
    EXPECT_EQ(ProgramMemory::hp34Mark(7).reg, ProgramMemory::hp34FirstRegister);
    for (int n = 0; n <= 210; ++n) {
        const Mark mark = ProgramMemory::hp34Mark(n);
        EXPECT_EQ(ProgramMemory::hp34Steps(mark.reg, mark.step), n) << n;
        if (n > 0) {
            EXPECT_EQ(mark.reg, ProgramMemory::hp34().location(n - 1).reg) << n;
        }
    }
    // Registers outside 1 to 30 count as an empty program. So does step 0 in register 12, which
    // (30 - reg) * 7 + step alone would turn into 126.
    EXPECT_EQ(ProgramMemory::hp34Steps(31, 1), 0);
    EXPECT_EQ(ProgramMemory::hp34Steps(255, 7), 0);
    EXPECT_EQ(ProgramMemory::hp34Steps(0, 5), 0);
    EXPECT_EQ(ProgramMemory::hp34Steps(12, 0), 0);
}

} // namespace
