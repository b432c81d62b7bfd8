/*
 * Drives one running application through its menu actions, key presses, settings and window
 * events, and checks the windows, the stored settings and the result of the event loop. The
 * application is built once for the suite, and before each test only the zoom and the model are
 * put back. Language, window flags and open windows therefore carry over, and a test that changes
 * them has to restore them itself. The last three tests run the event loop until the application
 * quits, each with a timer that turns a hang into a failure.
 */
#include "AboutBox.h"
#include "AppDelegate.h"
#include "AppSettings.h"
#include "CalculatorView.h"
#include "CalculatorWindow.h"
#include "ContinuousMemory.h"
#include "DisplaySettings.h"
#include "KeyboardHelp.h"
#include "Localization.h"
#include "MicrocodeBank.h"
#include "ModelCommands.h"
#include "OrvaneApp.h"
#include "ProgramActions.h"
#include "ProgramWindow.h"
#include "SettingsWindow.h"
#include "ShellFixture.h"
#include "TestSupport.h"
#include "WindowButton.h"
#include "WindowContainerView.h"
#include "WindowSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The whole application, started once as a user starts it, over the shared objects.
class ApplicationTest : public ::testing::Test {
protected:
    // The language is set before the application exists, so menus and titles are English from the
    // start, whatever the system's language; the tests compare English texts.
    static void SetUpTestSuite() {
        Localization::shared().setLanguage(Language::english);
        app = new OrvaneApp;
        app->finishLaunching();
    }
    static void TearDownTestSuite() {
        delete app;
        app = nullptr;
    }
    // Runs before each test and undoes a zoom or model left by the one before, such as the 200 %
    // of the screen test.
    void SetUp() override {
        DisplaySettings::shared().setZoom(100);
        AppSettings::shared().setModelID(u"34c"_s);
    }

    static CalculatorWindow* window() { return app->delegate().window(); }
    static OrvaneApp* app;
};

// A static member that is not inline needs this definition outside the class. It is null before
// the suite starts and again after it ends.
OrvaneApp* ApplicationTest::app = nullptr;

TEST_F(ApplicationTest, StartsIntoTheBorderlessCalculatorWindow) {
    CalculatorWindow* w = window();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(CalculatorWindow::find(), w);
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(w->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(w->windowTitle(), u"Orvane \u2014 HP-34C"_s);
    // At 100 % the face of 288 by 556 units is scaled by 1.3 and rounded up: 374.4 becomes 375 and
    // 722.8 becomes 723.
    EXPECT_EQ(w->size(), QSize(375, 723));
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "the size follows the zoom alone";
    EXPECT_NE(qobject_cast<CalculatorView*>(w->container()->content()), nullptr);
    EXPECT_EQ(app->delegate().calculatorView(), w->container()->content());
    // The model shown is active, while another one in the same bank rests.
    EXPECT_TRUE(MicrocodeBank::shared()[CalculatorModel::hp34c()].isActive());
    EXPECT_FALSE(MicrocodeBank::shared()[CalculatorModel::hp31e()].isActive());
    // Without a parent the menu bar is not part of the calculator window, so the window has to
    // carry the shortcuts itself.
    EXPECT_EQ(app->commands().menuBar()->parent(), nullptr);
    EXPECT_EQ(QApplication::organizationName(), u"Orvane"_s);
    EXPECT_EQ(QApplication::applicationName(), u"Orvane"_s);
}

TEST_F(ApplicationTest, AZoomChosenInTheMenuResizesTheWindowAroundItsTopLeftCorner) {
    CalculatorWindow* w = window();
    const QPoint topLeft = w->pos();
    QMenu* size = submenu(app->commands().viewMenu(), u"Size"_s);
    ASSERT_NE(size, nullptr);
    entry(size, u"50 %"_s)->trigger();
    EXPECT_EQ(DisplaySettings::shared().zoom(), 50);
    // Half of 1.3 is 0.65: 288 * 0.65 = 187.2 and 556 * 0.65 = 361.4, rounded up to 188 and 362.
    EXPECT_EQ(w->size(), QSize(188, 362));
    EXPECT_EQ(w->pos(), topLeft);
    // The window buttons scale with the face, so their centres move as well. The tolerance covers
    // floating-point rounding.
    EXPECT_NEAR(w->container()->buttons()[0]->center().x(), 19.5, 1e-9);
    // The submenu is looked up afresh instead of using the earlier pointer, which holds even if
    // the menu has been rebuilt since.
    entry(submenu(app->commands().viewMenu(), u"Size"_s), u"100 %"_s)->trigger();
    EXPECT_EQ(w->size(), QSize(375, 723));
    EXPECT_EQ(w->pos(), topLeft);
}

TEST_F(ApplicationTest, TheContextMenuEndsWithEditViewSettingsAndQuit) {
    auto* view = app->delegate().calculatorView();
    // The caller owns the menu that createContextMenu returns; the smart pointer deletes it at the
    // end or when a new one replaces it.
    std::unique_ptr<QMenu> menu(view->createContextMenu());
    const QStringList all = entries(menu.get());
    // Guards the fixed index used below. Eight model entries fill 0 to 7, so the first separator
    // is at 8.
    ASSERT_GE(all.size(), 8);
    EXPECT_EQ(all.front(), u"HP-31E"_s);
    EXPECT_EQ(all[4], u"HP-34C [x]"_s);
    EXPECT_EQ(all.mid(8, 5), (QStringList{u"---"_s, u"Load application >"_s, u"Load program >"_s,
                                          u"Save program >"_s, u"Show program folder in file manager"_s}));
    // The five entries from index 8 were checked above, so the rest starts at 8 + 5 = 13 and runs
    // to the end; an entry added at the bottom fails here.
    EXPECT_EQ(all.mid(13),
              (QStringList{u"---"_s, u"Copy"_s, u"Paste"_s, u"---"_s, u"Size >"_s, u"---"_s,
                           u"Decimal point (1,234.56) [x]"_s, u"Decimal comma (1.234,56)"_s, u"---"_s,
                           u"Always on top"_s, u"Show program"_s, u"---"_s, u"Settings \u2026"_s,
                           u"Keyboard help"_s, u"About Orvane"_s, u"Quit"_s}));
    // The size choices of the context menu set the zoom as the menu bar's do.
    entry(submenu(menu.get(), u"Size"_s), u"70 %"_s)->trigger();
    // 70 % of the scale 1.3 is 0.91, which gives 262.08 by 505.96 and, rounded up, 263 by 506.
    EXPECT_EQ(window()->size(), QSize(qCeil(288 * 0.91), qCeil(556 * 0.91)));

    // Entries depend on the model, so the menu is made anew after the change. Copy now follows the
    // first separator directly.
    AppSettings::shared().setModelID(u"37e"_s);
    menu.reset(view->createContextMenu());
    EXPECT_EQ(entries(menu.get())[8], u"---"_s);
    EXPECT_EQ(entries(menu.get())[9], u"Copy"_s) << "no program entries for a model without program memory";
}

TEST_F(ApplicationTest, TheWindowButtonsAreNamedInTheLanguageInForce) {
    const auto& buttons = window()->container()->buttons();
    EXPECT_EQ(buttons[0]->accessibleName(), u"Close"_s);
    // The buttons are not created again: the names must change on the same objects as soon as the
    // language does.
    Localization::shared().setLanguage(Language::german);
    EXPECT_EQ(buttons[0]->accessibleName(), u"Schlie\u00DFen"_s);
    EXPECT_EQ(buttons[1]->accessibleName(), u"Minimieren"_s);
    // SetUp does not reset the language, so it must go back to English here or later tests would
    // compare against German texts.
    Localization::shared().setLanguage(Language::english);
    EXPECT_EQ(buttons[1]->accessibleName(), u"Minimize"_s);
}

TEST_F(ApplicationTest, SettingsOpensOneNonModalWindow) {
    app->commands().settingsAction()->trigger();
    SettingsWindow* settings = app->settingsWindow();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_FALSE(settings->isModal());
    // A second trigger must bring back the window that exists, not create another; comparing the
    // pointers shows it.
    app->commands().settingsAction()->trigger();
    EXPECT_EQ(app->settingsWindow(), settings);
    settings->close();
}

TEST_F(ApplicationTest, TheWindowActionsCarryTheShortcutsWithoutAVisibleMenuBar) {
    // Qt fires an action's shortcut only through a widget the action belongs to. With the menu bar
    // not shown, these actions must be added to the window itself.
    const QList<QAction*> actions = window()->actions();
    EXPECT_TRUE(actions.contains(app->commands().quitAction()));
    EXPECT_TRUE(actions.contains(app->commands().copyAction()));
    EXPECT_TRUE(actions.contains(app->commands().pasteAction()));
    EXPECT_TRUE(actions.contains(app->commands().settingsAction()));
}

// Typed into the focused calculator window, where no menu bar is shown: the shortcuts reach their
// commands and press no calculator key ("c" and "v" are letter keys of some models).
TEST_F(ApplicationTest, TheShortcutsWorkInTheFocusedCalculatorWindow) {
    CalculatorWindow* w = window();
    w->show();
    w->activateWindow();
    // Shortcuts with window context are matched only in the active window, so the keys must wait
    // until the window system has activated it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QWidget* view = app->delegate().calculatorView();
    const MicrocodeCalculator& calculator = MicrocodeBank::shared()[CalculatorModel::hp34c()];
    struct Shortcut {
        Qt::Key key;
        QAction* action;
    };
    ModelCommands& commands = app->commands();
    for (const Shortcut& s :
         {Shortcut{Qt::Key_C, commands.copyAction()}, Shortcut{Qt::Key_V, commands.pasteAction()},
          Shortcut{Qt::Key_Comma, commands.settingsAction()}, Shortcut{Qt::Key_Q, commands.quitAction()}}) {
        // Both spies are new for each shortcut, so each count starts at zero and one trigger means
        // exactly one.
        QSignalSpy triggered(s.action, &QAction::triggered);
        QSignalSpy quit(&commands, &ModelCommands::quitRequested);
        QTest::keyPress(view, s.key, Qt::ControlModifier);
        EXPECT_EQ(triggered.count(), 1) << s.action->text().toStdString();
        // Checked between press and release, because a calculator key pressed by mistake would be
        // let go again by the release.
        EXPECT_FALSE(calculator.heldKey().has_value()) << s.action->text().toStdString();
        QTest::keyRelease(view, s.key, Qt::ControlModifier);
        if (s.key == Qt::Key_Q) {
            EXPECT_EQ(quit.count(), 1);
        }
    }
    QCoreApplication::processEvents(); // the queued quit finds no running event loop
    // Ctrl and comma, pressed in the loop, have opened the settings window; it is closed so that
    // it does not stay over the later tests.
    ASSERT_NE(app->settingsWindow(), nullptr);
    EXPECT_TRUE(app->settingsWindow()->isVisible());
    app->settingsWindow()->close();
}

TEST_F(ApplicationTest, LeavingTheActiveStateStoresContinuousMemory) {
    QSettings store(u"Orvane"_s, u"Orvane"_s);
    // The old value is removed first, so whatever is found afterwards was written by this change
    // of state. The sync calls carry the removal out and bring in what another QSettings object
    // has written.
    store.remove(ContinuousMemory::key(u"34c"_s));
    store.sync();
    // Sending the signal by hand stands in for the user switching to another application, which a
    // test cannot rely on the desktop to do.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    store.sync();
    // 64 * 7 makes 448 bytes for the whole memory; a partial save would be shorter.
    EXPECT_EQ(store.value(ContinuousMemory::key(u"34c"_s)).toByteArray().size(), 64 * 7);
}

TEST_F(ApplicationTest, TheTitleNamesTheModelShown) {
    AppSettings::shared().setModelID(u"38c"_s);
    EXPECT_EQ(window()->windowTitle(), u"Orvane \u2014 HP-38C"_s);
    AppSettings::shared().setModelID(u"34c"_s);
    EXPECT_EQ(window()->windowTitle(), u"Orvane \u2014 HP-34C"_s);
}

TEST_F(ApplicationTest, AlwaysOnTopKeepsTheWindowAboveOthersAndIsRemembered) {
    QAction* onTop = app->commands().alwaysOnTopAction();
    // Qt hides a window when its flags change, and showing it again may place it elsewhere, so
    // visibility and position are both checked.
    const QPoint at = window()->pos();
    onTop->trigger();
    EXPECT_TRUE(window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window()->isVisible()) << "changing the flag shows the window again";
    EXPECT_EQ(window()->pos(), at);
    QSettings store(u"Orvane"_s, u"Orvane"_s);
    // Read as text, since QSettings may return a stored boolean as the string "true".
    EXPECT_EQ(store.value(WindowSettings::alwaysOnTopKey).toString(), u"true"_s);
    // The second trigger also restores the normal flag for the tests that follow.
    onTop->trigger();
    EXPECT_FALSE(window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(onTop->isChecked());
}

TEST_F(ApplicationTest, TheWindowStaysOnTheScreenAtEveryZoom) {
    const QRect screen = window()->screen()->availableGeometry();
    // Leaves only about ten pixels of the window on the screen in each direction before the zoom
    // changes.
    window()->move(screen.right() - 10, screen.bottom() - 10);
    DisplaySettings::shared().setZoom(50);
    EXPECT_TRUE(screen.contains(window()->frameGeometry())) << "a window that fits is moved onto the screen";
    DisplaySettings::shared().setZoom(200);
    // At 200 % the scale is 2.6 and the window 1446 pixels high, 556 * 2.6 rounded up. The check
    // of the top edge means something only on a screen lower than that, so the test stops
    // otherwise.
    ASSERT_GT(window()->height(), screen.height());
    EXPECT_EQ(window()->y(), screen.top()) << "a window too tall shows its top";
    EXPECT_LE(window()->frameGeometry().right(), screen.right());
}

TEST_F(ApplicationTest, KeyboardHelpAndAboutOpenOneWindowEach) {
    app->commands().keyboardHelpAction()->trigger();
    KeyboardHelp* help = app->keyboardHelp();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), u"Keyboard help \u2014 HP-34C"_s);
    // One row per key, its functions and the computer keys the view takes for it.
    QTableWidget* table = help->table();
    // Stops the test on a wrong row count, because item() returns null for a missing cell and row
    // 10 is read next.
    ASSERT_EQ(table->rowCount(), 30);
    QStringList enter;
    for (int column = 0; column < 3; ++column) {
        enter << table->item(10, column)->text();
    }
    EXPECT_EQ(enter,
              (QStringList{u"ENTER\u2191"_s, u"f CLEAR PREFIX   h MANT"_s, u"Return  Enter (keypad)"_s}));
    EXPECT_TRUE(help->notes()->text().startsWith(u"Shifted functions: type f/g/h first"_s))
        << help->notes()->text().toStdString();
    app->commands().keyboardHelpAction()->trigger();
    EXPECT_EQ(app->keyboardHelp(), help);
    // The help window stays open while the model changes, so its title and notes must be updated
    // in place. This model has only the f prefix, where the one before had f, g and h.
    AppSettings::shared().setModelID(u"31e"_s);
    EXPECT_EQ(help->windowTitle(), u"Keyboard help \u2014 HP-31E"_s) << "the help follows the model";
    EXPECT_TRUE(help->notes()->text().startsWith(u"Shifted functions: type f first"_s));
    help->close();

    app->commands().aboutAction()->trigger();
    QMessageBox* about = app->aboutBox();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    // Version and licence are asked of AboutBox itself, so the check holds for any release.
    EXPECT_TRUE(about->text().contains(AboutBox::version()));
    EXPECT_TRUE(about->text().contains(u"own work"_s));
    EXPECT_TRUE(about->text().contains(u"Licence: "_s + AboutBox::licence()));
    about->close();
}

TEST_F(ApplicationTest, ShowProgramTogglesTheProgramWindowBesideTheCalculator) {
    QAction* show = app->commands().showProgramAction();
    // The test counts on a closed program window, as the first trigger would otherwise close it.
    // From here the states run open, closed by its button, open, closed by the entry.
    ASSERT_FALSE(show->isChecked());
    show->trigger();
    ProgramWindow* program = app->programWindow();
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->isVisible());
    EXPECT_TRUE(show->isChecked());
    EXPECT_TRUE(program->view().isFollowing());
    // Compares addresses: the listing must show the very calculator in use, not a second one of
    // the same model.
    EXPECT_EQ(program->view().calculator(), &MicrocodeBank::shared()[CalculatorModel::hp34c()]);

    program->close(); // by its own close button
    EXPECT_FALSE(show->isChecked()) << "the entry follows the window";
    show->trigger();
    EXPECT_EQ(app->programWindow(), program);
    EXPECT_TRUE(program->isVisible());
    show->trigger();
    EXPECT_FALSE(program->isVisible());
    // Hiding the window must also end following, or the view would go on polling unseen.
    EXPECT_FALSE(program->view().isFollowing());
    EXPECT_FALSE(ProgramWindow::wasOpen());
}

TEST_F(ApplicationTest, LoadingAProgramShowsItsTitleOnTheCalculator) {
    const CalculatorProgram program{1, u"SQUARE"_s, {1, 2}, std::nullopt};
    ProgramActions::load(program, CalculatorModel::hp34c());
    // The notice joins the program's number and title with two spaces.
    EXPECT_TRUE(window()->notice().startsWith(u"Loaded: 1  SQUARE"_s)) << window()->notice().toStdString();
    // Waits up to four times the notice's display time, so a slow machine does not fail the test,
    // yet a notice that stays does.
    EXPECT_TRUE(TestSupport::waitFor([] { return window()->notice().isEmpty(); },
                                     4 * CalculatorWindow::noticeMilliseconds))
        << "the notice goes by itself";
}

// Run last: each ends the event loop, as quitting the application does.
TEST_F(ApplicationTest, ZTheCloseButtonQuitsTheApplicationAndThePlaceIsRemembered) {
    // An offset of 7 and 9 from the corner differs from a default place. The position is then read
    // back, since the window system may adjust a move.
    window()->move(window()->screen()->availableGeometry().topLeft() + QPoint(7, 9));
    const QPoint at = window()->pos();
    WindowButton* close = window()->container()->buttons()[0];
    // A quit has no effect before the event loop runs, so the click is put off with a timer of
    // zero that fires once exec() has started.
    QTimer::singleShot(0, close, [close] { emit close->clicked(); });
    // Should the quit fail, the loop ends after five seconds with 99 instead of hanging. The guard
    // is local, so it is gone before the next test runs its own loop.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    QSettings store(u"Orvane"_s, u"Orvane"_s);
    EXPECT_EQ(store.value(WindowSettings::positionKey).toPoint(), at);
}

TEST_F(ApplicationTest, ZClosingTheWindowByTheWindowManagerQuitsToo) {
    // The quit in the test before may have closed the window, so it is shown again.
    window()->show();
    QSignalSpy requested(window(), &CalculatorWindow::closeRequested);
    QTimer::singleShot(0, window(), [] {
        // The event can live on the stack because notify() delivers it before it returns.
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        qApp->notify(window(), &close); // as the window system delivers it: sendEvent() is never spontaneous
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    // Exactly one request: quitting must not ask the window to close a second time.
    EXPECT_EQ(requested.count(), 1);
}

TEST_F(ApplicationTest, ZQuitInTheMenuQuits) {
    // Unlike in the shortcut test, the loop is running when the action triggers, so the queued
    // quit takes effect and exec() returns 0.
    QTimer::singleShot(0, qApp, [] { app->commands().quitAction()->trigger(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
}

} // namespace
