#pragma once

// Which calculator is shown and how numbers read: the application-wide choice of model and of
// the European number format, kept in the settings store under "model" and "europeanNumbers".
//
//     AppSettings& settings = AppSettings::shared();
//     connect(&settings, &AppSettings::modelIDChanged, this, [this] { ... });
//     settings.setModelID("38c");            // stored at once
//     const CalculatorModel& m = settings.model();   // the HP-34C when the id names no model
//
// Each value is read from the store once, when the instance is made, and written back on every
// assignment; the change signals fire after an assignment that changed the value.
#include "CalculatorModel.h"

#include <QObject>
#include <QString>

#include <memory>

class QSettings;

class AppSettings : public QObject {
    Q_OBJECT

public:
    // The instance over the application's settings store, made on first use.
    static AppSettings& shared();

    // An instance over the given store (taken over); reads both values from it now.
    explicit AppSettings(std::unique_ptr<QSettings> store, QObject* parent = nullptr);
    ~AppSettings() override;

    QString modelID() const { return modelID_; }
    void setModelID(const QString& id);

    bool europeanNumbers() const { return europeanNumbers_; }
    void setEuropeanNumbers(bool european);

    // The model named by modelID, or the HP-34C when no model has that id.
    const CalculatorModel& model() const;

    static constexpr const char* modelKey = "model";
    static constexpr const char* europeanNumbersKey = "europeanNumbers";

signals:
    void modelIDChanged(const QString& id);
    void europeanNumbersChanged(bool european);

private:
    std::unique_ptr<QSettings> store_;
    QString modelID_;
    bool europeanNumbers_ = false;
};
