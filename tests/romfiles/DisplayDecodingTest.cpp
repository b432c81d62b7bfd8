// Decoding registers a and b into the display.

#include "ACT.h"
#include "OrvaneDisplay.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// No cycle is run in these tests, so the content of the one-word ROM does not matter; the display
// is decoded from the a and b that the tests write.
ACT displayOn() {
    std::vector<std::uint16_t> rom(1, 0);
    ACT act(rom, 16, false);
    act.displayOn = true;
    return act;
}

// Sets positions 12..3 from strings of ten hex digits, leftmost first.
void setCells(ACT& act, const char* codes, const char* masks) {
    for (int cell = 0; cell < 10; ++cell) {
        // Letters have to be upper case: 'F' gives 'F' - 'A' + 10 = 15. The first character goes
        // to position 12, the tenth to position 3.
        auto hex = [](char ch) { return static_cast<std::uint8_t>(ch <= '9' ? ch - '0' : ch - 'A' + 10); };
        act.a[static_cast<std::size_t>(12 - cell)] = hex(codes[cell]);
        act.b[static_cast<std::size_t>(12 - cell)] = hex(masks[cell]);
    }
}

struct Case {
    const char* name;
    const char* a;
    const char* b;
    const char* line;
};

// A line starts with the sign column and drops trailing blanks. In the second row b = 1 puts a
// point after the first digit, and the three F codes under mask 6 vanish at the end.
const Case cases[] = {
    {"all zero", "0000000000", "0000000000", " 0000000000"},
    {"number with point and blanks", "1234567FFF", "1000000666", " 1.234567"},
    {"point and comma masks", "1234000000", "1234000000", " 1.2,3,4000000"},
    {"mask 6 blanks, code 9 shows minus", "1929FFFF0F", "0606666606", " 1-2-    0"},
    {"blank code keeps its point", "FFFFFFFFFF", "1000000000", "  ."},
    {"minus from b 2 with a 8", "8000000000", "2000000000", "-8,000000000"},
};

TEST(DisplayDecoding, Cases) {
    for (const Case& k : cases) {
        ACT act = displayOn();
        setCells(act, k.a, k.b);
        EXPECT_EQ(OrvaneDisplay(act).line(), k.line) << k.name;
    }
}

TEST(DisplayDecoding, ErrorMessageLetters) {
    ACT act = displayOn();
    setCells(act, "EAACAF0FFF", "0000000666");
    const OrvaneDisplay d(act);
    EXPECT_EQ(d.line(), " Error 0");
    EXPECT_FALSE(d.minus);
    setCells(act, "DAFEAACAFF", "0000000000");
    EXPECT_EQ(OrvaneDisplay(act).line(), " Pr Error");
    setCells(act, "B000000000", "0000000000");
    EXPECT_EQ(OrvaneDisplay(act).cells[0].character, 'H');
}

TEST(DisplayDecoding, MinusFlagFromPosition12) {
    ACT act = displayOn();
    // A mask of 4 at position 12 lights the sign; a mask of 6 there, tried below, lights it and
    // blanks the cell as well.
    setCells(act, "1000000000", "4000000000");
    OrvaneDisplay d(act);
    EXPECT_TRUE(d.minus);
    EXPECT_FALSE(d.cells[0].point); // b = 4 lights neither point nor comma
    setCells(act, "1000000000", "6000000000");
    d = OrvaneDisplay(act);
    EXPECT_TRUE(d.minus);
    EXPECT_EQ(d.cells[0].character, ' ');
}

TEST(DisplayDecoding, DisplayOffIsBlankWhateverTheRegisters) {
    ACT act = displayOn();
    setCells(act, "1234567890", "4321000000");
    act.displayOn = false;
    EXPECT_EQ(OrvaneDisplay(act), OrvaneDisplay::blank());
    EXPECT_EQ(OrvaneDisplay::blank().line(), "");
}

TEST(DisplayDecoding, OnlyPositions12To3AreRead) {
    ACT act = displayOn();
    const OrvaneDisplay before(act);
    // Positions 13 and 2 border the decoded window, so a cell loop that is off by one would read
    // them and change the result.
    act.a[13] = 5;
    act.a[0] = 7;
    act.b[2] = 1;
    act.b[13] = 4;
    EXPECT_EQ(OrvaneDisplay(act), before);
    EXPECT_EQ(OrvaneDisplay(act), OrvaneDisplay(act));
}

} // namespace
