#pragma once

// The keys of every model's keyboard, named by position: row * 10 + column, counted from 0 at the
// top left. All eight models share this geometry of 30 keys in 7 rows; `actCodes` gives the key
// code the processor latches for each position (ACT::pressKey).
//
//   row 0:   0    1    2    3    4        0x34 0x33 0x32 0x31 0x30
//   row 1:  10   11   12   13   14        0x94 0x93 0x92 0x91 0x90
//   row 2:  [ 20 ENTER]  21   22   23     0x73 0x72 0x71 0x70
//   row 3:  30   31   32   33             0xA3 0xA2 0xA1 0xA0      -  7  8  9
//   row 4:  40   41   42   43             0x63 0x62 0x61 0x60      +  4  5  6
//   row 5:  50   51   52   53             0xD3 0xD2 0xD1 0xD0      x  1  2  3
//   row 6:  60   61   62   63             0x43 0x42 0x41 0x40      /  0  .  (63)
//
// Within a row the code falls by one from left to right down to the row's base code.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace KeyPosition {

inline constexpr int enter = 20;
inline constexpr int chs = 21;
inline constexpr int clx = 23;
inline constexpr int minus = 30;
inline constexpr int plus = 40;
inline constexpr int times = 50;
inline constexpr int divide = 60;
inline constexpr int zero = 61;
inline constexpr int point = 62;

// The positions row by row, in keyboard order.
const std::vector<std::vector<int>>& rows();

// The position of digit key n (0..9): 0 -> 61, 1 -> 51, ..., 9 -> 33; -1 (no key) otherwise.
int digit(int n);

// Processor key code of each of the 30 positions.
const std::map<int, uint8_t>& actCodes();

// The key code of a position, or none for a position that is not a key.
std::optional<uint8_t> actCode(int position);

} // namespace KeyPosition
