/*
 * Keeps to one lock holder per folder. acquire() takes a lock file and opens a local server; when
 * it returns false, activateRunning() can send the holder a message, which there emits
 * activationRequested(). Both sides must be given the same folder, as lock and server name derive
 * from it.
 */
#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

const QByteArray activateMessage = "activate\n";

} // namespace

QString SingleInstance::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/Orvane"_s;
}

// The hash gives a name of fixed length, "orvane-" and 16 hex digits, however long the path is.
SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), lockPath_(QDir(folder).filePath(u"orvane.lock"_s)),
      serverName_(u"orvane-"_s +
                  QString::fromLatin1(
                      QCryptographicHash::hash(QDir(folder).absolutePath().toUtf8(), QCryptographicHash::Sha1)
                          .toHex()
                          .left(16))),
      lock_(lockPath_) {
    lock_.setStaleLockTime(0); // stale only when its process is gone
}

SingleInstance::~SingleInstance() {
    if (server_ != nullptr) {
        server_->close();
    }
}

bool SingleInstance::acquire() {
    if (server_ != nullptr) {
        return true;
    }
    QDir().mkpath(QFileInfo(lockPath_).absolutePath());
    if (!lock_.tryLock(0)) {
        return false;
    }
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Done only once the lock is held: removing the socket earlier would cut off a running holder.
    QLocalServer::removeServer(serverName_); // a socket left by a process that died
    server_->listen(serverName_);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(activateMessage)) {
                    emit activationRequested();
                }
                socket->write("ok\n");
                socket->flush();
            });
        }
    });
    return true;
}

// Each of the three waits may take the full time, so 500 can mean up to 1500 milliseconds. Only a
// received "ok" counts as success.
bool SingleInstance::activateRunning(int milliseconds) const {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(milliseconds)) {
        return false;
    }
    socket.write(activateMessage);
    if (!socket.waitForBytesWritten(milliseconds)) {
        return false;
    }
    return socket.waitForReadyRead(milliseconds) && socket.readAll().startsWith("ok");
}
