// A look at the calculator view before the shell exists: the view alone in a frameless,
// see-through window, over settings and continuous memory that are thrown away at the end.
//
//     orvane-frontpanel-preview [--model 34c] [--zoom 100] [--display-style original|large] [--european]
//                               [--alt] [--press 20] [--demo] [--quit-after 30]
//
// --demo runs every model on a ROM of no-operations and puts "-1.2345  -05" on the display
// (for a look before the firmware exists); without it the models run their own ROM images.
// --alt holds the Alt key (every key-help label shows), --press holds a key with the mouse,
// --quit-after ends the process after that many seconds and prints the CPU time it used.
#include "AppSettings.h"
#include "CalculatorView.h"
#include "DisplaySettings.h"
#include "MicrocodeBank.h"
#include "PhotoKey.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"model", "Model id.", "id", "34c"});
    parser.addOption({"zoom", "Zoom in percent.", "percent", "100"});
    parser.addOption({"display-style", "Display style: original or large.", "style", "original"});
    parser.addOption({"european", "European number format."});
    parser.addOption({"alt", "Hold the Alt key."});
    parser.addOption({"press", "Hold the key at this position with the mouse.", "position"});
    parser.addOption({"demo", "Show a fixed display on a ROM of no-operations."});
    parser.addOption({"quit-after", "Quit after this many seconds.", "seconds"});
    parser.process(app);

    QTemporaryDir scratch;
    auto store = [&] {
        return std::make_unique<QSettings>(scratch.filePath("preview.ini"), QSettings::IniFormat);
    };
    AppSettings settings(store());
    DisplaySettings display(store());
    settings.setModelID(parser.value("model"));
    settings.setEuropeanNumbers(parser.isSet("european"));
    display.setZoom(parser.value("zoom").toInt());
    display.setStyle(parser.value("display-style") == "large" ? DisplayStyle::large : DisplayStyle::original);
    CalculatorOptions options;
    options.persistent = false;
    if (parser.isSet("demo")) {
        options.rom = [](const QString&) {
            return std::optional(std::vector<std::uint16_t>(ACT::romSize, 0));
        };
    }
    MicrocodeBank bank(CalculatorModel::all(), options);
    if (parser.isSet("demo")) {
        for (MicrocodeCalculator* calculator : bank.calculators()) {
            ACT& act = *calculator->processor();
            act.displayOn = true;
            const int characters[10] = {1, 2, 3, 4, 5, 15, 15, 9, 0, 5};
            const int masks[10] = {5, 0, 0, 0, 0, 0, 0, 6, 0, 0};
            for (int cell = 0; cell < 10; ++cell) {
                act.a[12 - cell] = static_cast<std::uint8_t>(characters[cell]);
                act.b[12 - cell] = static_cast<std::uint8_t>(masks[cell]);
            }
            calculator->runCycles(0);
        }
    }

    CalculatorView view(bank, settings, display);
    view.setWindowFlag(Qt::FramelessWindowHint);
    view.setAttribute(Qt::WA_TranslucentBackground);
    view.resize(view.sizeHint());
    view.move(0, 0);
    view.show();

    if (parser.isSet("alt")) {
        QTimer::singleShot(300, &view, [&view] {
            QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
            QApplication::sendEvent(&view, &alt);
        });
    }
    if (parser.isSet("press")) {
        QTimer::singleShot(300, &view, [&view, &parser] {
            if (PhotoKey* key = view.key(parser.value("press").toInt())) {
                const QPointF at(key->width() / 2.0, key->height() / 2.0);
                QMouseEvent press(QEvent::MouseButtonPress, at, key->mapToGlobal(at), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(key, &press);
            }
        });
    }
    double startCPU = 0;
    int displayChanges = 0;
    QTimer::singleShot(2000, &view, [&] {
        startCPU = cpuSeconds();
        QObject::connect(&view.currentCalculator(), &MicrocodeCalculator::displayChanged, &view,
                         [&displayChanges] { ++displayChanges; });
    });
    if (parser.isSet("quit-after")) {
        const int seconds = parser.value("quit-after").toInt();
        QTimer::singleShot((seconds + 2) * 1000, &app, [&app, &startCPU, &displayChanges, seconds] {
            const double used = cpuSeconds() - startCPU;
            std::printf("CPU time over the last %d s: %.3f s (%.2f %% of one core), %d display changes\n",
                        seconds, used, 100.0 * used / seconds, displayChanges);
            app.quit();
        });
    }
    return app.exec();
}
