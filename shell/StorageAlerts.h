#pragma once

// Tells the user, once, about the two storage faults that otherwise go unnoticed: a model whose
// microcode cannot be found (its calculator stays blank and deaf), naming the ROM image file and
// every place looked at, and continuous memory that cannot be written, naming the settings file
// and the reason. Each message is a non-modal box in front of the calculator window: a model's
// missing ROM once per model when it becomes the chosen model, a failed memory write once per run
// (the calculators keep retrying on their own).
//
//     new StorageAlerts(MicrocodeBank::shared(), AppSettings::shared(), this);
#include "CalculatorModel.h"
#include "ContinuousMemory.h"

#include <QObject>
#include <QString>

#include <set>

class AppSettings;
class MicrocodeBank;

class StorageAlerts : public QObject {
    Q_OBJECT

public:
    // Checks the chosen model once the event loop runs, and again whenever the choice changes.
    StorageAlerts(MicrocodeBank& bank, AppSettings& settings, QObject* parent = nullptr);

    // The informative text for a model without a ROM: the file and one line per place tried.
    static QString romPlaces(const CalculatorModel& model);
    // The reason of a failed write in words.
    static QString reason(ContinuousMemory::SaveFailure::Reason reason);

private:
    void checkRom(const CalculatorModel& model);
    void memoryNotSaved(const ContinuousMemory::SaveFailure& failure);
    static void show(const QString& message, const QString& info);

    MicrocodeBank& bank_;
    std::set<QString> toldModels_;
    bool toldMemory_ = false;
};
