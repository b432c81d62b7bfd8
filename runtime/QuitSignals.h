#pragma once
// Turns the signals by which a desktop session or a terminal ends a process (SIGTERM, SIGINT,
// SIGHUP) into a normal QCoreApplication::quit(), so that aboutToQuit runs and continuous
// memory is saved. Call install() once at start, after the QCoreApplication exists:
//
//     QApplication app(argc, argv);
//     QuitSignals::install();
//
// The handler only writes one byte into a socket pair (the self-pipe pattern); a
// QSocketNotifier on the main thread reads it and quits. Each signal is caught once: a second
// one of the same kind ends the process the default way, so a hung application can still be
// stopped. Unix only; elsewhere install() does nothing and returns false.

namespace QuitSignals {

// True when the handlers are in place (also on a repeated call).
bool install();

} // namespace QuitSignals
