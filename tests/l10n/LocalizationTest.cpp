/*
 * Checks the language setting from its raw strings, through the choice between German and English,
 * to the value kept in QSettings. The tests that touch the store first call useOwnSettingsFolder
 * and then remove the "language" key, because tests in one process share that folder and would
 * otherwise inherit an earlier value. The helpers go to QSettings directly, so a test can compare
 * what Localization reports with what is really saved.
 */
#include "Localization.h"
#include "SettingsSandbox.h"

#include <gtest/gtest.h>

#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

// Gives an invalid QVariant when the key is absent, which lets the read test tell "nothing stored"
// from a stored string.
QVariant stored() {
    return QSettings(u"Orvane"_s, u"Orvane"_s).value(u"language"_s);
}

void storeLanguage(const QString& value) {
    QSettings(u"Orvane"_s, u"Orvane"_s).setValue(u"language"_s, value);
}

TEST(Language, RawValuesAndOrder) {
    ASSERT_EQ(allLanguages.size(), 3u);
    EXPECT_EQ(allLanguages[0], Language::automatic);
    EXPECT_EQ(allLanguages[1], Language::german);
    EXPECT_EQ(allLanguages[2], Language::english);
    for (Language language : allLanguages) {
        EXPECT_EQ(languageFromRawValue(rawValue(language)), language);
    }
    EXPECT_EQ(rawValue(Language::automatic), u"automatic"_s);
    EXPECT_EQ(rawValue(Language::german), u"german"_s);
    EXPECT_EQ(rawValue(Language::english), u"english"_s);
    // The match is exact: a capital letter or a leading space is enough to make a value unknown.
    for (const QString& other : {u"German"_s, u"french"_s, u""_s, u" german"_s}) {
        EXPECT_FALSE(languageFromRawValue(other)) << other.toStdString();
    }
}

TEST(Localization, EffectiveLanguage) {
    struct Row {
        Language language;
        QStringList preferred;
        bool german;
    };
    // A fixed language wins over the preferred list. Automatic goes by the first entry alone, so
    // {"en-GB", "de-DE"} is not German, and an empty list is not German either. "DE-de" shows that
    // the case counts.
    const Row rows[] = {
        {Language::german, {u"en-US"_s}, true},
        {Language::german, {}, true},
        {Language::english, {u"de-DE"_s}, false},
        {Language::automatic, {u"de-AT"_s, u"en-US"_s}, true},
        {Language::automatic, {u"de"_s}, true},
        {Language::automatic, {u"de-CH"_s}, true},
        {Language::automatic, {u"en-GB"_s, u"de-DE"_s}, false},
        {Language::automatic, {}, false},
        {Language::automatic, {u"DE-de"_s}, false},
        {Language::automatic, {u"fr-FR"_s}, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Localization::isGerman(row.language, row.preferred), row.german)
            << rawValue(row.language).toStdString() << " " << row.preferred.join(u',').toStdString();
    }
}

TEST(Localization, ReadsTheStoredLanguageAndWritesNothing) {
    useOwnSettingsFolder();
    const std::pair<std::optional<QString>, Language> rows[] = {
        {std::nullopt, Language::automatic}, {u"german"_s, Language::german},
        {u"english"_s, Language::english},   {u"automatic"_s, Language::automatic},
        {u"french"_s, Language::automatic},  {u"German"_s, Language::automatic},
    };
    for (const auto& [value, language] : rows) {
        // Without this the nullopt row could find a value left by an earlier test.
        QSettings(u"Orvane"_s, u"Orvane"_s).remove(u"language"_s);
        if (value) {
            storeLanguage(*value);
        }
        const Localization localization;
        EXPECT_EQ(localization.language(), language) << value.value_or(u"(none)"_s).toStdString();
        EXPECT_EQ(stored(), value ? QVariant(*value) : QVariant()) << "unknown values stay in the store";
    }
}

TEST(Localization, EveryWriteIsStoredAndAnnounced) {
    useOwnSettingsFolder();
    QSettings(u"Orvane"_s, u"Orvane"_s).remove(u"language"_s);
    Localization localization;
    std::vector<Language> announced;
    QObject::connect(&localization, &Localization::languageChanged, &localization,
                     [&](Language language) { announced.push_back(language); });
    localization.setLanguage(Language::german);
    EXPECT_EQ(stored(), QVariant(u"german"_s));
    EXPECT_TRUE(localization.isGerman());
    // Changed behind the object's back, so "german" can return to the store only through the
    // second setLanguage call, although the language itself stays the same.
    storeLanguage(u"junk"_s);
    localization.setLanguage(Language::german); // the same value is written again
    EXPECT_EQ(stored(), QVariant(u"german"_s));
    localization.setLanguage(Language::english);
    EXPECT_FALSE(localization.isGerman());
    EXPECT_EQ((std::vector<Language>{Language::german, Language::german, Language::english}), announced);
    // A new object reads the store afresh, so this shows that the last write outlives the first
    // object's state.
    EXPECT_EQ(Localization(nullptr).language(), Language::english);
}

} // namespace
