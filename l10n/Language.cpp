/*
 * Converts the language choice to its stored text and back. The comparison is case-sensitive, and
 * text that matches no choice leaves the fallback to the caller.
 */
#include "Language.h"

using namespace Qt::StringLiterals;

QString rawValue(Language language) {
    switch (language) {
    case Language::automatic:
        return u"automatic"_s;
    case Language::german:
        return u"german"_s;
    case Language::english:
        return u"english"_s;
    }
    return u"automatic"_s;
}

std::optional<Language> languageFromRawValue(const QString& text) {
    for (Language language : allLanguages) {
        if (rawValue(language) == text) {
            return language;
        }
    }
    return std::nullopt;
}
