#pragma once
// The decoded calculator display: a minus flag and ten cells.
//
// The microcode shows a number by leaving it in registers a and b: a holds a 4-bit character
// code for each display position, b a mask that adds point, comma, minus or blanking.
//
//     register digit   13 | 12 11 10  9  8  7  6  5  4  3 | 2 1 0
//     display          -- | cell 0 ...              cell 9 | unused
//
//     a(i): 0-9 digits, 10 r, 11 H, 12 o, 13 P, 14 E, 15 blank
//     b(i): 6 blanks the cell ("-" when a(i) = 9); otherwise bit 0 or bit 1 lights the point,
//           bit 1 the comma; b(12) bit 2 (or b(12) = 2 with a(12) = 8) lights the minus sign.
//
// Decoding keeps no state: the same registers always give the same display.

#include <array>
#include <string>

class ACT;

struct DisplayCell {
    char character = ' ';
    bool point = false;
    bool comma = false;

    friend bool operator==(const DisplayCell&, const DisplayCell&) = default;
};

struct OrvaneDisplay {
    static constexpr int digits = 10;
    static constexpr std::array<char, 16> characters = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                        '8', '9', 'r', 'H', 'o', 'P', 'E', ' '};

    bool minus = false;
    std::array<DisplayCell, digits> cells{};

    OrvaneDisplay() = default;
    // Reads only displayOn, a and b.
    explicit OrvaneDisplay(const ACT& act);

    static OrvaneDisplay blank() { return {}; }

    // One line of text: the sign ('-' or space), then each cell's character followed by ','
    // when its comma is lit, else '.' when its point is lit; trailing spaces removed.
    std::string line() const;

    friend bool operator==(const OrvaneDisplay&, const OrvaneDisplay&) = default;
};
