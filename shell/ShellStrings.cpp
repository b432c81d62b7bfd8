/*
 * Returns the texts of the application shell in English or German. A text that differs between the
 * two goes to pick() in both versions, and pick() asks the shared Localization at that moment;
 * nothing is kept, so a widget has to fetch its text again after a change of language.
 * Placeholders are filled after the choice, so both versions need the same ones.
 */
#include "ShellStrings.h"

#include "Localization.h"

using namespace Qt::StringLiterals;

namespace {

// A language other than German gives the English text. Both arguments are built before the choice
// is made.
QString pick(const QString& english, const QString& german) {
    return Localization::shared().isGerman() ? german : english;
}

} // namespace

namespace ShellStrings {

// The same in both languages, so pick() is not asked.
QString applicationName() {
    return u"Orvane"_s;
}
QString settings() {
    return pick(u"Settings \u2026"_s, u"Einstellungen \u2026"_s);
}
QString settingsTitle() {
    return pick(u"Settings"_s, u"Einstellungen"_s);
}
QString view() {
    return pick(u"View"_s, u"Darstellung"_s);
}
QString edit() {
    return pick(u"Edit"_s, u"Bearbeiten"_s);
}
QString copy() {
    return pick(u"Copy"_s, u"Kopieren"_s);
}
QString paste() {
    return pick(u"Paste"_s, u"Einf\u00FCgen"_s);
}
QString closeButton() {
    return pick(u"Close"_s, u"Schlie\u00DFen"_s);
}
QString minimizeButton() {
    return pick(u"Minimize"_s, u"Minimieren"_s);
}
QString calculator() {
    return pick(u"Calculator"_s, u"Rechner"_s);
}

// The name and the dash need no translation; a change of language leaves this title as it is.
QString windowTitle(const QString& modelName) {
    return applicationName() + u" \u2014 "_s + modelName;
}
QString alwaysOnTop() {
    return pick(u"Always on top"_s, u"Immer im Vordergrund"_s);
}
QString showProgram() {
    return pick(u"Show program"_s, u"Programm zeigen"_s);
}
QString programWindowTitle(const QString& modelName) {
    return pick(u"Program \u2013 %1"_s, u"Programm \u2013 %1"_s).arg(modelName);
}
QString calculatorSwitchedOff() {
    return pick(u"The calculator is switched off."_s, u"Der Rechner ist ausgeschaltet."_s);
}
QString keyClick() {
    return pick(u"Key click: a short click when a calculator key goes down"_s,
                u"Tastenklick: ein kurzes Klicken beim Dr\u00FCcken einer Rechnertaste"_s);
}
QString help() {
    return pick(u"Help"_s, u"Hilfe"_s);
}
QString keyboardHelp() {
    return pick(u"Keyboard help"_s, u"Tastaturhilfe"_s);
}
// Built on keyboardHelp(), so the menu entry and the window title cannot drift apart.
QString keyboardHelpTitle(const QString& modelName) {
    return keyboardHelp() + u" \u2014 "_s + modelName;
}
QString about() {
    return pick(u"About Orvane"_s, u"\u00DCber Orvane"_s);
}
// The neighbouring literals join into one before _s applies. The two-argument arg() fills %1 and
// %2 in one pass, so a percent sign inside the version cannot be taken for a placeholder.
QString aboutText(const QString& version, const QString& licence) {
    return pick(u"<h3>Orvane %1</h3>"
                "<p>An emulator of the HP Spice calculators: the HP-31E, 32E, 33E, 33C, 34C, 37E, 38E and "
                "38C.</p>"
                "<p>Each model runs its microcode on an emulated ACT processor at 2500 instructions a "
                "second. The microcode, the pictures of the calculators and the program collections are "
                "Orvane's own work; no HP ROM, photograph or listing is part of it.</p>"
                "<p>Licence: %2.</p>"_s,
                u"<h3>Orvane %1</h3>"
                "<p>Ein Emulator der HP-Spice-Taschenrechner: HP-31E, 32E, 33E, 33C, 34C, 37E, 38E und "
                "38C.</p>"
                "<p>Jedes Modell f\u00FChrt seinen Mikrocode auf einem emulierten ACT-Prozessor mit 2500 "
                "Befehlen in der Sekunde aus. Mikrocode, Bilder der Rechner und Programmsammlungen sind "
                "Orvanes eigene Arbeit; kein ROM, Foto oder Listing von HP ist darin enthalten.</p>"
                "<p>Lizenz: %2.</p>"_s)
        .arg(version, licence);
}
QString helpKey() {
    return pick(u"Key"_s, u"Taste"_s);
}
QString helpFunctions() {
    return pick(u"Functions"_s, u"Funktionen"_s);
}
QString helpComputerKeys() {
    return pick(u"Computer keyboard"_s, u"Computertastatur"_s);
}
QString helpNotes(const QString& shifts) {
#ifdef Q_OS_MACOS
    // The macOS key symbols stand directly before the letter, without a plus sign.
    const QString option = u"\u2325"_s;
    const QString command = u"\u2318"_s;
#else
    // Here the plus sign belongs to the command text, not to the sentence: %3C becomes "Ctrl+C".
    const QString option = u"Alt"_s;
    const QString command = u"Ctrl+"_s;
#endif
    // The arguments fill %1 to %3 in order: shift keys, label key, copy and paste key. With "f/g"
    // the first line begins "Shifted functions: type f/g first".
    return pick(u"Shifted functions: type %1 first, then the function's key.\nHold %2 to see the labels on "
                u"the keys' front faces; %3C and %3V copy and paste the displayed number."_s,
                u"Umgeschaltete Funktionen: zuerst %1, dann die Taste der Funktion tippen.\n%2 gedr\u00FCckt "
                u"halten zeigt die Beschriftung der Tastenvorderseiten; %3C und %3V kopieren die angezeigte "
                u"Zahl und f\u00FCgen eine ein."_s)
        .arg(shifts, option, command);
}
// A title of "Sum" with 12 steps reads "Loaded: Sum (12 steps)"; each arg() call fills the lowest
// placeholder left.
QString programLoaded(const QString& title, int steps) {
    return pick(u"Loaded: %1 (%2 steps)"_s, u"Geladen: %1 (%2 Schritte)"_s).arg(title).arg(steps);
}
QString folderNotOpened() {
    return pick(u"No file manager could open the program folder."_s,
                u"Kein Dateimanager konnte den Programmordner \u00F6ffnen."_s);
}
QString folderIs(const QString& path) {
    return pick(u"Your programs are in the folder\n%1"_s, u"Ihre Programme liegen im Ordner\n%1"_s).arg(path);
}
QString alreadyRunning() {
    return pick(u"Orvane is already running; its window was brought to the front."_s,
                u"Orvane l\u00E4uft bereits; sein Fenster wurde nach vorn geholt."_s);
}

} // namespace ShellStrings
