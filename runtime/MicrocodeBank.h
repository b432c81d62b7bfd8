#pragma once
// The application's running calculators: one MicrocodeCalculator per model of the model table,
// in table order, all created together on first use and kept to the end of the process.
//
//     MicrocodeBank& bank = MicrocodeBank::shared();          // after the QCoreApplication exists
//     MicrocodeCalculator& calculator = bank[CalculatorModel::hp34c()];
//     connect(&bank, &MicrocodeBank::changed, view, [view](MicrocodeCalculator*) { view->update(); });
//
// The bank relays every change of every calculator: aboutToChange() before it, changed() with
// the calculator after it (a display change of an inactive calculator included). Which
// calculator runs is the caller's choice (MicrocodeCalculator::setActive).
//
// Saving: saveAll() stores the continuous memory of every calculator (the running RAM of those
// that are on, the RAM kept since power-off of those that are off). The bank calls it when the
// application is about to quit (QCoreApplication::aboutToQuit; QuitSignals turns SIGTERM,
// SIGINT and SIGHUP into a normal quit). The shell should also connect it to
// QGuiApplication::applicationStateChanged for the moment the application stops being active:
//
//     connect(qApp, &QGuiApplication::applicationStateChanged, &bank, [&bank](Qt::ApplicationState s) {
//         if (s != Qt::ApplicationActive) { bank.saveAll(); }
//     });
//
// Main thread only.

#include "CalculatorProgram.h"
#include "MicrocodeCalculator.h"

#include <QObject>
#include <QString>

#include <vector>

class MicrocodeBank : public QObject {
    Q_OBJECT

public:
    // The one bank of the application, over CalculatorModel::all() with the default options.
    static MicrocodeBank& shared();

    explicit MicrocodeBank(const std::vector<CalculatorModel>& models = CalculatorModel::all(),
                           const CalculatorOptions& options = {}, QObject* parent = nullptr);

    // The calculator of a model. A model the bank was not built with gives the calculator of
    // CalculatorModel::with(its id) when there is one, else the first.
    MicrocodeCalculator& operator[](const CalculatorModel& model) const;
    // The calculator of a model id, or null.
    MicrocodeCalculator* calculator(const QString& id) const;
    // Every calculator, in table order.
    const std::vector<MicrocodeCalculator*>& calculators() const { return calculators_; }

    // The ready-made program collections of a model: none without program memory (and no
    // folder is looked at), else ProgramLibrary::collections of its program memory. Defined
    // beside the collections in the storage library, which a caller of this links.
    std::vector<ProgramCollection> collections(const CalculatorModel& model) const;
    // True when the model has program memory and its calculator has a ROM and is on.
    bool canLoadProgram(const CalculatorModel& model) const;
    // Hands the program to the model's calculator (MicrocodeCalculator::loadProgram, with its
    // refusals); true when it was written.
    bool load(const CalculatorProgram& program, const CalculatorModel& model) const;

public slots:
    // Stores the continuous memory of every calculator.
    void saveAll();

signals:
    void aboutToChange();
    void changed(MicrocodeCalculator* calculator);

private:
    std::vector<MicrocodeCalculator*> calculators_;
};
