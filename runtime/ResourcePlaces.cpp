#include "ResourcePlaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ResourcePlaces {

QString bundleFolder() {
    if (!QCoreApplication::instance()) {
        return {};
    }
#ifdef Q_OS_MACOS
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../Resources");
#else
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/orvane/Resources");
#endif
}

QStringList folders() {
    QStringList result;
    const QString bundle = bundleFolder();
    if (!bundle.isEmpty()) {
        result << bundle;
    }
    result << QDir::current().filePath("Resources");
    if (QCoreApplication::instance()) {
        const QStringList arguments = QCoreApplication::arguments();
        if (!arguments.isEmpty()) {
            // The ".." stays as written: the file system resolves it from where the executable
            // really lies, also when its folder is reached through a symbolic link.
            QString executableDir = QFileInfo(arguments.first()).path();
            if (QDir::isRelativePath(executableDir)) {
                executableDir = QDir::currentPath() + u'/' + executableDir;
            }
            result << executableDir + QStringLiteral("/../Resources");
        }
    }
    return result;
}

QStringList candidates(const QString& fileName) {
    QStringList result;
    for (const QString& folder : folders()) {
        result << folder + "/" + fileName;
    }
    return result;
}

} // namespace ResourcePlaces
