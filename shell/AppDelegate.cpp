/*
 * Builds the application's one window when launching ends and ties it to the shared settings, the
 * microcode bank and the program store. applicationDidFinishLaunching() does the bulk of the work
 * in one pass: storage first, then the view and window, then the stored settings with the signals
 * that report their changes, and showing the window last. From then on the class mainly answers
 * signals. The window and view are held through QPointer, so the later handlers test for a window
 * that is gone.
 */
#include "AppDelegate.h"

#include "AppSettings.h"
#include "CalculatorView.h"
#include "CalculatorWindow.h"
#include "DisplaySettings.h"
#include "KeyClick.h"
#include "Localization.h"
#include "MicrocodeBank.h"
#include "ModelCommands.h"
#include "ProgramActions.h"
#include "SettingsStore.h"
#include "StandardMenuTitles.h"
#include "StorageAlerts.h"
#include "UserPrograms.h"
#include "WindowContainerView.h"
#include "WindowPlacement.h"
#include "WindowSettings.h"
#include "WindowZoom.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

AppDelegate::AppDelegate(ModelCommands& commands, QObject* parent) : QObject(parent), commands_(commands) {}

AppDelegate::~AppDelegate() {
    // The window has no parent widget, so nothing else in Qt's object tree deletes it. The
    // QPointer is null if it is already gone, and deleting null does nothing.
    delete window_;
}

CalculatorWindow* AppDelegate::window() const {
    return window_;
}

CalculatorView* AppDelegate::calculatorView() const {
    return view_;
}

void AppDelegate::applicationWillFinishLaunching() {
#ifdef Q_OS_MACOS
    // No full-screen entry in the menus: macOS adds one on its own unless told not to.
    SettingsStore::open()->setValue(QStringLiteral("NSFullScreenMenuItemEverywhere"), false);
#endif
}

void AppDelegate::applicationDidFinishLaunching() {
    StandardMenuTitles::install(commands_.menuBar());

    MicrocodeBank& bank = MicrocodeBank::shared();
    ContinuousMemory::removeOrphans();
    new StorageAlerts(bank, AppSettings::shared(), this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this, &bank](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) {
            UserPrograms::shared().checkForChanges();
#ifdef Q_OS_MACOS
            // This handler is connected before the window is made, so it can run while window_ is
            // still null.
            if (window_ != nullptr && window_->isMinimized()) {
                applicationShouldHandleReopen(false); // a click on the Dock icon
            }
#endif
        } else {
            // Runs on every change to a state other than active, not only at quitting, so the RAM
            // is stored each time the user turns to another application.
            bank.saveAll();
        }
    });
    QApplication::setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());

    DisplaySettings& display = DisplaySettings::shared();
    view_ = new CalculatorView;
    window_ = new CalculatorWindow(view_, display.zoom());
    connect(view_, &CalculatorView::contextMenuAboutToShow, this,
            [this](QMenu* menu, const CalculatorModel& model) { fillContextMenu(menu, model); });
    connect(&display, &DisplaySettings::zoomChanged, this, [] { WindowZoom::resizeWindow(); });
    connect(&Localization::shared(), &Localization::languageChanged, window_, &CalculatorWindow::retranslate);
    // Queued, as is the next connection, so that quitting starts from the event loop after the
    // button's handler or the close event has returned, not in the middle of it.
    connect(window_->container(), &WindowContainerView::closeRequested, qApp, &QCoreApplication::quit,
            Qt::QueuedConnection);
    connect(window_, &CalculatorWindow::closeRequested, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    connect(window_->container(), &WindowContainerView::minimizeRequested, window_, &QWidget::showMinimized);
    commands_.addShortcutsTo(window_);

    AppSettings& settings = AppSettings::shared();
    // The signal reports later changes only, so the present value is applied by hand first; the
    // always-on-top setting below follows the same pattern.
    window_->setModelName(settings.model().name);
    connect(&settings, &AppSettings::modelIDChanged, window_,
            [this, &settings] { window_->setModelName(settings.model().name); });
    WindowSettings& windowSettings = WindowSettings::shared();
    // Set before the first show(), because changing this flag on a visible window hides it and
    // shows it again.
    window_->setAlwaysOnTop(windowSettings.alwaysOnTop());
    connect(&windowSettings, &WindowSettings::alwaysOnTopChanged, window_, &CalculatorWindow::setAlwaysOnTop);
    // The window keeps its place across launches, and stays on a screen when screens change.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { rememberPosition(); });
    // Queued, so the window is placed anew only after Qt has finished delivering the removal.
    connect(
        qApp, &QGuiApplication::screenRemoved, this, [this] { keepOnScreen(); }, Qt::QueuedConnection);
    connect(window_, &CalculatorWindow::zoomApplied, this, [this] { keepOnScreen(); });
    // Comes after the window has its size, which the placement needs, and before show(), so the
    // window does not appear elsewhere and then jump.
    window_->move(WindowPlacement::place(window_->frameGeometry().size(), windowSettings.position()));
    KeyClick::shared().prepare();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void AppDelegate::rememberPosition() {
    if (window_ != nullptr) {
        WindowSettings::shared().setPosition(window_->pos());
    }
}

// Repeats the launch placement with the present position instead of the stored one. A larger zoom
// needs this as much as a lost screen does, since the window grows to the right and downwards.
void AppDelegate::keepOnScreen() {
    if (window_ != nullptr) {
        window_->move(WindowPlacement::place(window_->frameGeometry().size(), window_->pos()));
    }
}

bool AppDelegate::applicationShouldHandleReopen(bool) {
    if (window_ != nullptr) {
        // showNormal() is what undoes minimizing; raise() alone would leave the window minimized.
        // The flag argument is ignored, so a visible window is brought forward too.
        window_->showNormal();
        window_->raise();
        window_->activateWindow();
    }
    return true;
}

void AppDelegate::fillContextMenu(QMenu* menu, const CalculatorModel& model) {
    // Done before the program entries are added, so that a listing changed outside the application
    // is noticed in time for this menu.
    UserPrograms::shared().checkForChanges();
    ProgramActions::addItems(menu, model);
    menu->addSeparator();
    // The actions are borrowed from ModelCommands: addAction() takes no ownership of an existing
    // action, so they survive the menu.
    menu->addAction(commands_.copyAction());
    menu->addAction(commands_.pasteAction());
    menu->addSeparator();
    commands_.addViewChoices(menu);
    menu->addSeparator();
    menu->addAction(commands_.settingsAction());
    menu->addAction(commands_.keyboardHelpAction());
    menu->addAction(commands_.aboutAction());
    menu->addAction(commands_.quitAction());
}
