#include "StandardMenuTitles.h"

#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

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

TEST(StandardMenuTitlesTest, WithoutAMainMenuDoesNothing) {
    StandardMenuTitles::install(nullptr);
    StandardMenuTitles::apply();
    SUCCEED();
}

} // namespace
