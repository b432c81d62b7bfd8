#pragma once

// The language setting and the rule that turns it into the effective language. One shared
// instance; every write of `language` is stored under "language" in the settings at once and
// announced with languageChanged, so views can read their texts (Strings) again.
//
//     Localization::shared().setLanguage(Language::german);
//     if (Localization::shared().isGerman()) { ... }
//
// With Language::automatic the first of the system's preferred UI languages decides: German
// when it starts with "de" (de, de-DE, de-CH ...), English otherwise and when there is none.
#include "Language.h"

#include <QObject>
#include <QStringList>

class Localization : public QObject {
    Q_OBJECT

public:
    // Reads the stored language; a missing or unknown value reads as automatic. Nothing is
    // written until the language is set.
    explicit Localization(QObject* parent = nullptr);

    static Localization& shared();

    Language language() const { return language_; }
    // Stores the raw value (also when it does not change) and emits languageChanged.
    void setLanguage(Language language);

    // Whether texts are German now; not cached, so a change of the system language shows too.
    bool isGerman() const;
    static bool isGerman(Language language, const QStringList& preferredLanguages);

    // The system's preferred UI languages, most preferred first ("de-DE", "en-US" ...).
    static QStringList preferredLanguages();

    static constexpr const char* settingsKey = "language";

signals:
    void languageChanged(Language language);

private:
    Language language_ = Language::automatic;
};
