// Reading programs out of a running calculator's RAM and loading them into it.

#include "TestApp.h"

#include "CalculatorProgram.h"
#include "KeyPosition.h"
#include "MicrocodeCalculator.h"

using testapp::Rom;

namespace {

using Steps = std::vector<std::uint8_t>;

// Each word clears status bit 15, so every cycle that starts with the bit set had it forced.
CalculatorOptions quietRom() {
    CalculatorOptions options;
    // Whatever address is fetched, the word clears bit 15. Without that, a bit left set by an
    // earlier cycle could not be told from a key being held.
    options.rom = [](const QString&) { return std::optional(Rom(testapp::clearStatus15).words); };
    options.persistent = false;
    return options;
}

// Counting from 1 makes each step distinct and nonzero for the counts used here, so a misplaced
// step shows up and none is taken for an empty slot.
Steps numbered(int count, int first = 1) {
    Steps steps;
    for (int i = 0; i < count; ++i) {
        steps.push_back(static_cast<std::uint8_t>(first + i));
    }
    return steps;
}

CalculatorProgram program(const Steps& steps) {
    return CalculatorProgram{1, "TEST", steps, std::nullopt};
}

// The keys pressed while loading (in order) and the cycles each was held.
struct KeyLog {
    std::vector<std::uint8_t> keys;
    long long heldCycles = 0;

    // The hook keeps a pointer to this log, so the log must stay in place while the calculator
    // runs cycles. Attaching after the setup keeps earlier cycles out of the counts.
    void attach(MicrocodeCalculator& calculator) {
        calculator.setCycleHooks(
            [this](const ACT& act) {
                if (act.s & 0x8000) {
                    ++heldCycles;
                    // A key is recorded only on the first cycle of a press. The same key pressed
                    // twice is logged twice only if at least one cycle without the bit lies
                    // between the presses.
                    if (lastHeld == false) {
                        keys.push_back(act.keyBuf);
                    }
                    lastHeld = true;
                } else {
                    lastHeld = false;
                }
            },
            {});
    }

private:
    bool lastHeld = false;
};

// The result is dereferenced without a check, so the position must be one that has a key code.
std::uint8_t code(int position) {
    return *KeyPosition::actCode(position);
}

class Transfer : public ::testing::Test {
protected:
    static std::uint8_t byteAt(const MicrocodeCalculator& c, int reg, int byte) {
        return c.processor()->ram[static_cast<std::size_t>(reg)][static_cast<std::size_t>(byte)];
    }
    static void fillRam(MicrocodeCalculator& c, std::uint8_t value) {
        for (ACT::Packed& reg : c.processor()->ram) {
            reg.fill(value);
        }
    }
};

TEST_F(Transfer, Hp33RewritesAllSlotsAndDropsTrailingZeros) {
    MicrocodeCalculator calculator(CalculatorModel::hp33c(), quietRom());
    // The fill value differs from zero and from the steps, so bytes that were cleared can be told
    // from bytes that were never touched.
    fillRam(calculator, 0x77);
    ASSERT_TRUE(calculator.loadProgram(program({0x11, 0x22, 0x00, 0x00})));
    EXPECT_EQ(byteAt(calculator, 9, 5), 0x11);
    EXPECT_EQ(byteAt(calculator, 9, 4), 0x22);
    // Program memory is registers 9 to 15, and 7 * 7 = 49 slots. Slots after the last step are
    // zeroed, which is how reading finds the end: there is no stored length, so zeros at the end
    // of a program cannot be told from unused slots.
    EXPECT_EQ(byteAt(calculator, 15, 6), 0x00) << "step 49";
    EXPECT_EQ(byteAt(calculator, 8, 0), 0x77) << "outside program memory";
    EXPECT_EQ(calculator.readProgram(), std::optional(Steps{0x11, 0x22}));

    ASSERT_TRUE(calculator.loadProgram(program({})));
    for (int reg = 9; reg <= 15; ++reg) {
        EXPECT_EQ(calculator.processor()->ram[static_cast<std::size_t>(reg)], ACT::Packed{}) << reg;
    }
    // An empty program is a value holding no steps; an empty optional would mean that the program
    // could not be read.
    EXPECT_EQ(calculator.readProgram(), std::optional(Steps{}));
}

TEST_F(Transfer, Hp33StepSevenStartsTheSecondRegister) {
    MicrocodeCalculator calculator(CalculatorModel::hp33e(), quietRom());
    ASSERT_TRUE(calculator.loadProgram(program(numbered(8))));
    // Byte order within a register is not ascending: step 1 is in byte 5 and step 2 in byte 4,
    // while step 7 takes byte 6. Step 8 then starts register 10 at byte 5 again.
    EXPECT_EQ(byteAt(calculator, 9, 6), 7);
    EXPECT_EQ(byteAt(calculator, 10, 5), 8);
    EXPECT_EQ(calculator.readProgram(), std::optional(numbered(8)));
}

TEST_F(Transfer, Hp34KeepsTrailingZerosAndClearsTheOldProgram) {
    MicrocodeCalculator calculator(CalculatorModel::hp34c(), quietRom());
    fillRam(calculator, 0x55);
    ASSERT_TRUE(calculator.loadProgram(program(numbered(30))));
    // Steps fill registers downwards from 30, seven in each from byte 0 up. Thirty steps are 4 * 7
    // + 2, so registers 30 to 27 are full and 26 holds two. Register 31 marks the end: byte 0 is
    // the last register, byte 1 the number of steps in it.
    EXPECT_EQ(byteAt(calculator, 31, 0), 26);
    EXPECT_EQ(byteAt(calculator, 31, 1), 2);
    EXPECT_EQ(byteAt(calculator, 31, 2), 0x55) << "only bytes 0 and 1 of the mark register";
    EXPECT_EQ(byteAt(calculator, 47, 0), 0);
    EXPECT_EQ(byteAt(calculator, 47, 1), 0);
    EXPECT_EQ(byteAt(calculator, 47, 2), 0x55);
    EXPECT_EQ(byteAt(calculator, 26, 1), 30) << "step 30";
    EXPECT_EQ(byteAt(calculator, 26, 2), 0) << "cleared beyond the last step";
    EXPECT_EQ(byteAt(calculator, 25, 0), 0x55) << "register 25 was never in use";

    // The mark stores the length, (30 - 30) * 7 + 5 = 5, so the three zeros at the end are read
    // back as steps, unlike on the 33.
    const Steps five = {1, 2, 0, 0, 0};
    ASSERT_TRUE(calculator.loadProgram(program(five)));
    EXPECT_EQ(byteAt(calculator, 31, 0), 30);
    EXPECT_EQ(byteAt(calculator, 31, 1), 5);
    // The previous program reached down to register 26. Its leftovers must be cleared although the
    // new program needs register 30 alone.
    for (int reg = 26; reg <= 29; ++reg) {
        EXPECT_EQ(calculator.processor()->ram[static_cast<std::size_t>(reg)], ACT::Packed{}) << reg;
    }
    EXPECT_EQ(byteAt(calculator, 25, 0), 0x55);
    EXPECT_EQ(calculator.readProgram(), std::optional(five));
}

TEST_F(Transfer, Hp34WithADamagedEndMarkClearsOnlyProgramRegisters) {
    MicrocodeCalculator calculator(CalculatorModel::hp34c(), quietRom());
    fillRam(calculator, 0x55);
    calculator.processor()->ram[31][0] = 1;
    // The length comes from the mark: (30 - 1) * 7 + 255 = 458. Registers 30 to 1 hold at most 30
    // * 7 = 210 steps, so reading stops there and clearing ends at register 1, leaving register 0
    // alone.
    calculator.processor()->ram[31][1] = 0xFF; // claims 458 steps
    EXPECT_EQ(calculator.readProgram()->size(), 210u);
    ASSERT_TRUE(calculator.loadProgram(program({9})));
    EXPECT_EQ(calculator.processor()->ram[1], ACT::Packed{});
    EXPECT_EQ(byteAt(calculator, 0, 0), 0x55);
    EXPECT_EQ(calculator.readProgram(), std::optional(Steps{9}));
}

// The nibble is the lowest program register minus 16. Step 1 lies in the control register and
// seven go into each register from 29 down: eight steps end in 29 (13), nine need 28 (12), and 99
// = 1 + 14 * 7 reach 16 (0).
struct Hp38Case {
    const char* name;
    int steps;
    int nibble; // low nibble of control register byte 1
};

class Hp38Bookkeeping : public Transfer, public ::testing::WithParamInterface<Hp38Case> {};

TEST_P(Hp38Bookkeeping, RecordsTheLowestRegister) {
    const Hp38Case& c = GetParam();
    MicrocodeCalculator calculator(CalculatorModel::hp38c(), quietRom());
    calculator.processor()->ram[30][1] = 0xA0;
    ASSERT_TRUE(calculator.loadProgram(program(numbered(c.steps))));
    EXPECT_EQ(byteAt(calculator, 30, 1), 0xA0 | c.nibble) << "the high nibble is kept";
    // Zero and eight steps record the same nibble, 13, so the empty program can be read back as
    // empty only because zeros at the end are dropped.
    EXPECT_EQ(calculator.readProgram(), std::optional(numbered(c.steps)));
}

INSTANTIATE_TEST_SUITE_P(Transfer, Hp38Bookkeeping,
                         ::testing::Values(Hp38Case{"empty", 0, 13}, Hp38Case{"eight", 8, 13},
                                           Hp38Case{"nine", 9, 12}, Hp38Case{"full", 99, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Transfer, Hp38ClearsFromTheLowerOfOldAndNewLowestRegister) {
    MicrocodeCalculator calculator(CalculatorModel::hp38c(), quietRom());
    fillRam(calculator, 0x55);
    calculator.processor()->ram[30][1] = 0x5D; // lowest register in use: 29
    // Fifty steps are 1 + 7 * 7, so they fill registers 29 to 23 and the low nibble becomes 23 -
    // 16 = 7. The old program ended at 29, so here the new lowest register sets how far down to
    // clear.
    ASSERT_TRUE(calculator.loadProgram(program(numbered(50))));
    EXPECT_EQ(byteAt(calculator, 30, 6), 1) << "step 1 in the control register";
    EXPECT_EQ(byteAt(calculator, 30, 0), 0);
    EXPECT_EQ(byteAt(calculator, 30, 1), 0x57) << "lowest register 23";
    EXPECT_EQ(byteAt(calculator, 30, 2), 0x55);
    EXPECT_EQ(byteAt(calculator, 23, 6), 50);
    EXPECT_EQ(byteAt(calculator, 22, 0), 0x55) << "below both the old and the new lowest register";

    fillRam(calculator, 0x55);
    // The reverse case: two steps need only registers 30 and 29, but the old nibble 7 means 7 + 16
    // = 23, so clearing has to start there. The old nibble must therefore be read before the new
    // one replaces it.
    calculator.processor()->ram[30][1] = 0x07; // a longer program reaching down to register 23
    ASSERT_TRUE(calculator.loadProgram(program({7, 7})));
    for (int reg = 23; reg <= 28; ++reg) {
        EXPECT_EQ(calculator.processor()->ram[static_cast<std::size_t>(reg)], ACT::Packed{}) << reg;
    }
    EXPECT_EQ(byteAt(calculator, 29, 0), 7);
    EXPECT_EQ(byteAt(calculator, 29, 1), 0);
    EXPECT_EQ(byteAt(calculator, 22, 0), 0x55);
    EXPECT_EQ(calculator.readProgram(), std::optional(Steps{7, 7}));
}

TEST_F(Transfer, Hp38eAndHp38cPlaceTheFirstStepInTheirOwnControlRegister) {
    MicrocodeCalculator e(CalculatorModel::hp38e(), quietRom());
    MicrocodeCalculator c(CalculatorModel::hp38c(), quietRom());
    const Steps steps = numbered(20);
    ASSERT_TRUE(e.loadProgram(program(steps)));
    ASSERT_TRUE(c.loadProgram(program(steps)));
    EXPECT_EQ(byteAt(e, 8, 6), 1);
    EXPECT_EQ(byteAt(c, 30, 6), 1);
    // Only the control register differs, 8 on the 38E and 30 on the 38C. The other steps share
    // registers 16 to 29, which is why those can be compared directly.
    EXPECT_EQ(byteAt(e, 30, 6), 0);
    for (int reg = 16; reg <= 29; ++reg) {
        EXPECT_EQ(e.processor()->ram[static_cast<std::size_t>(reg)],
                  c.processor()->ram[static_cast<std::size_t>(reg)])
            << reg;
    }
    EXPECT_EQ(e.readProgram(), c.readProgram());
}

TEST_F(Transfer, Hp38ReadsNothingWhenTheNibbleClaimsNoRegister) {
    MicrocodeCalculator calculator(CalculatorModel::hp38c(), quietRom());
    calculator.processor()->ram[30][6] = 5;
    // The step count is (30 - lowest) * 7 + 1, which is negative for register 31. It must give an
    // empty program, not be turned into a huge unsigned size.
    calculator.processor()->ram[30][1] = 15; // lowest register 31: -6 steps
    EXPECT_EQ(calculator.readProgram(), std::optional(Steps{}));
    calculator.processor()->ram[30][1] = 14; // lowest register 30: 1 step
    EXPECT_EQ(calculator.readProgram(), std::optional(Steps{5}));
}

// The model is held by reference, so the object behind it must live until the tests have run.
struct KeysCase {
    const char* name;
    const CalculatorModel& model;
    bool modeRight;
    bool error;
    std::vector<int> positions;
};

class LoadKeys : public ::testing::TestWithParam<KeysCase> {};

TEST_P(LoadKeys, ArePressedForThreeHundredCyclesEach) {
    const KeysCase& c = GetParam();
    MicrocodeCalculator calculator(c.model, quietRom());
    calculator.setModeSwitch(c.modeRight);
    if (c.error) {
        ACT& act = *calculator.processor();
        act.displayOn = true;
        act.a.fill(15);
        const int error[] = {14, 10, 10, 12, 10}; // E r r o r
        // The letters go into digits 12 down to 8 and the remaining digits keep the fill value 15,
        // which shows as blank.
        for (int i = 0; i < 5; ++i) {
            act.a[static_cast<std::size_t>(12 - i)] = static_cast<std::uint8_t>(error[i]);
        }
        // Running zero cycles leaves the processor where it is but brings the display up to date
        // with the registers just set.
        calculator.runCycles(0);
        ASSERT_EQ(calculator.display().line(), " Error");
    }
    // Enter is held when loading starts. It must be released first; if it were not, its code would
    // appear in the log ahead of the load keys.
    calculator.keyDown(KeyPosition::enter);
    KeyLog log;
    log.attach(calculator);
    ASSERT_TRUE(calculator.loadProgram(program({1})));
    std::vector<std::uint8_t> expected;
    for (int position : c.positions) {
        expected.push_back(code(position));
    }
    EXPECT_EQ(log.keys, expected);
    // The total over all keys is checked here, not each press; the key list above shows that the
    // presses were separate.
    EXPECT_EQ(log.heldCycles, 300 * static_cast<long long>(c.positions.size()));
    EXPECT_FALSE(calculator.heldKey()) << "a held key is released first";
}

// The switch decides the keys on the 33 and 34, while an error on the display adds one key,
// position 23, in front. The 38 has no such choice: it gets the same four keys with the switch at
// the left.
INSTANTIATE_TEST_SUITE_P(
    Transfer, LoadKeys,
    ::testing::Values(KeysCase{"hp33Run", CalculatorModel::hp33e(), true, false, {4, 1}},
                      KeysCase{"hp33Prgm", CalculatorModel::hp33c(), false, false, {3, 21}},
                      KeysCase{"hp34Run", CalculatorModel::hp34c(), true, false, {14, 1}},
                      KeysCase{"hp34PrgmAfterError", CalculatorModel::hp34c(), false, true, {23, 3, 21}},
                      KeysCase{"hp38AlwaysRun", CalculatorModel::hp38e(), false, false, {14, 30, 14, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ModeBitCase {
    const char* name;
    const CalculatorModel& model;
    bool modeRight;
    long long keys; // load keys pressed
};

class LoadCycles : public ::testing::TestWithParam<ModeBitCase> {};

// Every word clears status bit 3, so a cycle that starts with the bit set had it forced.
TEST_P(LoadCycles, RunThirtyThreeHundredPerKeyWithTheModeBitOfATick) {
    const ModeBitCase& c = GetParam();
    CalculatorOptions options;
    options.rom = [](const QString&) { return std::optional(Rom(0x0CC).words); };
    options.persistent = false;
    MicrocodeCalculator calculator(c.model, options);
    calculator.setModeSwitch(c.modeRight);
    long long cycles = 0;
    long long withBit3 = 0;
    calculator.setCycleHooks(
        [&](const ACT& act) {
            ++cycles;
            withBit3 += (act.s & 0x0008) != 0;
        },
        {});
    ASSERT_TRUE(calculator.loadProgram(program({1})));
    // Each key takes 300 cycles held, as LoadKeys checks, and 3000 more after release or before
    // the press. Two keys make 6600 cycles and four make 13200.
    EXPECT_EQ(cycles, 3300 * c.keys);
    // The ROM clears the bit in each cycle, so to be seen every time it must be set again before
    // every cycle, not once per key. With the switch at the left it must never appear.
    EXPECT_EQ(withBit3, c.modeRight ? cycles : 0);
}

INSTANTIATE_TEST_SUITE_P(Transfer, LoadCycles,
                         ::testing::Values(ModeBitCase{"hp34Run", CalculatorModel::hp34c(), true, 2},
                                           ModeBitCase{"hp34Prgm", CalculatorModel::hp34c(), false, 2},
                                           ModeBitCase{"hp33Run", CalculatorModel::hp33c(), true, 2},
                                           ModeBitCase{"hp38Right", CalculatorModel::hp38e(), true, 4},
                                           ModeBitCase{"hp38Left", CalculatorModel::hp38c(), false, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Transfer, RefusalsLeaveTheCalculatorUntouched) {
    MicrocodeCalculator hp33(CalculatorModel::hp33e(), quietRom());
    fillRam(hp33, 0x33);
    // These are copies, taken so that a refusal can be compared with the state before it. An
    // unchanged pc shows that the check comes before any key press.
    const auto before = hp33.processor()->ram;
    const auto pc = hp33.processor()->pc;
    // One step more than the 49 that registers 9 to 15 can hold.
    EXPECT_FALSE(hp33.loadProgram(program(numbered(50)))) << "more than 49 steps";
    CalculatorProgram broken = program({1, 2});
    broken.error = ProgramError::stepExpected(3, 4);
    EXPECT_FALSE(hp33.loadProgram(broken)) << "a program with an error";
    EXPECT_EQ(hp33.processor()->ram, before);
    EXPECT_EQ(hp33.processor()->pc, pc) << "no key was pressed, no cycle ran";

    MicrocodeCalculator noPrograms(CalculatorModel::hp37e(), quietRom());
    EXPECT_FALSE(noPrograms.loadProgram(program({1})));
    EXPECT_FALSE(noPrograms.readProgram());

    hp33.setPower(false);
    EXPECT_FALSE(hp33.loadProgram(program({1})));
    // Switched off, the calculator refuses reading too, with an empty optional rather than an
    // empty program.
    EXPECT_FALSE(hp33.readProgram());
}

TEST_F(Transfer, ARamTooSmallForTheLayoutIsRefused) {
    CalculatorModel small = CalculatorModel::hp34c();
    // Registers 0 to 31 still include the end mark in 31, but loading also writes to register 47.
    // The RAM size must be checked against the whole layout, or that write would run past the end.
    small.ramRegisters = 32; // program memory needs registers up to 47
    MicrocodeCalculator calculator(small, quietRom());
    EXPECT_FALSE(calculator.readProgram());
    EXPECT_FALSE(calculator.loadProgram(program({1})));
}

} // namespace
