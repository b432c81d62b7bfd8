#pragma once

// Copy and Paste between the calculator and the clipboard (see ClipboardNumber for the texts).
// Copy puts the number on the current calculator's display on the clipboard as plain text;
// Paste keys the clipboard's number into the current calculator, one key after the other, each
// held and released for as many cycles as the firmware is given when a program is loaded:
//
//     calculator state          Paste of 3.5
//     typing 12                 CLx 3 . 5     the typed number is replaced
//     after ENTER               3 . 5         replaces X, as typing would (no lift)
//     after + (lift enabled)    3 . 5         lifts the stack, as typing would
//     showing Error 0           CLx 3 . 5     the message goes, the number is typed
//     PRGM mode                 nothing, beep (a number would become program steps)
//
// Both beep and change nothing when there is no number (or the calculator is off).
#include "CalculatorModel.h"

#include <QString>

#include <optional>
#include <vector>

class AppSettings;
class MicrocodeBank;
class MicrocodeCalculator;

namespace EditCommands {

// True when something was copied.
bool copy(MicrocodeBank& bank, AppSettings& settings);
bool paste(MicrocodeBank& bank, AppSettings& settings);

// Keys the text into the calculator as the user would; false (and nothing typed) when it is no
// number, the calculator is off or a prefix is pending (f 5 would be a function, STO 5 a store).
bool type(MicrocodeCalculator& calculator, const QString& text, bool european);

// The mode switch of a programmable model stands at PRGM.
bool inProgramMode(const MicrocodeCalculator& calculator);

// The firmware's status bit that is set while a number is being typed.
inline constexpr int digitEntryBit = 2;
// The digit of register a that holds the firmware's pending prefix while it waits for a key:
// 0 none, 1-8 a shift, STO, RCL or another key waiting for its operand, 9 a message shown.
inline constexpr int prefixDigit = 2;

} // namespace EditCommands
