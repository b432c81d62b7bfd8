#pragma once

// One slide-switch knob drawn over the calculator photograph. All numbers are photo units of the
// unzoomed photograph (288 x 556): `left` and `right` are the knob's left edge in the switch's
// left and right positions, `y` its top edge.
#include <QString>

struct SwitchKnob {
    QString image; // name of the knob image resource
    double left = 0;
    double right = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    // The knob's left edge for the given switch position.
    double x(bool isRight) const { return isRight ? right : left; }

    bool operator==(const SwitchKnob&) const = default;
};
