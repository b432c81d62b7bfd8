#pragma once

// What the application does when launching ends, and how it answers the desktop afterwards:
//
//   1. the standard menu titles follow the language (StandardMenuTitles);
//   2. when the application becomes active, and when a menu opens (ModelCommands), the program
//      store looks for listing files changed outside the application; when it stops being
//      active, every continuous memory calculator stores its RAM;
//   3. the calculator window is made at the photo size of the current zoom, placed where it was
//      at the last quit (or centred) and kept on a visible screen (WindowPlacement), titled with
//      the model, above other windows when "Always on top" is set, brought to the front and
//      given the keyboard; a zoom change resizes it with its top-left corner in place as far as
//      the screen allows.
//
// The window's close button quits the application, so does closing it by the window manager;
// the minimize button minimizes it. The context menu of the calculator gets, after the model
// entries, the program entries (ProgramActions::addItems), Copy and Paste, the View choices,
// "Settings …", "Keyboard help", "About Orvane" and "Quit", since most Linux desktops show no
// global menu bar.
#include <QObject>
#include <QPointer>

class CalculatorView;
class CalculatorWindow;
class ModelCommands;
class QMenu;
struct CalculatorModel;

class AppDelegate : public QObject {
    Q_OBJECT

public:
    explicit AppDelegate(ModelCommands& commands, QObject* parent = nullptr);
    ~AppDelegate() override;

    void applicationWillFinishLaunching();
    void applicationDidFinishLaunching();
    bool applicationShouldTerminateAfterLastWindowClosed() const { return true; }
    // Brings the window back to the front (a click on the Dock icon on macOS).
    bool applicationShouldHandleReopen(bool hasVisibleWindows);

    CalculatorWindow* window() const;
    CalculatorView* calculatorView() const;

    // The context menu's entries after the model entries.
    void fillContextMenu(QMenu* menu, const CalculatorModel& model);

private:
    void rememberPosition();
    void keepOnScreen();

    ModelCommands& commands_;
    QPointer<CalculatorWindow> window_;
    QPointer<CalculatorView> view_;
};
