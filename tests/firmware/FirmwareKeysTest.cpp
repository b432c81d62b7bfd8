// Keystroke tables: each row powers a model on afresh, presses keys by the names on the
// model's keyboard and compares the display. Rows name the models they apply to.

#include "KeyScript.h"
#include "KeyTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Model ids separated by blanks. These five come up with four decimals and the other three with
// two, so a calculated result such as 2 + 3 needs one row expecting 5.0000 and another expecting
// 5.00. Rows list ids by hand where the keyboards differ, for example in the prefix that reaches a
// function.
constexpr const char* kScientific = "31e 32e 33e 33c 34c";
// Repeats the ids of kScientific, because two const char pointers cannot be joined in a constant
// expression; a new scientific model has to be added to both lists. The list suits rows that end
// during digit entry, where the display shows the digits as typed and does not depend on the
// number of decimals.
constexpr const char* kAll = "31e 32e 33e 33c 34c 37e 38e 38c";

} // namespace

// The first character of the expected text is the sign cell, blank or minus. While a number is
// being typed the point follows the integer part and commas group it, but no decimals are filled
// in: 1234 shows as 1,234. and 12.50 keeps its typed zero. An exponent takes the last two cells,
// with its minus in the cell before them, so the blanks inside the strings are part of the check.
TEST(FirmwareKeys, PowerOnAndDigitEntry) {
    // A number written as one word is keyed digit by digit, so 1234 is four key presses. Ten
    // digits fit, and the zero before the point counts: 0.123456789 is already full and the 1
    // after it is dropped. CHS works inside the entry without ending it: in "0 . 0 CHS 5" the 5
    // still joins the mantissa and gives -0.05. After EEX new digits push older ones out on the
    // left, so 1 2 3 leaves 23.
    static const KeyRow rows[] = {
        {kScientific, "", " 0.0000"},
        {"37e 38e 38c", "", " 0.00"},
        {kAll, "7", " 7."},
        {kAll, "1234", " 1,234."},
        {kAll, "1234567890", " 1,234,567,890."},
        {kAll, "12345678901", " 1,234,567,890."}, // the eleventh digit is ignored
        {kAll, "0 0 5", " 5."},                   // leading zeros give way
        {kAll, ".5", " 0.5"},
        {kAll, "12.50", " 12.50"},
        {kAll, "1.2.3", " 1.23"},       // a second point is ignored
        {kAll, "0.0012 5", " 0.00125"}, // leading zeros after the point stay
        {kAll, "0 . 0 CHS 5", "-0.05"},
        {kAll, "0.123456789 1", " 0.123456789"},
        {kAll, "0.05 CLx 3", " 3."},
        {kAll, "2 CHS", "-2."},
        {kAll, "2 CHS CHS", " 2."},
        {kAll, "1234 CHS", "-1,234."},
        {"31e 32e 33e 33c 34c", "2 EEX 3", " 2.       03"},
        {"31e 32e 33e 33c 34c", "2 EEX 3 CHS", " 2.      -03"},
        {"31e 32e 33e 33c 34c", "2 EEX 1 2 3", " 2.       23"}, // the last two digits count
        {"31e 32e 33e 33c 34c", "EEX 5", " 1.       05"},       // EEX alone: mantissa 1
        {"37e", "2 f EEX 3", " 2.       03"},
        {"38e 38c", "2 g EEX 3 CHS", " 2.      -03"},
    };
    runKeyRows(rows);
}

// EEX is a key top on the scientific models and a shifted key on the financial ones
// (f CHS on the HP-37E, g CHS on the HP-38): its prefix must not reach the exponent.
TEST(FirmwareKeys, ExponentEntry) {
    // A prefix left pending would turn the digit after EEX into a shifted key. On the HP-37E, f 5
    // sets five decimals instead of entering the exponent 5; the f 4 row shows that effect where
    // it is wanted. ENTER closes the entry and reformats the number: 2 EEX 3 becomes 2,000.0000,
    // while 1 EEX 50 has too many integer digits and 1 EEX 5 CHS lies below the fourth decimal, so
    // both keep an exponent.
    static const KeyRow rows[] = {
        {kScientific, "1 EEX 5 0 ENTER", " 1.0000   50"},
        {"37e", "1 f EEX 5 0 ENTER", " 1.00     50"},
        {"38e 38c", "1 g EEX 5 0 ENTER", " 1.00     50"},
        {kScientific, "1 EEX 5 CHS ENTER", " 1.0000  -05"},
        {"37e", "1 f EEX 5 CHS ENTER", " 1.00    -05"},
        {"38e 38c", "1 g EEX 5 CHS ENTER", " 1.00    -05"},
        {kScientific, "2 EEX 3 ENTER", " 2,000.0000"},
        {"37e", "f EEX 2 ENTER", " 100.00"}, // EEX alone: mantissa 1
        {"38e 38c", "g EEX 2 ENTER", " 100.00"},
        {kScientific, "1.5 EEX 1 2 3 CHS ENTER", " 1.5000  -23"},
        {kScientific, "2 EEX 3 CHS f FIX 6", " 0.002000"},
        {"37e", "2 f EEX f EEX 3 ENTER", " 2,000.00"}, // a second EEX changes nothing
        {"38e 38c", "2 g EEX g EEX 3 ENTER", " 2,000.00"},
        {"37e", "2 f EEX 3 f 4", " 2,000.0000"}, // f digit ends the entry: FIX 4
        {"38e 38c", "2 g EEX 3 CHS f 4", " 0.0020"},
        {"38e 38c", "2 g EEX 3 g Rdn", " 0.00"}, // R↓ ends the entry
        {"38e 38c", "2 g EEX 3 ENTER 4 *", " 8,000.00"},
    };
    runKeyRows(rows);
}

// These rows fix when a typed number pushes the stack up and when it overwrites X. After a result
// it pushes: 2 ENTER 3 + 4 * is 5 times 4. After CLx it overwrites: in 5 ENTER CLx 3 + the 5 stays
// in Y and the sum is 8; a push there would put the cleared 0 in Y and give 3.
TEST(FirmwareKeys, ArithmeticAndTheStack) {
    // The stack has four levels, and T keeps its value when the stack drops. With 1, 2, 3, 4
    // entered, three additions give 4 + 3 + 2 + 1 = 10, and a fourth adds the 1 copied down from T
    // for 11. An overflowing product stays at the largest number, and its display is cut to 9.9999
    // instead of rounded, since a carry would need the exponent 100, which two digits cannot hold.
    static const KeyRow rows[] = {
        {kScientific, "2 ENTER 3 +", " 5.0000"},
        {kScientific, "1 ENTER 3 /", " 0.3333"},
        {kScientific, "5 ENTER 3 -", " 2.0000"},
        {kScientific, "3 ENTER 5 -", "-2.0000"},
        {kScientific, "6 ENTER 7 *", " 42.0000"},
        {"37e 38e 38c", "2 ENTER 3 +", " 5.00"},
        {"37e 38e 38c", "6 ENTER 7 *", " 42.00"},
        {kScientific, "5 ENTER ENTER *", " 25.0000"}, // ENTER copies X into Y
        {kScientific, "5 ENTER 3", " 3."},
        {kScientific, "5 ENTER 3 +", " 8.0000"},     // ENTER disables the lift
        {kScientific, "5 ENTER CLx 3 +", " 8.0000"}, // so does CLx
        {kScientific, "5 CLx", " 0.0000"},
        {kScientific, "2 ENTER 3 + 4 *", " 20.0000"}, // a result lifts the stack
        {kScientific, "1 ENTER 2 ENTER 3 ENTER 4 + + +", " 10.0000"},
        {kScientific, "1 ENTER 2 ENTER 3 ENTER 4 + + + +", " 11.0000"}, // T copies down
        {kScientific, "1 ENTER 2 xy", " 1.0000"},
        {kScientific, "1 ENTER 2 xy -", " 1.0000"},
        {"31e 32e 33e 33c", "1 ENTER 2 ENTER 3 ENTER 4 Rdn", " 3.0000"},
        {"31e 32e 33e 33c", "1 ENTER 2 ENTER 3 ENTER 4 Rdn Rdn Rdn Rdn", " 4.0000"},
        {"34c", "1 ENTER 2 ENTER 3 ENTER 4 g Rdn", " 3.0000"},
        {"34c", "1 ENTER 2 ENTER 3 ENTER 4 f Rup", " 1.0000"},
        {"37e", "1 ENTER 2 ENTER 3 ENTER 4 Rdn", " 3.00"},
        {"38e 38c", "1 ENTER 2 ENTER 3 ENTER 4 g Rdn", " 3.00"},
        {"37e 38e 38c", "1 ENTER 2 xy", " 1.00"},
        {"33e 33c", "2 ENTER 3 * f LASTx", " 3.0000"},
        {"32e", "2 ENTER 3 * g LASTx", " 3.0000"},
        {"34c", "2 ENTER 3 * h LASTx", " 3.0000"},
        {"37e", "2 ENTER 3 * f LASTx", " 3.00"},
        {"38e 38c", "2 ENTER 3 * g LASTx", " 3.00"},
        {"34c", "2 ENTER 3 + h LASTx +", " 8.0000"},       // LAST X lifts the stack
        {kScientific, "1 EEX 99 ENTER *", " 9.9999   99"}, // overflow: 9.999999999E99
        {kScientific, "1 EEX 99 CHS ENTER *", " 0.0000"},  // underflow: 0
        {kScientific, "1 EEX 99 ENTER * CHS", "-9.9999   99"},
    };
    runKeyRows(rows);
}

// The same function sits on different keys and prefixes from model to model, so each group of rows
// checks the path to the key as well as the arithmetic. CHS after a finished result negates X
// instead of editing an entry: -2 times 3 is -6, and CHS makes it 6.
TEST(FirmwareKeys, OneNumberFunctions) {
    // The percent keys take two numbers, with the base in Y. 200 ENTER 15 % gives 30 and leaves
    // 200 in Y, so a following + gives 230. Dpct is the change relative to Y: (60 - 50) / 50 is 20
    // percent, and 40 against 50 is -20. %T is X as a share of Y: 50 of 200 is 25. INT cuts toward
    // zero and FRAC keeps the sign, so -2.75 splits into -2 and -0.75, which add up to the number
    // again.
    static const KeyRow rows[] = {
        {"31e 32e", "2 sqrt", " 1.4142"},
        {"33e 33c", "2 f sqrt", " 1.4142"},
        {"34c", "2 f sqrt", " 1.4142"},
        {"37e", "2 f sqrt", " 1.41"},
        {"38e 38c", "2 f sqrt", " 1.41"},
        {"31e", "3 f x2", " 9.0000"},
        {"32e 33e 33c 34c", "3 g x2", " 9.0000"},
        {"31e 32e", "4 1/x", " 0.2500"},
        {"33e 33c", "4 g 1/x", " 0.2500"},
        {"34c", "4 h 1/x", " 0.2500"},
        {"37e 38e 38c", "4 f 1/x", " 0.25"},
        {"31e", "f pi", " 3.1416"},
        {"32e 33e 33c", "g pi", " 3.1416"},
        {"34c", "h pi", " 3.1416"},
        {"34c", "h pi f FIX 9", " 3.141592654"},
        {"31e 32e", "200 ENTER 15 %", " 30.0000"},
        {"31e 32e", "200 ENTER 15 % +", " 230.0000"}, // % keeps Y
        {"33e 33c", "200 ENTER 15 g %", " 30.0000"},
        {"34c", "200 ENTER 15 h %", " 30.0000"},
        {"37e 38e 38c", "200 ENTER 15 %", " 30.00"},
        {"32e", "50 ENTER 60 g Dpct", " 20.0000"},
        {"34c", "50 ENTER 60 h Dpct", " 20.0000"},
        {"37e 38e 38c", "50 ENTER 40 f Dpct", "-20.00"},
        {"37e", "200 ENTER 50 f %T", " 25.00"},
        {"38e 38c", "200 ENTER 50 f %T", " 25.00"},
        {"33e 33c", "2.75 CHS g INT", "-2.0000"},
        {"33e 33c", "2.75 CHS g FRAC", "-0.7500"},
        {"33e 33c", "2.75 CHS g ABS", " 2.7500"},
        {"34c", "123.456 h INT", " 123.0000"},
        {"34c", "123.456 h FRAC", " 0.4560"},
        {"34c", "0.5 h INT", " 0.0000"},
        {"34c", "0.5 h FRAC", " 0.5000"},
        {"38e 38c", "7.5 f INTG", " 7.00"},
        {"38e 38c", "7.5 g FRAC", " 0.50"},
        {"37e", "7.5 f FRAC", " 0.50"},
        {kScientific, "2 CHS ENTER 3 * CHS", " 6.0000"},
    };
    runKeyRows(rows);
}

// FIX gives up decimals before it gives up the integer part: 123,456,789 has room for one decimal
// out of ten digits, and a number with eleven integer digits switches to an exponent. It also
// switches when rounding would leave only zeros: in FIX 4, 0.00005 rounds up to 0.0001 and stays,
// while 0.00004 appears as 4.0000 with exponent -05. Zero itself stays in fixed form, as the
// power-on rows show.
TEST(FirmwareKeys, DisplayFormats) {
    // SCI n shows n decimals of the mantissa, limited by the cells left beside the exponent: SCI 7
    // and SCI 9 both end at six. ENG n shows n + 1 significant digits with an exponent that is a
    // multiple of three: 12345 in ENG 3 is 12.35 with 03, and 123456 in ENG 0 keeps one digit and
    // pads it to 100. Rounding comes before the exponent is settled, so 999.99 in ENG 0 becomes 1.
    // with 03, not 1000.
    static const KeyRow rows[] = {
        {"34c", "1 ENTER 3 / f FIX 9", " 0.333333333"},
        {"34c", "1 ENTER 3 / f FIX 0", " 3.      -01"}, // no significant digit in FIX 0
        {"34c", "2.5 f FIX 0", " 3."},                  // half away from zero
        {"34c", "2.5 CHS f FIX 0", "-3."},
        {"34c", "123456789", " 123,456,789."},
        {"34c", "123456789 ENTER", " 123,456,789.0"}, // fewer decimals to fit
        {"34c", "1234567890 ENTER", " 1,234,567,890."},
        {"34c", "12345678901 ENTER 10 *", " 1.2346   10"}, // ten integer digits at most
        {"34c", "0.00001 ENTER", " 1.0000  -05"},          // nothing significant in FIX 4
        {"34c", "0.00005 ENTER", " 0.0001"},
        {"34c", "0.00004 ENTER", " 4.0000  -05"},
        {"34c", "9.99996 ENTER", " 10.0000"}, // rounding carries into the integer
        {"34c", "0.99996 ENTER", " 1.0000"},
        {"34c", "12345 f SCI 3", " 1.235    04"},
        {"34c", "12345 CHS f SCI 3", "-1.235    04"},
        {"34c", "0.000123 f SCI 2", " 1.23    -04"},
        {"34c", "99999 f SCI 2", " 1.00     05"},
        {"34c", "123456 f SCI 7", " 1.234560 05"}, // seven mantissa cells at most
        {"34c", "12345 f ENG 3", " 12.35    03"},
        {"34c", "123456 f ENG 0", " 100.     03"},
        {"34c", "0.00123 f ENG 2", " 1.23    -03"},
        {"34c", "0.0123 f ENG 2", " 12.3    -03"},
        {"34c", "999.99 f ENG 0", " 1.       03"},
        {"34c", "1234.5 f FIX 2", " 1,234.50"},
        {"34c", "1234.5 CHS f FIX 2", "-1,234.50"},
        {"34c", "1234567 CHS ENTER", "-1,234,567.000"},
        {"33e 33c", "12345 f SCI 9", " 1.234500 04"},
        {"33e 33c", "2 f sqrt f FIX 9", " 1.414213562"},
        {"31e", "12345 f SCI 3", " 1.235    04"},
        {"32e", "12345 f ENG 3", " 12.35    03"},
        {"38e 38c", "1234.5678 f 3", " 1,234.568"}, // f digit: FIX digit
        {"38e 38c", "1 ENTER 3 / f 9", " 0.333333333"},
        {"37e", "1 ENTER 3 / f 9", " 0.333333333"},
        {"37e", "1 ENTER 3 / f 6", " 0.333333"},
    };
    runKeyRows(rows);
}

// Several rows use the highest register tested as present on a model and the next address that
// must be refused, such as 3 and 4 on the HP-31E. A bad address gives Error 3 on the scientific
// models and Error 4 on the financial ones. Blanks separate the keys of a script, so the legend
// CLEAR FIN is written with an underscore.
TEST(FirmwareKeys, RegistersAndArithmeticInThem) {
    // STO with an operator computes register, operator, X and puts the result in the register: 7
    // divided by 2 leaves 3.5 there, and X is untouched. Unlike a product in X, which stays at the
    // largest number, an overflow in a register is an error and must not alter it: after Error 1,
    // CLx clears the message and RCL still brings back 1 with exponent 99.
    static const KeyRow table[] = {
        {kScientific, "7 STO 1 CLx RCL 1", " 7.0000"},
        {kScientific, "7 STO 0 2 STO 1 RCL 0 RCL 1 +", " 9.0000"},
        {kScientific, "7 STO 1 3 STO + 1 RCL 1", " 10.0000"},
        {kScientific, "7 STO 1 3 STO - 1 RCL 1", " 4.0000"},
        {kScientific, "7 STO 1 3 STO * 1 RCL 1", " 21.0000"},
        {kScientific, "7 STO 1 2 STO / 1 RCL 1", " 3.5000"},
        {kScientific, "7 STO 1 3 STO + 1", " 3.0000"}, // X stays
        {kScientific, "7 STO 1 0 STO / 1", " Error 0"},
        {kScientific, "1 EEX 99 STO 1 STO * 1", " Error 1"},               // register overflow
        {kScientific, "1 EEX 99 STO 1 STO * 1 CLx RCL 1", " 1.0000   99"}, // left as it was
        {kScientific, "5 STO 2 ENTER RCL 2 *", " 25.0000"},
        {"37e 38e 38c", "7 STO 1 CLx RCL 1", " 7.00"},
        {"37e 38e 38c", "7 STO 6 3 STO * 6 RCL 6", " 21.00"},
        {"31e", "RCL 4", " Error 3"},
        {"31e", "5 STO 3 CLx RCL 3", " 5.0000"},
        {"32e", "5 STO 8 CLx RCL 8", " 5.0000"},
        {"32e", "RCL 9", " Error 3"},
        {"32e", "5 STO . 5 CLx RCL . 5", " 5.0000"},
        {"32e", "STO . 6", " Error 3"},
        {"33e 33c", "5 STO 7 CLx RCL 7", " 5.0000"},
        {"33e 33c", "STO 8", " Error 3"},
        {"34c", "5 STO 9 CLx RCL 9", " 5.0000"},
        {"34c", "5 STO . 9 CLx RCL . 9", " 5.0000"},
        {"34c", "5 STO f I CLx RCL f I", " 5.0000"}, // the I register
        {"34c", "5 STO f I 2 f x⇄I", " 5.0000"},
        {"34c", "5 STO f I 2 f x⇄I RCL f I", " 2.0000"},
        {"37e", "RCL 7", " Error 4"},
        {"38e 38c", "5 STO 9 CLx RCL 9", " 5.00"},
        {"38e 38c", "5 STO . 9 CLx RCL . 9", " 5.00"},
        {"38e 38c", "5 STO + 7", " Error 4"},             // arithmetic on R0..R6 only
        {"37e 38e 38c", "1000 n CLx RCL n", " 1,000.00"}, // financial registers as storage
        {"37e 38e 38c", "8.5 STO i CLx RCL i", " 8.50"},
        {"37e 38e 38c", "100 PV 50 PMT 20 FV RCL PV RCL PMT RCL FV + +", " 170.00"},
        {"37e 38e 38c", "1000 n 7 STO 3 f CLEAR_FIN RCL n RCL 3 +", " 7.00"},
        // a financial key after an operand prefix stores X and shows it, not the typed digits
        {"37e 38e 38c", "1 2 STO + n", " 12.00"},
        {"37e 38e 38c", "1 2 STO + n CLx RCL n", " 12.00"},
        {"38e 38c", "1 2 STO . PV", " 12.00"},
        {"38e 38c", "1 2 RCL . FV CLx RCL FV", " 12.00"},
    };
    runKeyRows(table);
}

// Degrees and grads are reduced exactly before the function is evaluated. 1000 leaves 280 modulo
// 360, and ten times 280 leaves 280 again, so every higher power of ten does too; hence the sine
// of 10^20 is that of 280 degrees. Exactness also lets TAN recognise 90 degrees as an error
// instead of returning a huge number. The arc sine and arc cosine rows leave out the HP-33 models,
// on which the last test expects these keys to do nothing.
TEST(FirmwareKeys, Trigonometry) {
    // In radians the sine of 3.141592654 is just its distance from pi, -4.102068E-10; a pi of ten
    // digits would give 0. Near 1 the arc cosine needs the same care: for 1 - 5.05E-8 it is about
    // the square root of 1.01E-7, or 3.178E-4, and subtracting an arc sine from a right angle
    // would cancel the leading digits. That row multiplies by 10^4, typed as EEX 4 with the
    // implied mantissa 1, so that nine decimals can be compared.
    static const KeyRow rows[] = {
        // DEG at power-on; exact multiples of the eighths reduced in decimal
        {"31e 32e 33e 33c 34c", "30 f SIN", " 0.5000"},
        {"31e 32e 33e 33c 34c", "60 f COS", " 0.5000"},
        {"31e 32e 33e 33c 34c", "45 f TAN", " 1.0000"},
        {"31e 32e 33e 33c 34c", "90 f TAN", " Error 0"},
        {"34c", "270 CHS f TAN", " Error 0"},
        {"34c", "270 f COS", " 0.0000"},
        {"34c", "180 f COS", "-1.0000"},
        {"34c", "330 CHS f SIN", " 0.5000"},
        {"34c", "1 EEX 20 f SIN", "-0.9848"}, // 10^20 is 280 modulo 360
        {"34c", "89.99 f TAN", " 5,729.5779"},
        {"34c", "1.23 EEX 5 CHS f SIN f SCI 6", " 2.146755-07"},
        {"34c", "0 f COS", " 1.0000"},
        // RAD: pi to 27 digits
        {"34c", "g RAD 1 EEX 10 f SIN f FIX 9", "-0.487506025"},
        {"34c", "g RAD 3.141592654 f SIN f SCI 6", "-4.102068-10"},
        {"34c", "g RAD 1.5 f TAN", " 14.1014"},
        // GRD
        {"34c", "g GRD 50 f TAN", " 1.0000"},
        {"34c", "g GRD 100 f TAN", " Error 0"},
        {"34c", "g GRD 350 f SIN", "-0.7071"},
        {"34c", "g GRD 1 EEX 30 f COS", " 1.0000"}, // a multiple of 400
        // stack and LAST X: one-number functions; an error leaves both as they were
        {"34c", "30 f SIN h LSTx", " 30.0000"},
        {"34c", "3 ENTER 30 f SIN +", " 3.5000"},
        {"34c", "5 ENTER 90 f TAN CLx +", " 95.0000"},
        {"34c", "7 f SIN 90 f TAN CLx h LSTx", " 7.0000"},
        // TAN⁻¹ in the three angle modes; beyond 1 through 1 / x
        {"31e", "1 f TAN⁻¹", " 45.0000"},
        {"32e 33e 33c 34c", "1 g TAN⁻¹", " 45.0000"},
        {"31e", "f RAD 1 f TAN⁻¹ f FIX 9", " 0.785398163"},
        {"32e 33e 33c 34c", "g RAD 1 g TAN⁻¹ f FIX 9", " 0.785398163"},
        {"31e", "f GRD 1 CHS f TAN⁻¹", "-50.0000"},
        {"32e 33e 33c 34c", "g GRD 1 CHS g TAN⁻¹", "-50.0000"},
        {"34c", "0 g TAN⁻¹", " 0.0000"},
        {"34c", "3 g TAN⁻¹ f FIX 9", " 71.56505118"},
        {"34c", "1 EEX 99 g TAN⁻¹", " 90.0000"},
        {"34c", "1 EEX 99 CHS g TAN⁻¹ f SCI 6", " 5.729578-98"}, // the angle is x itself
        {"34c", "g RAD 2 CHS g TAN⁻¹ f TAN", "-2.0000"},
        {"34c", "5 ENTER 1 g TAN⁻¹ +", " 50.0000"},
        {"34c", "2 g TAN⁻¹ h LSTx", " 2.0000"},
        {"31e", ".5 f SIN⁻¹", " 30.0000"},
        {"32e 34c", ".5 g SIN⁻¹", " 30.0000"},
        {"31e", "1.5 f SIN⁻¹", " Error 0"},
        {"32e 34c", "1.5 CHS g SIN⁻¹", " Error 0"},
        {"34c", "1 g SIN⁻¹", " 90.0000"},
        {"34c", "1 CHS g SIN⁻¹", "-90.0000"},
        {"34c", "0 g SIN⁻¹", " 0.0000"},
        {"34c", ".8 CHS g SIN⁻¹ f FIX 9", "-53.13010235"},
        {"34c", "g GRD .5 CHS g SIN⁻¹", "-33.3333"},
        {"34c", "1 EEX 50 CHS g SIN⁻¹ f SCI 6", " 5.729578-49"},
        {"34c", "5 ENTER .5 g SIN⁻¹ +", " 35.0000"},
        {"34c", "7 ENTER 2 g SIN⁻¹ CLx +", " 9.0000"}, // CLx only clears the message
        {"34c", "3 g SIN⁻¹ CLx h LSTx", " 0.0000"},
        // COS⁻¹: 180 for -1, 90 for 0; near 1 the angle is w = sqrt(1 - x^2) itself
        {"31e", ".5 f COS⁻¹", " 60.0000"},
        {"32e 34c", ".5 g COS⁻¹", " 60.0000"},
        {"31e", "1 CHS f COS⁻¹", " 180.0000"},
        {"32e 34c", "1 CHS g COS⁻¹", " 180.0000"},
        {"31e", "1 f COS⁻¹", " 0.0000"},
        {"32e 34c", "1 g COS⁻¹", " 0.0000"},
        {"34c", "0 g COS⁻¹", " 90.0000"},
        {"31e", "f RAD 1 CHS f COS⁻¹ f FIX 9", " 3.141592654"},
        {"32e", "g RAD 0 g COS⁻¹ f FIX 9", " 1.570796327"},
        {"34c", "g GRD .5 CHS g COS⁻¹", " 133.3333"},
        {"34c", ".8 CHS g COS⁻¹ f FIX 9", " 143.1301024"},
        {"34c", "g RAD 1 ENTER 5.05 EEX 8 CHS - g COS⁻¹ EEX 4 * f FIX 9", " 3.178049730"},
        {"34c", "1 EEX 50 CHS g COS⁻¹ f FIX 9", " 90.00000000"},
        {"31e", "1.5 f COS⁻¹", " Error 0"},
        {"32e 34c", "1.000000001 CHS g COS⁻¹", " Error 0"},
        {"34c", "5 ENTER .5 g COS⁻¹ +", " 65.0000"},
        {"34c", ".5 g COS⁻¹ h LSTx", " 0.5000"},
        {"34c", "7 ENTER 2 g COS⁻¹ CLx +", " 9.0000"},
        {"34c", "9 f SIN 3 g COS⁻¹ CLx h LSTx", " 9.0000"},
    };
    runKeyRows(rows);
}

// The rows with CLx after an error prove that nothing was stored. In 5 ENTER 2 CHS f LN CLx + the
// message hides X = -2 and CLx removes just the message, so the sum is 3; if CLx cleared X as well
// it would be 5. LAST X follows the same rule: it changes when a function succeeds and keeps its
// value on an error.
TEST(FirmwareKeys, LogarithmsAndPowers) {
    // A power with negative y takes its sign from an integer x: -2 to the 3rd is -8, to the 4th
    // 16, while the exponent .5 is an error. Zero to the power 0 or to a negative power is an
    // error too. 1.001 to the power 1000 tests the logarithm hard: an absolute error of 1E-10 in
    // ln y would grow to 1E-7 in the exponent and spoil the last decimals. 9.999999999 EEX 1 CHS
    // is typed that way because digit entry has no room for a tenth decimal after 0.
    static const KeyRow rows[] = {
        {"31e", "2 LN", " 0.6931"},
        {"32e 33e 33c 34c", "2 f LN", " 0.6931"},
        {"37e", "2 f LN", " 0.69"},
        {"38e 38c", "2 g LN", " 0.69"},
        {"31e", "1 f eˣ", " 2.7183"},
        {"32e 33e 33c 34c", "1 g eˣ", " 2.7183"},
        {"37e", "1 f eˣ", " 2.72"},
        {"38e 38c", "1 g eˣ", " 2.72"},
        {"34c", ".5 f LN", "-0.6931"},
        {"34c", "1 f LN", " 0.0000"},
        {"34c", "1.001 f LN f SCI 6", " 9.995003-04"},                 // near 1: the series
        {"34c", "9.999999999 EEX 1 CHS f LN f SCI 6", "-1.000000-10"}, // the last digit below 1
        {"34c", "1 EEX 99 f LN", " 227.9559"},
        {"34c", "1 EEX 99 CHS f LN", "-227.9559"},
        {"34c", "2 CHS g eˣ", " 0.1353"},
        {"34c", "230 g eˣ", " 7.7220   99"},
        {"34c", "231 g eˣ", " 9.9999   99"}, // overflow
        {"34c", "1000 g eˣ", " 9.9999   99"},
        {"34c", "231 CHS g eˣ", " 0.0000"}, // underflow
        {"34c", "1 EEX 50 CHS g eˣ", " 1.0000"},
        {"34c", "2 f LN g eˣ", " 2.0000"},
        // errors leave the stack as it was: the next key shows X again
        {"31e", "0 LN", " Error 0"},
        {"32e 33e 33c 34c", "0 f LN", " Error 0"},
        {"37e", "2 CHS f LN", " Error 0"},
        {"38e 38c", "2 CHS g LN", " Error 0"},
        {"34c", "5 ENTER 2 CHS f LN CLx +", " 3.0000"}, // CLx only clears the message
        {"34c", "2 CHS f LN CLx h LSTx", " 0.0000"},    // LAST X is not set by an error
        // one-number functions: LAST X is the argument, and the stack lifts after them
        {"34c", "2 f LN h LSTx", " 2.0000"},
        {"34c", "3 ENTER 2 f LN +", " 3.6931"},
        {"34c", "3 ENTER 1 g eˣ 5", " 5."},
        {"34c", "3 ENTER 1 g eˣ 5 + +", " 10.7183"},
        {"38e 38c", "2 g LN g LASTx", " 2.00"},
        {"34c", "2 ENTER ENTER g eˣ", " 7.3891"}, // after ENTER: replaces the copy
        // LOG and 10^x
        {"31e", "2 LOG", " 0.3010"},
        {"32e 33e 33c 34c", "2 f LOG", " 0.3010"},
        {"31e", "2 f 10ˣ", " 100.0000"},
        {"32e 33e 33c 34c", "2 g 10ˣ", " 100.0000"},
        {"34c", "1 EEX 50 f LOG", " 50.0000"},
        {"34c", ".5 f LOG", "-0.3010"},
        {"34c", "1.001 f LOG f SCI 6", " 4.340775-04"},
        {"34c", "0 f LOG", " Error 0"},
        {"34c", "99 g 10ˣ", " 1.0000   99"}, // an integer: exactly
        {"34c", "99 CHS g 10ˣ", " 1.0000  -99"},
        {"34c", "100 g 10ˣ", " 9.9999   99"},
        {"34c", "100 CHS g 10ˣ", " 0.0000"},
        {"34c", ".5 g 10ˣ f FIX 9", " 3.162277660"},
        {"34c", "2.5 CHS g 10ˣ f SCI 6", " 3.162278-03"},
        {"34c", "0 g 10ˣ", " 1.0000"},
        {"34c", "3 f LOG h LSTx", " 3.0000"},
        // y^x: two numbers, the stack drops; LAST X is x
        {"31e 32e", "2 ENTER 10 yˣ", " 1,024.0000"},
        {"33e 33c", "2 ENTER 10 f yˣ", " 1,024.0000"},
        {"34c", "2 ENTER 10 h yˣ", " 1,024.0000"},
        {"37e", "2 ENTER 10 f yˣ", " 1,024.00"},
        {"38e 38c", "2 ENTER 10 g yˣ", " 1,024.00"},
        {"34c", "2 ENTER .5 h yˣ f FIX 9", " 1.414213562"},
        {"34c", "2 CHS ENTER 3 h yˣ", "-8.0000"}, // y < 0 with an integer x
        {"34c", "2 CHS ENTER 4 h yˣ", " 16.0000"},
        {"34c", "2 CHS ENTER 3 CHS h yˣ", "-0.1250"},
        {"34c", "2 CHS ENTER .5 h yˣ", " Error 0"},
        {"34c", "0 ENTER 3 h yˣ", " 0.0000"},
        {"34c", "0 ENTER 0 h yˣ", " Error 0"},
        {"34c", "0 ENTER 2 CHS h yˣ", " Error 0"},
        {"34c", "5 ENTER 0 h yˣ", " 1.0000"},
        {"34c", "1 ENTER 1 EEX 50 h yˣ", " 1.0000"},
        {"38e 38c", "1 ENTER 5 g yˣ", " 1.00"},
        {"34c", "1.001 ENTER 1000 h yˣ f FIX 9", " 2.716923932"}, // ln y by the series
        {"34c", "5 ENTER 6 ENTER 1.001 ENTER 1000 h yˣ + +", " 13.7169"},
        {"34c", "10 ENTER 200 h yˣ", " 9.9999   99"},
        {"34c", "10 ENTER 200 CHS h yˣ", " 0.0000"},
        {"34c", "7 ENTER 2 ENTER 3 h yˣ +", " 15.0000"}, // the stack drops
        {"34c", "7 ENTER 2 ENTER 3 h yˣ h LSTx", " 3.0000"},
        {"38e 38c", "2 ENTER 3 g yˣ g LASTx", " 3.00"},
        {"34c", "9 ENTER 2 CHS ENTER .5 h yˣ CLx +", "-1.5000"}, // an error keeps the stack
    };
    runKeyRows(rows);
}

// Every key of the keyboard either does this stage's work or, for the functions of later
// stages, nothing at all: digit entry runs on across it ("2 key 3" shows "23.").
TEST(FirmwareKeys, FunctionsOfLaterStagesOnlyCancelThePrefix) {
    // Legends whose keys the test must not expect to be idle. They are compared exactly with the
    // key legends, so the Unicode signs matter: an ASCII hyphen would not match the minus key.
    // These are keyboard legends, not script names, hence R↓ here and Rdn in the rows. The set
    // serves all models at once; a function that works on some models but not on others needs an
    // exception in the loop, as the HP-33 has. Once a function is implemented its legend has to be
    // added here, or the loop will press it and may no longer see 23.
    const std::set<std::string> done = {"0",
                                        "1",
                                        "2",
                                        "3",
                                        "4",
                                        "5",
                                        "6",
                                        "7",
                                        "8",
                                        "9",
                                        ".",
                                        "ENTER↑",
                                        "CHS",
                                        "EEX",
                                        "CLx",
                                        "+",
                                        "−",
                                        "×",
                                        "÷",
                                        "x⇄y",
                                        "R↓",
                                        "R↑",
                                        "STO",
                                        "RCL",
                                        "f",
                                        "g",
                                        "h",
                                        "√x",
                                        "x²",
                                        "1/x",
                                        "%",
                                        "Δ%",
                                        "%T",
                                        "π",
                                        "LAST x",
                                        "LSTx",
                                        "INT",
                                        "INTG",
                                        "FRAC",
                                        "ABS",
                                        "MANT",
                                        "FIX",
                                        "SCI",
                                        "ENG",
                                        "DEG",
                                        "RAD",
                                        "GRD",
                                        "CLEAR REG",
                                        "CLEAR STK",
                                        "CLEAR Σ",
                                        "CLEAR FIN",
                                        "CLEAR ALL",
                                        "CLEAR PREFIX",
                                        "CLP",
                                        "x⇄I",
                                        "n",
                                        "i",
                                        "PV",
                                        "PMT",
                                        "FV",
                                        "12×",
                                        "12÷",
                                        "RND",
                                        "AMORT",
                                        "ΔDAYS",
                                        "DATE",
                                        "Σ+",
                                        "Σ−",
                                        "x̄",
                                        "s",
                                        "L.R.",
                                        "ŷ",
                                        "x̂",
                                        "r",
                                        "ŷ,r",
                                        "x̂,r",
                                        "x̄w",
                                        "→mm",
                                        "→in",
                                        "→kg",
                                        "→lbm",
                                        "→°C",
                                        "→°F",
                                        "→gal",
                                        "→ltr",
                                        "→RAD",
                                        "→DEG",
                                        "n!",
                                        "→H.MS",
                                        "→H",
                                        "LN",
                                        "eˣ",
                                        "LOG",
                                        "10ˣ",
                                        "yˣ",
                                        "SIN",
                                        "COS",
                                        "TAN",
                                        "TAN⁻¹",
                                        "SIN⁻¹",
                                        "COS⁻¹",
                                        ""};
    // Counts the faces actually pressed, so that the test cannot pass by skipping them all.
    int checked = 0;
    for (const CalculatorModel& model : CalculatorModel::all()) {
        const ModelLegends* legends = KeyLegends::of(model.id.toStdString());
        // The pointer is dereferenced in the next loop, so a model without a legend table has to
        // end the test here instead of crashing it.
        ASSERT_NE(legends, nullptr);
        for (const KeyLegend& key : legends->keys) {
            // One physical key carries up to four functions. The shift character doubles as the
            // name of the prefix key to press first, and the null character marks the key top,
            // which needs none.
            const struct {
                char shift;
                std::string_view legend;
            } faces[] = {{'\0', key.top}, {'f', key.f}, {'g', key.g}, {'h', key.h}};
            for (const auto& face : faces) {
                // The set holds std::string and its default comparison does not accept a
                // string_view, so the legend is copied before the lookup.
                std::string legend(face.legend);
                // The HP-33 keeps program memory: CLEAR PRGM and RTN go to step 00 in RUN mode;
                // its SIN⁻¹ and COS⁻¹ wait for room beside it.
                const bool hp33 = model.id.startsWith(QStringLiteral("33"));
                // On the HP-33 models the two inverse functions count as unfinished although the
                // shared set lists them, so there they are pressed and must leave the entry alone.
                const bool later = !done.count(legend) || (hp33 && (legend == "SIN⁻¹" || legend == "COS⁻¹"));
                if (hp33 && (legend == "CLEAR PRGM" || legend == "RTN")) {
                    continue;
                }
                // Skips implemented functions and shifted faces that carry no legend, since
                // neither has an idle function to test.
                if (!later || (face.shift != '\0' && legend.empty())) {
                    continue;
                }
                // All faces fail on the same source lines, so the trace adds the model, the prefix
                // and the legend to the message. A blank stands in for the null character of an
                // unshifted key.
                SCOPED_TRACE(model.name.toStdString() + ": " + std::string(1, face.shift ? face.shift : ' ') +
                             " " + legend);
                // A new machine for each face keeps a prefix, an open entry or a changed mode left
                // by one key from affecting the next check.
                KeyScript hp(model);
                hp.freshStart();
                ASSERT_TRUE(hp.run("2"));
                if (face.shift) {
                    // A negative result means the keyboard has no such prefix key. Stopping here
                    // keeps that index from being passed to press, and it points to a legend table
                    // that puts a function on a shift the model lacks.
                    ASSERT_GE(hp.find(std::string(1, face.shift), '\0'), 0);
                    hp.harness().press(hp.find(std::string(1, face.shift), '\0'));
                }
                // Pressed by position, not by name, so the check reaches exactly the key whose
                // legend is being examined, with the prefix deciding which of its faces acts.
                hp.harness().press(key.position);
                EXPECT_TRUE(hp.harness().last().settled);
                ASSERT_TRUE(hp.run("3"));
                // The result 23. shows two things at once. The number entry stayed open, or the 3
                // would have begun a new number and shown 3. alone; and the prefix was used up by
                // the idle key, or the 3 would have acted as a shifted key instead of a digit.
                EXPECT_EQ(hp.display(), " 23.");
                ++checked;
            }
        }
    }
    // At least 81 faces must have been tested. The count falls as legends move into the set above,
    // so this bound has to be lowered in step, even when each key behaves correctly. A sudden drop
    // without such a change suggests that legends have gone missing or that the filter skips too
    // much.
    EXPECT_GT(checked, 80); // the keyboards still hold that many functions of later stages
}
