/*
 * Carries a signal from its handler to the Qt event loop. install() creates the socket pair and
 * its notifier before registering the handlers, so pipeEnds is valid by the time onSignal() can
 * run.
 */
#include "QuitSignals.h"

#include <QCoreApplication>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace QuitSignals {

#ifdef Q_OS_UNIX
namespace {

int pipeEnds[2] = {-1, -1}; // [0] written by the handler, [1] read on the main thread

extern "C" void onSignal(int number) {
    // write() may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &byte, 1);
    errno = saved;
}

} // namespace

bool install() {
    static bool installed = false;
    if (installed) {
        return true;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || ::socketpair(AF_UNIX, SOCK_STREAM, 0, pipeEnds) != 0) {
        return false;
    }
    // Non-blocking matters at both ends: a full buffer can't hang the handler, and the drain loop
    // below ends once the socket is empty.
    for (int end : pipeEnds) {
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    auto* notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [] {
        char bytes[16];
        while (::read(pipeEnds[1], bytes, sizeof bytes) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action after the first catch; SA_RESTART lets interrupted
    // system calls resume where the system supports it.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(number, &action, nullptr);
    }
    installed = true;
    return true;
}
#else
bool install() {
    return false;
}
#endif

} // namespace QuitSignals
