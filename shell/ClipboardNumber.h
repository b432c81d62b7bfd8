#pragma once

// Numbers between the calculator and the clipboard.
//
// Copy: the displayed number as plain text a spreadsheet reads. The display's digit grouping is
// dropped, the decimal mark follows the number-format setting, an exponent is written with "E":
//
//     display              text (decimal point)   text (decimal comma)
//     -1,234.56            -1234.56               -1234,56
//      6.02        23      6.02E23                6,02E23
//      1.0000     -05      1.0000E-5              1,0000E-5
//      12.                 12                     12
//      Error 0, blank      (none)
//
// Paste: a number typed in as the user would key it: digits, the point, CHS for a negative
// mantissa, then EEX, the exponent digits and CHS for a negative exponent. The decimal mark is
// that of the number-format setting; the other mark may group the integer digits in threes
// ("1,234,567.5"), and when it is the only mark and does not group in threes it is taken as the
// decimal mark ("3.14" with decimal comma set). Surrounding white space and a leading "+" are
// allowed. A number with more than 10 digits to key is rounded to 10 significant digits and
// keyed with an exponent. Anything else, and exponents beyond ±99, is not a number.
#include "CalculatorModel.h"
#include "OrvaneDisplay.h"

#include <QString>

#include <optional>
#include <vector>

namespace ClipboardNumber {

// Digits the calculator takes for one number.
inline constexpr int mantissaDigits = 10;

// The display as a number text, or none when it shows no number.
std::optional<QString> text(const OrvaneDisplay& display, bool european);

// The key positions that key in `text` on `model`, or none when it is not a number.
std::optional<std::vector<int>> keys(const QString& text, const CalculatorModel& model, bool european);

// The key positions of EEX: a key of its own on the scientific models, the shifted CHS key on
// the financial ones (shift key at position 14).
std::vector<int> eexKeys(const CalculatorModel& model);

} // namespace ClipboardNumber
