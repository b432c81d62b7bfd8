/*
 * Runs a processor in step with the clock, feeds it key presses one at a time and stops its timer
 * while it only waits. A timeout goes through tick() and advance() to run(), which executes the
 * cycles, and then to updateDisplay(), which publishes what changed. A press moves from queue_ to
 * delivered_ in deliverNext() and ends in finishDelivery(); ready_ tells when the next may follow.
 * Keys, the mode switch and the speed call wake() before they change anything, so that a sleeping
 * loop is first brought up to date under the old inputs.
 */
#include "MicrocodeCalculator.h"

#include "KeyPosition.h"
#include "ROMLoader.h"
#include "StatusBits.h"

#include <QTimer>

MicrocodeCalculator::MicrocodeCalculator(const CalculatorModel& model, CalculatorOptions options,
                                         QObject* parent)
    : QObject(parent), model_(model), options_(std::move(options)) {
    lastTick_ = now();
    lastAutosave_ = lastTick_;
    modeSwitchRight_ = model_.modeSwitchStartsRight;
    // A ROM source given in the options replaces the loader entirely: when it returns nothing, the
    // calculator has no ROM.
    rom_ = options_.rom ? options_.rom(model_.romFile) : ROMLoader::load(model_.romFile);
    if (model_.continuousMemory && options_.persistent) {
        savedRAM_ = ContinuousMemory::load(model_.id, model_.ramRegisters);
        if (savedRAM_) {
            // Encoded again so that saveIfChanged() compares like with like and unchanged RAM is
            // not written.
            stored_ = ContinuousMemory::encode(*savedRAM_);
        }
    }
    powerOn();
}

MicrocodeCalculator::~MicrocodeCalculator() = default;

MicrocodeCalculator::TimePoint MicrocodeCalculator::now() const {
    return options_.clock ? options_.clock() : std::chrono::steady_clock::now();
}

void MicrocodeCalculator::powerOn() {
    if (!rom_) {
        return;
    }
    act_ = std::make_unique<ACT>(*rom_, model_.ramRegisters, model_.continuousMemory);
    act_->clearMemory();
    // Saved RAM with another number of registers is ignored, and the calculator starts with
    // cleared memory.
    if (savedRAM_ && savedRAM_->size() == static_cast<std::size_t>(model_.ramRegisters)) {
        act_->ram = *savedRAM_;
    }
}

void MicrocodeCalculator::setPower(bool on) {
    if (on == on_) {
        return;
    }
    emit aboutToChange();
    on_ = on;
    clearKeys();
    sleeping_ = false;
    watching_ = false;
    // clearKeys() leaves ready_ false when it drops a delivered press; the next processor must not
    // wait for that old release.
    ready_ = true;
    bool displayWasChanged = false;
    if (!on) {
        // Must come before the reset, because the RAM is read from act_.
        saveContinuousMemory();
        act_.reset();
        if (timer_) {
            timer_->stop(); // nothing runs while off
        }
        displayWasChanged = !(display_ == OrvaneDisplay::blank());
        // Set directly, not through publish(), so that the blank display and the switch share one
        // aboutToChange() and one changed().
        display_ = OrvaneDisplay::blank();
    } else {
        powerOn();
        // The timer can still be pending here if the calculator was activated while off a moment
        // ago. Otherwise it is stopped, and the clock and pacer start afresh so that the time
        // spent off is not caught up.
        if (timer_ && !timer_->isActive()) {
            lastTick_ = now();
            pacer_.reset();
            startTimer();
        }
    }
    if (displayWasChanged) {
        emit displayChanged();
    }
    emit powerChanged(on);
    emit changed();
}

// Unlike the power switch, every call tells the observers, also one that leaves the switch
// where it was.
void MicrocodeCalculator::setModeSwitch(bool right) {
    // Before the switch moves: waking turns the sleeping loop with the mode bit it had while
    // asleep.
    wake();
    emit aboutToChange();
    modeSwitchRight_ = right;
    emit modeSwitchChanged(right);
    emit changed();
}

std::optional<std::uint8_t> MicrocodeCalculator::heldKey() const {
    if (delivered_ && !delivered_->released) {
        return delivered_->code;
    }
    for (const Press& press : queue_) {
        if (!press.released) {
            return press.code;
        }
    }
    return std::nullopt;
}

std::optional<std::uint8_t> MicrocodeCalculator::deliveredKey() const {
    if (delivered_) {
        return delivered_->code;
    }
    return std::nullopt;
}

bool MicrocodeCalculator::keyDown(int position) {
    if (!act_) {
        return true;
    }
    const std::optional<std::uint8_t> code = KeyPosition::actCode(position);
    if (!code) {
        return true;
    }
    wake();
    if (!delivered_ && queue_.empty() && ready_) {
        queue_.push_back(Press{*code, position});
        deliverNext();
        return true;
    }
    // With one press delivered and 32 waiting, the next one is refused.
    if (static_cast<int>(queue_.size()) >= keyQueueDepth) {
        emit keyRefused();
        return false;
    }
    queue_.push_back(Press{*code, position});
    return true;
}

// Each call lets go of one press, so the same key queued twice needs two calls. The delivered
// press is tried first because it is the oldest.
void MicrocodeCalculator::keyUp(int position) {
    if (delivered_ && !delivered_->released && delivered_->position == position) {
        delivered_->released = true;
        finishDelivery();
        return;
    }
    for (Press& press : queue_) {
        if (!press.released && press.position == position) {
            press.released = true;
            return;
        }
    }
}

// Queued presses are only marked as released; each still gets its turn at the processor for at
// least minimumHoldCycles.
void MicrocodeCalculator::keyUp() {
    for (Press& press : queue_) {
        press.released = true;
    }
    if (delivered_) {
        delivered_->released = true;
        finishDelivery();
    }
}

void MicrocodeCalculator::clearKeys() {
    queue_.clear();
    if (delivered_) {
        delivered_.reset();
        // The microcode may still be busy with the dropped key, so the next press waits for a loop
        // or releaseGapCycles.
        ready_ = false;
        sinceRelease_ = 0;
        watching_ = false;
    }
}

// The queue must not be empty and no press may be in delivery, since delivered_ is overwritten.
void MicrocodeCalculator::deliverNext() {
    delivered_ = queue_.front();
    queue_.pop_front();
    act_->pressKey(delivered_->code);
    ready_ = false;
    watching_ = false;
}

// A press ends once it is let go, was held minimumHoldCycles and the microcode has cleared bit 15
// since it came (or, with a microcode that never does, after maximumHoldCycles). The microcode
// then sees the release and goes back to waiting, which the loop detector finds; until then, or
// releaseGapCycles, the next press waits.
bool MicrocodeCalculator::finishDelivery() {
    // Needs a delivered press. One let go after 10 cycles and taken at cycle 20 ends at cycle 32;
    // if it is never taken, it ends at cycle 2500.
    const Press& press = *delivered_;
    if (!press.released || press.heldCycles < minimumHoldCycles ||
        (!press.taken && press.heldCycles < maximumHoldCycles)) {
        return false;
    }
    delivered_.reset();
    ready_ = false;
    sinceRelease_ = 0;
    watching_ = false;
    return true;
}

void MicrocodeCalculator::setSpeed(Speed speed) {
    if (speed == speed_) {
        return;
    }
    // Before the speed changes, so that the time slept is counted at the old rate.
    wake();
    speed_ = speed;
    pacer_.setRate(speed == Speed::fastest ? instructionsPerSecond : Speeds::cyclesPerSecond(speed));
}

void MicrocodeCalculator::wake() {
    if (sleeping_) {
        stopSleeping(now());
    }
    // Makes run() start the detector again: a state remembered under other inputs proves no loop.
    watching_ = false;
}

void MicrocodeCalculator::setActive(bool active) {
    if (!active) {
        if (timer_) {
            timer_->stop();
            // Deletion is deferred because this can be reached from a slot called during the
            // timer's own timeout.
            timer_->deleteLater();
            timer_ = nullptr;
            clearKeys();
            sleeping_ = false;
            watching_ = false;
            saveIfChanged();
        }
        return;
    }
    if (timer_) {
        return;
    }
    lastTick_ = now();
    lastAutosave_ = lastTick_;
    pacer_.reset();
    sleeping_ = false;
    watching_ = false;
    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] {
        tick();
        // tick() may have put the calculator to sleep, and its observers may have switched it off
        // or deactivated it, so each is checked before the next shot.
        if (timer_ && !sleeping_ && act_) {
            timer_->start(schedule_.next(std::chrono::steady_clock::now()));
        }
    });
    startTimer();
}

void MicrocodeCalculator::startTimer() {
    // Reads the real clock even when the options supply another, because QTimer waits in real
    // time.
    schedule_.start(std::chrono::steady_clock::now());
    timer_->start(schedule_.next(std::chrono::steady_clock::now()));
}

void MicrocodeCalculator::advance(Seconds elapsed) {
    // Only an active calculator may sleep, as sleeping means stopping its timer.
    const bool maySleep = options_.sleepWhenIdle && timer_ != nullptr;
    if (speed_ == Speed::fastest) {
        const TimePoint start = now();
        long long total = 0;
        // The clock is read after each 4096 cycles. If it stands still, as a supplied clock may,
        // the cap ends the loop after 1024 such turns.
        while (act_ && !sleeping_ && total < fastestMaxCyclesPerTick) {
            total += run(4096, maySleep);
            if (now() - start >= fastestBudget) {
                break;
            }
        }
    } else {
        // At 2500 cycles a second a tick of 1/60 s owes 41.67 cycles, so with the fraction carried
        // a tick runs 41 or 42.
        const int cycles = pacer_.advance(elapsed);
        if (act_ && cycles >= 1) {
            run(cycles, maySleep);
        }
    }
    updateDisplay();
}

void MicrocodeCalculator::tick() {
    const TimePoint current = now();
    const Seconds elapsed = current - lastTick_;
    // Uses the time read before the work, so the time spent running cycles counts towards the next
    // tick.
    lastTick_ = current;
    if (sleeping_) {
        // Only a test ticks a sleeping calculator: the loop turns on to where it would be.
        turnLoop(elapsed);
        return;
    }
    advance(elapsed);
    autosaveIfDue(current);
}

void MicrocodeCalculator::runCycles(long long cycles) {
    wake();
    if (act_ && cycles > 0) {
        // Without sleep, since a sleeping run executes fewer cycles than it reports.
        run(cycles, false);
    }
    updateDisplay();
}

long long MicrocodeCalculator::runCyclesUntil(long long limit, const Stop& stop) {
    wake();
    long long cycles = 0;
    if (act_ && limit > 0) {
        cycles = run(limit, false, &stop);
    }
    updateDisplay();
    return cycles;
}

void MicrocodeCalculator::setCycleHooks(CycleHook before, CycleHook after) {
    beforeCycle_ = std::move(before);
    afterCycle_ = std::move(after);
}

// Bare cycles without the key queue or loop detection, for turning a known loop. The bits are
// forced again before each cycle because the microcode may clear them.
void MicrocodeCalculator::execute(long long cycles, bool keyHeld) {
    ACT& act = *act_;
    const bool modeRight = modeSwitchRight_ && model_.hasModeSwitch();
    for (long long i = 0; i < cycles; ++i) {
        if (modeRight) {
            act.s |= StatusBits::modeSwitchRight;
        }
        if (keyHeld) {
            act.s |= StatusBits::keyDown;
        }
        if (beforeCycle_) {
            beforeCycle_(act);
        }
        act.executeCycle();
        if (afterCycle_) {
            afterCycle_(act);
        }
    }
}

// The cycles of a tick with the key queue: delivers presses, watches for the end of each, and
// with maySleep stops at a loop that only waits, and stops where `stop` says. Returns the cycles
// accounted for.
long long MicrocodeCalculator::run(long long cycles, bool maySleep, const Stop* stop) {
    ACT& act = *act_;
    const bool modeRight = modeSwitchRight_ && model_.hasModeSwitch();
    const bool before = static_cast<bool>(beforeCycle_);
    const bool after = static_cast<bool>(afterCycle_);
    for (long long i = 0; i < cycles; ++i) {
        if (!delivered_) {
            if (!queue_.empty() && ready_) {
                deliverNext();
            } else if (!watching_) {
                loop_.start(act);
                watching_ = true;
            }
        }
        if (modeRight) {
            act.s |= StatusBits::modeSwitchRight;
        }
        if (delivered_) {
            act.s |= StatusBits::keyDown;
        }
        if (before) {
            beforeCycle_(act);
        }
        act.executeCycle();
        if (after) {
            afterCycle_(act);
        }
        if (delivered_) {
            Press& press = *delivered_;
            ++press.heldCycles;
            // The bit was forced just before this cycle, so finding it clear means the microcode
            // cleared it.
            if ((act.s & StatusBits::keyDown) == 0) {
                press.taken = true;
            }
            finishDelivery();
        } else {
            ++sinceRelease_;
            if (watching_ && loop_.step(act)) {
                ready_ = true;
                // If a loop of 5 cycles is found at i = 9 of 42, 32 cycles remain and only 32 % 5
                // = 2 are executed. With presses queued, the next turn delivers one instead.
                if (maySleep && queue_.empty()) {
                    // The rest of this tick would only turn the loop.
                    execute((cycles - i - 1) % loop_.period(), false);
                    fallAsleep(loop_.period());
                    return cycles;
                }
            } else if (!ready_ && sinceRelease_ >= releaseGapCycles) {
                ready_ = true;
            }
        }
        if (stop) {
            const int pc = act.pc & 0xFFF;
            // With the bank set, 0x412 becomes 0x1412, while 0x3FF and below keep their index.
            const int index = act.bank && pc > 0x3FF ? pc + 0x1000 : pc;
            // Tested after the cycle, so a processor that starts at this index does not stop until
            // it comes back to it.
            if (index == stop->romIndex && (!stop->done || stop->done(act))) {
                return i + 1;
            }
        }
    }
    return cycles;
}

void MicrocodeCalculator::fallAsleep(int period) {
    sleeping_ = true;
    sleepPeriod_ = period;
    // The shot may still be pending when advance() was called directly; after a timeout it has
    // already fired.
    if (timer_) {
        timer_->stop();
    }
    // What the calculator holds at its key wait is stored now: nothing changes while it sleeps.
    saveIfChanged();
}

// The cycles a sleeping calculator's loop would have run in `elapsed`, modulo its period: at
// most one turn of the loop brings the processor to the state it would have had awake.
void MicrocodeCalculator::turnLoop(Seconds elapsed) {
    // At fastest no fixed number of cycles belongs to a time span, so the loop stays where it
    // stopped.
    if (!act_ || speed_ == Speed::fastest) {
        return;
    }
    // Ten seconds at 2500 a second are 25000 cycles; with a period of 7, only 3 are executed.
    execute(pacer_.owe(elapsed) % sleepPeriod_, false);
}

void MicrocodeCalculator::stopSleeping(TimePoint when) {
    sleeping_ = false;
    // Measured from the last tick, so lastTick_ moves only afterwards; if it did not move, the
    // next tick would count the slept time again.
    turnLoop(when - lastTick_);
    lastTick_ = when;
    if (timer_) {
        startTimer();
    }
    emit woke();
}

void MicrocodeCalculator::updateDisplay() {
    if (act_) {
        publish(OrvaneDisplay(*act_));
    }
}

void MicrocodeCalculator::publish(const OrvaneDisplay& display) {
    if (display == display_) {
        return;
    }
    emit aboutToChange();
    display_ = display;
    emit displayChanged();
    emit changed();
}

void MicrocodeCalculator::saveContinuousMemory() {
    if (!model_.continuousMemory) {
        return;
    }
    // While off there is no processor, and the RAM kept since power-off is stored again. Nothing
    // is compared with stored_ here, unlike in saveIfChanged().
    if (act_) {
        savedRAM_ = act_->ram;
    }
    if (!savedRAM_) {
        return;
    }
    store(ContinuousMemory::encode(*savedRAM_));
}

// While a continuous memory calculator runs, its RAM is stored at most every autosaveInterval
// and only when it differs from the stored entry, so that a crash or a killed process loses
// little and an idle calculator writes nothing.
void MicrocodeCalculator::autosaveIfDue(TimePoint when) {
    if (when - lastAutosave_ < autosaveInterval) {
        return;
    }
    // Moves even if the write then fails, so the retry comes a full interval later, not at the
    // next tick.
    lastAutosave_ = when;
    saveIfChanged();
}

void MicrocodeCalculator::saveIfChanged() {
    if (!model_.continuousMemory || !options_.persistent || !act_) {
        return;
    }
    const QByteArray bytes = ContinuousMemory::encode(act_->ram);
    if (bytes != stored_) {
        savedRAM_ = act_->ram;
        store(bytes);
    }
}

void MicrocodeCalculator::store(const QByteArray& bytes) {
    if (options_.persistent) {
        if (const std::optional<ContinuousMemory::SaveFailure> failure =
                ContinuousMemory::save(model_.id, bytes)) {
            emit memoryNotSaved(*failure);
            // stored_ keeps the old bytes, which is how saveIfChanged() still sees a difference.
            return;
        }
    }
    stored_ = bytes;
}
