// The harness on the firmware the build assembled: power on, keys by position and by token,
// settling at `keywait`, cycle counts, missing files and continuous memory.

#include "FirmwareHarness.h"

#include "KeyPosition.h"
#include "StatusBits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace {

bool bringUp(FirmwareHarness& hp) {
    // The bring-up program shows "HP" first; the real firmware does not.
    return hp.display().rfind(" HP", 0) == 0;
}

TEST(FirmwareHarness, EveryModelPowersOnAndWaitsForAKey) {
    for (const CalculatorModel& model : CalculatorModel::all()) {
        SCOPED_TRACE(model.name.toStdString());
        FirmwareHarness hp(model);
        ASSERT_TRUE(hp.ok()) << hp.error();
        ASSERT_TRUE(hp.keyWaitIndex().has_value()) << "the symbol file names no keywait";
        const auto on = hp.powerOn();
        EXPECT_TRUE(on.settled);
        EXPECT_GT(on.cycles, 0);
        EXPECT_FALSE(hp.display().empty());
    }
}

TEST(FirmwareHarness, BringUpShowsModelAndLastKeyCode) {
    struct Case {
        const CalculatorModel& model;
        const char* idle;
    };
    const Case cases[] = {
        {CalculatorModel::hp31e(), " HP31E 00-0"}, {CalculatorModel::hp32e(), " HP32E 00-0"},
        {CalculatorModel::hp33e(), " HP33E 00-0"}, {CalculatorModel::hp33c(), " HP33  00-0"},
        {CalculatorModel::hp34c(), " HP34  00-0"}, {CalculatorModel::hp37e(), " HP37E 00-0"},
        {CalculatorModel::hp38e(), " HP38E 00-0"}, {CalculatorModel::hp38c(), " HP38  00-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model.name.toStdString());
        FirmwareHarness hp(c.model);
        ASSERT_TRUE(hp.ok()) << hp.error();
        hp.powerOn();
        if (!bringUp(hp)) {
            continue; // the model runs its own firmware
        }
        EXPECT_EQ(hp.display(), c.idle);
        const std::string prefix = std::string(c.idle).substr(0, 7);
        hp.press(50); // code 0xD3
        EXPECT_TRUE(hp.last().settled);
        EXPECT_EQ(hp.display(), prefix + "13-3");
        hp.press(KeyPosition::enter); // 0x73
        EXPECT_EQ(hp.display(), prefix + "07-3");
        hp.pressToken("15"); // row 1, column 5: position 4, code 0x30
        EXPECT_EQ(hp.display(), prefix + "03-0");
    }
}

TEST(FirmwareHarness, KeyTakesTheHoldTimeAndSettlesSoonAfterTheRelease) {
    FirmwareHarness::Options options;
    options.holdCycles = 40;
    FirmwareHarness hp(CalculatorModel::hp31e(), options);
    ASSERT_TRUE(hp.ok()) << hp.error();
    hp.powerOn();
    if (!bringUp(hp)) {
        GTEST_SKIP() << "the model runs its own firmware";
    }
    const auto r = hp.press(KeyPosition::zero);
    EXPECT_TRUE(r.settled);
    EXPECT_GT(r.cycles, 40);
    EXPECT_LT(r.cycles, 40 + 10); // the release is seen within a few cycles
    const auto keys = hp.keys("05 .3 23");
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_TRUE(keys[1].settled);
    EXPECT_GT(keys[1].cycles, 80); // point and digit: two presses
    EXPECT_EQ(hp.display(), " HP31E 09-2");
}

TEST(FirmwareHarness, TokensNameKeys) {
    struct Case {
        const char* token;
        std::vector<int> positions;
    };
    const Case cases[] = {
        {"11", {0}},  {"15", {4}},  {"21", {10}},     {"31", {20}}, {"34", {23}}, {"74", {63}},
        {"00", {61}}, {"07", {31}}, {".4", {62, 41}}, {"35", {}},   {"75", {}},   {"81", {}},
        {"1", {}},    {"123", {}},  {"a1", {}},       {"10", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirmwareHarness::positionsOfToken(c.token), c.positions) << c.token;
    }
}

TEST(FirmwareHarness, MissingRomAndMissingSymbols) {
    FirmwareHarness::Options noRom;
    noRom.romPath = "/nonexistent/HP34C.obj";
    FirmwareHarness none(CalculatorModel::hp34c(), noRom);
    EXPECT_FALSE(none.ok());
    EXPECT_NE(none.error().find("/nonexistent/HP34C.obj"), std::string::npos);
    EXPECT_FALSE(none.powerOn().settled);
    EXPECT_EQ(none.display(), "");

    // A ROM without a symbol file: keys run to the cycle limit and say so.
    const auto dir =
        std::filesystem::temp_directory_path() / ("orvane-harness-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto rom = dir / "loop.obj";
    std::ofstream(rom) << "0-0000:0003\n"; // goto 0x000
    FirmwareHarness::Options options;
    options.romPath = rom.string();
    options.cycleLimit = 500;
    FirmwareHarness hp(CalculatorModel::hp31e(), options);
    ASSERT_TRUE(hp.ok()) << hp.error();
    EXPECT_FALSE(hp.keyWaitIndex().has_value());
    const auto on = hp.powerOn();
    EXPECT_FALSE(on.settled);
    EXPECT_EQ(on.cycles, 500);
    EXPECT_THROW(hp.kernelRegister("R_X"), std::out_of_range);

    // Kernel registers come from the constants of the symbol file.
    std::ofstream(dir / "loop.sym") << "; orvane-asm symbols: name bank address\nreset 0 0x000\n"
                                       ".equ KBLK 2\n.equ R_X 1\n";
    FirmwareHarness withSymbols(CalculatorModel::hp31e(), options);
    EXPECT_EQ(withSymbols.kernelRegister("R_X"), 33);
    EXPECT_THROW(withSymbols.kernelRegister("R_Y"), std::out_of_range);
    std::filesystem::remove_all(dir);
}

TEST(FirmwareHarness, PowerOffKeepsRamOnlyWithContinuousMemory) {
    for (const CalculatorModel* model : {&CalculatorModel::hp34c(), &CalculatorModel::hp33e()}) {
        SCOPED_TRACE(model->name.toStdString());
        FirmwareHarness hp(*model);
        ASSERT_TRUE(hp.ok()) << hp.error();
        hp.powerOn();
        hp.act()->ram[5] = {1, 2, 3, 4, 5, 6, 7};
        hp.powerOff();
        EXPECT_FALSE(hp.isOn());
        EXPECT_EQ(hp.act(), nullptr);
        hp.powerOn();
        const ACT::Packed expected =
            model->continuousMemory ? ACT::Packed{1, 2, 3, 4, 5, 6, 7} : ACT::Packed{};
        EXPECT_EQ(hp.act()->ram[5], expected);
    }
}

TEST(FirmwareHarness, ModeSwitchForcesStatusBit3) {
    FirmwareHarness hp(CalculatorModel::hp34c());
    ASSERT_TRUE(hp.ok()) << hp.error();
    hp.powerOn();
    hp.act()->s = 0;
    hp.run(1);
    EXPECT_TRUE(hp.act()->s & StatusBits::modeSwitchRight);
    hp.setModeSwitch(false);
    hp.act()->s = 0;
    hp.run(1);
    EXPECT_FALSE(hp.act()->s & StatusBits::modeSwitchRight);

    FirmwareHarness noSwitch(CalculatorModel::hp31e());
    ASSERT_TRUE(noSwitch.ok());
    noSwitch.powerOn();
    noSwitch.act()->s = 0;
    noSwitch.run(1);
    EXPECT_FALSE(noSwitch.act()->s & StatusBits::modeSwitchRight);
}

} // namespace

// The self-test's checksum run walks the pc over keywait without executing it: the key is done
// only when the firmware really waits again, with every segment lit.
TEST(FirmwareHarness, SelfTestSettlesAfterTheChecksumRun) {
    FirmwareHarness::Options options;
    options.holdCycles = 3; // released before the run passes keywait in block 0
    FirmwareHarness hp(CalculatorModel::hp34c(), options);
    ASSERT_TRUE(hp.ok()) << hp.error();
    hp.powerOn();
    hp.keys("34"); // CLx clears the first power-on message
    const std::vector<FirmwareHarness::KeyResult> results = hp.keys("23 31");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results.back().settled);
    EXPECT_GT(results.back().cycles, 1024);
    EXPECT_FALSE(hp.act()->selftest);
    EXPECT_EQ(hp.display(), "-8,8,8,8,8,8,8,8,8,8,");
}
