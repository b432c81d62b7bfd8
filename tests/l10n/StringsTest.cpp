/*
 * Compares the texts from Strings with their expected English and German wording. Each test hands
 * check a table of rows, and check sets the language on the shared Localization before it calls
 * the row's function, so the text is built in the language under test. Setting the language also
 * writes it to the user settings, which is why the fixture moves those to a temporary folder
 * before each test.
 */
#include "Strings.h"
#include "DisplayStyle.h"
#include "Localization.h"
#include "SettingsSandbox.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The key that shows the front labels: Option on macOS, Alt elsewhere.
#ifdef Q_OS_MACOS
const QString optionKey = u"\u2325"_s;
#else
// The keyHelp row appends this to both expected texts, so one row serves all platforms.
const QString optionKey = u"Alt"_s;
#endif

// The text is a function and not a finished string because the rows are built before check chooses
// a language. A string taken at that moment would stay in whatever language was active then, and
// one of the two passes would fail.
struct TextRow {
    const char* name;
    std::function<QString()> text;
    // Both expected texts are fixed when the row is built and do not depend on the active
    // language.
    QString english;
    QString german;
};

class StringsTest : public ::testing::Test {
protected:
    // Has to come before check, whose setLanguage calls write to the store. Repeated calls are
    // harmless: the folder is a static of the helper, so later tests keep the first one.
    void SetUp() override { useOwnSettingsFolder(); }

    static void check(const std::vector<TextRow>& rows) {
        // The shared object is left in German afterwards. That does not disturb the next test,
        // since each pass sets its own language before reading a text.
        for (Language language : {Language::english, Language::german}) {
            Localization::shared().setLanguage(language);
            for (const TextRow& row : rows) {
                // Converted to UTF-8 std::string so that a failure prints readable text; the row
                // name tells which entry differs.
                EXPECT_EQ(row.text().toStdString(),
                          (language == Language::german ? row.german : row.english).toStdString())
                    << row.name;
            }
        }
    }
};

// Step numbers are padded to two digits: 7 becomes "07" and 3 becomes "03", while 12 and 123 stay
// as they are. Program numbers are not padded, so program 3 is shown as "3". The quotation marks
// differ by language: English opens with U+201C and closes with U+201D, German opens with U+201E
// and closes with U+201C, so the same character opens in one language and closes in the other.
TEST_F(StringsTest, TextsWithParameters) {
    // Where one text is built from another, as with listingNotRead and fileTooLarge(8), both calls
    // sit inside the lambda. They run after the language is set, so the two halves of the sentence
    // agree. Adjacent literals such as the one before "ABC" join into one string, and the split
    // adds nothing to the expected text.
    check({
        {"noPrograms", [] { return Strings::noPrograms(u"HP-31E"_s); }, u"No programs for the HP-31E"_s,
         u"Keine Programme f\u00FCr den HP-31E"_s},
        {"percent", [] { return Strings::percent(150); }, u"150 %"_s, u"150 %"_s},
        {"deleteQuestion", [] { return Strings::deleteQuestion(3, u"ABC"_s); },
         u"Delete program 3 \u201C"
         "ABC\u201D?"_s,
         u"Programm 3 \u201E"
         "ABC\u201C l\u00F6schen?"_s},
        {"overwriteTitle", [] { return Strings::overwriteTitle(12, u"X"_s); },
         u"Overwrite program 12 \u201CX\u201D"_s, u"Programm 12 \u201EX\u201C \u00FCberschreiben"_s},
        {"nameInfo", [] { return Strings::nameInfo(8); },
         u"Name: up to 8 characters, letters and digits only."_s,
         u"Name: h\u00F6chstens 8 Zeichen, nur Buchstaben und Ziffern."_s},
        {"stepExpected", [] { return Strings::stepExpected(7, 12); }, u"step 07 expected, found 12"_s,
         u"Schritt 07 erwartet, 12 gefunden"_s},
        {"unknownMnemonic", [] { return Strings::unknownMnemonic(3, u"FOO"_s); },
         u"step 03: unknown \u201CFOO\u201D"_s, u"Schritt 03: unbekannt \u201EFOO\u201C"_s},
        {"unknownKeyCode", [] { return Strings::unknownKeyCode(123, u"99 98"_s); },
         u"step 123: unknown key code \u201C"
         "99 98\u201D"_s,
         u"Schritt 123: Tastencode \u201E"
         "99 98\u201C unbekannt"_s},
        {"tooManySteps", [] { return Strings::tooManySteps(210); }, u"more than 210 steps"_s,
         u"mehr als 210 Schritte"_s},
        {"strayText", [] { return Strings::strayText({12}); }, u"stray text in line 12"_s,
         u"fremder Text in Zeile 12"_s},
        {"strayTexts",
         [] {
             return Strings::strayText({3, 5, 8, 13});
         },
         u"stray text in lines 3, 5, 8, \u2026"_s, u"fremder Text in Zeilen 3, 5, 8, \u2026"_s},
        {"programChanged", [] { return Strings::programChanged(2, u"B"_s); },
         u"Program 2 \u201CB\u201D has changed in the file or is gone. Nothing was written."_s,
         u"Programm 2 \u201EB\u201C wurde in der Datei ge\u00E4ndert oder entfernt. Es wurde nichts geschrieben."_s},
        {"listingNotRead", [] { return Strings::listingNotRead(u"P.txt"_s, Strings::fileTooLarge(8)); },
         u"\u201CP.txt\u201D not read: larger than 8 MB"_s,
         u"\u201EP.txt\u201C nicht gelesen: gr\u00F6\u00DFer als 8 MB"_s},
        {"memoryNotSavedInfo",
         [] { return Strings::memoryNotSavedInfo(u"/c/O.conf"_s, Strings::diskFull()); },
         u"Orvane cannot write \u201C/c/O.conf\u201D: the disk is full. It keeps trying every few seconds."_s,
         u"Orvane kann \u201E/c/O.conf\u201C nicht schreiben: der Datentr\u00E4ger ist voll. Es versucht es "
         u"alle "
         u"paar Sekunden weiter."_s},
        {"romMissing", [] { return Strings::romMissing(u"HP-34C"_s); }, u"The HP-34C has no microcode"_s,
         u"Dem HP-34C fehlt der Mikrocode"_s},
    });
}

// Some texts must be the same in both languages. "Deutsch" and "English" name each language in its
// own words, and the title of the language menu carries both, so a user can find the way back from
// a language he cannot read. The sample numbers also stay the same: 1.234,56 illustrates the
// decimal comma and not the interface language.
TEST_F(StringsTest, FixedTexts) {
    // Functions without parameters convert to std::function directly. Strings::name takes a
    // DisplayStyle or a Language, so its rows need a lambda that supplies the argument. new_ and
    // delete_ end in an underscore because the bare words are C++ keywords.
    check({
        {"model", Strings::model, u"Model"_s, u"Modell"_s},
        {"programs", Strings::programs, u"Programs"_s, u"Programme"_s},
        {"new", Strings::new_, u"New \u2026"_s, u"Neu \u2026"_s},
        {"delete", Strings::delete_, u"Delete"_s, u"L\u00F6schen"_s},
        {"loadApplication", Strings::loadApplication, u"Load application"_s, u"Anwendung laden"_s},
        {"noSavedPrograms", Strings::noSavedPrograms, u"No saved programs"_s,
         u"Keine Programme gespeichert"_s},
        {"decimalComma", Strings::decimalComma, u"Decimal comma (1.234,56)"_s, u"Dezimalkomma (1.234,56)"_s},
        {"largeStyle", Strings::largeStyleName, u"Large digits"_s, u"Gro\u00DFe Zahlen"_s},
        {"originalStyle", Strings::originalStyleName, u"Original"_s, u"Original"_s},
        {"large by style", [] { return Strings::name(DisplayStyle::large); }, u"Large digits"_s,
         u"Gro\u00DFe Zahlen"_s},
        {"original by style", [] { return Strings::name(DisplayStyle::original); }, u"Original"_s,
         u"Original"_s},
        {"loadProgram", Strings::loadProgram, u"Load program"_s, u"Programm laden"_s},
        {"saveProgram", Strings::saveProgram, u"Save program"_s, u"Programm speichern"_s},
        {"quit", Strings::quit, u"Quit"_s, u"Beenden"_s},
        {"decimalPoint", Strings::decimalPoint, u"Decimal point (1,234.56)"_s, u"Dezimalpunkt (1,234.56)"_s},
        {"displayStyle", Strings::displayStyle, u"Display:"_s, u"Anzeige:"_s},
        {"windowSize", Strings::windowSize, u"Size"_s, u"Gr\u00F6\u00DFe"_s},
        {"memoryEmpty", Strings::memoryEmpty, u"Program memory is empty."_s,
         u"Der Programmspeicher ist leer."_s},
        {"nothingToSave", Strings::nothingToSave, u"There is nothing to save."_s,
         u"Es gibt nichts zu speichern."_s},
        {"deleteInfo", Strings::deleteInfo,
         u"Program memory is empty. The program will be removed from the list, the following programs move up."_s,
         u"Der Programmspeicher ist leer. Das Programm wird aus der Liste entfernt, die folgenden Programme "
         "r\u00FCcken nach."_s},
        {"saveNewTitle", Strings::saveNewTitle, u"Save new program"_s, u"Neues Programm speichern"_s},
        {"namePlaceholder", Strings::namePlaceholder, u"Name"_s, u"Name"_s},
        {"save", Strings::save, u"Save"_s, u"Speichern"_s},
        {"cancel", Strings::cancel, u"Cancel"_s, u"Abbrechen"_s},
        {"windowSizeLabel", Strings::windowSizeLabel, u"Size:"_s, u"Gr\u00F6\u00DFe:"_s},
        {"keyHelp", Strings::keyHelp,
         u"Key help: show the key front labels (g or h) on mouse-over and with "_s + optionKey,
         u"Tastenhilfe: Beschriftung der Tastenvorderseite (g bzw. h) bei Mausber\u00FChrung und mit "_s +
             optionKey + u" einblenden"_s},
        {"saveFailed", Strings::saveFailed, u"Saving failed"_s, u"Speichern fehlgeschlagen"_s},
        {"languageMenu", Strings::languageMenu, u"Sprache / Language"_s, u"Sprache / Language"_s},
        {"automatic", [] { return Strings::name(Language::automatic); }, u"Automatic (system language)"_s,
         u"Automatisch (Systemsprache)"_s},
        {"german", [] { return Strings::name(Language::german); }, u"Deutsch"_s, u"Deutsch"_s},
        {"english", [] { return Strings::name(Language::english); }, u"English"_s, u"English"_s},
#ifdef Q_OS_MACOS
        {"showFolder", Strings::showFolder, u"Show program folder in Finder"_s,
         u"Programmordner im Finder zeigen"_s},
#else
        {"showFolder", Strings::showFolder, u"Show program folder in file manager"_s,
         u"Programmordner im Dateimanager zeigen"_s},
#endif
    });
}

} // namespace
