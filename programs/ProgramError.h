#pragma once

// The first problem found while parsing one program of a listing. It is data: the program keeps
// it, is shown with it and is never loaded into a calculator.
#include <QString>

struct ProgramError {
    enum class Kind {
        stepExpected,    // a step line's number is not one more than the steps read so far
        unknownMnemonic, // the code table has no code for the mnemonic
        tooManySteps,    // the program has more steps than the family holds
        unknownKeyCode,  // a line without mnemonic has key codes the table does not know
    };

    Kind kind = Kind::stepExpected;
    int step = 0;  // expected step (stepExpected), step number (unknown...), step limit (tooManySteps)
    int found = 0; // stepExpected: the step number read
    QString token; // unknownMnemonic: the mnemonic; unknownKeyCode: the key codes

    static ProgramError stepExpected(int expected, int found);
    static ProgramError unknownMnemonic(int step, const QString& mnemonic);
    static ProgramError tooManySteps(int limit);
    static ProgramError unknownKeyCode(int step, const QString& keyCodes);

    // The message in the current language ("step 05 expected, found 07").
    QString text() const;

    bool operator==(const ProgramError&) const = default;
};
