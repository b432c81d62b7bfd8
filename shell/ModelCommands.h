#pragma once

// The menu bar: a QMenuBar without parent, which is the native global menu on macOS and on the
// Linux desktops that have one. Its menus, in order:
//
//   Orvane     Settings … (Ctrl+,), Quit (Ctrl+Q)        (the application menu on macOS)
//   Edit       Copy (Ctrl+C), Paste (Ctrl+V)
//   View       Size > 50 % … 200 % (checked: the zoom), ---, Decimal point, Decimal comma, ---,
//              Always on top (checked while the window stays above others), Show program (Ctrl+L)
//   Model      one entry per model (checked: the chosen one)
//   Programs   the chosen model's program entries (ProgramMenus.h)
//   Help       Keyboard help (F1), About Orvane
//
// Every menu is recomputed from the five objects it observes (settings, bank, saved programs,
// language, display settings): check marks, enabling and titles are current whenever a menu
// opens, and a language change retitles every entry at once. Opening a top-level menu first
// lets the program store look for files changed outside the application.
//
// Quit, Settings, Copy, Paste and Keyboard help are kept as the same actions for the life of the
// commands, so that windows can carry their shortcuts (addShortcutsTo) also where no menu bar is
// shown. "Always on top" is one checkable action too, bound to WindowSettings::alwaysOnTop.
#include <QObject>

#include <vector>

class AppSettings;
class DisplaySettings;
class Localization;
class MicrocodeBank;
class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;
class UserPrograms;

class ModelCommands : public QObject {
    Q_OBJECT

public:
    ModelCommands(AppSettings& settings, MicrocodeBank& bank, UserPrograms& userPrograms,
                  Localization& localization, DisplaySettings& display, QObject* parent = nullptr);
    ~ModelCommands() override;

    QMenuBar* menuBar() const { return menuBar_; }
    QMenu* applicationMenu() const { return applicationMenu_; }
    QMenu* editMenu() const { return editMenu_; }
    QMenu* viewMenu() const { return viewMenu_; }
    QMenu* modelMenu() const { return modelMenu_; }
    QMenu* programsMenu() const { return programsMenu_; }
    QMenu* helpMenu() const { return helpMenu_; }

    QAction* settingsAction() const { return settings_action_; }
    QAction* quitAction() const { return quit_; }
    QAction* copyAction() const { return copy_; }
    QAction* pasteAction() const { return paste_; }
    QAction* alwaysOnTopAction() const { return alwaysOnTop_; }
    QAction* keyboardHelpAction() const { return keyboardHelp_; }
    QAction* aboutAction() const { return about_; }
    // Checked while the program window is shown.
    QAction* showProgramAction() const { return showProgram_; }

    // Lets `window` carry the shortcuts of Quit, Settings, Copy and Paste.
    void addShortcutsTo(QWidget* window) const;

    // Appends the View menu's choices to another menu (the context menu): the Size submenu, a
    // separator, the two number formats, a separator and "Always on top".
    void addViewChoices(QMenu* menu) const;

    // Rebuilds every menu.
    void rebuild();
    void rebuildPrograms();

signals:
    void settingsRequested();
    void quitRequested();
    void keyboardHelpRequested();
    void aboutRequested();
    void showProgramRequested(bool show);

private:
    void retitle();
    void rebuildView();
    void rebuildModels();
    void watchMenu(QMenu* menu);

    AppSettings& settings_;
    MicrocodeBank& bank_;
    UserPrograms& userPrograms_;
    Localization& localization_;
    DisplaySettings& display_;

    QMenuBar* menuBar_;
    QMenu* applicationMenu_;
    QMenu* editMenu_;
    QMenu* viewMenu_;
    QMenu* modelMenu_;
    QMenu* programsMenu_;
    QMenu* helpMenu_;
    QAction* settings_action_;
    QAction* quit_;
    QAction* copy_;
    QAction* paste_;
    QAction* alwaysOnTop_;
    QAction* keyboardHelp_;
    QAction* about_;
    QAction* showProgram_;
};
