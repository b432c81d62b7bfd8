/*
 * Carries calculator RAM between registers, a flat byte string and the settings store. load()
 * fetches a model's entry and passes it through decode(), which accepts only the exact length;
 * save() takes bytes already in stored form, writes them and, on failure, inspects the file system
 * for a likely reason. removeOrphans() works on the settings folder alone and touches no entry.
 */
#include "ContinuousMemory.h"

#include "SettingsStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QVariant>

#include <algorithm>

namespace ContinuousMemory {

QString key(const QString& modelId) {
    return QStringLiteral("ram.") + modelId;
}

QByteArray encode(const RAM& ram) {
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(ram.size() * 7));
    for (const ACT::Packed& reg : ram) {
        bytes.append(reinterpret_cast<const char*>(reg.data()), 7);
    }
    return bytes;
}

std::optional<RAM> decode(const QByteArray& bytes, int registers) {
    // The count is widened before the multiplication so that a large one cannot overflow int; a
    // negative one is refused before it can size the vector.
    if (registers < 0 || bytes.size() != static_cast<qsizetype>(registers) * 7) {
        return std::nullopt;
    }
    RAM ram(static_cast<std::size_t>(registers));
    for (int r = 0; r < registers; ++r) {
        for (int b = 0; b < 7; ++b) {
            ram[static_cast<std::size_t>(r)][static_cast<std::size_t>(b)] =
                static_cast<std::uint8_t>(bytes[r * 7 + b]);
        }
    }
    return ram;
}

std::optional<RAM> load(const QString& modelId, int registers) {
    const auto settings = SettingsStore::open();
    // Only a binary value is RAM; a text or number under the key (a hand-edited settings file)
    // is ignored like an entry of the wrong length.
    const QVariant value = settings->value(key(modelId));
    // A missing entry yields an invalid QVariant and leaves here too.
    if (value.typeId() != QMetaType::QByteArray) {
        return std::nullopt;
    }
    return decode(value.toByteArray(), registers);
}

namespace {

// Deduces the reason from the state of the disk after the failure, so the first matching test
// wins. The folder test comes first because a directory also counts as existing and could
// otherwise be reported as a permission problem.
SaveFailure::Reason reasonFor(const QString& path) {
    const QFileInfo file(path);
    if (file.isDir()) {
        return SaveFailure::Reason::folder;
    }
    const QFileInfo folder(file.absolutePath());
    if ((file.exists() && !file.isWritable()) || (folder.exists() && !folder.isWritable())) {
        return SaveFailure::Reason::permission;
    }
    // A folder that does not exist yet has no volume to ask, so the home directory's stands in.
    const QStorageInfo storage(folder.exists() ? folder.absoluteFilePath() : QDir::homePath());
    if (storage.isValid() && storage.bytesAvailable() < 64 * 1024) {
        return SaveFailure::Reason::diskFull;
    }
    return SaveFailure::Reason::other;
}

} // namespace

std::optional<SaveFailure> save(const QString& modelId, const QByteArray& bytes) {
    const auto settings = SettingsStore::open();
    settings->setValue(key(modelId), bytes);
    // setValue() only changes the settings in memory; sync() forces the write, so the status must
    // be read after it.
    settings->sync();
    if (settings->status() == QSettings::NoError) {
        return std::nullopt;
    }
    return SaveFailure{settings->fileName(), reasonFor(settings->fileName())};
}

int removeOrphans() {
    const QFileInfo file(SettingsStore::open()->fileName());
    const QDir folder = file.absoluteDir();
    const QString prefix = file.fileName() + u'.';
    const QDateTime old = QDateTime::currentDateTime().addSecs(-60);
    int removed = 0;
    for (const QFileInfo& entry : folder.entryInfoList({prefix + u'*'}, QDir::Files | QDir::Hidden)) {
        const QString suffix = entry.fileName().mid(prefix.size());
        // isLetterOrNumber() also accepts letters beyond ASCII, hence the second test. A suffix
        // such as "lock" has four characters and is kept.
        const bool temporary = suffix.size() == 6 && std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
                                   return c.isLetterOrNumber() && c.unicode() < 0x80;
                               });
        if (temporary && !entry.isSymLink() && entry.lastModified() < old &&
            QFile::remove(entry.filePath())) {
            ++removed;
        }
    }
    return removed;
}

} // namespace ContinuousMemory
