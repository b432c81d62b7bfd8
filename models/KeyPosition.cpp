/*
 * Derives the processor's key codes from the list of rows, so actCodes() covers exactly the
 * positions that rows() names. A change of layout must keep seven rows, one for each base code.
 */
#include "KeyPosition.h"

namespace KeyPosition {

const std::vector<std::vector<int>>& rows() {
    static const std::vector<std::vector<int>> positions = {
        {0, 1, 2, 3, 4},  {10, 11, 12, 13, 14}, {20, 21, 22, 23}, {30, 31, 32, 33},
        {40, 41, 42, 43}, {50, 51, 52, 53},     {60, 61, 62, 63},
    };
    return positions;
}

int digit(int n) {
    static constexpr int positions[10] = {61, 51, 52, 53, 41, 42, 43, 31, 32, 33};
    return n >= 0 && n <= 9 ? positions[n] : -1;
}

const std::map<int, uint8_t>& actCodes() {
    static const std::map<int, uint8_t> codes = [] {
        static constexpr uint8_t baseCodes[7] = {0x30, 0x90, 0x70, 0xA0, 0x60, 0xD0, 0x40};
        std::map<int, uint8_t> map;
        for (int row = 0; row < 7; ++row) {
            const std::vector<int>& positions = rows()[row];
            const int columns = static_cast<int>(positions.size());
            for (int column = 0; column < columns; ++column) {
                // Counts up from the right end of the row: position 20 is column 0 of 4, giving
                // 0x70 + 3 = 0x73, and position 4, the last of 5, gives 0x30.
                map[positions[column]] = static_cast<uint8_t>(baseCodes[row] + (columns - 1 - column));
            }
        }
        return map;
    }();
    return codes;
}

std::optional<uint8_t> actCode(int position) {
    const auto found = actCodes().find(position);
    if (found == actCodes().end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace KeyPosition
