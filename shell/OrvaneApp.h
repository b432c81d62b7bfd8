#pragma once

// The application: names and icon, the settings store, the menu bar and the settings window,
// and the delegate that makes the calculator window when launching ends.
//
//     int main(int argc, char* argv[]) {
//         OrvaneApp::prepare();
//         QApplication application(argc, argv);
//         OrvaneApp orvane;
//         return orvane.exec();
//     }
//
// Settings live in QSettings under organisation and application "Orvane"
// (~/.config/Orvane/Orvane.conf on Linux). SIGTERM, SIGINT and SIGHUP end the application the
// normal way, so continuous memory is saved also when the desktop session ends.
#include "KeyboardHelp.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>

#include <memory>

class AppDelegate;
class ModelCommands;
class ProgramWindow;
class SettingsWindow;

class OrvaneApp : public QObject {
    Q_OBJECT

public:
    // Before the QApplication exists: the names the settings store is found by.
    static void prepare();

    // After the QApplication exists.
    OrvaneApp();
    ~OrvaneApp() override;

    // Finishes launching (the window appears) and runs the event loop until the application quits.
    int exec();
    void finishLaunching();

    // Opens the settings window, or brings it to the front.
    void showSettings();
    // The same for the keyboard help and the About box.
    void showKeyboardHelp();
    void showAbout();
    // Shows the program window beside the calculator, or closes it.
    void showProgram(bool show);

    AppDelegate& delegate() const { return *delegate_; }
    ModelCommands& commands() const { return *commands_; }
    SettingsWindow* settingsWindow() const;
    KeyboardHelp* keyboardHelp() const { return help_; }
    QMessageBox* aboutBox() const { return about_; }
    ProgramWindow* programWindow() const;

private:
    std::unique_ptr<ModelCommands> commands_;
    std::unique_ptr<AppDelegate> delegate_;
    QPointer<SettingsWindow> settings_;
    QPointer<KeyboardHelp> help_;
    QPointer<QMessageBox> about_;
    QPointer<ProgramWindow> program_;
};
