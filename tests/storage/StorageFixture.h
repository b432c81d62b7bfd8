#pragma once
// A private program folder per test: XDG_DATA_HOME and the working directory (whose "Resources"
// folder is the resource place searched before the build's own) point into a fresh temporary
// folder.

#include "../runtime/TestApp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>

class StorageTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    QString previousDirectory = QDir::currentPath();

    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        qputenv("XDG_DATA_HOME", (root.path() + "/data").toLocal8Bit());
        QDir(root.path()).mkpath("work/Resources");
        QDir::setCurrent(root.path() + "/work");
    }
    void TearDown() override { QDir::setCurrent(previousDirectory); }

    QString resources() const { return root.path() + "/work/Resources"; }
    QString dataFolder() const { return root.path() + "/data/Orvane"; }

    static void writeFile(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(bytes);
    }
    static QByteArray readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Moves a file's modification time by whole seconds, as an edit at another moment would.
    static void touch(const QString& path, int seconds) {
        const std::filesystem::path p = QFile::encodeName(path).toStdString();
        std::filesystem::last_write_time(p,
                                         std::filesystem::last_write_time(p) + std::chrono::seconds(seconds));
    }
};
