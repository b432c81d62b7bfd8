// Measures how long the application takes from the start of its process to the first painted
// frame of the calculator. It starts exactly as the application does (same set-up, same shared
// objects, the user's settings), prints the figures and quits.
//
//     orvane-startup-probe            # under a display, e.g. DISPLAY=:98 (Xvfb)
//     process start -> main              12.3 ms
//     process start -> first frame      201.4 ms
//
// With --programs N it starts on fresh settings and a program folder of its own whose HP-34C
// listing holds N programs (one of them with a 1 MB name), and then also times reading that
// listing, as the first opening of a program menu does.
#include "AppDelegate.h"
#include "CalculatorView.h"
#include "OrvaneApp.h"

#include "ProgramLibrary.h"
#include "UserPrograms.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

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
    FirstFrame(double start, double written, bool listing)
        : start_(start), written_(written), listing_(listing) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || done_) {
            return false;
        }
        done_ = true;
        watched->removeEventFilter(this);
        static_cast<QObject*>(watched)->event(event); // paint now, then take the time
        std::printf("process start -> first frame   %7.1f ms\n", (sinceBoot() - start_) * 1000);
        if (listing_) {
            std::printf("listing written -> first frame %7.1f ms\n", (sinceBoot() - written_) * 1000);
        }
        if (listing_) {
            QElapsedTimer timer;
            timer.start();
            const size_t count = UserPrograms::shared().programs(ProgramMemory::hp34()).size();
            std::printf("reading %zu programs          %7.1f ms\n", count,
                        static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        return true;
    }

private:
    double start_;
    double written_; // when the probe's own listing was written, if it wrote one
    bool listing_;
    bool done_ = false;
};

// A settings and program folder of its own, with `count` HP-34C programs in the user's listing.
std::unique_ptr<QTemporaryDir> programFolder(int count) {
    auto folder = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", (folder->path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (folder->path() + "/data").toLocal8Bit());
    const QString family = folder->path() + "/data/Orvane/HP34";
    QDir().mkpath(family);
    std::vector<CalculatorProgram> programs;
    for (int i = 1; i <= count; ++i) {
        programs.push_back({i, QStringLiteral("P%1").arg(i), {0x01}, std::nullopt});
    }
    if (!programs.empty()) {
        programs.front().name = QString(1024 * 1024, u'N');
    }
    QFile file(family + "/HP34Programs.txt");
    if (file.open(QIODevice::WriteOnly)) {
        file.write(ProgramLibrary::format(programs, ProgramMemory::hp34()).toLatin1());
    }
    return folder;
}

} // namespace

int main(int argc, char* argv[]) {
    const double start = processStart();
    std::printf("process start -> main          %7.1f ms\n", (sinceBoot() - start) * 1000);
    std::fflush(stdout);
    std::unique_ptr<QTemporaryDir> folder;
    if (argc >= 3 && QByteArray(argv[1]) == "--programs") {
        folder = programFolder(QByteArray(argv[2]).toInt());
    }
    const double written = sinceBoot();
    OrvaneApp::prepare();
    QApplication application(argc, argv);
    OrvaneApp orvane;
    FirstFrame probe(start, written, folder != nullptr);
    orvane.finishLaunching();
    orvane.delegate().calculatorView()->installEventFilter(&probe);
    return QApplication::exec();
}
