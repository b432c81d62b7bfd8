#pragma once
// The status bits through which the calculator's switches and keys reach the microcode. The
// runner (MicrocodeCalculator) sets them before every cycle while their input holds; it never
// clears them, the microcode does (clearing keyDown is how it says it took the key). The firmware
// test harness forces the same bits.

#include <cstdint>

namespace StatusBits {

// Status bit 3: the mode switch is right, on models with a mode switch.
inline constexpr std::uint16_t modeSwitchRight = 1u << 3;
// Status bit 15: a key is held down; ACT::pressKey sets it with the key code.
inline constexpr std::uint16_t keyDown = 1u << 15;

} // namespace StatusBits
