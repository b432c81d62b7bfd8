/*
 * Turns failed memory writes of the bank's calculators, and a chosen model without microcode, into
 * warning boxes. Signals lead to checkRom() and memoryNotSaved(), which consult toldModels_ and
 * toldMemory_ so that a message is not repeated during the life of this object. romPlaces() and
 * reason() supply the explanation, and show() opens the box.
 */
#include "StorageAlerts.h"

#include "AppSettings.h"
#include "MicrocodeBank.h"
#include "MicrocodeCalculator.h"
#include "ProgramActions.h"
#include "ROMLoader.h"
#include "ShellStrings.h"
#include "Strings.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

StorageAlerts::StorageAlerts(MicrocodeBank& bank, AppSettings& settings, QObject* parent)
    : QObject(parent), bank_(bank) {
    for (MicrocodeCalculator* calculator : bank.calculators()) {
        connect(calculator, &MicrocodeCalculator::memoryNotSaved, this, &StorageAlerts::memoryNotSaved);
    }
    connect(&settings, &AppSettings::modelIDChanged, this,
            [this](const QString& id) { checkRom(CalculatorModel::with(id)); });
    // With `this` as context the pending check is dropped if this object is destroyed first. The
    // settings are captured by reference and must still exist when the check runs.
    QTimer::singleShot(0, this, [this, &settings] { checkRom(settings.model()); });
}

QString StorageAlerts::romPlaces(const CalculatorModel& model) {
    QStringList lines;
    for (const ROMLoader::FileReading& tried : ROMLoader::search(model.romFile)) {
        QString why;
        switch (tried.status) {
        case ROMLoader::FileReading::Status::loaded:
            // A file that did load explains nothing about a missing ROM, so it gets no line; the
            // continue belongs to the loop, not to the switch.
            continue;
        case ROMLoader::FileReading::Status::missing:
            why = Strings::noSuchFile();
            break;
        case ROMLoader::FileReading::Status::unreadable:
            why = Strings::cannotRead(tried.reason);
            break;
        case ROMLoader::FileReading::Status::noWords:
            why = Strings::noRomWords();
            break;
        }
        lines << QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(tried.path).absoluteFilePath())) +
                     QStringLiteral(": ") + why;
    }
    return Strings::romMissingInfo(model.romFile + QStringLiteral(".obj"), lines.join(u'\n'));
}

QString StorageAlerts::reason(ContinuousMemory::SaveFailure::Reason reason) {
    switch (reason) {
    case ContinuousMemory::SaveFailure::Reason::folder:
        return Strings::isAFolder();
    case ContinuousMemory::SaveFailure::Reason::permission:
        return Strings::noWritePermission();
    case ContinuousMemory::SaveFailure::Reason::diskFull:
        return Strings::diskFull();
    // Leaves the switch for the general text below.
    case ContinuousMemory::SaveFailure::Reason::other:
        break;
    }
    return Strings::notWritten();
}

void StorageAlerts::checkRom(const CalculatorModel& model) {
    // The order matters: a model is entered in the set only when its microcode is unavailable, so
    // one that is available is not marked as told. insert().second is false when the id was
    // already there.
    if (bank_[model].isAvailable() || !toldModels_.insert(model.id).second) {
        return;
    }
    show(Strings::romMissing(model.name), romPlaces(model));
}

void StorageAlerts::memoryNotSaved(const ContinuousMemory::SaveFailure& failure) {
    if (toldMemory_) {
        return;
    }
    // One flag serves all calculators, so after the first failure the others stay silent too.
    toldMemory_ = true;
    show(Strings::memoryNotSaved(),
         Strings::memoryNotSavedInfo(QDir::toNativeSeparators(failure.path), reason(failure.reason)));
}

void StorageAlerts::show(const QString& message, const QString& info) {
    // open() returns at once, so the box must outlive this call: it lives on the heap and deletes
    // itself when closed.
    auto* box = new QMessageBox(QMessageBox::Warning, ShellStrings::applicationName(), message,
                                QMessageBox::Ok, ProgramActions::dialogParent());
    box->setInformativeText(info);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
