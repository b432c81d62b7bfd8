/*
 * Builds the long-lived shell objects, connects the menu commands to the windows they open, and
 * runs the event loop. ModelCommands comes first, because the delegate is constructed with a
 * reference to it; requests then travel as signals from it to the show functions. Settings, help,
 * About and program windows are made on first request and held through QPointers, which turn null
 * when a window is destroyed, so a later request builds a new one. The calculator window is asked
 * of the delegate at each use and may be absent.
 */
#include "OrvaneApp.h"

#include "AboutBox.h"
#include "AppDelegate.h"
#include "AppSettings.h"
#include "CalculatorWindow.h"
#include "DisplaySettings.h"
#include "KeyboardHelp.h"
#include "Localization.h"
#include "MicrocodeBank.h"
#include "ModelCommands.h"
#include "ProgramWindow.h"
#include "QuitSignals.h"
#include "ResourcePlaces.h"
#include "SettingsWindow.h"
#include "UserPrograms.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

using namespace Qt::StringLiterals;

namespace {

// For each size the first candidate path that exists wins, and a size without a file is left out.
// The icon assembled here is only the fallback: an "orvane" icon in the desktop's theme takes
// precedence.
QIcon applicationIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        for (const QString& path : ResourcePlaces::candidates(u"orvane-%1.png"_s.arg(size))) {
            if (QFileInfo::exists(path)) {
                icon.addFile(path, QSize(size, size));
                break;
            }
        }
    }
    return QIcon::fromTheme(u"orvane"_s, icon);
}

} // namespace

void OrvaneApp::prepare() {
    QApplication::setOrganizationName(u"Orvane"_s);
    QApplication::setApplicationName(u"Orvane"_s);
}

OrvaneApp::OrvaneApp() {
    // Sets the names again, so they are in place before AppSettings::shared() is reached below
    // even when main did not call prepare().
    prepare();
    // No display name: X11 and Wayland would append it to every window title, and the
    // calculator window's title already starts with "Orvane".
    QApplication::setDesktopFileName(u"org.orvane.Orvane"_s);
    QApplication::setWindowIcon(applicationIcon());
    QuitSignals::install();
    commands_ = std::make_unique<ModelCommands>(AppSettings::shared(), MicrocodeBank::shared(),
                                                UserPrograms::shared(), Localization::shared(),
                                                DisplaySettings::shared());
    // delegate_ is declared after commands_ and is therefore destroyed before it. Keep that member
    // order, since the delegate is built on a reference to the commands.
    delegate_ = std::make_unique<AppDelegate>(*commands_);
    connect(commands_.get(), &ModelCommands::settingsRequested, this, &OrvaneApp::showSettings);
    connect(commands_.get(), &ModelCommands::keyboardHelpRequested, this, &OrvaneApp::showKeyboardHelp);
    connect(commands_.get(), &ModelCommands::aboutRequested, this, &OrvaneApp::showAbout);
    connect(commands_.get(), &ModelCommands::showProgramRequested, this, &OrvaneApp::showProgram);
    // Queued, so quit() runs from the event loop after the code that emitted the signal has
    // returned, not in the middle of it.
    connect(commands_.get(), &ModelCommands::quitRequested, qApp, &QCoreApplication::quit,
            Qt::QueuedConnection);
}

// This body runs before the members are destroyed, so the windows go while commands_ still exists.
// A window that was not opened, or is already gone, is a null pointer here, and deleting that does
// nothing.
OrvaneApp::~OrvaneApp() {
    delete settings_;
    delete help_;
    delete about_;
    delete program_;
}

SettingsWindow* OrvaneApp::settingsWindow() const {
    return settings_;
}

int OrvaneApp::exec() {
    finishLaunching();
    return QApplication::exec();
}

void OrvaneApp::finishLaunching() {
    delegate_->applicationWillFinishLaunching();
    delegate_->applicationDidFinishLaunching();
    if (ProgramWindow::wasOpen()) {
        showProgram(true);
        if (CalculatorWindow* calculator = delegate_->window()) {
            calculator->activateWindow(); // the keys go to the calculator, as at every start
        }
    }
}

ProgramWindow* OrvaneApp::programWindow() const {
    return program_;
}

void OrvaneApp::showProgram(bool show) {
    // Sets the tick here as well, because finishLaunching() calls this without the menu action
    // having been used.
    commands_->showProgramAction()->setChecked(show);
    if (!show) {
        if (program_ != nullptr) {
            program_->close();
        }
        return;
    }
    if (program_ == nullptr) {
        program_ = new ProgramWindow(AppSettings::shared(), ProgramSources::application());
        // Keeps the menu's tick right when the window is closed by its own means rather than
        // through showProgram(false).
        connect(program_, &ProgramWindow::closed, this,
                [this] { commands_->showProgramAction()->setChecked(false); });
    }
    const CalculatorWindow* calculator = delegate_->window();
    program_->showBeside(calculator != nullptr ? calculator->frameGeometry() : QRect());
    program_->activateWindow();
}

void OrvaneApp::showSettings() {
    if (settings_ == nullptr) {
        settings_ = new SettingsWindow(DisplaySettings::shared(), Localization::shared());
        // Inside the creation branch, so reopening the same window does not add the shortcuts a
        // second time.
        commands_->addShortcutsTo(settings_);
    }
    settings_->show();
    settings_->raise();
    settings_->activateWindow();
}

void OrvaneApp::showKeyboardHelp() {
    if (help_ == nullptr) {
        help_ = new KeyboardHelp(AppSettings::shared());
        commands_->addShortcutsTo(help_);
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void OrvaneApp::showAbout() {
    if (about_ == nullptr) {
        about_ = AboutBox::create();
    }
    about_->show();
    about_->raise();
    about_->activateWindow();
}
