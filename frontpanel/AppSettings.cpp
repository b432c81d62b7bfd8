/*
 * Holds the model, number format and speed in memory over a persistent store. The constructor
 * loads them, the getters answer from memory, and each setter updates memory, writes and syncs the
 * store, then signals a real change. A listener that reads the settings back therefore sees the
 * new value.
 */
#include "AppSettings.h"

#include "SettingsStore.h"

AppSettings& AppSettings::shared() {
    // Never deleted, so the destructor does not run for this instance; nothing is lost, as each
    // setter syncs.
    static AppSettings* instance = new AppSettings(SettingsStore::open());
    return *instance;
}

AppSettings::AppSettings(std::unique_ptr<QSettings> store, QObject* parent)
    : QObject(parent), store_(std::move(store)) {
    const QVariant stored = store_->value(modelKey);
    modelID_ = stored.isValid() ? stored.toString() : CalculatorModel::hp34c().id;
    europeanNumbers_ = SettingsStore::truth(*store_, europeanNumbersKey);
    const QVariant speed = store_->value(speedKey);
    // A missing value or one that is not a string leaves speed_ at its initial Speed::real.
    if (speed.typeId() == QMetaType::QString) {
        speed_ = Speeds::fromName(speed.toString()).value_or(Speed::real);
    }
}

AppSettings::~AppSettings() = default;

void AppSettings::setModelID(const QString& id) {
    // Compared before the assignment, which would make the two equal. The store is written even
    // when nothing changed.
    const bool changed = id != modelID_;
    modelID_ = id;
    store_->setValue(modelKey, id);
    store_->sync();
    if (changed) {
        emit modelIDChanged(id);
    }
}

void AppSettings::setEuropeanNumbers(bool european) {
    const bool changed = european != europeanNumbers_;
    europeanNumbers_ = european;
    store_->setValue(europeanNumbersKey, european);
    store_->sync();
    if (changed) {
        emit europeanNumbersChanged(european);
    }
}

void AppSettings::setSpeed(Speed speed) {
    const bool changed = speed != speed_;
    speed_ = speed;
    store_->setValue(speedKey, Speeds::name(speed));
    store_->sync();
    if (changed) {
        emit speedChanged(speed);
    }
}

const CalculatorModel& AppSettings::model() const {
    return CalculatorModel::with(modelID_);
}
