#pragma once

// Points the user settings of this test process at a folder of its own, so that tests running
// side by side never see each other's "language" value.
#include <QSettings>
#include <QTemporaryDir>

inline void useOwnSettingsFolder() {
    static QTemporaryDir folder;
    static const bool done = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        return true;
    }();
    (void)done;
}
