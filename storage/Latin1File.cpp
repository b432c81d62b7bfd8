/*
 * Reads a whole file into a string and writes a string back, one byte for one Latin-1 character.
 * On Unix, reading opens the path first and then runs its checks and its loop on that descriptor;
 * elsewhere Qt's file classes make the same checks for type and size. Both ways end in one
 * Reading, which read() reduces to the text or none. Writing encodes the whole text before it
 * opens the output, so an unsupported character ends it early.
 */
#include "Latin1File.h"

#include "Strings.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Latin1File {
namespace {

Reading refused(const QString& reason) {
    return {Reading::Status::refused, QString(), reason};
}

Reading tooLarge() {
    return refused(Strings::fileTooLarge(static_cast<int>(maxBytes / (1024 * 1024))));
}

#ifdef Q_OS_UNIX
QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// O_NONBLOCK: opening a FIFO without a writer returns at once instead of waiting for one; for
// a regular file it changes nothing.
Reading readDescriptor(int fd) {
    struct stat info {};
    // The checks ask the open descriptor, not the path, so they hold for the very file that is
    // read even if the name passes to another file meanwhile.
    if (::fstat(fd, &info) != 0) {
        return refused(systemError(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return refused(Strings::notRegularFile());
    }
    if (info.st_size > maxBytes) {
        return tooLarge();
    }
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return refused(systemError(errno));
        }
        if (got == 0) {
            break;
        }
        // Tested before the append, so bytes never exceeds maxBytes; a file of exactly that size
        // still passes.
        if (bytes.size() + got > maxBytes) {
            return tooLarge(); // it grew while being read
        }
        bytes.append(buffer, static_cast<qsizetype>(got));
    }
    return {Reading::Status::read, QString::fromLatin1(bytes), QString()};
}
#endif

} // namespace

Reading readFile(const QString& path) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // errno is copied at once because later calls may change it. A missing file, or a file
        // where the path needs a folder, gives the default Reading, whose status is missing.
        const int error = errno;
        return error == ENOENT || error == ENOTDIR ? Reading{} : refused(systemError(error));
    }
    Reading result = readDescriptor(fd);
    ::close(fd);
    return result;
#else
    const QFileInfo info(path);
    if (!info.exists()) {
        return {};
    }
    if (!info.isFile()) {
        return refused(Strings::notRegularFile());
    }
    if (info.size() > maxBytes) {
        return tooLarge();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return refused(file.errorString());
    }
    // Asks for one byte above the limit, so a file that grew after the size check shows up as too
    // large instead of being cut off.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        return refused(file.errorString());
    }
    if (bytes.size() > maxBytes) {
        return tooLarge();
    }
    return {Reading::Status::read, QString::fromLatin1(bytes), QString()};
#endif
}

std::optional<QString> read(const QString& path) {
    Reading reading = readFile(path);
    if (reading.status != Reading::Status::read) {
        return std::nullopt;
    }
    return std::move(reading.text);
}

std::optional<QByteArray> encode(const QString& text, QString* why) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit > 0xFF) {
            if (why) {
                // A valid surrogate pair is joined for the message: D83D DE00 is reported as
                // U+1F600. A lone surrogate is reported by its own value, and U+0100 gets its
                // leading zero from the padding to four digits.
                const char32_t codePoint =
                    QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()
                        ? QChar::surrogateToUcs4(unit, text[i + 1].unicode())
                        : unit;
                const QString hex = QString::number(static_cast<uint>(codePoint), 16).toUpper();
                *why = QStringLiteral("The character “%1” (U+%2) cannot be written in ISO Latin-1.")
                           .arg(QString::fromUcs4(&codePoint, 1), hex.rightJustified(4, u'0'));
            }
            return std::nullopt;
        }
        bytes.append(static_cast<char>(unit));
    }
    return bytes;
}

std::optional<QString> write(const QString& path, const QString& text) {
    QString why;
    const std::optional<QByteArray> bytes = encode(text, &why);
    if (!bytes) {
        return why;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral("Cannot write “%1”: %2").arg(path, file.errorString());
    }
    // The write is buffered: only the flush shows a full disk, and a commit after a failed
    // flush would replace the file with a short one.
    if (file.write(*bytes) != bytes->size() || !file.flush()) {
        // The reason is taken before the cancel, and the cancel keeps the temporary file from
        // replacing the target.
        const QString error = file.errorString();
        file.cancelWriting();
        return QStringLiteral("Cannot write “%1”: %2").arg(path, error);
    }
    if (!file.commit()) {
        return QStringLiteral("Cannot write “%1”: %2").arg(path, file.errorString());
    }
    return std::nullopt;
}

} // namespace Latin1File
