#include "MicrocodeCalculator.h"

#include "KeyPosition.h"
#include "ROMLoader.h"

#include <QTimer>

MicrocodeCalculator::MicrocodeCalculator(const CalculatorModel& model, CalculatorOptions options,
                                         QObject* parent)
    : QObject(parent), model_(model), options_(std::move(options)) {
    lastTick_ = now();
    lastAutosave_ = lastTick_;
    modeSwitchRight_ = model_.modeSwitchStartsRight;
    rom_ = options_.rom ? options_.rom(model_.romFile) : ROMLoader::load(model_.romFile);
    if (model_.continuousMemory && options_.persistent) {
        savedRAM_ = ContinuousMemory::load(model_.id, model_.ramRegisters);
        if (savedRAM_) {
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
    heldKey_.reset();
    bool displayWasChanged = false;
    if (!on) {
        saveContinuousMemory();
        act_.reset();
        displayWasChanged = !(display_ == OrvaneDisplay::blank());
        display_ = OrvaneDisplay::blank();
    } else {
        powerOn();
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
    emit aboutToChange();
    modeSwitchRight_ = right;
    emit modeSwitchChanged(right);
    emit changed();
}

void MicrocodeCalculator::keyDown(int position) {
    if (!act_) {
        return;
    }
    const std::optional<std::uint8_t> code = KeyPosition::actCode(position);
    if (!code) {
        return;
    }
    heldKey_ = code;
    act_->pressKey(*code);
}

void MicrocodeCalculator::keyUp() {
    heldKey_.reset();
}

void MicrocodeCalculator::setActive(bool active) {
    if (!active) {
        if (timer_) {
            timer_->stop();
            timer_->deleteLater();
            timer_ = nullptr;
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
    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] {
        tick();
        if (timer_) {
            timer_->start(schedule_.next(std::chrono::steady_clock::now()));
        }
    });
    schedule_.start(std::chrono::steady_clock::now());
    timer_->start(schedule_.next(std::chrono::steady_clock::now()));
}

void MicrocodeCalculator::advance(Seconds elapsed) {
    const int cycles = pacer_.advance(elapsed);
    if (act_ && cycles >= 1) {
        execute(cycles, heldKey_.has_value());
    }
    updateDisplay();
}

void MicrocodeCalculator::tick() {
    const TimePoint current = now();
    const Seconds elapsed = current - lastTick_;
    lastTick_ = current;
    advance(elapsed);
    autosaveIfDue(current);
}

void MicrocodeCalculator::runCycles(long long cycles) {
    if (act_ && cycles > 0) {
        execute(cycles, heldKey_.has_value());
    }
    updateDisplay();
}

void MicrocodeCalculator::setCycleHooks(CycleHook before, CycleHook after) {
    beforeCycle_ = std::move(before);
    afterCycle_ = std::move(after);
}

void MicrocodeCalculator::execute(long long cycles, bool keyHeld) {
    ACT& act = *act_;
    const bool modeRight = modeSwitchRight_ && model_.hasModeSwitch();
    for (long long i = 0; i < cycles; ++i) {
        if (modeRight) {
            act.s |= 0x0008;
        }
        if (keyHeld) {
            act.s |= 0x8000;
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
            return;
        }
    }
    stored_ = bytes;
}
