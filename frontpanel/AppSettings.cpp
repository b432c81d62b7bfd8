#include "AppSettings.h"

#include "SettingsStore.h"

AppSettings& AppSettings::shared() {
    static AppSettings* instance = new AppSettings(SettingsStore::open());
    return *instance;
}

AppSettings::AppSettings(std::unique_ptr<QSettings> store, QObject* parent)
    : QObject(parent), store_(std::move(store)) {
    const QVariant stored = store_->value(modelKey);
    modelID_ = stored.isValid() ? stored.toString() : CalculatorModel::hp34c().id;
    europeanNumbers_ = SettingsStore::truth(*store_, europeanNumbersKey);
}

AppSettings::~AppSettings() = default;

void AppSettings::setModelID(const QString& id) {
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

const CalculatorModel& AppSettings::model() const {
    return CalculatorModel::with(modelID_);
}
