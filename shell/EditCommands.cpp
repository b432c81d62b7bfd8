#include "EditCommands.h"

#include "AppSettings.h"
#include "Beeper.h"
#include "ClipboardNumber.h"
#include "MicrocodeBank.h"

#include <QClipboard>
#include <QGuiApplication>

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

bool type(MicrocodeCalculator& calculator, const QString& text, bool european) {
    const std::optional<std::vector<int>> keys = ClipboardNumber::keys(text, calculator.model(), european);
    if (!keys || calculator.processor() == nullptr) {
        return false;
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
