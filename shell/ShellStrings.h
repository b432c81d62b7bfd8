#pragma once

// The texts of the application shell that the program texts (Strings) do not hold: the entries
// a desktop application needs beyond the calculator's own menus. Like Strings, each text is in
// the language in force when it is read.
#include <QString>

namespace ShellStrings {

QString applicationName(); // "Orvane", the title of the application menu and the windows
QString settings();        // "Settings …", the menu entry
QString settingsTitle();   // "Settings", the settings window's title
QString view();            // the View menu
QString edit();            // the Edit menu (kept up to date by StandardMenuTitles)
QString copy();
QString paste();
QString closeButton();    // accessible name of the red window button
QString minimizeButton(); // accessible name of the yellow window button
QString calculator();     // accessible name of the calculator window's content

QString windowTitle(const QString& modelName); // "Orvane — HP-34C"
QString alwaysOnTop();
QString keyClick();                                   // the settings window's checkbox
QString showProgram();                                // the View and context menu entry of the program window
QString programWindowTitle(const QString& modelName); // "Program – HP-34C"
QString calculatorSwitchedOff();                      // the program window of a calculator that is off
QString help();                                       // the Help menu
QString keyboardHelp(); // the Help menu's entry and the help window's title ("Keyboard help")
QString keyboardHelpTitle(const QString& modelName);
QString about();                                                   // "About Orvane"
QString aboutText(const QString& version, const QString& licence); // rich text of the About box
// The help window's column heads.
QString helpKey();
QString helpFunctions();
QString helpComputerKeys();
// The lines under the help table, given the computer keys of the shift keys ("f/g/h").
QString helpNotes(const QString& shifts);
// A short notice on the calculator after a program was written into it.
QString programLoaded(const QString& title, int steps);
// Shown when no file manager opens the program folder.
QString folderNotOpened();
QString folderIs(const QString& path);
// A second start found a running Orvane whose memory it must not touch.
QString alreadyRunning();

} // namespace ShellStrings
