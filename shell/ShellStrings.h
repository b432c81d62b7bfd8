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

} // namespace ShellStrings
