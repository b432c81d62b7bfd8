/*
 * Looks through folders in order and returns the sorted, absolute paths of the matching files from
 * the first folder that has a match.
 */
#include "ResourceFile.h"

#include "FileOrder.h"
#include "ResourcePlaces.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace ResourceFile {

QStringList urls(const QString& prefix, const QString& extension) {
    return urls(ResourcePlaces::folders(), prefix, extension);
}

QStringList urls(const QStringList& folders, const QString& prefix, const QString& extension) {
    for (const QString& folder : folders) {
        const QDir dir(folder);
        QStringList names;
        for (const QString& name :
             dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            const qsizetype dot = name.lastIndexOf(u'.');
            // The last dot splits the name: "HP34.old.txt" has the extension "txt" and the stem
            // "HP34.old". A name without a dot cannot match, even for an empty extension.
            if (dot < 0) {
                continue;
            }
            const QString stem = name.left(dot);
            if (name.mid(dot + 1) == extension && stem.startsWith(prefix)) {
                names << name;
            }
        }
        // A folder without a match falls through to the next one; matches from two folders are not
        // mixed.
        if (!names.isEmpty()) {
            FileOrder::sortByCodePoints(names);
            // Joined by hand: QDir::absoluteFilePath() would fold a ".." in the folder into
            // the path and so miss a folder reached through a symbolic link.
            const QString base = QDir::isRelativePath(folder) ? QDir::currentPath() + u'/' + folder : folder;
            QStringList paths;
            for (const QString& name : names) {
                paths << base + u'/' + name;
            }
            return paths;
        }
    }
    return {};
}

} // namespace ResourceFile
