/*
 * Checks both directions between a calculator display and clipboard text: a display read out as a
 * number a spreadsheet can take, and a text turned into the keys that type it. The helpers
 * display() and keys() build the calculator's own data from short strings, so that the tables stay
 * readable. In both tables an absent optional stands for a refusal.
 */
#include "ClipboardNumber.h"
#include "KeyPosition.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A display written as OrvaneDisplay::line() writes it: the sign, then each cell's character,
// followed by "," when its comma is lit and "." when only its point is.
OrvaneDisplay display(const std::string& line) {
    OrvaneDisplay d;
    d.minus = !line.empty() && line[0] == '-';
    // Starts at -1 so that the first character lands in cell 0; before that a mark has no cell to
    // belong to.
    int cell = -1;
    // Character 0 is the sign's place, blank when positive. "-1,234.56" gives minus and six cells:
    // 1 with a comma, 2, 3, 4 with a point, 5 and 6.
    for (size_t i = 1; i < line.size(); ++i) {
        const char c = line[i];
        if ((c == '.' || c == ',') && cell >= 0) {
            d.cells[cell].point = true;
            d.cells[cell].comma = c == ',';
        } else if (++cell < OrvaneDisplay::digits) {
            d.cells[cell].character = c;
        } else {
            // ADD_FAILURE records the error and goes on; an ASSERT returns without a value and
            // cannot stand in a function that returns a display.
            ADD_FAILURE() << "more than ten cells in \"" << line << "\"";
        }
    }
    return d;
}

struct CopyCase {
    const char* line;
    std::optional<QString> point;
    std::optional<QString> comma;
};

class CopyCases : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyCases, GivesTheNumberASpreadsheetReads) {
    const CopyCase& c = GetParam();
    const OrvaneDisplay d = display(c.line);
    EXPECT_EQ(ClipboardNumber::text(d, false), c.point) << c.line;
    EXPECT_EQ(ClipboardNumber::text(d, true), c.comma) << c.line;
}

// Thousands commas go and the decimal mark follows the setting. In the rows accepted with an
// exponent, its sign and two digits fill the last three of the ten cells, so " 6.02     23" is
// 6.02E23. " 12  3" stops at five cells and " 1.        2" has one digit where two belong: both
// are refused. Zeros leading the exponent go, and -00 becomes E0.
INSTANTIATE_TEST_SUITE_P(Displays, CopyCases,
                         ::testing::Values(CopyCase{" 0.0000", u"0.0000"_s, u"0,0000"_s},
                                           CopyCase{"-1,234.56", u"-1234.56"_s, u"-1234,56"_s},
                                           CopyCase{" 1,234,567,890.", u"1234567890"_s, u"1234567890"_s},
                                           CopyCase{" 12.", u"12"_s, u"12"_s},
                                           CopyCase{" 6.02     23", u"6.02E23"_s, u"6,02E23"_s},
                                           CopyCase{"-1.0000  -05", u"-1.0000E-5"_s, u"-1,0000E-5"_s},
                                           CopyCase{" 1.234567 89", u"1.234567E89"_s, u"1,234567E89"_s},
                                           CopyCase{" 1.      -00", u"1E0"_s, u"1E0"_s},
                                           CopyCase{" 9.999999 99", u"9.999999E99"_s, u"9,999999E99"_s},
                                           CopyCase{" Error 0", std::nullopt, std::nullopt},
                                           CopyCase{" Pr Error", std::nullopt, std::nullopt},
                                           CopyCase{" 001-25,13,11", std::nullopt, std::nullopt},
                                           CopyCase{" 12-23 51 0", std::nullopt, std::nullopt},
                                           CopyCase{" 12  3", std::nullopt, std::nullopt},
                                           CopyCase{" 1.2.3", std::nullopt, std::nullopt},
                                           CopyCase{" 1.        2", std::nullopt, std::nullopt},
                                           CopyCase{"", std::nullopt, std::nullopt}));

TEST(CopyTest, TheBlankDisplayOfACalculatorThatIsOffIsNoNumber) {
    EXPECT_EQ(ClipboardNumber::text(OrvaneDisplay::blank(), false), std::nullopt);
}

// Keys written as text: digits, "." point, "c" CHS, "e" the model's EEX keys.
std::vector<int> keys(const std::string& typed, const CalculatorModel& model) {
    // One e can add two codes, 14 and 21 on the HP-37E, so the list may be longer than the string.
    // A character outside this set adds nothing.
    std::vector<int> result;
    for (const char c : typed) {
        if (c >= '0' && c <= '9') {
            result.push_back(KeyPosition::digit(c - '0'));
        } else if (c == '.') {
            result.push_back(KeyPosition::point);
        } else if (c == 'c') {
            result.push_back(KeyPosition::chs);
        } else if (c == 'e') {
            for (int key : ClipboardNumber::eexKeys(model)) {
                result.push_back(key);
            }
        }
    }
    return result;
}

struct PasteCase {
    QString text;
    bool european;
    std::optional<std::string> typed; // none: not a number
};

class PasteCases : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PasteCases, TypesTheNumberAsTheUserWouldKeyIt) {
    const PasteCase& c = GetParam();
    // The expected keys are built afresh for each model, because the keys that stand for EEX
    // depend on it.
    for (const CalculatorModel* model : {&CalculatorModel::hp34c(), &CalculatorModel::hp38c()}) {
        const auto result = ClipboardNumber::keys(c.text, *model, c.european);
        if (c.typed) {
            // Leaves the test before *result is read from an empty optional.
            ASSERT_TRUE(result.has_value()) << c.text.toStdString();
            EXPECT_EQ(*result, keys(*c.typed, *model))
                << c.text.toStdString() << " on " << model->name.toStdString();
        } else {
            EXPECT_EQ(result, std::nullopt) << c.text.toStdString();
        }
    }
}

// CHS follows the digits it negates: -2.5E+007 is 2.5, CHS, EEX, 7, while 1e-5 has its CHS last.
// Ten digits are kept, rounded: 12345678901 becomes 1.234567890 with exponent 10, less its last
// zero, and 9999999999.7 rounds up to 1e10. The range applies to the normalised number, so
// 0.001E100 passes as 1e97 and 1E100 does not. With the setting off, a lone comma before three
// digits marks thousands, so 1,234 is 1234, but 3,14 is 3.14.
INSTANTIATE_TEST_SUITE_P(
    Texts, PasteCases,
    ::testing::Values(
        PasteCase{u"42"_s, false, "42"}, PasteCase{u" -1234.56\n"_s, false, "1234.56c"},
        PasteCase{u"+7"_s, false, "7"}, PasteCase{u"0"_s, false, "0"}, PasteCase{u"007"_s, false, "7"},
        PasteCase{u"0.5"_s, false, ".5"}, PasteCase{u".5"_s, false, ".5"}, PasteCase{u"-0"_s, false, "0c"},
        PasteCase{u"6.02E23"_s, false, "6.02e23"}, PasteCase{u"1e-5"_s, false, "1e5c"},
        PasteCase{u"-2.5E+007"_s, false, "2.5ce7"}, PasteCase{u"3E0"_s, false, "3"},
        PasteCase{u"1,234,567.5"_s, false, "1234567.5"}, PasteCase{u"1.234.567,5"_s, true, "1234567.5"},
        PasteCase{u"-1234,56"_s, true, "1234.56c"}, PasteCase{u"3.14"_s, true, "3.14"},
        PasteCase{u"3,14"_s, false, "3.14"}, PasteCase{u"1,234"_s, false, "1234"},
        PasteCase{u"1.234"_s, true, "1234"}, PasteCase{u"1234567890"_s, false, "1234567890"},
        PasteCase{u"12345678901"_s, false, "1.23456789e10"},
        PasteCase{u"3.14159265358979"_s, false, "3.141592654"}, PasteCase{u"9999999999.7"_s, false, "1e10"},
        PasteCase{u"0.000000000001234"_s, false, "1.234e12c"}, PasteCase{u"0.001E100"_s, false, "1e97"},
        PasteCase{u"1E99"_s, false, "1e99"}, PasteCase{u"1E100"_s, false, std::nullopt},
        PasteCase{u"1E-100"_s, false, std::nullopt}, PasteCase{u""_s, false, std::nullopt},
        PasteCase{u"   "_s, false, std::nullopt}, PasteCase{u"abc"_s, false, std::nullopt},
        PasteCase{u"12abc"_s, false, std::nullopt}, PasteCase{u"1.2.3"_s, false, std::nullopt},
        PasteCase{u"1,23,4"_s, false, std::nullopt}, PasteCase{u"1,234.5,6"_s, false, std::nullopt},
        PasteCase{u"."_s, false, std::nullopt}, PasteCase{u"--1"_s, false, std::nullopt},
        PasteCase{u"1 234"_s, false, std::nullopt}, PasteCase{u"1E"_s, false, std::nullopt},
        PasteCase{u"E5"_s, false, std::nullopt}, PasteCase{u"\u0661\u0662"_s, false, std::nullopt},
        PasteCase{u"0x1F"_s, false, std::nullopt}));

// The order in the two-key lists matters: 14 is the shift and has to come before 21, the CHS key.
TEST(PasteTest, EexIsAKeyOfItsOwnOrTheShiftedChsKey) {
    EXPECT_EQ(ClipboardNumber::eexKeys(CalculatorModel::hp34c()), std::vector<int>{22});
    EXPECT_EQ(ClipboardNumber::eexKeys(CalculatorModel::hp31e()), std::vector<int>{22});
    EXPECT_EQ(ClipboardNumber::eexKeys(CalculatorModel::hp37e()), (std::vector<int>{14, 21}));
    EXPECT_EQ(ClipboardNumber::eexKeys(CalculatorModel::hp38e()), (std::vector<int>{14, 21}));
}

} // namespace
