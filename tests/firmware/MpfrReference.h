#pragma once
// MpfrReference: the true values of the transcendental functions, computed with MPFR at 256
// bits, and how far a ten-digit result of the firmware lies from them.
//
//     const Decimal x{false, 2'000'000'000, 0};                        // 2
//     MpfrReference::Accuracy a = MpfrReference::check(Function::ln, got, x);
//     a.units     // |got - ln 2| in units of the 10th significant digit of ln 2
//     a.rounded   // got is ln 2 rounded to ten digits (half away from zero)
//
// A true value beyond 9.999999999E99 in magnitude is met by that value exactly (the
// firmware's overflow), one below 1E-99 by zero (underflow).

#include "DecimalReference.h"

enum class Function {
    ln,
    exp,
    log10,
    exp10,
    power,
    sinDeg,
    cosDeg,
    tanDeg,
    sinRad,
    cosRad,
    tanRad,
    sinGrd,
    cosGrd,
    tanGrd,
    atanDeg,
    atanRad,
    atanGrd,
    asinDeg,
    asinRad,
    asinGrd,
    acosDeg,
    acosRad,
    acosGrd,
    ln1p // ln(1 + x)
};

namespace MpfrReference {

// The angle mode of a trigonometric function (0 DEG, 1 RAD, 2 GRD; -1: none).
int angleMode(Function fn);

struct Accuracy {
    double units = 0; // error in units of the 10th significant digit of the true value
    bool rounded = false;
};

// fn(x); power is y^x. The trigonometric functions take x in degrees, radians or grads, the
// inverse ones give their result so.
Accuracy check(Function fn, const Decimal& got, const Decimal& x, const Decimal& y = {});

// fn(x) rounded to ten digits, with overflow and underflow as the firmware gives them.
Decimal expected(Function fn, const Decimal& x, const Decimal& y = {});

} // namespace MpfrReference
