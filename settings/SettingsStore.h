#pragma once

// The application's settings store: QSettings of organisation and application "Orvane"
// (~/.config/Orvane/Orvane.conf on Linux). Every class that keeps settings opens it here (the
// front panel's settings objects, the language, continuous memory), so all of them read and
// write the one file whatever the application's own names are.
#include <QSettings>

#include <memory>

namespace SettingsStore {

// A new handle on the store; writes through other handles are seen after their sync().
std::unique_ptr<QSettings> open();

// A stored boolean, else the fallback. On Linux the store keeps booleans as the words "true"
// and "false"; any other stored text is not a boolean.
bool boolean(const QSettings& store, const QString& key, bool fallback);

// Any stored value read as a yes or no, the way the macOS defaults store reads a boolean: a
// number is true unless it is 0; a text is true when, after white space, a sign and leading
// zeros, it starts with "Y", "y", "T", "t" or a digit 1-9 ("true", "yes", "1"), false
// otherwise ("false", "no", "0", ""); anything else, and no value, is false.
bool truth(const QSettings& store, const QString& key);

} // namespace SettingsStore
