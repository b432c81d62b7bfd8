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
//     yes   yes  yes    | present    stopped  asleep: the processor only waits (below)
//
// Time: the timer fires every 1/60 s (TickSchedule); every tick reads the clock and hands the elapsed time to
// advance(), which runs the whole cycles owed (the fraction is carried, at most one second's worth a tick,
// see CyclePacer) at the speed set (Speed.h: 2500 a second, ten times that, or as many as fit in
// fastestBudget of each tick). Before each cycle status bit 3 is set while the mode switch is right on a
// model that has one, and bit 15 while a key is delivered (StatusBits.h); nothing here ever clears either
// bit, the microcode does.
//
// Keys: presses queue up, at most keyQueueDepth of them; a press beyond that is refused and
// keyRefused() tells the view, which beeps. One press at a time reaches the processor (pressKey,
// then bit 15 forced before every cycle) and stays there while it is held, for at least
// minimumHoldCycles, and until the microcode has cleared bit 15 once, which it does when it has
// taken the key (at most maximumHoldCycles). The next press follows once the microcode waits again
// (LoopDetector finds it in a loop) or, with a firmware whose waiting is no plain loop, releaseGapCycles
// after the release. So keys typed faster than the calculator takes them, or pressed overlapping, all arrive
// in order:
//
//     calculator.keyDown(KeyPosition::digit(1));   // delivered at once
//     calculator.keyUp(KeyPosition::digit(1));
//     calculator.keyDown(KeyPosition::digit(2));   // queued: the 1 is still being taken
//     calculator.keyUp(KeyPosition::digit(2));     // the 2 follows in its own time
//
// Sleep: when nothing is queued or held and LoopDetector finds the processor repeating a loop
// with a steady display, nothing could change until an input does, so the tick timer stops (after
// publishing the display and saving continuous memory) and isSleeping() holds. A key, a switch, a
// speed change, runCycles(), a program load or wake() start it again; the cycles the loop would
// have run meanwhile are accounted for (modulo the loop's period), so the processor resumes in
// exactly the state it would have had awake.
//
// Observers: aboutToChange() comes before every change of the display, the power switch or the
// mode switch; displayChanged(), powerChanged() and modeSwitchChanged() come after it, each
// followed by changed(). setPower() to the position the switch already has tells nobody;
// setModeSwitch() tells the observers on every call. The display is decoded once a tick and
// published only when it differs.
//
// Continuous memory (models whose continuousMemory is set): the RAM is kept across power-off and
// stored under "ram.<id>" (ContinuousMemory.h) at power-off, by saveContinuousMemory(), when the
// calculator stops being active, when it falls asleep, after a program was loaded, and while it runs at most
// every autosaveInterval when its RAM differs from what is stored. A killed process thus loses at most the
// last autosaveInterval (plus one tick) of RAM changes. A write that fails emits memoryNotSaved() and leaves
// the RAM counted as unsaved, so the next autosave writes it again.
//
// Main thread only.

#include "ACT.h"
#include "CalculatorModel.h"
#include "ContinuousMemory.h"
#include "CyclePacer.h"
#include "LoopDetector.h"
#include "OrvaneDisplay.h"
#include "Speed.h"
#include "TickSchedule.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <deque>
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
    // Stop the tick while the processor only waits; false keeps it running (for comparison).
    bool sleepWhenIdle = true;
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
    // Presses waiting for the processor, beyond the one it is taking.
    static constexpr int keyQueueDepth = 32;
    // A press that is let go at once is still delivered this long.
    static constexpr int minimumHoldCycles = 32;
    // A press the microcode never takes (it never clears bit 15) ends this long after it came.
    static constexpr int maximumHoldCycles = 2500;
    // After a release, the next press waits this long at most for the microcode to wait again.
    static constexpr int releaseGapCycles = 250;
    // At Speed::fastest, the part of each tick spent running cycles.
    static constexpr std::chrono::microseconds fastestBudget{12000};
    // At Speed::fastest, never more cycles than this in one tick, whatever the clock says.
    static constexpr long long fastestMaxCyclesPerTick = 1LL << 22;

    // Loads the ROM, restores continuous memory and powers on; not active.
    explicit MicrocodeCalculator(const CalculatorModel& model, CalculatorOptions options = {},
                                 QObject* parent = nullptr);
    ~MicrocodeCalculator() override;

    const CalculatorModel& model() const { return model_; }
    const OrvaneDisplay& display() const { return display_; }
    bool isOn() const { return on_; }
    bool modeSwitchRight() const { return modeSwitchRight_; }
    bool isActive() const { return timer_ != nullptr; }
    // Active, with the timer stopped because the processor only waits.
    bool isSleeping() const { return sleeping_; }
    Speed speed() const { return speed_; }
    // A ROM was found.
    bool isAvailable() const { return rom_.has_value(); }
    // The key code of the earliest press not yet let go, if any (delivered or still queued).
    std::optional<std::uint8_t> heldKey() const;
    // The key code being delivered to the processor now (bit 15 forced), if any; it may be let go
    // already and wait for the microcode to take it.
    std::optional<std::uint8_t> deliveredKey() const;
    // Presses waiting behind it.
    int queuedKeys() const { return static_cast<int>(queue_.size()); }
    // The processor while on with a ROM, else null.
    ACT* processor() { return act_.get(); }
    const ACT* processor() const { return act_.get(); }
    // The RAM kept for the next power-on (continuous memory models), when there is one.
    const std::optional<ContinuousMemory::RAM>& savedRAM() const { return savedRAM_; }

    void setPower(bool on);
    void setModeSwitch(bool right);
    // Presses the key at a position (row * 10 + column): delivered at once when the processor is
    // free, else queued. Ignored while there is no processor and for positions without a key
    // code (true); false, with keyRefused(), when the queue is full.
    bool keyDown(int position);
    // Lets go of the earliest press of that position still held.
    void keyUp(int position);
    // Lets go of every press still held (queued presses stay queued).
    void keyUp();
    // Drops every queued press and lets go of the one being delivered.
    void clearKeys();
    void setSpeed(Speed speed);
    // Starts the tick again after the processor's state was changed from outside.
    void wake();
    // Only an active calculator runs. Activation starts the timer with nothing owed, so time
    // spent inactive is not caught up; deactivation stops it.
    void setActive(bool active);

    // Runs the cycles owed for `elapsed` more real time (at fastest: cycles until fastestBudget
    // has passed on the clock) and updates the display; may fall asleep.
    void advance(Seconds elapsed);
    // One timer tick: advance() by the time since the previous tick; autosave when due.
    void tick();
    // Runs exactly `cycles` cycles (no cap) with the status bits of a tick, then updates the
    // display. For tools and tests that drive the calculator without a clock.
    void runCycles(long long cycles);
    // runCycles() that ends early, after the first cycle that leaves the processor about to
    // execute the word at ROM index `romIndex` (bank * 4096 + address above block 0) with `done`,
    // when given, holding. Returns the cycles run. The firmware test harness runs keys with it.
    using Condition = std::function<bool(const ACT&)>;
    struct Stop {
        int romIndex = -1;
        Condition done;
    };
    long long runCyclesUntil(long long limit, const Stop& stop);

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
    // A key press was refused: the queue was full.
    void keyRefused();
    void displayChanged();
    void powerChanged(bool on);
    void modeSwitchChanged(bool right);
    // The tick runs again after the processor slept (a key, a switch, a program load, wake()).
    void woke();
    // A write of continuous memory failed; the RAM stays unsaved and the next autosave tries
    // again.
    void memoryNotSaved(const ContinuousMemory::SaveFailure& failure);

private:
    TimePoint now() const;
    void powerOn();
    struct Press {
        std::uint8_t code = 0;
        int position = 0;
        bool released = false;
        bool taken = false;
        long long heldCycles = 0;
    };

    void execute(long long cycles, bool keyHeld);
    long long run(long long cycles, bool maySleep, const Stop* stop = nullptr);
    void deliverNext();
    bool finishDelivery();
    void fallAsleep(int period);
    void stopSleeping(TimePoint when);
    void turnLoop(Seconds elapsed);
    void startTimer();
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
    std::optional<Press> delivered_;
    std::deque<Press> queue_;
    bool ready_ = true;          // the microcode may take the next press
    long long sinceRelease_ = 0; // cycles since the last delivered press ended
    bool watching_ = false;      // loop_ follows the processor
    LoopDetector loop_;
    bool sleeping_ = false;
    int sleepPeriod_ = 1;
    Speed speed_ = Speed::real;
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
