#pragma once

// A small world for the shell's tests: its own settings file, program folder, calculator bank
// (with a ROM of no-operation words, so program memory can be written and read back without
// any firmware) and program store, all in a temporary folder.
#include "AppSettings.h"
#include "CalculatorModel.h"
#include "CalculatorProgram.h"
#include "DisplaySettings.h"
#include "MicrocodeBank.h"
#include "ProgramActions.h"
#include "UserPrograms.h"

#include <QAction>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture();
    ~ShellFixture() override;

    ProgramSources sources() { return {bank.get(), store.get()}; }

    // The family folder of the HP-34C, created empty (no shipped collections).
    QString familyFolder(const ProgramMemory& memory = ProgramMemory::hp34());
    // Writes a text file (Latin-1) into the family folder.
    void writeFile(const QString& name, const QByteArray& text,
                   const ProgramMemory& memory = ProgramMemory::hp34());
    QByteArray readFile(const QString& name, const ProgramMemory& memory = ProgramMemory::hp34());
    // Writes the user's listing with these programs.
    void writePrograms(const std::vector<CalculatorProgram>& programs,
                       const ProgramMemory& memory = ProgramMemory::hp34());
    // The user's listing, with program 2 ("BAD") carrying an unknown mnemonic at step 5.
    void writeProgramsWithError();
    // Puts these steps into the program memory of the model's calculator.
    void loadIntoCalculator(const std::vector<uint8_t>& steps,
                            const CalculatorModel& model = CalculatorModel::hp34c());

    static CalculatorProgram program(int number, const QString& name,
                                     std::vector<uint8_t> steps = {0x01, 0x02});

    QTemporaryDir temporary;
    QByteArray oldData;
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<DisplaySettings> display;
    std::unique_ptr<MicrocodeBank> bank;
    std::unique_ptr<UserPrograms> store;
};

// What a menu shows, one line per entry: its title, "---" for a separator, then markers:
// " [off]" when disabled, " [x]" when checked, " >" when it opens a submenu.
QStringList entries(const QMenu* menu);
// The submenu of the entry with this title, or null; it is told that it is about to show, as
// when it opens (program menus fill themselves then).
QMenu* submenu(const QMenu* menu, const QString& title);
QAction* entry(const QMenu* menu, const QString& title);
