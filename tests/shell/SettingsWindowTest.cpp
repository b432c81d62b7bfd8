/*
 * Drives the settings window's controls and checks both directions: a click or choice has to reach
 * the display settings, the application settings, the language or the key click, and a change made
 * in one of those has to show in the window. ShellFixture supplies fresh settings for each test,
 * and the window is shown before the test body runs. Language and key click are shared by the
 * whole process, so a test that changes them has to have them put back, or later tests would start
 * from other values.
 */
#include "SettingsWindow.h"
#include "KeyClick.h"
#include "Localization.h"
#include "ModelCommands.h"
#include "ShellFixture.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class SettingsWindowTest : public ShellFixture {
protected:
    // The base class has already created display and settings when the window takes its
    // references, and as a member of the derived class the window is destroyed before them.
    SettingsWindowTest() : window(*display, Localization::shared(), *settings) { window.show(); }
    ~SettingsWindowTest() override { Localization::shared().setLanguage(Language::english); }

    SettingsWindow window;
};

TEST_F(SettingsWindowTest, IsANonModalFormOfFourControlsShowingTheCurrentValues) {
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(window.width(), 440);
    EXPECT_EQ(window.windowTitle(), u"Settings"_s);
    const QMargins margins = window.layout()->contentsMargins();
    EXPECT_EQ(margins, QMargins(20, 20, 20, 20));
    EXPECT_TRUE(window.styleButton(DisplayStyle::original)->isChecked());
    EXPECT_EQ(window.styleButton(DisplayStyle::large)->text(), u"Large digits"_s);
    QStringList sizes;
    for (int i = 0; i < window.sizeChoice()->count(); ++i) {
        sizes << window.sizeChoice()->itemText(i);
    }
    EXPECT_EQ(sizes, (QStringList{u"50 %"_s, u"60 %"_s, u"70 %"_s, u"80 %"_s, u"90 %"_s, u"100 %"_s,
                                  u"125 %"_s, u"150 %"_s, u"200 %"_s}));
    EXPECT_EQ(window.sizeChoice()->currentText(), u"100 %"_s);
    EXPECT_TRUE(window.keyHelp()->isChecked());
    EXPECT_TRUE(window.languageButton(Language::english)->isChecked());
    EXPECT_EQ(window.languageButton(Language::automatic)->text(), u"Automatic (system language)"_s);
    EXPECT_EQ(window.languageLabel()->text(), u"Sprache / Language"_s);
    // Every control lies inside the 20 point margin.
    for (QWidget* control :
         std::initializer_list<QWidget*>{window.styleButton(DisplayStyle::large), window.sizeChoice(),
                                         window.keyHelpText(), window.languageButton(Language::english)}) {
        // A control may sit inside a nested widget, where its own position says nothing about the
        // window; mapTo() turns its corner into window coordinates before it is held against the
        // margins.
        const QRect r(control->mapTo(&window, QPoint(0, 0)), control->size());
        EXPECT_GE(r.left(), 20);
        EXPECT_LE(r.right(), 440 - 20);
    }
}

TEST_F(SettingsWindowTest, EachChoiceIsStoredAtOnce) {
    window.styleButton(DisplayStyle::large)->click();
    EXPECT_EQ(display->style(), DisplayStyle::large);
    window.sizeChoice()->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // the test sends it by hand. Index 1 is the second size, 60 %.
    emit window.sizeChoice()->activated(1);
    EXPECT_EQ(display->zoom(), 60);
    // Key help starts switched on, so the click on the text turns it off and the click on the box
    // turns it on again.
    QTest::mouseClick(window.keyHelpText(), Qt::LeftButton);
    EXPECT_FALSE(display->showKeyLabels()) << "the text toggles its box";
    window.keyHelp()->click();
    EXPECT_TRUE(display->showKeyLabels());
    EXPECT_FALSE(window.keyClick()->isChecked()) << "the key click is off by default";
    window.keyClick()->click();
    EXPECT_TRUE(KeyClick::shared().enabled());
    // Does two jobs: it puts the shared setting back for later tests and changes it behind the
    // window's back, which the box has to follow.
    KeyClick::shared().setEnabled(false);
    EXPECT_FALSE(window.keyClick()->isChecked()) << "the box follows the setting";
}

TEST_F(SettingsWindowTest, SpeedIsChosenThereAndFollowsChangesMadeElsewhere) {
    EXPECT_EQ(window.speedLabel()->text(), u"Speed:"_s);
    EXPECT_TRUE(window.speedButton(0)->isChecked()) << "real by default";
    EXPECT_EQ(window.speedButton(1)->text(), u"Fast (\u00D7 10)"_s);
    window.speedButton(2)->click();
    EXPECT_EQ(settings->speed(), Speed::fastest);
    // Set past the window, so button 1 can only become checked if the window listens to the
    // settings.
    settings->setSpeed(Speed::fast);
    EXPECT_TRUE(window.speedButton(1)->isChecked());
    // Changing the language rewrites the button texts; the last check makes sure the chosen speed
    // survives that.
    Localization::shared().setLanguage(Language::german);
    EXPECT_EQ(window.speedLabel()->text(), u"Geschwindigkeit:"_s);
    EXPECT_EQ(window.speedButton(0)->text(), u"Echt"_s);
    EXPECT_EQ(window.speedButton(2)->text(), u"Maximal"_s);
    EXPECT_TRUE(window.speedButton(1)->isChecked());
}

TEST_F(SettingsWindowTest, FollowsChangesMadeElsewhereAndShowsNoSizeForAZoomBetweenSteps) {
    display->setZoom(70);
    EXPECT_EQ(window.sizeChoice()->currentText(), u"70 %"_s);
    // 55 lies between the entries 50 % and 60 %, so the box has no current entry and its index is
    // -1. If the box wrote its nearest entry back, the zoom would jump to 50 or 60.
    display->setZoom(55);
    EXPECT_EQ(window.sizeChoice()->currentIndex(), -1);
    EXPECT_EQ(display->zoom(), 55) << "showing it does not change it";
    display->setStyle(DisplayStyle::large);
    EXPECT_TRUE(window.styleButton(DisplayStyle::large)->isChecked());
    display->setShowKeyLabels(false);
    EXPECT_FALSE(window.keyHelp()->isChecked());
}

// The size pop-up and the View menu's Size submenu edit one value and always show the same.
TEST_F(SettingsWindowTest, TheSizeChoiceAndTheViewMenuAgree) {
    // Built on the same display settings as the window, which is the only link between the menu
    // and the size box here.
    ModelCommands commands(*settings, *bank, *store, Localization::shared(), *display);
    const auto checkedSize = [&]() -> QString {
        // submenu() announces the menu as about to show each time, so the check mark is read as
        // the user would find it on opening. With no entry checked the result is empty, which
        // matches no size.
        for (const QAction* item : submenu(commands.viewMenu(), u"Size"_s)->actions()) {
            if (item->isChecked()) {
                return item->text();
            }
        }
        return QString();
    };
    window.sizeChoice()->setCurrentIndex(2);
    emit window.sizeChoice()->activated(2);
    EXPECT_EQ(display->zoom(), 70);
    EXPECT_EQ(checkedSize(), u"70 %"_s);
    // Now the other way round: the menu makes the change and the box has to follow.
    entry(submenu(commands.viewMenu(), u"Size"_s), u"90 %"_s)->trigger();
    EXPECT_EQ(window.sizeChoice()->currentText(), u"90 %"_s);
    EXPECT_EQ(checkedSize(), u"90 %"_s);
}

TEST_F(SettingsWindowTest, SwitchingToGermanRetitlesTheWindowAtOnce) {
    // Set to a size other than the default 100 %, so that a size box falling back to its default
    // during the language change would be noticed.
    display->setZoom(80);
    window.languageButton(Language::german)->click();
    EXPECT_EQ(Localization::shared().language(), Language::german);
    EXPECT_EQ(window.windowTitle(), u"Einstellungen"_s);
    EXPECT_EQ(window.styleLabel()->text(), u"Anzeige:"_s);
    EXPECT_EQ(window.sizeLabel()->text(), u"Gr\u00F6\u00DFe:"_s);
    EXPECT_EQ(window.styleButton(DisplayStyle::large)->text(), u"Gro\u00DFe Zahlen"_s);
    EXPECT_TRUE(window.keyHelpText()->text().startsWith(u"Tastenhilfe"_s));
    EXPECT_EQ(window.languageButton(Language::automatic)->text(), u"Automatisch (Systemsprache)"_s);
    EXPECT_TRUE(window.languageButton(Language::german)->isChecked());
    EXPECT_EQ(window.sizeChoice()->currentText(), u"80 %"_s) << "the size stays chosen";
}

} // namespace
