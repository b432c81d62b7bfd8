/*
 * Swaps the titles of standard menus between English and German, first on a bar handed straight to
 * apply(), then on one registered with install(), which follows the shared language. Only one bar
 * is installed at a time, and installing null ends the updates.
 */
#include "StandardMenuTitles.h"

#include "Localization.h"

#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QStringList titles(const QMenuBar& bar) {
    QStringList result;
    for (const QAction* item : bar.actions()) {
        result << item->text();
    }
    return result;
}

TEST(StandardMenuTitlesTest, RetitlesOnlyTheStandardMenusBothWays) {
    QMenuBar bar;
    // "View" and "Programs" must pass through unchanged. "Hilfe" is German from the start: it
    // stays so in the first pass and becomes "Help" in the second, so a menu is recognised by its
    // title in either language.
    for (const QString& title :
         {u"Orvane"_s, u"File"_s, u"Edit"_s, u"View"_s, u"Window"_s, u"Help"_s, u"Programs"_s, u"Hilfe"_s}) {
        bar.addMenu(title);
    }
    StandardMenuTitles::apply(&bar, true);
    EXPECT_EQ(titles(bar), (QStringList{u"Orvane"_s, u"Ablage"_s, u"Bearbeiten"_s, u"View"_s, u"Fenster"_s,
                                        u"Hilfe"_s, u"Programs"_s, u"Hilfe"_s}));
    EXPECT_EQ(bar.actions()[2]->menu()->title(), u"Bearbeiten"_s);
    StandardMenuTitles::apply(&bar, false);
    EXPECT_EQ(titles(bar), (QStringList{u"Orvane"_s, u"File"_s, u"Edit"_s, u"View"_s, u"Window"_s, u"Help"_s,
                                        u"Programs"_s, u"Help"_s}));
    EXPECT_EQ(bar.actions()[7]->menu()->title(), u"Help"_s);
}

// The installed menu bar follows every language change until another (or none) is installed,
// and one that is deleted while installed is simply forgotten.
TEST(StandardMenuTitlesTest, TheInstalledMenuBarFollowsTheLanguage) {
    Localization& localization = Localization::shared();
    localization.setLanguage(Language::english);
    QMenuBar bar;
    bar.addMenu(u"File"_s);
    StandardMenuTitles::install(&bar);
    localization.setLanguage(Language::german);
    EXPECT_EQ(titles(bar), QStringList{u"Ablage"_s});

    StandardMenuTitles::install(nullptr);
    localization.setLanguage(Language::english);
    // A bar no longer installed keeps the titles it had; it is not turned back to English.
    EXPECT_EQ(titles(bar), QStringList{u"Ablage"_s});

    auto gone = std::make_unique<QMenuBar>();
    gone->addMenu(u"Edit"_s);
    StandardMenuTitles::install(gone.get());
    gone.reset();
    localization.setLanguage(Language::german);
    // The installed bar has been deleted by now, so this call has to cope with having no bar.
    StandardMenuTitles::apply();
    StandardMenuTitles::install(&bar);
    EXPECT_EQ(titles(bar), QStringList{u"Ablage"_s});
    localization.setLanguage(Language::english);
    EXPECT_EQ(titles(bar), QStringList{u"File"_s});
}

} // namespace
