#include "Latin1File.h"

#include <QFile>
#include <QSaveFile>

namespace Latin1File {

std::optional<QString> read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return QString::fromLatin1(bytes);
}

std::optional<QByteArray> encode(const QString& text, QString* why) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit > 0xFF) {
            if (why) {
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
