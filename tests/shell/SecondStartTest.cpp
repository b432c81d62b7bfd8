// Orvane started twice on the same settings folder: the second start finds the first, asks it to
// come forward and ends at once, and the first runs on and quits normally. Its continuous memory
// is written by the first process alone.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

QProcessEnvironment environmentIn(const QTemporaryDir& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

TEST(SecondStart, BringsTheRunningOrvaneForwardAndEnds) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString program = qEnvironmentVariable("ORVANE_BIN_DIR") + "/orvane";
    QProcess first;
    first.setProcessEnvironment(environmentIn(home));
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted(10000));
    const QString lock = home.filePath("config/Orvane/orvane.lock");
    for (int i = 0; i < 200 && !QFileInfo::exists(lock); ++i) {
        first.waitForFinished(50);
    }
    ASSERT_TRUE(QFileInfo::exists(lock)) << first.readAllStandardError().toStdString();

    QProcess second;
    second.setProcessEnvironment(environmentIn(home));
    second.start(program, {});
    ASSERT_TRUE(second.waitForFinished(20000)) << "the second start ends by itself";
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_NE(second.readAllStandardError().indexOf("already running"), -1);
    EXPECT_EQ(first.state(), QProcess::Running) << "the first runs on";

    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(lock)) << "the lock goes with the process";
}

} // namespace
