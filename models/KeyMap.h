#pragma once

// Translates a key of the computer keyboard into a calculator key position, so that digits,
// operators, Return, Delete and a few letters work as calculator keys.
//
//     KeyMap::position({Qt::Key_Return, u"\r"_s}, model)   // KeyPosition::enter
//     KeyMap::position({Qt::Key_X, u"x"_s}, model)         // model.letterKeys['x'], if any
//
// Rules, first that applies: Return or keypad Enter -> ENTER; Backspace or Delete -> CLx; no
// text -> nothing; else the first user-perceived character of the text: a digit -> that digit
// key, "." or "," -> point, + - * / -> the operator keys, "c" -> CHS, otherwise the model's
// letter key for it. Comparisons are exact: "C" is not CHS and "X" matches no letter key.
// Whether an event counts at all (modifiers, repeat, release) is the caller's decision.
#include "CalculatorModel.h"

#include <QString>

#include <optional>

// A key event of the platform, reduced to what the map reads: the Qt key code (Qt::Key) and the
// text the key produces without modifiers other than Shift (may be empty).
struct KeyEvent {
    int key = 0;
    QString text;
};

namespace KeyMap {

std::optional<int> position(const KeyEvent& event, const CalculatorModel& model);

} // namespace KeyMap
