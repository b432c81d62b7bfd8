#pragma once

// What a calculator key does and how the computer keyboard reaches it, for the key tooltips and
// the keyboard help: the legends of the key (top, then f, g and h where printed) from the legend
// table, and the computer keys that KeyMap turns into the key's position.
//
//     KeyFunctions::of(CalculatorModel::hp34c(), 31)   // {"", "7"}, {"f", "SIN"}, {"g", "SIN⁻¹"}
//     KeyFunctions::tooltip(model, 31)                 // "7\nf: SIN\ng: SIN⁻¹"
//     KeyFunctions::computerKeys(model, 23)            // {"Backspace", "Delete"}
//
// The computer keys are found by asking KeyMap about every key it can be given (Return, keypad
// Enter, Backspace, Delete, Space and the printable ASCII characters), so they are always those
// the calculator view acts on.
#include "CalculatorModel.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace KeyFunctions {

struct Function {
    QString shift;  // "" for the key top, else "f", "g" or "h"
    QString legend; // as printed

    bool operator==(const Function&) const = default;
};

// The key's functions in the order top, f, g, h; none for a position without a key.
std::vector<Function> of(const CalculatorModel& model, int position);

// One line per function: the top alone, shifted ones as "f: legend"; empty without a key.
QString tooltip(const CalculatorModel& model, int position);

// The computer keys for the position, named as their key tops read ("Return", "Backspace",
// "Space", "7", "+"), in a fixed order: named keys first, then characters in ASCII order.
QStringList computerKeys(const CalculatorModel& model, int position);

} // namespace KeyFunctions
