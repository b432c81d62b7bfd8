/*
 * Builds the one-line title under which a program is listed, with its parse error and stray lines
 * added in parentheses.
 */
#include "CalculatorProgram.h"

#include "Strings.h"

using namespace Qt::StringLiterals;

QString CalculatorProgram::title() const {
    QString result = QString::number(number) + u"  "_s + name;
    if (error) {
        result += u"  ("_s + error->text() + u")"_s;
    }
    // Independent of the error test above, so a title can carry both notes, the error first, or
    // the stray lines alone.
    if (!strayLines.empty()) {
        result += u"  ("_s + Strings::strayText(strayLines) + u")"_s;
    }
    return result;
}
