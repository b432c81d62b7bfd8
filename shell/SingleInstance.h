#pragma once

// One Orvane per user: the first process holds a lock file beside the settings and listens on a
// local socket; a second start finds the lock taken, asks the first to bring its window to the
// front and ends, before it has touched the continuous memory or the program files.
//
//     SingleInstance instance(SingleInstance::defaultFolder());
//     if (!instance.acquire() && instance.heldElsewhere()) {
//         return instance.activateRunning() ? 0 : 1;
//     }
//     connect(&instance, &SingleInstance::activationRequested, ...);   // raise the window
//
// A lock left behind by a process that died is taken over. The socket's name is derived from
// the folder, so users (and test homes) do not meet each other.
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT

public:
    // The folder of the settings store (~/.config/Orvane on Linux).
    static QString defaultFolder();

    explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock and starts listening. False when another process holds it, or when the
    // lock file cannot be made at all (heldElsewhere() tells the two apart).
    bool acquire();
    bool isPrimary() const { return server_ != nullptr; }
    bool heldElsewhere() const { return lock_.error() == QLockFile::LockFailedError; }

    // Asks the process holding the lock to come to the front; false when it does not answer
    // within `milliseconds`.
    bool activateRunning(int milliseconds = 3000) const;

    QString lockPath() const { return lockPath_; }
    QString serverName() const { return serverName_; }

signals:
    // Another start asked for the window.
    void activationRequested();

private:
    QString lockPath_;
    QString serverName_;
    QLockFile lock_;
    QLocalServer* server_ = nullptr;
};
