/*
 * Converts between the number on the calculator's display and text on the clipboard. text() reads
 * the display cells into a string such as "-1.5E-3". keys() goes the other way: parse() checks the
 * text and splits it into a Typed value, scientific() normalises one that is too long or out of
 * range, and the result is spelled out as key positions in typing order. In both directions
 * `european` makes the comma the decimal mark. Input that cannot be read gives no value, not a
 * partial one.
 */
#include "ClipboardNumber.h"

#include "KeyPosition.h"

#include <QRegularExpression>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(const DisplayCell& cell) {
    return cell.character == ' ' && !cell.point && !cell.comma;
}

// A number as typed: sign, the digits before and after the decimal mark, the exponent.
struct Typed {
    // Either digit string may be empty; both empty stand for zero, which is how parse() leaves
    // "0".
    bool negative = false;
    QString integer;
    QString fraction;
    int exponent = 0;
};

bool digitsOnly(const QString& text) {
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// Splits a mantissa at its decimal mark, removing digit grouping. False when it is no number.
bool splitMantissa(QString mantissa, QChar mark, QChar other, QString& integer, QString& fraction) {
    if (mantissa.count(mark) > 1) {
        return false;
    }
    if (mantissa.contains(other)) {
        // Grouping is allowed only before the mark, so the two sides are examined apart; `after`
        // still begins with the mark.
        const qsizetype at = mantissa.indexOf(mark);
        const QString before = at < 0 ? mantissa : mantissa.left(at);
        const QString after = at < 0 ? QString() : mantissa.mid(at);
        static const QRegularExpression pointGroups(u"^[0-9]{1,3}(\\.[0-9]{3})+$"_s);
        static const QRegularExpression commaGroups(u"^[0-9]{1,3}(,[0-9]{3})+$"_s);
        const QRegularExpression& groups = other == u'.' ? pointGroups : commaGroups;
        // Groups must be exact. With the point as mark, "1,234,567.8" becomes "1234567.8", while
        // "1,23,4" and "1.2,3" are refused.
        if (groups.match(before).hasMatch() && !after.contains(other)) {
            mantissa = QString(before).remove(other) + after;
        } else if (at < 0 && mantissa.count(other) == 1) {
            // A single foreign mark that does not form a thousands group counts as the decimal
            // mark. With the point as mark, "1,5" reads as 1.5, but "1,500" has already been taken
            // as 1500 above.
            mantissa.replace(other, mark);
        } else {
            return false;
        }
    }
    const qsizetype at = mantissa.indexOf(mark);
    integer = at < 0 ? mantissa : mantissa.left(at);
    fraction = at < 0 ? QString() : mantissa.mid(at + 1);
    // digitsOnly() accepts an empty text, so "5." and ".5" pass and only a lone mark needs the
    // last test.
    return digitsOnly(integer) && digitsOnly(fraction) && !(integer.isEmpty() && fraction.isEmpty());
}

std::optional<Typed> parse(const QString& text, bool european) {
    // The mantissa's marks are merely collected here; splitMantissa() judges their places. Inner
    // spaces, as in "1 000", and an exponent letter without digits do not match.
    static const QRegularExpression number(u"^([+-]?)([0-9.,]+)(?:[eE]([+-]?)([0-9]+))?$"_s);
    const QRegularExpressionMatch match = number.match(text.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    Typed typed;
    typed.negative = match.captured(1) == u"-"_s;
    const QChar mark = european ? u',' : u'.';
    const QChar other = european ? u'.' : u',';
    if (!splitMantissa(match.captured(2), mark, other, typed.integer, typed.fraction)) {
        return std::nullopt;
    }
    QString exponent = match.captured(4);
    // Leading zeros go before the length is checked, so "0005" counts as one digit. The limit of
    // three keeps toInt() from overflowing, yet leaves exponents that normalising can still bring
    // into range: "0.001E101" becomes 1E98.
    while (exponent.size() > 1 && exponent.front() == u'0') {
        exponent.remove(0, 1);
    }
    if (exponent.size() > 3) {
        return std::nullopt;
    }
    typed.exponent = exponent.isEmpty() ? 0 : exponent.toInt();
    if (match.captured(3) == u"-"_s) {
        typed.exponent = -typed.exponent;
    }
    while (!typed.integer.isEmpty() && typed.integer.front() == u'0') {
        typed.integer.remove(0, 1);
    }
    return typed;
}

// Rounds to at most ClipboardNumber::mantissaDigits significant digits in scientific form.
// False when the number is zero.
bool scientific(Typed& typed) {
    const QString all = typed.integer + typed.fraction;
    qsizetype lead = 0;
    while (lead < all.size() && all[lead] == u'0') {
        ++lead;
    }
    QString significant = all.mid(lead);
    if (significant.isEmpty()) {
        return false;
    }
    // The power of ten of the first nonzero digit, plus the typed exponent: "123.45" gives 3 - 0 -
    // 1 = 2, and ".0012" gives 0 - 2 - 1 = -3.
    int exponent = static_cast<int>(typed.integer.size() - lead - 1) + typed.exponent;
    if (significant.size() > ClipboardNumber::mantissaDigits) {
        const bool up = significant[ClipboardNumber::mantissaDigits] >= u'5';
        significant.truncate(ClipboardNumber::mantissaDigits);
        // Carries the rounding leftwards through nines. If three digits were kept, 9996 would turn
        // 999 into 000, then 1000, cut to 100, and the exponent would rise from 3 to 4.
        for (qsizetype i = significant.size() - 1; up && i >= 0; --i) {
            if (significant[i] == u'9') {
                significant[i] = u'0';
                if (i == 0) {
                    significant.prepend(u'1');
                    significant.truncate(ClipboardNumber::mantissaDigits);
                    ++exponent;
                }
            } else {
                significant[i] = QChar(significant[i].unicode() + 1);
                break;
            }
        }
    }
    // Trailing zeros would only cost key presses; one digit must remain for the integer part.
    while (significant.size() > 1 && significant.back() == u'0') {
        significant.chop(1);
    }
    typed.integer = significant.left(1);
    typed.fraction = significant.mid(1);
    typed.exponent = exponent;
    return true;
}

} // namespace

namespace ClipboardNumber {

std::optional<QString> text(const OrvaneDisplay& display, bool european) {
    const auto& cells = display.cells;
    int i = 0;
    QString mantissa;
    bool marked = false;
    while (i < OrvaneDisplay::digits && isDigit(cells[i].character)) {
        mantissa += QLatin1Char(cells[i].character);
        // A point by itself is the decimal mark; a cell whose comma is set as well adds no mark to
        // the text.
        if (cells[i].point && !cells[i].comma) {
            if (marked) {
                return std::nullopt;
            }
            marked = true;
            mantissa += european ? u',' : u'.';
        }
        ++i;
    }
    // A display that does not start with a digit, such as a word, holds no number.
    if (i == 0) {
        return std::nullopt;
    }
    QString exponent;
    int rest = i;
    while (rest < OrvaneDisplay::digits && isBlank(cells[rest])) {
        ++rest;
    }
    if (rest < OrvaneDisplay::digits) {
        // An exponent: its sign cell (blank or "-") and two digits in the last three cells,
        // apart from the mantissa by at least one blank cell.
        const DisplayCell& sign = cells[7];
        const DisplayCell& tens = cells[8];
        const DisplayCell& ones = cells[9];
        const bool signOK = (sign.character == ' ' || sign.character == '-') && !sign.point && !sign.comma;
        const bool digitsOK = isDigit(tens.character) && isDigit(ones.character) && !tens.point &&
                              !tens.comma && !ones.point && !ones.comma;
        // `rest` is 7 when the sign cell shows "-" and 8 when it is blank; less than 7 means
        // something stands between the mantissa and the exponent.
        if (i > 7 || rest < 7 || !signOK || !digitsOK) {
            return std::nullopt;
        }
        const int value = (tens.character - '0') * 10 + (ones.character - '0');
        // Cells "-", "0", "3" give "E-3"; a zero exponent loses its sign.
        exponent =
            u"E"_s + (sign.character == '-' && value != 0 ? u"-"_s : QString()) + QString::number(value);
    }
    // A mark after the last digit, as in "5.", is dropped.
    if (mantissa.endsWith(u'.') || mantissa.endsWith(u',')) {
        mantissa.chop(1);
    }
    return (display.minus ? u"-"_s : QString()) + mantissa + exponent;
}

std::vector<int> eexKeys(const CalculatorModel& model) {
    const auto letter = model.letterKeys.find(u'e');
    if (letter != model.letterKeys.end()) {
        // Returns a sequence because a model without an "e" letter key needs two presses.
        return {letter->second};
    }
    return {14, KeyPosition::chs};
}

std::optional<std::vector<int>> keys(const QString& text, const CalculatorModel& model, bool european) {
    std::optional<Typed> typed = parse(text, european);
    if (!typed) {
        return std::nullopt;
    }
    // A number that fits is typed as written, so "1200" stays four digits without an exponent.
    if (typed->integer.size() + typed->fraction.size() > mantissaDigits || std::abs(typed->exponent) > 99) {
        // False means zero, whatever the exponent: "0E500" ends as a single 0 key.
        if (!scientific(*typed)) {
            typed->integer.clear();
            typed->fraction.clear();
            typed->exponent = 0;
        }
    }
    // Normalising did not bring the exponent into two digits, so the number cannot be entered.
    if (std::abs(typed->exponent) > 99) {
        return std::nullopt;
    }
    std::vector<int> keys;
    const auto digit = [&](QChar c) { keys.push_back(KeyPosition::digit(c.unicode() - u'0')); };
    for (const QChar c : typed->integer) {
        digit(c);
    }
    if (!typed->fraction.isEmpty()) {
        keys.push_back(KeyPosition::point);
        for (const QChar c : typed->fraction) {
            digit(c);
        }
    }
    if (keys.empty()) {
        digit(u'0');
    }
    // The change-sign key acts on the part being entered, so the mantissa's sign must come before
    // the exponent keys and the exponent's sign after its digits. "-1.5E-3" becomes 1, point, 5,
    // change sign, the exponent keys, 3, change sign.
    if (typed->negative) {
        keys.push_back(KeyPosition::chs);
    }
    if (typed->exponent != 0) {
        for (int key : eexKeys(model)) {
            keys.push_back(key);
        }
        for (const QChar c : QString::number(std::abs(typed->exponent))) {
            digit(c);
        }
        if (typed->exponent < 0) {
            keys.push_back(KeyPosition::chs);
        }
    }
    return keys;
}

} // namespace ClipboardNumber
