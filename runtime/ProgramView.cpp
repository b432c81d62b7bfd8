/*
 * Keeps a listing of the calculator's program current. The poll timer, the calculator's change
 * signal and direct calls all lead to refresh(), which reads the steps, has rebuild() remake the
 * text and jump tables when they differ, then finds the current line and emits the signals. The
 * line queries convert between lines and step indexes through firstStepLine_, and look up targets_
 * and labels_, which rebuild() sizes to match steps_. The timers exist only while following, and
 * connectCalculator() relies on them.
 */
#include "ProgramView.h"

#include "ACT.h"
#include "CalculatorProgram.h"
#include "MicrocodeCalculator.h"
#include "ProgramLibrary.h"
#include "ProgramMemory.h"

#include <QStringList>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

using Layout = ProgramMemory::Layout;

// HP-33E/C: the program pointer's register.
constexpr int hp33PointerRegister = 8;

// Digits are packed two to a byte, the even one in the low nibble: digit 12 is the low half of
// byte 6, digit 11 the high half of byte 5.
int digit(const ACT& act, int reg, int d) {
    const std::uint8_t byte = act.ram[static_cast<std::size_t>(reg)][static_cast<std::size_t>(d / 2)];
    return d % 2 == 0 ? byte & 0x0F : byte >> 4;
}

// The step index a jump goes to, given its operand: a label (HP-34C) or a step number
// (HP-33, HP-38; 00 runs on from step 01).
int jumpTarget(const QString& operand, Layout layout, const std::vector<QString>& labelOfStep) {
    if (layout == Layout::hp34) {
        // The search runs from the top of the program wherever the jump stands, so with a
        // duplicate label the first one wins.
        for (std::size_t i = 0; i < labelOfStep.size(); ++i) {
            if (labelOfStep[i] == operand) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    bool number = false;
    const int step = operand.toInt(&number);
    if (!number || operand.size() != 2) {
        return -1;
    }
    // Step numbers count from 1 and indexes from 0: "13" gives index 12, while "00" and "01" both
    // give 0. A step behind the end of the program gives -1.
    const int index = step == 0 ? 0 : step - 1;
    return index < static_cast<int>(labelOfStep.size()) ? index : -1;
}

} // namespace

ProgramView::ProgramView(QObject* parent) : QObject(parent) {}

ProgramView::~ProgramView() = default;

void ProgramView::setCalculator(MicrocodeCalculator* calculator) {
    // The old calculator's connections must go before the new one is connected, or its signals
    // would keep triggering reads.
    if (following_) {
        disconnectCalculator();
    }
    calculator_ = calculator;
    if (following_) {
        connectCalculator();
    }
    refresh();
}

void ProgramView::setFollowing(bool following) {
    if (following == following_) {
        return;
    }
    following_ = following;
    if (following) {
        poll_ = new QTimer(this);
        poll_->setInterval(pollMilliseconds);
        // A calculator asleep changes nothing until it wakes: the poll rests meanwhile.
        connect(poll_, &QTimer::timeout, this, [this] {
            // The read comes before the sleep test, so the poll stops only after a read that found
            // nothing new. The woke and changed signals start it again.
            if (!refresh() && calculator_ != nullptr && calculator_->isSleeping()) {
                poll_->stop();
            }
        });
        poll_->start();
        soon_ = new QTimer(this);
        soon_->setSingleShot(true);
        soon_->setInterval(pollMilliseconds);
        connect(soon_, &QTimer::timeout, this, &ProgramView::refresh);
        // Both timers must exist by now: connectCalculator() starts poll_ and makes it the
        // receiver of woke.
        connectCalculator();
        refresh();
    } else {
        // Disconnect before the timers are deleted, because the changed handler dereferences both.
        disconnectCalculator();
        delete poll_;
        delete soon_;
        poll_ = nullptr;
        soon_ = nullptr;
    }
}

void ProgramView::connectCalculator() {
    if (calculator_ == nullptr) {
        return;
    }
    // A display change (a key, a step keyed or stepped to) reads at once when the last read is
    // long enough ago, else soon after.
    auto changed = [this] {
        // Restarting the poll pushes its next read a full interval away. With changes at 0, 100
        // and 200 ms, the first reads at once and starts soon_, the other two find it active, and
        // its timeout at 250 ms picks them up.
        poll_->start();
        if (!soon_->isActive()) {
            refresh();
            soon_->start();
        }
    };
    connections_.push_back(connect(calculator_, &MicrocodeCalculator::changed, this, changed));
    connections_.push_back(
        connect(calculator_, &MicrocodeCalculator::woke, poll_, qOverload<>(&QTimer::start)));
    poll_->start();
}

void ProgramView::disconnectCalculator() {
    for (const QMetaObject::Connection& connection : connections_) {
        disconnect(connection);
    }
    connections_.clear();
}

std::optional<int> ProgramView::pointer(const MicrocodeCalculator& calculator) {
    const ProgramMemory* memory = calculator.model().programMemory;
    const ACT* act = calculator.processor();
    if (memory == nullptr || act == nullptr) {
        return std::nullopt;
    }
    if (memory->layout == Layout::hp33 && act->ramSize > hp33PointerRegister &&
        static_cast<int>(act->ram.size()) > hp33PointerRegister) {
        // The two nibbles are decimal digits, so 1 and 3 mean step 13. A nibble above 9 or a
        // number beyond the program memory is no valid position and yields no pointer.
        const int tens = digit(*act, hp33PointerRegister, 12);
        const int units = digit(*act, hp33PointerRegister, 11);
        if (tens > 9 || units > 9 || tens * 10 + units > memory->steps) {
            return std::nullopt;
        }
        return tens * 10 + units;
    }
    return std::nullopt;
}

bool ProgramView::refresh() {
    std::optional<std::vector<std::uint8_t>> read;
    if (calculator_ != nullptr) {
        read = calculator_->readProgram();
    }
    bool textChanged = false;
    // Readability is compared as well as the bytes, because an empty program and unreadable memory
    // both leave steps_ empty.
    if (read.has_value() != readable_ || (read && *read != steps_)) {
        readable_ = read.has_value();
        steps_ = read.value_or(std::vector<std::uint8_t>{});
        rebuild();
        textChanged = true;
    }
    int current = -1;
    if (calculator_ != nullptr && readable_) {
        // Step 00 has no line of its own, so pointer 0 leaves current at -1; pointer 13 is step
        // index 12.
        if (const std::optional<int> at = pointer(*calculator_); at && *at >= 1) {
            current = lineOfStep(*at - 1);
        }
    }
    const bool currentChanged = current != currentLine_;
    currentLine_ = current;
    // The members are all updated before the first signal, so a slot sees text and current line
    // that belong together.
    if (textChanged) {
        emit this->textChanged();
    }
    // A new text also re-announces the line, even when its number is the same, since that number
    // now refers to a different listing.
    if (currentChanged || textChanged) {
        emit currentLineChanged(currentLine_);
    }
    return textChanged || currentChanged;
}

void ProgramView::rebuild() {
    // Cleared before the early return, so that unreadable memory leaves no text or jumps from the
    // previous program.
    text_.clear();
    targets_.clear();
    labels_.clear();
    firstStepLine_ = 0;
    const ProgramMemory* memory = calculator_ != nullptr ? calculator_->model().programMemory : nullptr;
    if (!readable_ || memory == nullptr) {
        return;
    }
    text_ = ProgramLibrary::format({CalculatorProgram{1, QString(), steps_, std::nullopt}}, *memory);
    const QStringList lines = text_.split(u'\n');
    // The step lines start at the one numbered 1, padded with zeros to the model's width: with two
    // digits the prefix is "01" and two spaces. Lines before it are not steps.
    const QString first = u"%1  "_s.arg(1, memory->stepDigits(), 10, QChar(u'0'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(first)) {
            firstStepLine_ = static_cast<int>(i);
            break;
        }
    }

    const std::size_t count = steps_.size();
    // Labels are gathered in a pass of their own because a jump may refer to a label further down.
    std::vector<QString> labelOfStep(count);
    std::vector<QStringList> words(count);
    for (std::size_t i = 0; i < count; ++i) {
        words[i] = memory->codes->mnemonic(steps_[i]).split(u' ', Qt::SkipEmptyParts);
        if (words[i].size() == 2 && words[i][0] == u"LBL"_s) {
            labelOfStep[i] = words[i][1];
        }
    }
    targets_.assign(count, -1);
    labels_.assign(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        // The old value is kept because an earlier jump may already have marked this step: a GTO
        // at index 0 to index 5 sets labels_[5] before the loop gets there.
        labels_[i] = labels_[i] || !labelOfStep[i].isEmpty();
        if (words[i].size() == 2 && (words[i][0] == u"GTO"_s || words[i][0] == u"GSB"_s)) {
            const int target = jumpTarget(words[i][1], memory->layout, labelOfStep);
            targets_[i] = target;
            if (target >= 0) {
                labels_[static_cast<std::size_t>(target)] = true;
            }
        }
    }
}

int ProgramView::lineOfStep(int step) const {
    if (step < 0 || step >= static_cast<int>(steps_.size())) {
        return -1;
    }
    return firstStepLine_ + step;
}

int ProgramView::stepOfLine(int line) const {
    const int step = line - firstStepLine_;
    return steps_.empty() || step < 0 || step >= static_cast<int>(steps_.size()) ? -1 : step;
}

int ProgramView::targetOfLine(int line) const {
    const int step = stepOfLine(line);
    // A step that doesn't jump has target -1, which lineOfStep() passes on as -1.
    return step < 0 ? -1 : lineOfStep(targets_[static_cast<std::size_t>(step)]);
}

bool ProgramView::isTarget(int line) const {
    const int step = stepOfLine(line);
    return step >= 0 && labels_[static_cast<std::size_t>(step)];
}
