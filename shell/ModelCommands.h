#pragma once

// The menu bar: a QMenuBar without parent, which is the native global menu on macOS and on the
// Linux desktops that have one. Its menus, in order:
//
//   Orvane     Settings … (Ctrl+,), Quit (Ctrl+Q)        (the application menu on macOS)
//   Edit       Copy (Ctrl+C), Paste (Ctrl+V)
//   View       Size > 50 % … 100 % (checked: the zoom), ---, Decimal point, Decimal comma
//   Model      one entry per model (checked: the chosen one)
//   Programs   the chosen model's program entries (ProgramMenus.h)
//
// Every menu is recomputed from the five objects it observes (settings, bank, saved programs,
// language, display settings): check marks, enabling and titles are current whenever a menu
// opens, and a language change retitles every entry at once. Opening a top-level menu first
// lets the program store look for files changed outside the application.
//
// Quit, Settings, Copy and Paste are kept as the same four actions for the life of the commands,
// so that windows can carry their shortcuts (addShortcutsTo) also where no menu bar is shown.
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

    QAction* settingsAction() const { return settings_action_; }
    QAction* quitAction() const { return quit_; }
    QAction* copyAction() const { return copy_; }
    QAction* pasteAction() const { return paste_; }

    // Lets `window` carry the shortcuts of Quit, Settings, Copy and Paste.
    void addShortcutsTo(QWidget* window) const;

    // Appends the View menu's choices to another menu (the context menu): the Size submenu, a
    // separator and the two number formats.
    void addViewChoices(QMenu* menu) const;

    // Rebuilds every menu.
    void rebuild();
    void rebuildPrograms();

signals:
    void settingsRequested();
    void quitRequested();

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
    QAction* settings_action_;
    QAction* quit_;
    QAction* copy_;
    QAction* paste_;
};
