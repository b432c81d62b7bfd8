/*
 * Builds parse errors as plain data and words them only on request. Each factory fills the fields
 * its kind uses and leaves the rest at zero or empty; text() picks the message by kind and hands
 * over just those fields, so kind and fields must belong together.
 */
#include "ProgramError.h"

#include "Strings.h"

ProgramError ProgramError::stepExpected(int expected, int found) {
    return {Kind::stepExpected, expected, found, {}};
}

ProgramError ProgramError::unknownMnemonic(int step, const QString& mnemonic) {
    return {Kind::unknownMnemonic, step, 0, mnemonic};
}

ProgramError ProgramError::tooManySteps(int limit) {
    return {Kind::tooManySteps, limit, 0, {}};
}

ProgramError ProgramError::unknownKeyCode(int step, const QString& keyCodes) {
    return {Kind::unknownKeyCode, step, 0, keyCodes};
}

QString ProgramError::text() const {
    switch (kind) {
    case Kind::stepExpected:
        return Strings::stepExpected(step, found);
    case Kind::unknownMnemonic:
        return Strings::unknownMnemonic(step, token);
    case Kind::tooManySteps:
        return Strings::tooManySteps(step);
    case Kind::unknownKeyCode:
        return Strings::unknownKeyCode(step, token);
    }
    return QString();
}
