#pragma once

// Small helpers shared by the shell's widget tests.
#include <QString>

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

// Runs `action` on the dialog (or other modal widget) that the next modal loop opens, once it
// is shown. Call before the code that opens the dialog.
void whenModal(std::function<void(QWidget*)> action);

} // namespace TestSupport
