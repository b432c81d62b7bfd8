/*
 * Pins the numbering of the keys and the way from a typed key to a position. A position is row
 * times ten plus column, and KeyPosition translates it into a one-byte code. KeyMap::position
 * takes a key event and a model and gives the position to press, or nothing. The tests state
 * positions as plain numbers, so a changed constant in KeyPosition shows up here.
 */
#include "KeyMap.h"
#include "KeyPosition.h"

#include <gtest/gtest.h>

#include <Qt>

#include <set>

using namespace Qt::StringLiterals;

namespace {

TEST(KeyPosition, RowsHoldThirtyKeys) {
    const auto& rows = KeyPosition::rows();
    ASSERT_EQ(rows.size(), 7u);
    std::set<int> seen;
    for (size_t row = 0; row < rows.size(); ++row) {
        // Two rows of five and five rows of four make the 30 keys: 2 * 5 + 5 * 4.
        EXPECT_EQ(rows[row].size(), row < 2 ? 5u : 4u);
        for (size_t column = 0; column < rows[row].size(); ++column) {
            // Row 6, column 3 gives 63. Since the short rows end at column 3, numbers such as 24
            // or 34 are gaps and not keys.
            EXPECT_EQ(rows[row][column], int(row * 10 + column));
            seen.insert(rows[row][column]);
        }
    }
    EXPECT_EQ(seen.size(), 30u);
}

TEST(KeyPosition, NamedPositionsAndDigits) {
    EXPECT_EQ(KeyPosition::enter, 20);
    EXPECT_EQ(KeyPosition::chs, 21);
    EXPECT_EQ(KeyPosition::clx, 23);
    EXPECT_EQ(KeyPosition::minus, 30);
    EXPECT_EQ(KeyPosition::plus, 40);
    EXPECT_EQ(KeyPosition::times, 50);
    EXPECT_EQ(KeyPosition::divide, 60);
    EXPECT_EQ(KeyPosition::zero, 61);
    EXPECT_EQ(KeyPosition::point, 62);
    // The index is the digit. 7, 8, 9 lie in row 3, then 4, 5, 6 and 1, 2, 3 below, each in
    // columns 1 to 3; 0 is in row 6, column 1. Column 0 of these rows holds the four arithmetic
    // keys.
    const int digits[] = {61, 51, 52, 53, 41, 42, 43, 31, 32, 33};
    for (int n = 0; n <= 9; ++n) {
        EXPECT_EQ(KeyPosition::digit(n), digits[n]) << n;
    }
    // The result for a number that is no digit is itself no key: the next test expects actCode(-1)
    // to be empty.
    EXPECT_EQ(KeyPosition::digit(-1), -1);
    EXPECT_EQ(KeyPosition::digit(10), -1);
}

TEST(KeyPosition, ActCodes) {
    // Within a row the low half of the code counts down to 0 at the last key: 0x34 to 0x30 over
    // five keys, 0x73 to 0x70 over four. The high half belongs to the row and does not rise with
    // it, so a code cannot be computed from the position by one simple formula.
    const std::pair<int, uint8_t> cases[] = {
        {0, 0x34},  {4, 0x30},  {10, 0x94}, {14, 0x90}, {20, 0x73}, {23, 0x70}, {30, 0xA3}, {33, 0xA0},
        {40, 0x63}, {43, 0x60}, {50, 0xD3}, {53, 0xD0}, {60, 0x43}, {61, 0x42}, {62, 0x41}, {63, 0x40},
    };
    for (const auto& [position, code] : cases) {
        EXPECT_EQ(KeyPosition::actCode(position), code) << position;
    }
    EXPECT_EQ(KeyPosition::actCodes().size(), 30u);
    // If two keys shared a code, the code alone could not tell which of them was pressed.
    std::set<uint8_t> distinct;
    for (const auto& [position, code] : KeyPosition::actCodes()) {
        distinct.insert(code);
    }
    EXPECT_EQ(distinct.size(), 30u);
    // Numbers just past the end of a row, one row too many and a negative one.
    for (int missing : {5, 15, 24, 34, 64, 70, -1}) {
        EXPECT_FALSE(KeyPosition::actCode(missing)) << missing;
    }
}

struct KeyCase {
    const char* name;
    const CalculatorModel& model;
    KeyEvent event;
    std::optional<int> expected;
};

// Return, Enter, Backspace and Delete go by the key code, whatever the text says: Return carrying
// "5" is still 20 and not 42. The other presses go by the text, so Key_A with an empty text
// presses nothing.
TEST(KeyMap, Rules) {
    const auto& hp31e = CalculatorModel::hp31e();
    const auto& hp32e = CalculatorModel::hp32e();
    const auto& hp33c = CalculatorModel::hp33c();
    const auto& hp34c = CalculatorModel::hp34c();
    const auto& hp37e = CalculatorModel::hp37e();
    const auto& hp38e = CalculatorModel::hp38e();
    // The first character decides, so "12" presses 51, the key of 1. A combining mark after it
    // makes another character, and "1" with U+20E3 presses nothing. Case counts: c is 21, C is
    // nothing. The model decides for x (10 on the HP-34C, 22 on the HP-37E and HP-38E), for h and
    // for the space bar.
    const KeyCase cases[] = {
        {"return", hp34c, {Qt::Key_Return, u"\r"_s}, 20},
        {"keypad enter", hp34c, {Qt::Key_Enter, u"\u0003"_s}, 20},
        {"return without text", hp31e, {Qt::Key_Return, QString()}, 20},
        {"return carrying a digit", hp34c, {Qt::Key_Return, u"5"_s}, 20},
        {"backspace", hp34c, {Qt::Key_Backspace, u"\b"_s}, 23},
        {"delete", hp37e, {Qt::Key_Delete, u"\u007F"_s}, 23},
        {"delete without text", hp34c, {Qt::Key_Delete, QString()}, 23},
        {"no text", hp34c, {Qt::Key_Shift, QString()}, std::nullopt},
        {"empty text", hp34c, {Qt::Key_A, u""_s}, std::nullopt},
        {"digit 0", hp34c, {Qt::Key_0, u"0"_s}, 61},
        {"digit 7", hp31e, {Qt::Key_7, u"7"_s}, 31},
        {"digit 9", hp38e, {Qt::Key_9, u"9"_s}, 33},
        {"keypad digit", hp34c, {Qt::Key_4, u"4"_s}, 41},
        {"first character counts", hp34c, {Qt::Key_1, u"12"_s}, 51},
        {"point", hp34c, {Qt::Key_Period, u"."_s}, 62},
        {"comma", hp34c, {Qt::Key_Comma, u","_s}, 62},
        {"plus", hp34c, {Qt::Key_Plus, u"+"_s}, 40},
        {"minus", hp34c, {Qt::Key_Minus, u"-"_s}, 30},
        {"times", hp34c, {Qt::Key_Asterisk, u"*"_s}, 50},
        {"divide", hp34c, {Qt::Key_Slash, u"/"_s}, 60},
        {"c is chs", hp31e, {Qt::Key_C, u"c"_s}, 21},
        {"c is chs on a financial model", hp38e, {Qt::Key_C, u"c"_s}, 21},
        {"C is nothing", hp34c, {Qt::Key_C, u"C"_s}, std::nullopt},
        {"x scientific", hp34c, {Qt::Key_X, u"x"_s}, 10},
        {"X upper case", hp34c, {Qt::Key_X, u"X"_s}, std::nullopt},
        {"x financial 37e", hp37e, {Qt::Key_X, u"x"_s}, 22},
        {"x financial 38e", hp38e, {Qt::Key_X, u"x"_s}, 22},
        {"h on the 34c", hp34c, {Qt::Key_H, u"h"_s}, 14},
        {"h elsewhere", hp33c, {Qt::Key_H, u"h"_s}, std::nullopt},
        {"space 33c", hp33c, {Qt::Key_Space, u" "_s}, 63},
        {"space 34c", hp34c, {Qt::Key_Space, u" "_s}, 63},
        {"space 38e", hp38e, {Qt::Key_Space, u" "_s}, 63},
        {"space 31e", hp31e, {Qt::Key_Space, u" "_s}, std::nullopt},
        {"space 32e", hp32e, {Qt::Key_Space, u" "_s}, std::nullopt},
        {"space 37e", hp37e, {Qt::Key_Space, u" "_s}, std::nullopt},
        {"unmapped letter", hp34c, {Qt::Key_Q, u"q"_s}, std::nullopt},
        {"digit with combining mark", hp34c, {0, u"1\u20E3"_s}, std::nullopt},
        {"letter with combining mark", hp34c, {0, u"x\u0302"_s}, std::nullopt},
        {"non-BMP character", hp34c, {0, u"\U0001F600"_s}, std::nullopt},
        {"lone surrogate", hp34c, {0, QString(QChar(0xD800))}, std::nullopt},
        {"full-width digit", hp34c, {0, u"\uFF11"_s}, std::nullopt},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(KeyMap::position(c.event, c.model), c.expected) << c.name;
    }
}

} // namespace
