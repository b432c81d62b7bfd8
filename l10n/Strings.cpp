/*
 * Supplies the user interface texts in English or German. The language is looked up through
 * Localization::shared() at each call that has two versions, so nothing is cached here. Such texts
 * go through pick(), or test the language themselves where a step number is formatted. Sentences
 * with inserted names or numbers are assembled separately where quotes, word order or endings
 * differ between the languages.
 */
#include "Strings.h"

#include "DisplayStyle.h"
#include "Localization.h"

#include <QStringList>

using namespace Qt::StringLiterals;

// English quotes are U+201C ... U+201D, German U+201E ... U+201C; U+2026 is the ellipsis and
// U+2325 the Option key sign (macOS; the key is called Alt elsewhere).

namespace {

// Both arguments are complete before the call, so the text of the language not in use is built as
// well and dropped.
QString pick(const QString& english, const QString& german) {
    return Localization::shared().isGerman() ? german : english;
}

} // namespace

namespace Strings {

QString model() {
    return pick(u"Model"_s, u"Modell"_s);
}
QString programs() {
    return pick(u"Programs"_s, u"Programme"_s);
}
QString noPrograms(const QString& m) {
    // The model name stands last in both languages, so it is appended once, after the choice.
    return pick(u"No programs for the "_s, u"Keine Programme f\u00FCr den "_s) + m;
}
QString loadApplication() {
    return pick(u"Load application"_s, u"Anwendung laden"_s);
}
QString loadProgram() {
    return pick(u"Load program"_s, u"Programm laden"_s);
}
QString saveProgram() {
    return pick(u"Save program"_s, u"Programm speichern"_s);
}
QString noSavedPrograms() {
    return pick(u"No saved programs"_s, u"Keine Programme gespeichert"_s);
}
// The underscore is needed because new is a C++ keyword; delete_() has one for the same reason.
QString new_() {
    return pick(u"New \u2026"_s, u"Neu \u2026"_s);
}
QString showFolder() {
#ifdef Q_OS_MACOS
    return pick(u"Show program folder in Finder"_s, u"Programmordner im Finder zeigen"_s);
#else
    return pick(u"Show program folder in file manager"_s, u"Programmordner im Dateimanager zeigen"_s);
#endif
}
QString quit() {
    return pick(u"Quit"_s, u"Beenden"_s);
}
QString decimalPoint() {
    // The sample number is the same in both languages, because it shows the notation this entry
    // stands for and not the one usual in the interface language.
    return pick(u"Decimal point (1,234.56)"_s, u"Dezimalpunkt (1,234.56)"_s);
}
QString decimalComma() {
    return pick(u"Decimal comma (1.234,56)"_s, u"Dezimalkomma (1.234,56)"_s);
}
QString displayStyle() {
    return pick(u"Display:"_s, u"Anzeige:"_s);
}
QString originalStyleName() {
    // The word is the same in both languages, so there is nothing to pick.
    return u"Original"_s;
}
QString largeStyleName() {
    return pick(u"Large digits"_s, u"Gro\u00DFe Zahlen"_s);
}
QString name(DisplayStyle style) {
    switch (style) {
    case DisplayStyle::original:
        return originalStyleName();
    case DisplayStyle::large:
        return largeStyleName();
    }
    // Reached only with a value outside the enumerators, which is then named like the original
    // style, just as DisplayStyles::rawValue() treats it.
    return originalStyleName();
}
QString windowSize() {
    return pick(u"Size"_s, u"Gr\u00F6\u00DFe"_s);
}
QString windowSizeLabel() {
    return pick(u"Size:"_s, u"Gr\u00F6\u00DFe:"_s);
}
QString percent(int p) {
    return QString::number(p) + u" %"_s;
}
// The key's name ends the English sentence but stands before the verb in the German one, so each
// version inserts it for itself.
QString keyHelp() {
#ifdef Q_OS_MACOS
    const QString option = u"\u2325"_s;
#else
    const QString option = u"Alt"_s;
#endif
    return pick(u"Key help: show the key front labels (g or h) on mouse-over and with "_s + option,
                u"Tastenhilfe: Beschriftung der Tastenvorderseite (g bzw. h) bei Mausber\u00FChrung und "
                u"mit "_s +
                    option + u" einblenden"_s);
}
QString programWithError(const QString& title) {
    return pick(u"Program "_s, u"Programm "_s) + title;
}
QString speedLabel() {
    return pick(u"Speed:"_s, u"Geschwindigkeit:"_s);
}
QString speedReal() {
    return pick(u"Real"_s, u"Echt"_s);
}
QString speedFast() {
    return pick(u"Fast (× 10)"_s, u"Schnell (× 10)"_s);
}
QString speedFastest() {
    return pick(u"Fastest"_s, u"Maximal"_s);
}
QString memoryEmpty() {
    return pick(u"Program memory is empty."_s, u"Der Programmspeicher ist leer."_s);
}
QString nothingToSave() {
    return pick(u"There is nothing to save."_s, u"Es gibt nichts zu speichern."_s);
}
// Number 3 and the name Moon give: Delete program 3 “Moon”? The parts are joined with + and not
// with arg(), so a name that contains %1 appears unchanged.
QString deleteQuestion(int n, const QString& s) {
    const QString number = QString::number(n);
    return pick(u"Delete program "_s + number + u" \u201C"_s + s + u"\u201D?"_s,
                u"Programm "_s + number + u" \u201E"_s + s + u"\u201C l\u00F6schen?"_s);
}
QString deleteInfo() {
    return pick(u"Program memory is empty. The program will be removed from the list, the following "
                u"programs move up."_s,
                u"Der Programmspeicher ist leer. Das Programm wird aus der Liste entfernt, die folgenden "
                u"Programme r\u00FCcken nach."_s);
}
QString delete_() {
    return pick(u"Delete"_s, u"L\u00F6schen"_s);
}
// German puts the verb after the name, so the closing part differs by more than the quotation
// mark.
QString overwriteTitle(int n, const QString& s) {
    const QString number = QString::number(n);
    return pick(u"Overwrite program "_s + number + u" \u201C"_s + s + u"\u201D"_s,
                u"Programm "_s + number + u" \u201E"_s + s + u"\u201C \u00FCberschreiben"_s);
}
QString saveNewTitle() {
    return pick(u"Save new program"_s, u"Neues Programm speichern"_s);
}
QString nameInfo(int k) {
    const QString number = QString::number(k);
    return pick(u"Name: up to "_s + number + u" characters, letters and digits only."_s,
                u"Name: h\u00F6chstens "_s + number + u" Zeichen, nur Buchstaben und Ziffern."_s);
}
QString namePlaceholder() {
    return u"Name"_s;
}
QString save() {
    return pick(u"Save"_s, u"Speichern"_s);
}
QString cancel() {
    return pick(u"Cancel"_s, u"Abbrechen"_s);
}
QString saveFailed() {
    return pick(u"Saving failed"_s, u"Speichern fehlgeschlagen"_s);
}
// Step numbers are padded to two digits: 7 and 12 give "step 07 expected, found 12". The expected
// step comes first in both languages, so the arguments keep their order.
QString stepExpected(int a, int b) {
    return Localization::shared().isGerman() ? QString::asprintf("Schritt %02d erwartet, %02d gefunden", a, b)
                                             : QString::asprintf("step %02d expected, found %02d", a, b);
}
// Only the number goes through asprintf. The mnemonic is appended as a QString, which keeps its
// non-ASCII characters and stops a percent sign in it from being read as a format.
QString unknownMnemonic(int n, const QString& t) {
    return Localization::shared().isGerman()
               ? QString::asprintf("Schritt %02d", n) + u": unbekannt \u201E"_s + t + u"\u201C"_s
               : QString::asprintf("step %02d", n) + u": unknown \u201C"_s + t + u"\u201D"_s;
}
// Built like unknownMnemonic(), but German places its "unbekannt" after the quoted code.
QString unknownKeyCode(int n, const QString& t) {
    return Localization::shared().isGerman()
               ? QString::asprintf("Schritt %02d", n) + u": Tastencode \u201E"_s + t + u"\u201C unbekannt"_s
               : QString::asprintf("step %02d", n) + u": unknown key code \u201C"_s + t + u"\u201D"_s;
}
// This number is a quantity and not a step label, so it is not padded to two digits.
QString tooManySteps(int n) {
    const QString number = QString::number(n);
    return pick(u"more than "_s + number + u" steps"_s, u"mehr als "_s + number + u" Schritte"_s);
}
QString strayText(const std::vector<int>& lines) {
    QStringList numbers;
    for (std::size_t i = 0; i < lines.size() && i < 3; ++i) {
        numbers << QString::number(lines[i]);
    }
    QString list = numbers.join(u", "_s);
    if (lines.size() > 3) {
        list += u", \u2026"_s;
    }
    // The singular is for exactly one line. An empty vector would get the plural with no number
    // after it, so the text suits only non-empty input.
    return lines.size() == 1 ? pick(u"stray text in line "_s + list, u"fremder Text in Zeile "_s + list)
                             : pick(u"stray text in lines "_s + list, u"fremder Text in Zeilen "_s + list);
}
// The text states that nothing was written, so it fits only where the write has been given up
// before the file was touched.
QString programChanged(int number, const QString& name) {
    const QString n = QString::number(number);
    return pick(u"Program "_s + n + u" \u201C"_s + name +
                    u"\u201D has changed in the file or is gone. Nothing was written."_s,
                u"Programm "_s + n + u" \u201E"_s + name +
                    u"\u201C wurde in der Datei ge\u00E4ndert oder entfernt. Es wurde nichts geschrieben."_s);
}
// The reason follows a colon and ends the text, so it should be a fragment in the language in
// force, such as the result of fileTooLarge().
QString listingNotRead(const QString& fileName, const QString& reason) {
    return pick(u"\u201C"_s + fileName + u"\u201D not read: "_s + reason,
                u"\u201E"_s + fileName + u"\u201C nicht gelesen: "_s + reason);
}
// Here the reason stands in parentheses in the middle of the sentence, so it must not bring its
// own full stop.
QString listingNotOverwritten(const QString& path, const QString& reason) {
    return pick(u"The file \u201C"_s + path + u"\u201D cannot be read ("_s + reason +
                    u"), so it is not overwritten."_s,
                u"Die Datei \u201E"_s + path + u"\u201C kann nicht gelesen werden ("_s + reason +
                    u") und wird daher nicht \u00FCberschrieben."_s);
}
QString notRegularFile() {
    return pick(u"not a regular file"_s, u"keine gew\u00F6hnliche Datei"_s);
}
// The number is shown as given, so the caller converts from bytes to megabytes first.
QString fileTooLarge(int megabytes) {
    const QString n = QString::number(megabytes);
    return pick(u"larger than "_s + n + u" MB"_s, u"gr\u00F6\u00DFer als "_s + n + u" MB"_s);
}
QString memoryNotSaved() {
    return pick(u"Continuous memory cannot be saved"_s, u"Der Dauerspeicher kann nicht gesichert werden"_s);
}
// The text adds the full stop after the reason itself. It also tells the user that writing is
// tried again every few seconds, so the wording has to change if the caller stops doing that.
QString memoryNotSavedInfo(const QString& path, const QString& reason) {
    return pick(u"Orvane cannot write \u201C"_s + path + u"\u201D: "_s + reason +
                    u". It keeps trying every few seconds."_s,
                u"Orvane kann \u201E"_s + path + u"\u201C nicht schreiben: "_s + reason +
                    u". Es versucht es alle paar Sekunden weiter."_s);
}
// Lower case and without a full stop, to fit after the colon in memoryNotSavedInfo(); the reasons
// that follow keep the same form.
QString isAFolder() {
    return pick(u"it is a folder"_s, u"es ist ein Ordner"_s);
}
QString noWritePermission() {
    return pick(u"no permission to write"_s, u"keine Schreibberechtigung"_s);
}
QString diskFull() {
    return pick(u"the disk is full"_s, u"der Datentr\u00E4ger ist voll"_s);
}
QString notWritten() {
    return pick(u"the file could not be written"_s, u"die Datei lie\u00DF sich nicht schreiben"_s);
}
// The German sentence needs the dative article "Dem", so the words before the name cannot be
// shared with other texts.
QString romMissing(const QString& modelName) {
    return pick(u"The "_s + modelName + u" has no microcode"_s,
                u"Dem "_s + modelName + u" fehlt der Mikrocode"_s);
}
// The places start on a new line and end the text. With several places the caller separates them
// by line breaks, and nothing is added after the last one.
QString romMissingInfo(const QString& fileName, const QString& places) {
    return pick(u"No usable ROM image \u201C"_s + fileName +
                    u"\u201D was found, so the calculator cannot be "
                    u"switched on. Looked for:\n"_s +
                    places,
                u"Es wurde kein brauchbares ROM-Abbild \u201E"_s + fileName +
                    u"\u201C gefunden; der Rechner l\u00E4sst sich nicht einschalten. Gesucht:\n"_s + places);
}
QString noSuchFile() {
    return pick(u"no such file"_s, u"Datei fehlt"_s);
}
// Wraps a more detailed reason and still reads as a fragment, so the result can stand after a
// place's path and colon.
QString cannotRead(const QString& reason) {
    return pick(u"cannot read: "_s + reason, u"nicht lesbar: "_s + reason);
}
QString noRomWords() {
    return pick(u"no ROM words"_s, u"keine ROM-W\u00F6rter"_s);
}
// Holds both languages at once, so the menu can be found whichever language is in force.
QString languageMenu() {
    return u"Sprache / Language"_s;
}
// German and English are named in their own language and stay the same after a switch; only the
// automatic entry is translated.
QString name(Language language) {
    switch (language) {
    case Language::automatic:
        return pick(u"Automatic (system language)"_s, u"Automatisch (Systemsprache)"_s);
    case Language::german:
        return u"Deutsch"_s;
    case Language::english:
        return u"English"_s;
    }
    // A value outside the enumerators gives a null string here, unlike name(DisplayStyle), which
    // falls back to a real entry.
    return QString();
}

} // namespace Strings
