#include "CalculatorProgram.h"

using namespace Qt::StringLiterals;

QString CalculatorProgram::title() const {
    QString result = QString::number(number) + u"  "_s + name;
    if (error) {
        result += u"  ("_s + error->text() + u")"_s;
    }
    return result;
}
