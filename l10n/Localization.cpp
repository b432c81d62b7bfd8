/*
 * Holds the language choice, keeps it in the settings and decides from it whether texts are
 * German. The static isGerman() works from its arguments alone; the member version asks the system
 * for its languages only when the choice is automatic.
 */
#include "Localization.h"

#include "SettingsStore.h"

#include <QLocale>

using namespace Qt::StringLiterals;

Localization::Localization(QObject* parent) : QObject(parent) {
    const QVariant stored = SettingsStore::open()->value(QLatin1StringView(settingsKey));
    if (stored.isValid()) {
        language_ = languageFromRawValue(stored.toString()).value_or(Language::automatic);
    }
}

Localization& Localization::shared() {
    // Created on first use and not deleted here, so no destructor at program exit can take it away
    // from code that still reads texts.
    static Localization* instance = new Localization;
    return *instance;
}

void Localization::setLanguage(Language language) {
    language_ = language;
    const auto store = SettingsStore::open();
    store->setValue(QLatin1StringView(settingsKey), rawValue(language));
    store->sync();
    emit languageChanged(language);
}

bool Localization::isGerman() const {
    return isGerman(language_, language_ == Language::automatic ? preferredLanguages() : QStringList());
}

bool Localization::isGerman(Language language, const QStringList& preferred) {
    switch (language) {
    case Language::german:
        return true;
    case Language::english:
        return false;
    case Language::automatic:
        break;
    }
    return !preferred.isEmpty() && preferred.first().startsWith(u"de"_s, Qt::CaseSensitive);
}

QStringList Localization::preferredLanguages() {
    return QLocale::system().uiLanguages();
}
