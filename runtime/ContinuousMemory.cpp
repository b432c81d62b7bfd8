#include "ContinuousMemory.h"

#include "SettingsStore.h"

#include <QVariant>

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
    if (value.typeId() != QMetaType::QByteArray) {
        return std::nullopt;
    }
    return decode(value.toByteArray(), registers);
}

void save(const QString& modelId, const QByteArray& bytes) {
    const auto settings = SettingsStore::open();
    settings->setValue(key(modelId), bytes);
    settings->sync();
}

} // namespace ContinuousMemory
