// Program memory on the HP-33E and HP-33C: the PRGM/RUN switch, the PRGM display of every
// step code of the hp33 code table, keying every step, SST and BST, CLEAR PRGM and the ways
// back to step 00.

#include "FirmwareHarness.h"
#include "ProgramCodeTable.h"
#include "ProgramMemory.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <string>

namespace {

// The register that holds the program pointer (digits 12..11) on the HP-33.
constexpr int pointerRegister = 8;

// The PRGM form of a step's key codes: right-aligned in seven cells, a register or display
// digit operand in one cell.
std::string prgmCells(const QString& mnemonic, const QString& keyCodes) {
    QStringList tokens = keyCodes.split(QLatin1Char(' '));
    const bool operand =
        mnemonic.startsWith(QStringLiteral("STO")) || mnemonic.startsWith(QStringLiteral("RCL")) ||
        mnemonic.startsWith(QStringLiteral("FIX")) || mnemonic.startsWith(QStringLiteral("SCI")) ||
        mnemonic.startsWith(QStringLiteral("ENG"));
    if (operand) {
        tokens.back() = tokens.back().right(1);
    }
    std::string cells = tokens.join(QLatin1Char(' ')).toStdString();
    return std::string(7 - cells.size(), ' ') + cells;
}

class Hp33Program : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(hp.ok()) << hp.error();
        hp.powerOn();
        toPrgm();
    }
    void toPrgm() {
        hp.setModeSwitch(false);
        hp.runUntilKeyWait();
    }
    void toRun() {
        hp.setModeSwitch(true);
        hp.runUntilKeyWait();
    }
    void setStep(int step, uint8_t code) {
        const auto at = ProgramMemory::hp33().location(step - 1);
        hp.act()->ram[at.reg][at.byte] = code;
    }
    uint8_t step(int number) {
        const auto at = ProgramMemory::hp33().location(number - 1);
        return hp.act()->ram[at.reg][at.byte];
    }
    // The pointer as the firmware keeps it: BCD in digits 12..11 of register 8.
    int pointer() {
        ACT::Digits digits{};
        ACT::decompress(hp.act()->ram[pointerRegister], digits);
        return digits[12] * 10 + digits[11];
    }

    FirmwareHarness hp{CalculatorModel::hp33e()}; // the mode switch right (RUN) at first
};

TEST_F(Hp33Program, ShowsEveryStepCodeOfTheCodeTableAsItsKeyCodes) {
    const ProgramCodeTable& table = ProgramCodeTable::hp33();
    ASSERT_EQ(table.mnemonics.size(), 249u);
    for (const auto& [code, mnemonic] : table.mnemonics) {
        setStep(1, code);
        hp.keys("11");
        EXPECT_EQ(hp.display(), " 01-" + prgmCells(mnemonic, table.keyCodes.at(code)))
            << mnemonic.toStdString() << " (" << int(code) << ")";
        hp.keys("15 11"); // BST back to 00
        ASSERT_EQ(hp.display(), " 00-");
    }
}

TEST_F(Hp33Program, StepsSitWhereTheProgramMemoryLayoutPutsThem) {
    // Step 07 is the seventh byte of register 9 (byte 6), step 08 the first of register 10.
    setStep(7, 0x3D);  // STO + 3
    setStep(8, 0xDC);  // Σ+
    setStep(49, 0x50); // RTN
    for (int i = 0; i < 7; ++i) {
        hp.keys("11");
    }
    EXPECT_EQ(hp.display(), " 07-23 51 3");
    hp.keys("11");
    EXPECT_EQ(hp.display(), " 08-     25");
    hp.keys("15 11 15 11");
    EXPECT_EQ(hp.display(), " 06-  13 00");
}

TEST_F(Hp33Program, SstAndBstWrapBetweenStep49AndStep00) {
    EXPECT_EQ(hp.display(), " 00-");
    hp.keys("15 11");
    EXPECT_EQ(hp.display(), " 49-  13 00");
    EXPECT_EQ(pointer(), 49);
    hp.keys("11");
    EXPECT_EQ(hp.display(), " 00-");
    hp.keys("11 11 11");
    EXPECT_EQ(pointer(), 3);
}

TEST_F(Hp33Program, PrefixesInPrgmModeAreCancelledOrReplaced) {
    hp.keys("14 11"); // f SST: FIX is not a pointer key: the pointer stays
    EXPECT_EQ(pointer(), 0);
    hp.keys("14 15 11"); // f then g: g BST
    EXPECT_EQ(pointer(), 49);
    hp.keys("15 15 11"); // g g: cancelled, SST
    EXPECT_EQ(pointer(), 0);
    hp.keys("14 14 11"); // f f: cancelled, SST
    EXPECT_EQ(pointer(), 1);
}

TEST_F(Hp33Program, GtoPointNnMovesThePointerWithoutRecording) {
    const struct {
        const char* keys;
        int pointer;
    } cases[] = {
        {"13 73 02 05", 25}, {"13 73 00 07", 7},  {"13 73 01 08", 18},
        {"13 73 03 06", 36}, {"13 73 04 09", 49}, {"13 73 05 00", 0}, // above 49: ignored
        {"13 73 51", 0},                                              // GTO . + : the + is taken afresh
        {"13 73 02 11", 1},                                           // GTO . 2 SST: SST is taken afresh
        {"13 11", 1},                                                 // GTO SST
        {"14 13 11", 1},                                              // f GTO is ENG: cancelled
    };
    for (const auto& c : cases) {
        hp.keys("14 32"); // CLEAR PRGM: step 00
        setStep(25, 0xAD);
        hp.keys(c.keys);
        EXPECT_EQ(pointer(), c.pointer) << c.keys;
        EXPECT_EQ(step(25), 0xAD) << c.keys;
    }
    hp.keys("14 32");
    setStep(25, 0xAD);
    hp.keys("13 73 02 05");
    EXPECT_EQ(hp.display(), " 25-     51");
}

TEST_F(Hp33Program, ClearPrgmClearsProgramMemoryInPrgmModeOnly) {
    setStep(1, 0xAD);
    setStep(49, 0x50);
    hp.keys("11 11");
    toRun();
    hp.keys("14 32"); // f CLEAR PRGM in RUN mode: step 00, the program stays
    EXPECT_EQ(pointer(), 0);
    EXPECT_EQ(step(1), 0xAD);
    toPrgm();
    EXPECT_EQ(hp.display(), " 00-");
    hp.keys("11 11");
    hp.keys("14 32");
    EXPECT_EQ(hp.display(), " 00-");
    EXPECT_EQ(pointer(), 0);
    for (int n = 1; n <= 49; ++n) {
        EXPECT_EQ(step(n), 0) << n;
    }
    // The storage registers are not program memory.
    ACT::Digits r7{};
    ACT::decompress(hp.act()->ram[7], r7);
    EXPECT_EQ(r7, ACT::Digits{});
}

TEST_F(Hp33Program, RunModeShowsXAgainAndRtnGoesToStep00) {
    toRun();
    EXPECT_EQ(hp.display(), " 0.0000");
    hp.keys("05 21"); // 5 x⇄y: entry closed, Y = 5
    toPrgm();
    hp.keys("11 11 11");
    EXPECT_EQ(pointer(), 3);
    toRun();
    EXPECT_EQ(hp.display(), " 0.0000");
    hp.keys("15 12"); // g RTN
    EXPECT_EQ(pointer(), 0);
    hp.keys("21");
    EXPECT_EQ(hp.display(), " 5.0000");
}

TEST_F(Hp33Program, DigitEntryEndsWhenTheSwitchMovesToPrgm) {
    toRun();
    hp.keys("01 02");
    toPrgm();
    EXPECT_EQ(hp.display(), " 00-");
    toRun();
    EXPECT_EQ(hp.display(), " 12.0000");
    hp.keys("03 51");
    EXPECT_EQ(hp.display(), " 15.0000") << "a new number after the switch";
}

TEST_F(Hp33Program, RunModeKeysThatLeaveTheSharedStatusBitSetStillWork) {
    toRun();
    const struct {
        const char* keys;
        const char* shows;
    } cases[] = {
        {"01 00 00 14 02 05 51", " 7.0000"},       // LOG, then 5 +
        {"02 31 03 14 03 01 51", " 9.0000"},       // y^x, then 1 +
        {"01 00 00 14 02 23 01 24 01", " 2.0000"}, // LOG, STO 1, RCL 1
    };
    for (const auto& c : cases) {
        hp.keys("34 34");
        hp.keys(c.keys);
        EXPECT_EQ(hp.display(), c.shows) << c.keys;
    }
}

// The keys that make a step, from its key codes: the two digits of GTO nn and GSB nn are two
// digit keys.
std::string stepKeys(const QString& mnemonic, const QString& keyCodes) {
    QStringList tokens = keyCodes.split(QLatin1Char(' '));
    if (mnemonic.startsWith(QStringLiteral("GTO ")) || mnemonic.startsWith(QStringLiteral("GSB "))) {
        const QString nn = tokens.takeLast();
        tokens << QStringLiteral("0") + nn[0] << QStringLiteral("0") + nn[1];
    }
    return tokens.join(QLatin1Char(' ')).toStdString();
}

TEST_F(Hp33Program, KeyingEveryStepOfTheCodeTableRecordsItsCodeAtTheNextStep) {
    const ProgramCodeTable& table = ProgramCodeTable::hp33();
    for (const auto& [code, mnemonic] : table.mnemonics) {
        hp.keys("14 32"); // CLEAR PRGM: step 00
        setStep(2, 0xAD);
        hp.keys(stepKeys(mnemonic, table.keyCodes.at(code)));
        EXPECT_EQ(step(1), code) << mnemonic.toStdString();
        EXPECT_EQ(pointer(), 1) << mnemonic.toStdString();
        EXPECT_EQ(step(2), 0xAD) << mnemonic.toStdString();
        EXPECT_EQ(hp.display(), " 01-" + prgmCells(mnemonic, table.keyCodes.at(code)))
            << mnemonic.toStdString();
    }
}

TEST_F(Hp33Program, KeyingOverwritesTheNextStepAndStopsAtStep49) {
    setStep(3, 0xAE);
    hp.keys("11 11"); // step 02
    hp.keys("05");    // 5 goes into step 03, over the x
    EXPECT_EQ(step(3), 0xA5);
    EXPECT_EQ(pointer(), 3);
    hp.keys("13 73 04 09 51"); // at step 49 nothing more is recorded
    EXPECT_EQ(pointer(), 49);
    EXPECT_EQ(step(49), 0x00);
    EXPECT_EQ(step(1), 0x00);
}

TEST_F(Hp33Program, KeysThatMakeNoStepRecordNothing) {
    const struct {
        const char* keys;
        int pointer;
    } cases[] = {
        {"14 31", 0},       // f CLEAR PREFIX
        {"15 31", 0},       // g MANT
        {"23 08", 0},       // STO 8: no such register
        {"23 51 09", 0},    // STO + 9
        {"24 08", 0},       // RCL 8
        {"14 11 51", 0},    // FIX +
        {"13 05 00", 0},    // GTO 50
        {"12 00 00", 0},    // GSB 00
        {"12 73", 0},       // GSB .
        {"23 11", 1},       // STO SST: STO is cancelled, SST moves on
        {"23 14 23", 1},    // STO, then f STO is the step r
        {"14 24 15 23", 2}, // f RCL is L.R., g STO is GRD: two steps
    };
    for (const auto& c : cases) {
        hp.keys("14 32");
        hp.keys(c.keys);
        EXPECT_EQ(pointer(), c.pointer) << c.keys;
        if (c.pointer == 0) {
            EXPECT_EQ(step(1), 0x00) << c.keys;
        }
    }
}

TEST(Hp33ContinuousProgram, ProgramAndPointerSurvivePowerOffOnTheHp33cOnly) {
    for (const CalculatorModel* model : {&CalculatorModel::hp33c(), &CalculatorModel::hp33e()}) {
        FirmwareHarness hp(*model);
        ASSERT_TRUE(hp.ok()) << hp.error();
        hp.powerOn();
        hp.keys("31"); // clears Pr Error on the HP-33C
        hp.setModeSwitch(false);
        hp.runUntilKeyWait();
        const auto at = ProgramMemory::hp33().location(1);
        hp.act()->ram[at.reg][at.byte] = 0xAE;
        hp.keys("11 11");
        hp.powerOff();
        hp.powerOn();
        hp.runUntilKeyWait();
        if (model == &CalculatorModel::hp33c()) {
            EXPECT_EQ(hp.display(), " 02-     61");
        } else {
            EXPECT_EQ(hp.display(), " 00-");
        }
    }
}

} // namespace
