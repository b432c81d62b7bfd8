#pragma once

// The immutable description of one of the eight supported calculators. Every other layer is
// parameterised by one of these: the runtime takes the ROM name, RAM size, continuous memory
// and initial mode-switch position; the front panel the photograph, knobs and key labels; the
// keyboard map the letter keys; program save and load the program memory.
//
//     for (const CalculatorModel& model : CalculatorModel::all()) { ... }   // menu order
//     const CalculatorModel& chosen = CalculatorModel::with(storedId);     // HP-34C if unknown
//
// Key positions are row * 10 + column, counted from 0 at the top left (see KeyPosition.h).
#include "SwitchKnob.h"

#include "ProgramMemory.h"

#include <QChar>
#include <QString>

#include <map>
#include <optional>
#include <vector>

struct CalculatorModel {
    struct ModeSwitchLabels {
        QString left;
        QString right;
        bool operator==(const ModeSwitchLabels&) const = default;
    };

    QString id;           // "31e", "34c", ...: the persisted identity
    QString name;         // "HP-34C"
    QString romFile;      // base name of the ROM image resource
    QString image;        // base name of the photograph
    SwitchKnob powerKnob; // left = off, right = on
    std::optional<SwitchKnob> modeKnob = std::nullopt;
    std::optional<ModeSwitchLabels> modeSwitchLabels = std::nullopt;
    bool modeSwitchStartsRight = true;
    std::map<int, QString> frontLabels = {};      // key position -> text on the key's front face
    bool lightKeys = false;                       // key help uses the colours for light keys
    std::map<QChar, int> letterKeys;              // typed character (exactly, case-sensitive) -> key position
    int ramRegisters = 0;                         // 56-bit RAM registers of the processor
    bool continuousMemory = false;                // RAM survives power-off and the end of the application
    const ProgramMemory* programMemory = nullptr; // null: programs cannot be saved or loaded

    bool hasModeSwitch() const { return modeKnob.has_value(); }
    bool hasProgramFiles() const { return programMemory != nullptr; }

    // The eight models in menu order: HP-31E, 32E, 33E, 33C, 34C, 37E, 38E, 38C.
    static const std::vector<CalculatorModel>& all();
    // The model with exactly this id, else the HP-34C.
    static const CalculatorModel& with(const QString& id);

    static const CalculatorModel& hp31e();
    static const CalculatorModel& hp32e();
    static const CalculatorModel& hp33e();
    static const CalculatorModel& hp33c();
    static const CalculatorModel& hp34c();
    static const CalculatorModel& hp37e();
    static const CalculatorModel& hp38e();
    static const CalculatorModel& hp38c();

    // The front-label tables and the shared letter tables.
    static const std::map<int, QString>& hp32eLabels();
    static const std::map<int, QString>& hp33Labels();
    static const std::map<int, QString>& hp34cLabels();
    static const std::map<int, QString>& hp38Labels();
    static const std::map<QChar, int>& scientificLetters();
    static const std::map<QChar, int>& financialLetters();

    // Models are the same model when their ids are equal.
    bool operator==(const CalculatorModel& other) const { return id == other.id; }
};
