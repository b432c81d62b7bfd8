#pragma once

// Gives the standard top-level menus of the main menu bar (File, Edit, Window, Help) the titles
// of the language in force. A menu whose title is one of a pair's two titles gets the pair's
// title in the current language; any other menu (the application's own) is left alone. Since a
// retitled menu still carries one of its pair's titles, switching back works the same way.
//
//     StandardMenuTitles::install(menuBar);   // applies now and after every language change
#include <QString>

#include <array>

class QMenuBar;

namespace StandardMenuTitles {

struct Pair {
    const char16_t* german;
    const char16_t* english;
};

inline constexpr std::array<Pair, 4> pairs{{
    {u"Ablage", u"File"},
    {u"Bearbeiten", u"Edit"},
    {u"Fenster", u"Window"},
    {u"Hilfe", u"Help"},
}};

// Makes `menuBar` the main menu, applies the titles and applies them again whenever the
// language changes. A null menu bar is allowed (apply then does nothing).
void install(QMenuBar* menuBar);

// Brings the main menu's titles up to date; nothing without a main menu.
void apply();
// The same for a given menu bar and language.
void apply(QMenuBar* menuBar, bool german);

} // namespace StandardMenuTitles
