/*
 * Sends each beep to a replaceable handler, or to Qt when none is set.
 */
#include "Beeper.h"

#include <QApplication>

namespace {

std::function<void()>& handler() {
    // Built on first use, whichever function calls first.
    static std::function<void()> function;
    return function;
}

} // namespace

namespace Beeper {

void beep() {
    if (handler()) {
        handler()();
    } else {
        QApplication::beep();
    }
}

void setHandler(std::function<void()> function) {
    handler() = std::move(function);
}

} // namespace Beeper
