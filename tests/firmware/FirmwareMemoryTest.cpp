// Continuous memory and its signature, messages and how keys clear them, the self-test,
// MANT, prefix keys and the CLEAR functions.

#include "KeyScript.h"
#include "KeyTable.h"

#include "KeyPosition.h"
#include "StatusBits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The financial models start in FIX 2, the scientific ones in FIX 4.
bool financial(const CalculatorModel& model) {
    return model.id == QStringLiteral("37e") || model.id == QStringLiteral("38e") ||
           model.id == QStringLiteral("38c");
}
std::string shown(const CalculatorModel& model, const std::string& integer) {
    return " " + integer + (financial(model) ? ".00" : ".0000");
}
std::string powerOnDisplay(const CalculatorModel& model) {
    return shown(model, "0");
}

} // namespace

TEST(FirmwareMemory, FirstPowerOnShowsPrErrorOnlyWithContinuousMemory) {
    for (const CalculatorModel& model : CalculatorModel::all()) {
        SCOPED_TRACE(model.name.toStdString());
        KeyScript hp(model);
        hp.harness().powerOn();
        EXPECT_TRUE(hp.harness().last().settled);
        if (model.continuousMemory) {
            EXPECT_EQ(hp.display(), " Pr Error");
            hp.harness().press(KeyPosition::digit(5)); // any key only clears the message
            EXPECT_EQ(hp.display(), powerOnDisplay(model));
            hp.harness().powerOff();
            hp.harness().powerOn();
        }
        EXPECT_EQ(hp.display(), powerOnDisplay(model));
    }
}

TEST(FirmwareMemory, ContinuousMemoryKeepsStackRegistersAndDisplayMode) {
    struct Case {
        const CalculatorModel& model;
        const char* keys;
        const char* after; // shown after power off and on
        const char* then;  // and after "RCL 1 +"
    };
    const Case cases[] = {
        {CalculatorModel::hp33c(), "6 STO 1 4 ENTER 3 f FIX 2", " 3.00", " 9.00"},
        {CalculatorModel::hp34c(), "6 STO 1 4 ENTER 3 f FIX 2", " 3.00", " 9.00"},
        {CalculatorModel::hp38c(), "6 STO 1 4 ENTER 3 f 3", " 3.000", " 9.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model.name.toStdString());
        KeyScript hp(c.model);
        hp.freshStart();
        ASSERT_TRUE(hp.run(c.keys)) << hp.error();
        hp.harness().powerOff();
        hp.harness().powerOn();
        EXPECT_EQ(hp.display(), c.after);
        ASSERT_TRUE(hp.run("RCL 1 +"));
        EXPECT_EQ(hp.display(), c.then);
        ASSERT_TRUE(hp.run("+"));
        EXPECT_EQ(hp.display(), c.then == std::string(" 9.00") ? " 13.00" : " 13.000"); // Y was 4
    }
    for (const CalculatorModel* model : {&CalculatorModel::hp33e(), &CalculatorModel::hp38e()}) {
        SCOPED_TRACE(model->name.toStdString());
        KeyScript hp(*model);
        hp.freshStart();
        ASSERT_TRUE(hp.run("6 STO 1 3"));
        hp.harness().powerOff();
        hp.harness().powerOn();
        EXPECT_EQ(hp.display(), powerOnDisplay(*model));
        ASSERT_TRUE(hp.run("RCL 1"));
        EXPECT_EQ(hp.display(), powerOnDisplay(*model));
    }
}

// A number being typed is in X in RAM at every key wait: power off and on shows it as a
// finished number, the stack below it as it was, and the next digit starts a new number.
TEST(FirmwareMemory, NumberBeingTypedSurvivesPowerOff) {
    struct Case {
        const char* keys;
        const char* shown; // after power off and on, in FIX 2
        const char* then;  // keys after power-on
        const char* gives;
    };
    const Case cases[] = {
        {"8 ENTER 9 + 6 5", " 65.00", "+", " 82.00"}, // Y is 17, not the 65 in X
        {"8 ENTER 9 + 6 5", " 65.00", "3 +", " 68.00"},
        {"7 ENTER 1.25", " 1.25", "+", " 8.25"},
        {"7 ENTER 0.0012", " 1.20    -03", "+", " 7.00"},
        {"7 ENTER 0.0012 0", " 1.20    -03", "1 0 0 0 * +", " 8.20"}, // leading zeros: X is 0.0012
        {"7 ENTER .", " 0.00", "+", " 7.00"},
        {"7 ENTER 1.5 CHS", "-1.50", "+", " 5.50"},
        {"7 ENTER 0 CHS", " 0.00", "+", " 7.00"},
        {"1234567890", " 1,234,567,890.", "ENTER", " 1,234,567,890."},
        {"7 ENTER 2 EEX 3", " 2,000.00", "+", " 2,007.00"},
        {"7 ENTER 2 EEX 3 CHS", " 2.00    -03", "1 0 0 0 * +", " 9.00"},
        {"7 ENTER 2 EEX", " 2.00", "+", " 9.00"},
        {"7 ENTER EEX 2", " 100.00", "+", " 107.00"},
    };
    for (const CalculatorModel* model :
         {&CalculatorModel::hp33c(), &CalculatorModel::hp34c(), &CalculatorModel::hp38c()}) {
        const bool hp38 = model->id == QStringLiteral("38c");
        for (const Case& c : cases) {
            std::string keys = c.keys;
            if (hp38) { // EEX is a g key there; FIX 2 is its power-on format
                for (std::size_t at = keys.find("EEX"); at != std::string::npos;
                     at = keys.find("EEX", at + 5)) {
                    keys.insert(at, "g ");
                }
            } else {
                keys = "f FIX 2 " + keys;
            }
            SCOPED_TRACE(model->name.toStdString() + ": " + keys);
            KeyScript hp(*model);
            hp.freshStart();
            ASSERT_TRUE(hp.run(keys)) << hp.error();
            hp.harness().powerOff();
            hp.harness().powerOn();
            EXPECT_EQ(hp.display(), c.shown);
            ASSERT_TRUE(hp.run(c.then)) << hp.error();
            EXPECT_EQ(hp.display(), c.gives);
        }
    }
}

TEST(FirmwareMemory, DamagedOrForeignSignatureGivesPrErrorAndAFreshMemory) {
    for (const CalculatorModel* model :
         {&CalculatorModel::hp33c(), &CalculatorModel::hp34c(), &CalculatorModel::hp38c()}) {
        for (int digit : {0, 13}) { // the layout version digit, and another
            SCOPED_TRACE(model->name.toStdString() + " digit " + std::to_string(digit));
            KeyScript hp(*model);
            hp.freshStart();
            ASSERT_TRUE(hp.run("7 STO 1"));
            ACT::Digits sig{};
            ACT::decompress(hp.harness().act()->ram[hp.harness().kernelRegister("R_SIG")], sig);
            sig[digit] = (sig[digit] + 1) % 10;
            hp.harness().act()->ram[hp.harness().kernelRegister("R_SIG")] = ACT::compress(sig);
            hp.harness().powerOff();
            hp.harness().powerOn();
            EXPECT_EQ(hp.display(), " Pr Error");
            ASSERT_TRUE(hp.run("RCL"));
            EXPECT_EQ(hp.display(), powerOnDisplay(*model)); // the key only cleared the message
            ASSERT_TRUE(hp.run("RCL 1"));
            EXPECT_EQ(hp.display(), powerOnDisplay(*model)); // R1 was cleared
        }
    }
}

TEST(FirmwareMemory, ErrorsShowAndAnyKeyClearsThemDoingNothingElse) {
    static const KeyRow rows[] = {
        {"31e 32e 33e 33c 34c", "1 ENTER 0 /", " Error 0"},
        {"37e 38e 38c", "1 ENTER 0 /", " Error 0"},
        {"31e 32e 33e 33c 34c", "1 ENTER 0 / 5", " 0.0000"},   // 5 is not typed
        {"31e 32e 33e 33c 34c", "2 ENTER 0 / 5 +", " 2.0000"}, // the stack is as before
        {"31e 32e", "1 CHS sqrt", " Error 0"},
        {"33e 33c 34c", "1 CHS f sqrt", " Error 0"},
        {"31e 32e", "0 1/x", " Error 0"},
        {"34c", "0 h 1/x", " Error 0"},
        {"34c", "0 ENTER 5 h Dpct", " Error 0"},
        {"38e 38c", "0 ENTER 5 f %T", " Error 0"},
        {"33e 33c", "RCL 9 CLx", " 0.0000"},
        {"34c", "1 ENTER 0 / f", " 0.0000"}, // a prefix key too
        {"34c", "1 ENTER 0 / f 3", " 3."},   // and then does nothing
    };
    runKeyRows(rows);
}

TEST(FirmwareMemory, PrefixKeys) {
    static const KeyRow rows[] = {
        {"33e 33c 34c", "2 f f 3", " 23."}, // a second f cancels f
        {"34c", "3 f g x2", " 9.0000"},     // f then g: g
        {"33e 33c", "3 g f sqrt", " 1.7321"},
        {"33e 33c 34c", "2 f CLEAR_PREFIX 3", " 23."},
        {"38e 38c", "2 f g CLP 3", " 23."},
        {"34c", "2 f →R 3", " 23."},         // a later stage's function: nothing
        {"33e 33c 34c", "5 STO CHS", "-5."}, // no register: the key as usual
        {"33e 33c 34c", "5 STO STO 1 CLx RCL 1", " 5.0000"},
        {"34c", "2 h f FIX 1", " 2.0"},
    };
    runKeyRows(rows);
}

TEST(FirmwareMemory, ClearingFunctions) {
    static const KeyRow rows[] = {
        {"33e 33c", "5 STO 3 f CLEAR_REG RCL 3", " 0.0000"},
        {"34c", "5 STO 3 5 STO . 9 5 STO f I f CLEAR_REG RCL 3 RCL . 9 RCL f I + +", " 0.0000"},
        {"34c", "5 STO 3 5 STO 1 f CLEAR_Σ RCL 1 RCL 3 +", " 5.0000"}, // R2..R7 only
        {"33e 33c", "1 ENTER 2 ENTER 3 f CLEAR_STK + +", " 0.0000"},
        {"32e", "1 ENTER 2 ENTER 3 f CLEAR_STK + +", " 0.0000"},
        {"32e", "5 STO . 2 5 STO 3 f CLEAR_Σ RCL . 2 RCL 3 +", " 5.0000"},
        {"31e", "5 STO 3 1 ENTER 2 f CLEAR_ALL RCL 3 +", " 0.0000"},
        {"37e", "5 STO 3 100 n f CLEAR_ALL RCL 3 RCL n +", " 0.00"},
        {"38e 38c", "5 STO 3 100 n f CLEAR_ALL RCL 3 RCL n +", " 0.00"},
        {"38e 38c", "5 STO 1 5 STO 7 f CLEAR_Σ RCL 1 RCL 7 +", " 5.00"}, // R1..R6 only
    };
    runKeyRows(rows);
}

TEST(FirmwareMemory, SelfTestLightsEverySegmentAndKeepsOnlyContinuousMemory) {
    for (const CalculatorModel& model : CalculatorModel::all()) {
        SCOPED_TRACE(model.name.toStdString());
        KeyScript hp(model);
        hp.freshStart();
        ASSERT_TRUE(hp.run("9 STO 1 STO"));
        // The checksum run passes the key-wait address without executing it, which the
        // harness takes for the end of the key: run on over the four blocks.
        hp.harness().press(KeyPosition::enter);
        hp.harness().run(4 * 1024 + 200);
        hp.harness().runUntilKeyWait();
        EXPECT_TRUE(hp.harness().last().settled);
        EXPECT_EQ(hp.display(), "-8,8,8,8,8,8,8,8,8,8,");
        EXPECT_FALSE(hp.harness().act()->s & 0x20) << "a block failed its checksum";
        hp.harness().press(KeyPosition::digit(7));
        EXPECT_EQ(hp.display(), model.continuousMemory ? shown(model, "9") : powerOnDisplay(model));
        ASSERT_TRUE(hp.run("RCL 1"));
        if (model.continuousMemory) {
            EXPECT_NE(hp.display(), powerOnDisplay(model));
        } else {
            EXPECT_EQ(hp.display(), powerOnDisplay(model));
        }
    }
}

TEST(FirmwareMemory, MantissaWhileTheKeyIsHeld) {
    struct Case {
        const CalculatorModel& model;
        const char* setup;
        const char* mantKeys;
    };
    const Case cases[] = {
        {CalculatorModel::hp34c(), "h pi CHS", "h MANT"},
        {CalculatorModel::hp33e(), "g pi CHS", "g MANT"},
        {CalculatorModel::hp32e(), "g pi CHS", "g MANT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model.name.toStdString());
        KeyScript hp(c.model);
        hp.freshStart();
        ASSERT_TRUE(hp.run(c.setup));
        const std::vector<int> keys = hp.positions(c.mantKeys);
        ASSERT_EQ(keys.size(), 2u) << hp.error();
        hp.harness().press(keys[0]);
        ACT& act = *hp.harness().act();
        act.pressKey(static_cast<std::uint8_t>(KeyPosition::actCodes().at(keys[1])));
        for (int i = 0; i < 400; ++i) { // held
            act.s |= StatusBits::keyDown;
            act.executeCycle();
        }
        EXPECT_EQ(hp.display(), "-3141592654");
        hp.harness().runUntilKeyWait(); // released
        EXPECT_EQ(hp.display(), "-3.1416");
    }
}

// On the HP-38 a loaded program's steps live in the storage registers from R.9 down: loading
// takes only the registers it needs (memory that never held a program says it has none),
// CLEAR ALL leaves them, STO and RCL of them give Error 4, and the registers below stay storage.
TEST(FirmwareMemory, StorageRegistersHoldingStepsAreNotStorage) {
    const std::vector<std::uint8_t> steps = {
        0x0B, 0x0C, 0xAB, 0x0E, 0xD9, 0x1F, 0x0F, 0x0F,
        0xC9, 0x00, 0x1F, 0xA9, 0x2F, 0xC9, 0x3F, 0xA9}; // 16 steps: R.9 and R.8
    for (const CalculatorModel* model : {&CalculatorModel::hp38e(), &CalculatorModel::hp38c()}) {
        SCOPED_TRACE(model->name.toStdString());
        KeyScript hp(*model);
        hp.freshStart();
        ASSERT_TRUE(hp.run("5 STO . 9 RCL . 9")) << hp.error();
        EXPECT_EQ(hp.display(), " 5.00") << "without a program R.9 is storage";
        ASSERT_TRUE(hp.run("3 STO 7 4 STO . 7")) << hp.error();
        ASSERT_TRUE(hp.harness().loadProgram({1, QStringLiteral("T"), steps, std::nullopt, {}}));
        const struct {
            const char* keys;
            const char* shows;
        } rows[] = {
            {"CLx RCL 7", " 3.00"}, // the load takes R.9 and R.8 only
            {"CLx RCL . 7", " 4.00"},
            {"CLx 7 STO . 9", " Error 4"},
            {"CLx RCL . 8", " Error 4"},
            {"CLx 7 STO . 7 CLx RCL . 7", " 7.00"},
            {"CLx 3 STO 7 CLx RCL 7", " 3.00"},
            {"CLx f CLEAR_ALL RCL . 7", " 0.00"},
        };
        for (const auto& row : rows) {
            ASSERT_TRUE(hp.run(row.keys)) << hp.error();
            EXPECT_EQ(hp.display(), row.shows) << row.keys;
        }
        const auto kept = hp.harness().calculator().readProgram();
        ASSERT_TRUE(kept);
        EXPECT_EQ(std::vector<std::uint8_t>(kept->begin(), kept->begin() + steps.size()), steps)
            << "CLEAR ALL kept the steps";
    }
}
