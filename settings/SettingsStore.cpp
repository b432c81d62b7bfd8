/*
 * Opens the store and reads booleans from it in two ways. boolean() is strict and leaves doubtful
 * values to the caller's fallback, while truth() settles every stored value itself.
 */
#include "SettingsStore.h"

namespace SettingsStore {

std::unique_ptr<QSettings> open() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Orvane"), QStringLiteral("Orvane"));
}

bool boolean(const QSettings& store, const QString& key, bool fallback) {
    const QVariant value = store.value(key);
    // A missing key gives an invalid QVariant, which matches neither type and so ends at the
    // fallback.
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

bool truth(const QSettings& store, const QString& key) {
    const QVariant value = store.value(key);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble() != 0;
    case QMetaType::QString:
        break;
    default:
        return false;
    }
    const QString text = value.toString();
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) {
        ++i;
    }
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        ++i;
    }
    while (i < text.size() && text[i] == u'0') {
        ++i;
    }
    // Nothing is left after the prefix: "", "-" and "000" end here.
    if (i == text.size()) {
        return false;
    }
    // One character decides: " -07x" is true because of its 7, while "0.5" is false because the
    // scan stops at the point.
    const QChar first = text[i];
    return first == u'Y' || first == u'y' || first == u'T' || first == u't' ||
           (first >= u'1' && first <= u'9');
}

} // namespace SettingsStore
