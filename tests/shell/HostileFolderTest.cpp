// The application started as a process on a program folder that holds, under listing names, a
// FIFO (a plain open would wait for a writer forever) and a link to /dev/zero (endless bytes):
// it starts and quits on SIGTERM as always.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(HostileFolder, NeitherAFifoNorALinkToDevZeroHoldsUpTheStartOrTheQuit) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString family = home.filePath("data/Orvane/HP34");
    ASSERT_TRUE(QDir().mkpath(family));
    ASSERT_EQ(::mkfifo(QFile::encodeName(family + "/HP34Programs.txt").constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(family + "/HP34CMath.txt").constData(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(family + "/HP34Zero.txt").constData()), 0);

    QProcess orvane;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    orvane.setProcessEnvironment(env);
    orvane.start(qEnvironmentVariable("ORVANE_BIN_DIR") + "/orvane", {});
    ASSERT_TRUE(orvane.waitForStarted(10000));
    ASSERT_FALSE(orvane.waitForFinished(3000)) << orvane.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(orvane.processId()), SIGTERM);
    const bool quit = orvane.waitForFinished(10000);
    if (!quit) {
        orvane.kill();
        orvane.waitForFinished();
    }
    ASSERT_TRUE(quit) << "SIGTERM did not end it";
    EXPECT_EQ(orvane.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(orvane.exitCode(), 0) << orvane.readAllStandardError().toStdString();
}

} // namespace
