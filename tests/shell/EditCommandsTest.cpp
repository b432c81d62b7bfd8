/*
 * Tests copy and paste through a running calculator: copy reads its display, paste presses its
 * keys one by one while the firmware runs. EditCommandsTest works on the bank's HP-34C, records
 * key presses through a cycle hook and can write the display registers directly. PasteTest drives
 * an HP-34C of its own with real key presses and judges a paste by what the firmware then shows.
 * The refusals are checked as well: they return false and leave the clipboard or the calculator as
 * it was.
 */
#include "EditCommands.h"
#include "ClipboardNumber.h"
#include "KeyPosition.h"
#include "Localization.h"
#include "ModelCommands.h"
#include "ShellFixture.h"
#include "TestSupport.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace Qt::StringLiterals;
using TestSupport::BeepCounter;

namespace {

class EditCommandsTest : public ShellFixture {
protected:
    EditCommandsTest() : calculator((*bank)[CalculatorModel::hp34c()]) {
        calculator.setCycleHooks(
            [this](const ACT&) {
                const bool held = calculator.heldKey().has_value();
                // A key stays held over many cycles, so only the change from up to held is
                // recorded. The same key pressed twice gives two entries as long as a cycle falls
                // between release and press.
                if (held && !wasHeld) {
                    pressed.push_back(position(*calculator.heldKey()));
                }
                wasHeld = held;
            },
            {});
    }
    // The hook holds this, while the calculator belongs to the bank, so it is taken off before
    // pressed and wasHeld go.
    ~EditCommandsTest() override { calculator.setCycleHooks({}, {}); }

    static int position(uint8_t code) {
        for (const auto& [key, value] : KeyPosition::actCodes()) {
            if (value == code) {
                return key;
            }
        }
        return -1;
    }

    // Shows a number on the calculator: cells from the left, each a character code (0-9, 15
    // blank) and its point/comma mask as the firmware leaves them in registers a and b.
    void show(bool minus, const std::vector<std::pair<int, int>>& cells) {
        // Cell 0 is digit 12 of the registers and cell 9 is digit 3. In b, 1 lights the point and
        // 2 the comma. Cells not given get mask 6, which shows blank: {1, 0}, {2, 2}, {3, 0}, {4,
        // 0}, {5, 1}, {6, 0} with minus reads -12,345.6.
        ACT* act = calculator.processor();
        ASSERT_NE(act, nullptr);
        act->displayOn = true;
        for (int cell = 0; cell < 10; ++cell) {
            const auto [character, mask] =
                cell < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(cell)] : std::pair{0, 6};
            act->a[12 - cell] = static_cast<uint8_t>(character);
            act->b[12 - cell] = static_cast<uint8_t>(mask);
        }
        if (minus) {
            // Or-ed in, because digit 12 also holds the first cell's point or comma.
            act->b[12] |= 4;
        }
        // No cycle runs, so the firmware cannot overwrite the registers just set.
        calculator.runCycles(0);
    }

    MicrocodeCalculator& calculator;
    std::vector<int> pressed;
    bool wasHeld = false;
};

TEST_F(EditCommandsTest, CopyPutsTheDisplayedNumberOnTheClipboard) {
    show(true, {{1, 0}, {2, 2}, {3, 0}, {4, 0}, {5, 1}, {6, 0}});
    ASSERT_EQ(calculator.display().line(), "-12,345.6");
    EXPECT_TRUE(EditCommands::copy(*bank, *settings));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"-12345.6"_s);
    settings->setEuropeanNumbers(true);
    ModelCommands commands(*settings, *bank, *store, Localization::shared(), *display);
    commands.copyAction()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"-12345,6"_s);
}

TEST_F(EditCommandsTest, CopyOfNoNumberBeepsAndKeepsTheClipboard) {
    QGuiApplication::clipboard()->setText(u"before"_s);
    BeepCounter beeps;
    show(false, {{14, 0}, {10, 0}, {10, 0}, {12, 0}, {10, 0}, {15, 0}, {0, 0}}); // Error 0
    EXPECT_FALSE(EditCommands::copy(*bank, *settings));
    calculator.setPower(false);
    EXPECT_FALSE(EditCommands::copy(*bank, *settings));
    EXPECT_EQ(beeps.count(), 2);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"before"_s);
}

TEST_F(EditCommandsTest, PasteKeysTheNumberInOneKeyAfterTheOther) {
    QGuiApplication::clipboard()->setText(u"-12.5E-3\n"_s);
    BeepCounter beeps;
    EXPECT_TRUE(EditCommands::paste(*bank, *settings));
    const int eex = 22;
    // The first CHS comes before EEX and negates 12.5; the second comes after it and negates the
    // exponent 3.
    EXPECT_EQ(pressed, (std::vector<int>{KeyPosition::digit(1), KeyPosition::digit(2), KeyPosition::point,
                                         KeyPosition::digit(5), KeyPosition::chs, eex, KeyPosition::digit(3),
                                         KeyPosition::chs}));
    EXPECT_FALSE(calculator.heldKey().has_value()) << "the last key is released";
    EXPECT_EQ(beeps.count(), 0);
}

// An HP-34C running our firmware, not kept in the settings.
CalculatorOptions notKept() {
    CalculatorOptions options;
    options.persistent = false;
    return options;
}

class PasteTest : public ::testing::Test {
protected:
    PasteTest() : calculator(CalculatorModel::hp34c(), notKept()) {
        calculator.runCycles(20000); // power-on
    }

    // Presses and releases each key as the user would, giving the firmware its time.
    void press(const std::vector<int>& keys) {
        for (const int key : keys) {
            calculator.keyDown(key);
            calculator.runCycles(MicrocodeCalculator::keyHoldCycles);
            calculator.keyUp();
            calculator.runCycles(MicrocodeCalculator::keySettleCycles);
        }
    }

    MicrocodeCalculator calculator;
};

// Paste replaces a number being typed and otherwise enters a new number exactly as typed keys
// would, stack lift included; the keys after it show where the number went.
TEST_F(PasteTest, EntersANewNumberInEveryStateAsTypingWould) {
    using namespace KeyPosition;
    struct Case {
        const char* state;
        std::vector<int> before;
        std::vector<int> after;
        std::string shows;
    };
    // 7 ENTER leaves 7 in X and Y; the paste replaces X, or the 12 being typed, so + gives 7 + 3.5
    // = 10.5. After 7 + 2 = 9 a new number lifts the stack: + gives 12.5, and 9 - 3.5 = 5.5 shows
    // that 9 went to Y. 0 / 0 brings up the error. One calculator serves all the cases, so each
    // begins with CLx to start from a known X.
    const Case cases[] = {
        {"while 12 is typed: replaced", {clx, digit(7), enter, digit(1), digit(2)}, {plus}, " 10.5000"},
        {"after ENTER: X replaced", {clx, digit(7), enter}, {plus}, " 10.5000"},
        {"after +: the stack lifts", {clx, digit(7), enter, digit(2), plus}, {plus}, " 12.5000"},
        {"after + , then -: 9 stays in Y", {clx, digit(7), enter, digit(2), plus}, {minus}, " 5.5000"},
        {"during Error 0: the message goes", {clx, digit(0), enter, divide}, {enter}, " 3.5000"},
    };
    ASSERT_TRUE(calculator.isAvailable()) << "the HP-34C firmware is in the resources";
    for (const Case& c : cases) {
        press(c.before);
        // The label decides this check: only a state that begins with "during" must show an error
        // before the paste.
        if (std::string(c.state).starts_with("during")) {
            ASSERT_NE(calculator.display().line().find("Error"), std::string::npos)
                << calculator.display().line();
        }
        EXPECT_TRUE(EditCommands::type(calculator, u"3.5"_s, false)) << c.state;
        EXPECT_EQ(calculator.display().line(), " 3.5") << c.state;
        press(c.after);
        EXPECT_EQ(calculator.display().line(), c.shows) << c.state;
    }
}

// After f, g, h, STO or RCL the pasted digits would complete a function or pick a register.
TEST_F(PasteTest, APendingPrefixRefusesThePaste) {
    constexpr int f = 3, g = 4, sto = 12, rcl = 13;
    for (const int prefix : {f, g, sto, rcl}) {
        press({KeyPosition::clx, KeyPosition::digit(7), KeyPosition::enter, prefix});
        const std::string shown = calculator.display().line();
        EXPECT_FALSE(EditCommands::type(calculator, u"3.5"_s, false)) << prefix;
        EXPECT_EQ(calculator.display().line(), shown) << prefix;
        press({KeyPosition::clx}); // ends the prefix (or is its operand's end)
    }
    press({KeyPosition::clx});
    EXPECT_TRUE(EditCommands::type(calculator, u"3.5"_s, false)) << "no prefix after it";
}

TEST_F(EditCommandsTest, PasteInProgramModeBeepsAndKeysNothing) {
    // In program mode the HP-34C would store the digits as program steps instead of entering a
    // number.
    calculator.setModeSwitch(false);
    ASSERT_TRUE(EditCommands::inProgramMode(calculator));
    QGuiApplication::clipboard()->setText(u"12"_s);
    BeepCounter beeps;
    EXPECT_FALSE(EditCommands::paste(*bank, *settings));
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_TRUE(pressed.empty());
    calculator.setModeSwitch(true);
    EXPECT_FALSE(EditCommands::inProgramMode((*bank)[CalculatorModel::with(u"38c"_s)]))
        << "the HP-38C's switch is no program switch";
}

TEST_F(EditCommandsTest, PasteOfNoNumberOrIntoACalculatorThatIsOffBeepsAndTypesNothing) {
    BeepCounter beeps;
    QGuiApplication::clipboard()->setText(u"twelve"_s);
    EXPECT_FALSE(EditCommands::paste(*bank, *settings));
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(EditCommands::paste(*bank, *settings));
    // A proper number this time, so that only the power can be the reason for the refusal.
    QGuiApplication::clipboard()->setText(u"12"_s);
    calculator.setPower(false);
    EXPECT_FALSE(EditCommands::paste(*bank, *settings));
    EXPECT_EQ(beeps.count(), 3);
    EXPECT_TRUE(pressed.empty());
}

} // namespace
