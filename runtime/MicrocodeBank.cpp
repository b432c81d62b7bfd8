/*
 * Builds one calculator per model and finds it again by model id. Only the constructor fills
 * calculators_, so the order of its model list decides which calculator is the last resort.
 * Lookups and program calls go through calculator(), and the calculators' signals come out again
 * as the bank's own.
 */
#include "MicrocodeBank.h"

#include <QCoreApplication>

MicrocodeBank& MicrocodeBank::shared() {
    // Never destroyed: the calculators live to the end of the process.
    static MicrocodeBank* const bank = new MicrocodeBank();
    return *bank;
}

MicrocodeBank::MicrocodeBank(const std::vector<CalculatorModel>& models, const CalculatorOptions& options,
                             QObject* parent)
    : QObject(parent) {
    // Every calculator is created (ROM loaded, memory restored, powered on) before the bank
    // listens to the end of the application, and that before it relays their changes.
    for (const CalculatorModel& model : models) {
        calculators_.push_back(new MicrocodeCalculator(model, options, this));
    }
    // Without an application object the bank is still built, but nothing connects the save at quit
    // later.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, &MicrocodeBank::saveAll);
    }
    for (MicrocodeCalculator* calculator : calculators_) {
        connect(calculator, &MicrocodeCalculator::aboutToChange, this, &MicrocodeBank::aboutToChange);
        // A calculator's changed() carries no argument; the lambda adds which one it was.
        connect(calculator, &MicrocodeCalculator::changed, this,
                [this, calculator] { emit changed(calculator); });
    }
}

MicrocodeCalculator* MicrocodeBank::calculator(const QString& id) const {
    for (MicrocodeCalculator* calculator : calculators_) {
        if (calculator->model().id == id) {
            return calculator;
        }
    }
    return nullptr;
}

MicrocodeCalculator& MicrocodeBank::operator[](const CalculatorModel& model) const {
    if (MicrocodeCalculator* found = calculator(model.id)) {
        return *found;
    }
    if (MicrocodeCalculator* fallback = calculator(CalculatorModel::with(model.id).id)) {
        return *fallback;
    }
    // An empty bank has no last resort: this operator needs at least one model.
    Q_ASSERT(!calculators_.empty());
    return *calculators_.front();
}

// Uses no fallback, unlike operator[]: an unknown id gives false, not another calculator's answer.
bool MicrocodeBank::canLoadProgram(const CalculatorModel& model) const {
    const MicrocodeCalculator* found = calculator(model.id);
    return model.programMemory && found && found->isAvailable() && found->isOn();
}

bool MicrocodeBank::load(const CalculatorProgram& program, const CalculatorModel& model) const {
    MicrocodeCalculator* found = calculator(model.id);
    return found && found->loadProgram(program);
}

void MicrocodeBank::saveAll() {
    for (MicrocodeCalculator* calculator : calculators_) {
        calculator->saveContinuousMemory();
    }
}
