#pragma once

// Which calculator is shown, how numbers read and how fast the calculators run: the
// application-wide choice of model, of the European number format and of the speed, kept in the
// settings store under "model", "europeanNumbers" and "speed" ("real", "fast" or "fastest"; any
// other stored text reads as "real").
//
//     AppSettings& settings = AppSettings::shared();
//     connect(&settings, &AppSettings::modelIDChanged, this, [this] { ... });
//     settings.setModelID("38c");            // stored at once
//     const CalculatorModel& m = settings.model();   // the HP-34C when the id names no model
//
// Each value is read from the store once, when the instance is made, and written back on every
// assignment; the change signals fire after an assignment that changed the value.
#include "CalculatorModel.h"
#include "Speed.h"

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

    Speed speed() const { return speed_; }
    void setSpeed(Speed speed);

    // The model named by modelID, or the HP-34C when no model has that id.
    const CalculatorModel& model() const;

    static constexpr const char* modelKey = "model";
    static constexpr const char* europeanNumbersKey = "europeanNumbers";
    static constexpr const char* speedKey = "speed";

signals:
    void modelIDChanged(const QString& id);
    void europeanNumbersChanged(bool european);
    void speedChanged(Speed speed);

private:
    std::unique_ptr<QSettings> store_;
    QString modelID_;
    bool europeanNumbers_ = false;
    Speed speed_ = Speed::real;
};
