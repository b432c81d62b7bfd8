/*
 * Opens the per-user settings store and reads booleans from it strictly, so that unexpected
 * content gives the caller's fallback.
 */
#include "SettingsStore.h"

namespace SettingsStore {

std::unique_ptr<QSettings> open() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Orvane"), QStringLiteral("Orvane"));
}

bool boolean(const QSettings& store, const QString& key, bool fallback) {
    // A missing key gives an invalid QVariant, which matches neither type below and so ends at the
    // fallback.
    const QVariant value = store.value(key);
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text == QLatin1String("true")) {
            return true;
        }
        if (text == QLatin1String("false")) {
            return false;
        }
    }
    return fallback;
}

} // namespace SettingsStore
