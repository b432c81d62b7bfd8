#include "EditCommands.h"

#include "AppSettings.h"
#include "Beeper.h"
#include "ClipboardNumber.h"
#include "KeyPosition.h"
#include "MicrocodeBank.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// "Error 0", "Pr Error": letters, where a number shows only digits, blanks and a minus.
bool showsMessage(const OrvaneDisplay& display) {
    for (const DisplayCell& cell : display.cells) {
        if ((cell.character >= 'A' && cell.character <= 'Z') ||
            (cell.character >= 'a' && cell.character <= 'z')) {
            return true;
        }
    }
    return false;
}

} // namespace

namespace EditCommands {

bool copy(MicrocodeBank& bank, AppSettings& settings) {
    const MicrocodeCalculator& calculator = bank[settings.model()];
    const std::optional<QString> text =
        ClipboardNumber::text(calculator.display(), settings.europeanNumbers());
    if (!text) {
        Beeper::beep();
        return false;
    }
    QGuiApplication::clipboard()->setText(*text);
    return true;
}

bool paste(MicrocodeBank& bank, AppSettings& settings) {
    const QString text = QGuiApplication::clipboard()->text();
    if (!type(bank[settings.model()], text, settings.europeanNumbers())) {
        Beeper::beep();
        return false;
    }
    return true;
}

bool inProgramMode(const MicrocodeCalculator& calculator) {
    const CalculatorModel& model = calculator.model();
    return model.modeSwitchLabels && model.modeSwitchLabels->left == QLatin1String("PRGM") &&
           !calculator.modeSwitchRight();
}

bool type(MicrocodeCalculator& calculator, const QString& text, bool european) {
    const ACT* act = calculator.processor();
    if (act == nullptr || inProgramMode(calculator)) {
        return false;
    }
    if (const int prefix = act->a[prefixDigit]; prefix >= 1 && prefix <= 8) {
        return false;
    }
    std::optional<std::vector<int>> keys = ClipboardNumber::keys(text, calculator.model(), european);
    if (!keys) {
        return false;
    }
    // A number being typed is replaced: CLx clears it and leaves the stack where it was, so the
    // pasted digits take its place. A message (an error) is taken away the same way, since the
    // key after a message only shows X again. Otherwise the keys start a new number as typed
    // ones would, lifting the stack where the last operation left it enabled.
    const bool entryOpen = (act->s & (1u << digitEntryBit)) != 0;
    const bool message = showsMessage(calculator.display());
    if (entryOpen || message) {
        keys->insert(keys->begin(), KeyPosition::clx);
    }
    calculator.keyUp();
    for (const int key : *keys) {
        calculator.keyDown(key);
        calculator.runCycles(MicrocodeCalculator::keyHoldCycles);
        calculator.keyUp();
        calculator.runCycles(MicrocodeCalculator::keySettleCycles);
    }
    return true;
}

} // namespace EditCommands
