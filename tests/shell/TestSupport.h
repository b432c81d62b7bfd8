#pragma once

// Small helpers shared by the shell's widget tests.
#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

class QWidget;

namespace TestSupport {

// Counts system beeps while alive (Beeper's handler).
class BeepCounter {
public:
    BeepCounter();
    ~BeepCounter();
    int count() const { return count_; }

private:
    int count_ = 0;
};

// Processes events until `condition` holds or `milliseconds` passed; returns the condition.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 3000);

// Answers the modal dialogs the code under test opens, in order: each queued answer is given
// the next dialog once it is shown. A dialog that finds no answer is rejected and counted as
// unexpected, so a test never hangs on it.
class ModalDriver {
public:
    ModalDriver();
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    void then(std::function<void(QWidget*)> answer);
    int pending() const;
    int unexpected() const { return unexpected_; }
    // The main text of every dialog seen (message box text, or the name dialog's message).
    const QStringList& seen() const { return seen_; }

private:
    struct State;
    State* state_;
    int unexpected_ = 0;
    QStringList seen_;
};

// Clicks the button of a message box or dialog that carries this text.
void clickButton(QWidget* dialog, const QString& text);

// Runs `action` on the dialog (or other modal widget) that the next modal loop opens, once it
// is shown. Call before the code that opens the dialog.
void whenModal(std::function<void(QWidget*)> action);

} // namespace TestSupport
