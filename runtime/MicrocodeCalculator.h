#pragma once
// One running calculator: a model's ROM, its ACT processor while switched on, the power and
// mode switches, the key held down, the tick timer while active and the decoded display.
//
//     MicrocodeCalculator calculator(CalculatorModel::hp34c());
//     calculator.setActive(true);           // runs 2500 cycles per second from now on
//     calculator.keyDown(KeyPosition::digit(7));
//     ...                                   // a few ticks later
//     calculator.keyUp();
//     calculator.display().line();          // " 7."
//
// States:
//
//     isOn  ROM  active | processor  timer    behaviour
//     ----  ---  ------ | ---------  -------  --------------------------------------------
//     no    any  any    | none       any      display blank, keys ignored
//     yes   no   any    | none       any      display blank, keys ignored, not available
//     yes   yes  no     | present    none     frozen: no cycles, state kept
//     yes   yes  yes    | present    running  2500 cycles/s, display published on change
//
// Time: the timer fires every 1/60 s (TickSchedule); every tick reads the clock and hands the elapsed time to
// advance(), which runs the whole cycles owed (the fraction is carried, at most 2500 a tick, see CyclePacer).
// Before each cycle status bit 3 is set while the mode switch is right on a model that has one, and bit 15
// while a key is held; nothing here ever clears either bit, the microcode does.
//
// Observers: aboutToChange() comes before every change of the display, the power switch or the
// mode switch; displayChanged(), powerChanged() and modeSwitchChanged() come after it, each
// followed by changed(). setPower() to the position the switch already has tells nobody;
// setModeSwitch() tells the observers on every call. The display is decoded once a tick and
// published only when it differs.
//
// Continuous memory (models whose continuousMemory is set): the RAM is kept across power-off and
// stored under "ram.<id>" (ContinuousMemory.h) at power-off, by saveContinuousMemory(), when the
// calculator stops being active, after a program was loaded, and while it runs at most every
// autosaveInterval when its RAM differs from what is stored. A killed process thus loses at most
// the last autosaveInterval (plus one tick) of RAM changes. A write that fails emits
// memoryNotSaved() and leaves the RAM counted as unsaved, so the next autosave writes it again.
//
// Main thread only.

#include "ACT.h"
#include "CalculatorModel.h"
#include "ContinuousMemory.h"
#include "CyclePacer.h"
#include "OrvaneDisplay.h"
#include "TickSchedule.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;
struct CalculatorProgram;

// How a calculator is built. The defaults are those of the application.
struct CalculatorOptions {
    using TimePoint = std::chrono::steady_clock::time_point;
    using Clock = std::function<TimePoint()>;
    using ROMSource = std::function<std::optional<std::vector<std::uint16_t>>(const QString& romFile)>;

    // The time source of ticks, activation and autosave; steady_clock::now when empty.
    Clock clock;
    // Where the ROM comes from, given the model's romFile; ROMLoader::load when empty.
    ROMSource rom;
    // Read and write continuous memory in the settings; false keeps the RAM across power-off
    // only in memory (tests, the command line).
    bool persistent = true;
};

class MicrocodeCalculator : public QObject {
    Q_OBJECT

public:
    using Seconds = CyclePacer::Seconds;
    using TimePoint = CalculatorOptions::TimePoint;

    static constexpr double instructionsPerSecond = CyclePacer::instructionsPerSecond;
    // Interval of the tick timer: 1/60 s (on average; see TickSchedule).
    static constexpr TickSchedule::Period tickInterval = TickSchedule::period;
    // Shortest time between two saves of a running calculator's RAM.
    static constexpr std::chrono::seconds autosaveInterval{5};
    // Load keys are held for keyHoldCycles and then released for keySettleCycles.
    static constexpr int keyHoldCycles = 300;
    static constexpr int keySettleCycles = 3000;

    // Loads the ROM, restores continuous memory and powers on; not active.
    explicit MicrocodeCalculator(const CalculatorModel& model, CalculatorOptions options = {},
                                 QObject* parent = nullptr);
    ~MicrocodeCalculator() override;

    const CalculatorModel& model() const { return model_; }
    const OrvaneDisplay& display() const { return display_; }
    bool isOn() const { return on_; }
    bool modeSwitchRight() const { return modeSwitchRight_; }
    bool isActive() const { return timer_ != nullptr; }
    // A ROM was found.
    bool isAvailable() const { return rom_.has_value(); }
    std::optional<std::uint8_t> heldKey() const { return heldKey_; }
    // The processor while on with a ROM, else null.
    ACT* processor() { return act_.get(); }
    const ACT* processor() const { return act_.get(); }
    // The RAM kept for the next power-on (continuous memory models), when there is one.
    const std::optional<ContinuousMemory::RAM>& savedRAM() const { return savedRAM_; }

    void setPower(bool on);
    void setModeSwitch(bool right);
    // Presses the key at a position (row * 10 + column); ignored while there is no processor
    // and for positions without a key code.
    void keyDown(int position);
    void keyUp();
    // Only an active calculator runs. Activation starts the timer with nothing owed, so time
    // spent inactive is not caught up; deactivation stops it.
    void setActive(bool active);

    // Runs the cycles owed for `elapsed` more real time and updates the display.
    void advance(Seconds elapsed);
    // One timer tick: advance() by the time since the previous tick; autosave when due.
    void tick();
    // Runs exactly `cycles` cycles (no cap) with the status bits of a tick, then updates the
    // display. For tools and tests that drive the calculator without a clock.
    void runCycles(long long cycles);

    // Called before every cycle with the processor about to execute it, and after it. Empty
    // functions cost nothing; meant for tracing.
    using CycleHook = std::function<void(const ACT&)>;
    void setCycleHooks(CycleHook before, CycleHook after);

    // Takes the running processor's RAM into savedRAM and stores it (continuous memory models).
    void saveContinuousMemory();

    // The program steps now in RAM; none without a processor or program memory.
    std::optional<std::vector<std::uint8_t>> readProgram() const;
    // Presses the family's load keys, then writes the program's steps and bookkeeping into
    // RAM. Does nothing without a processor or program memory, for a program with an error and
    // for one with more steps than the family holds. True when the program was written.
    bool loadProgram(const CalculatorProgram& program);
    // loadProgram() for bare steps.
    bool loadSteps(const std::vector<std::uint8_t>& steps);

signals:
    void aboutToChange();
    void changed();
    void displayChanged();
    void powerChanged(bool on);
    void modeSwitchChanged(bool right);
    // A write of continuous memory failed; the RAM stays unsaved and the next autosave tries
    // again.
    void memoryNotSaved(const ContinuousMemory::SaveFailure& failure);

private:
    TimePoint now() const;
    void powerOn();
    void execute(long long cycles, bool keyHeld);
    void updateDisplay();
    void publish(const OrvaneDisplay& display);
    void autosaveIfDue(TimePoint when);
    void saveIfChanged();
    void store(const QByteArray& bytes);
    bool programFits() const;
    void pressLoadKeys();
    void writeProgram(const std::vector<std::uint8_t>& steps);

    CalculatorModel model_;
    CalculatorOptions options_;
    OrvaneDisplay display_ = OrvaneDisplay::blank();
    bool on_ = true;
    bool modeSwitchRight_ = true;
    std::optional<std::vector<std::uint16_t>> rom_;
    std::unique_ptr<ACT> act_;
    std::optional<std::uint8_t> heldKey_;
    QTimer* timer_ = nullptr;
    TimePoint lastTick_;
    CyclePacer pacer_;
    TickSchedule schedule_;
    std::optional<ContinuousMemory::RAM> savedRAM_;
    QByteArray stored_; // what the settings hold for this model, as far as this calculator knows
    TimePoint lastAutosave_;
    CycleHook beforeCycle_;
    CycleHook afterCycle_;
};
