#pragma once

// The application's settings store: QSettings of organisation and application "Orvane"
// (~/.config/Orvane/Orvane.conf on Linux), the same store for every settings object.
#include <QSettings>

#include <memory>

namespace SettingsStore {

std::unique_ptr<QSettings> open();

// A stored boolean, else the fallback. On Linux the store keeps booleans as the words "true"
// and "false"; any other stored text is not a boolean.
bool boolean(const QSettings& store, const QString& key, bool fallback);

} // namespace SettingsStore
