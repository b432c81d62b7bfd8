// Measures how long the application takes from the start of its process to the first painted
// frame of the calculator. It starts exactly as the application does (same set-up, same shared
// objects, the user's settings), prints the figures and quits.
//
//     orvane-startup-probe            # under a display, e.g. DISPLAY=:98 (Xvfb)
//     process start -> main              12.3 ms
//     process start -> first frame      201.4 ms
#include "AppDelegate.h"
#include "CalculatorView.h"
#include "OrvaneApp.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Seconds since boot, on the clock the kernel uses for a process's start time.
double sinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// When this process started, in seconds since boot (field 22 of /proc/self/stat).
double processStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // After the command name, fields count from 3 (state); starttime is field 22.
    return fields.size() > 19 ? fields[19].toDouble() / static_cast<double>(sysconf(_SC_CLK_TCK)) : 0;
}

class FirstFrame : public QObject {
public:
    explicit FirstFrame(double start) : start_(start) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || done_) {
            return false;
        }
        done_ = true;
        watched->removeEventFilter(this);
        static_cast<QObject*>(watched)->event(event); // paint now, then take the time
        std::printf("process start -> first frame   %7.1f ms\n", (sinceBoot() - start_) * 1000);
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        return true;
    }

private:
    double start_;
    bool done_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    const double start = processStart();
    std::printf("process start -> main          %7.1f ms\n", (sinceBoot() - start) * 1000);
    std::fflush(stdout);
    OrvaneApp::prepare();
    QApplication application(argc, argv);
    OrvaneApp orvane;
    FirstFrame probe(start);
    orvane.finishLaunching();
    orvane.delegate().calculatorView()->installEventFilter(&probe);
    return QApplication::exec();
}
