#pragma once

// The system beep, with a seam for tests: every rejected edit, empty name and unusable paste
// sounds it through here, so a test can count beeps instead of hearing them.
//
//     Beeper::beep();                                  // QApplication::beep()
//     Beeper::setHandler([&] { ++beeps; });            // tests
#include <functional>

namespace Beeper {

void beep();

// Replaces the system beep; an empty function restores it.
void setHandler(std::function<void()> handler);

} // namespace Beeper
