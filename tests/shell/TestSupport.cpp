/*
 * Drives widget tests from the event loop: it waits for conditions, counts beeps and answers modal
 * dialogs. A modal dialog blocks the code that opened it, so ModalDriver and whenModal poll with a
 * timer, which still fires inside the dialog's own event loop. Both must therefore be set up
 * before the call that opens the dialog. ModalDriver serves a queue of answers for as long as it
 * lives, while whenModal acts once and then deletes its timer.
 */
#include "TestSupport.h"

#include "Beeper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace TestSupport {

BeepCounter::BeepCounter() {
    Beeper::setHandler([this] { ++count_; });
}

BeepCounter::~BeepCounter() {
    // The handler holds a pointer to this counter, so it must be gone before the counter is.
    Beeper::setHandler({});
}

bool waitFor(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds succeeds without
    // waiting, even with a limit of 0.
    while (!condition()) {
        if (clock.elapsed() > milliseconds) {
            return false;
        }
        QTest::qWait(5);
    }
    return true;
}

// `current` is the dialog handled last. As a QPointer it turns null when that dialog is deleted,
// so a new dialog at the same address is not taken for the old one.
struct ModalDriver::State {
    QTimer timer;
    std::vector<std::function<void(QWidget*)>> answers;
    QPointer<QWidget> current;
};

ModalDriver::ModalDriver() : state_(new State) {
    QObject::connect(&state_->timer, &QTimer::timeout, &state_->timer, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || modal == state_->current.data()) {
            return;
        }
        // Set before the answer runs: an answer may spin the event loop, and the next tick must
        // not handle the same dialog again.
        state_->current = modal;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen_ << box->text();
        } else if (auto* label = modal->findChild<QLabel*>()) {
            seen_ << label->text();
        }
        if (state_->answers.empty()) {
            ++unexpected_;
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            } else {
                modal->close();
            }
            return;
        }
        // The answer is copied and leaves the queue before it runs, so a dialog opened from within
        // it gets the next answer.
        const auto answer = state_->answers.front();
        state_->answers.erase(state_->answers.begin());
        answer(modal);
    });
    state_->timer.start(10);
}

ModalDriver::~ModalDriver() {
    delete state_;
}

void ModalDriver::then(std::function<void(QWidget*)> answer) {
    state_->answers.push_back(std::move(answer));
}

int ModalDriver::pending() const {
    return static_cast<int>(state_->answers.size());
}

void clickButton(QWidget* dialog, const QString& text) {
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    // Reports a test failure but returns normally, so a dialog waiting for this click stays open.
    ADD_FAILURE() << "no button " << text.toStdString();
}

void whenModal(std::function<void(QWidget*)> action) {
    auto* timer = new QTimer;
    auto shared = std::make_shared<std::function<void(QWidget*)>>(std::move(action));
    QObject::connect(timer, &QTimer::timeout, timer, [timer, shared] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        // Stopped before the action, which may itself run an event loop in which another tick
        // would call it twice.
        timer->stop();
        timer->deleteLater();
        (*shared)(modal);
    });
    timer->start(10);
}

} // namespace TestSupport
