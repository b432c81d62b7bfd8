// SIGTERM, SIGINT and SIGHUP end the event loop the normal way, so aboutToQuit saves
// continuous memory. A process of its own: each signal is caught only once per process.

#include "TestApp.h"

#include "ContinuousMemory.h"
#include "MicrocodeBank.h"
#include "QuitSignals.h"

#include <QSettings>
#include <QTimer>

#include <csignal>
#include <unistd.h>

namespace {

TEST(QuitSignals, TurnTerminationIntoANormalQuitThatSavesMemory) {
    ASSERT_TRUE(QuitSignals::install());
    ASSERT_TRUE(QuitSignals::install()) << "a second call is harmless";
    CalculatorOptions options;
    options.rom = [](const QString&) { return std::optional(testapp::Rom().words); };
    MicrocodeBank bank({CalculatorModel::hp34c()}, options);
    ACT& act = *bank[CalculatorModel::hp34c()].processor();
    QSettings settings(QStringLiteral("Orvane"), QStringLiteral("Orvane"));

    std::uint8_t mark = 1;
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        settings.clear();
        settings.sync();
        act.ram[0].fill(mark);
        QTimer::singleShot(0, [number] { ::kill(::getpid(), number); });
        QTimer::singleShot(std::chrono::seconds(20), [] { QCoreApplication::exit(7); });
        EXPECT_EQ(QCoreApplication::exec(), 0) << "signal " << number;
        settings.sync();
        const QByteArray stored = settings.value(ContinuousMemory::key("34c")).toByteArray();
        ASSERT_EQ(stored.size(), 448) << "signal " << number;
        EXPECT_EQ(static_cast<std::uint8_t>(stored[0]), mark) << "signal " << number;
        ++mark;
    }
}

} // namespace
