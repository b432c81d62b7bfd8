/*
 * Builds the menu bar and keeps its entries in step with the application's state. The constructor
 * creates the lasting actions once, owned by this object, and connects them to its signals or to
 * the edit commands. The View, Model and Programs menus are instead cleared or refilled whenever
 * something they show changes. A chosen zoom, number format or model is only written to its
 * settings object; that object's change signal then leads back here and rebuilds the menus
 * concerned.
 */
#include "ModelCommands.h"

#include "AppSettings.h"
#include "DisplaySettings.h"
#include "EditCommands.h"
#include "Localization.h"
#include "MicrocodeBank.h"
#include "ProgramMenus.h"
#include "ProgramWindow.h"
#include "ShellStrings.h"
#include "StandardMenuTitles.h"
#include "Strings.h"
#include "UserPrograms.h"
#include "WindowSettings.h"
#include "WindowZoom.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// Application context lets the shortcut work whichever of the application's windows is active,
// provided a widget carries the action. An explicit role, NoRole included, keeps Qt on macOS from
// choosing the entry's menu by its text. An empty key sequence means no shortcut.
QAction* command(QObject* owner, const QKeySequence& shortcut, QAction::MenuRole role) {
    auto* action = new QAction(owner);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::ApplicationShortcut);
    action->setMenuRole(role);
    return action;
}

} // namespace

ModelCommands::ModelCommands(AppSettings& settings, MicrocodeBank& bank, UserPrograms& userPrograms,
                             Localization& localization, DisplaySettings& display, QObject* parent)
    : QObject(parent), settings_(settings), bank_(bank), userPrograms_(userPrograms),
      localization_(localization), display_(display) {
    // Without a parent nothing deletes the bar automatically, so the destructor does.
    menuBar_ = new QMenuBar(nullptr);
    menuBar_->setNativeMenuBar(true);
    // The titles stay empty until retitle runs at the end of the constructor; the order of these
    // calls is the order in the bar.
    applicationMenu_ = menuBar_->addMenu(QString());
    editMenu_ = menuBar_->addMenu(QString());
    viewMenu_ = menuBar_->addMenu(QString());
    modelMenu_ = menuBar_->addMenu(QString());
    programsMenu_ = menuBar_->addMenu(QString());
    helpMenu_ = menuBar_->addMenu(QString());
    for (QMenu* menu : {applicationMenu_, editMenu_, viewMenu_, modelMenu_, programsMenu_, helpMenu_}) {
        watchMenu(menu);
    }

    settings_action_ = command(this, QKeySequence(u"Ctrl+,"_s), QAction::PreferencesRole);
    quit_ = command(this, QKeySequence(u"Ctrl+Q"_s), QAction::QuitRole);
    copy_ = command(this, QKeySequence(u"Ctrl+C"_s), QAction::NoRole);
    paste_ = command(this, QKeySequence(u"Ctrl+V"_s), QAction::NoRole);
    keyboardHelp_ = command(this, QKeySequence(Qt::Key_F1), QAction::NoRole);
    about_ = command(this, QKeySequence(), QAction::AboutRole);
    alwaysOnTop_ = command(this, QKeySequence(), QAction::NoRole);
    alwaysOnTop_->setCheckable(true);
    WindowSettings& window = WindowSettings::shared();
    alwaysOnTop_->setChecked(window.alwaysOnTop());
    // triggered is emitted for a user's choice but not by setChecked, so the connection back from
    // the window settings updates the check mark without writing the setting again.
    connect(alwaysOnTop_, &QAction::triggered, &window, [&window](bool on) { window.setAlwaysOnTop(on); });
    connect(&window, &WindowSettings::alwaysOnTopChanged, alwaysOnTop_, &QAction::setChecked);
    showProgram_ = command(this, QKeySequence(u"Ctrl+L"_s), QAction::NoRole);
    showProgram_->setCheckable(true);
    // The signal carries the new check state, which Qt has already toggled when triggered is
    // emitted.
    connect(showProgram_, &QAction::triggered, this, &ModelCommands::showProgramRequested);
    connect(keyboardHelp_, &QAction::triggered, this, &ModelCommands::keyboardHelpRequested);
    connect(about_, &QAction::triggered, this, &ModelCommands::aboutRequested);
    connect(settings_action_, &QAction::triggered, this, &ModelCommands::settingsRequested);
    connect(quit_, &QAction::triggered, this, &ModelCommands::quitRequested);
    connect(copy_, &QAction::triggered, this, [this] { EditCommands::copy(bank_, settings_); });
    connect(paste_, &QAction::triggered, this, [this] { EditCommands::paste(bank_, settings_); });
    applicationMenu_->addAction(settings_action_);
    applicationMenu_->addSeparator();
    applicationMenu_->addAction(quit_);
    editMenu_->addAction(copy_);
    editMenu_->addAction(paste_);
    helpMenu_->addAction(keyboardHelp_);
    helpMenu_->addSeparator();
    helpMenu_->addAction(about_);

    connect(&localization_, &Localization::languageChanged, this, &ModelCommands::rebuild);
    // The View menu shows nothing that depends on the model, so it is left alone here.
    connect(&settings_, &AppSettings::modelIDChanged, this, [this] {
        rebuildModels();
        rebuildPrograms();
    });
    connect(&settings_, &AppSettings::europeanNumbersChanged, this, &ModelCommands::rebuildView);
    connect(&display_, &DisplaySettings::zoomChanged, this, &ModelCommands::rebuildView);
    connect(&userPrograms_, &UserPrograms::revisionChanged, this, &ModelCommands::rebuildPrograms);
    // Every calculator in the bank is connected, not just the current one, so a model change needs
    // no reconnecting.
    for (MicrocodeCalculator* calculator : bank_.calculators()) {
        connect(calculator, &MicrocodeCalculator::powerChanged, this, &ModelCommands::rebuildPrograms);
    }
    // Must come last: it sets texts on the menus and actions created above.
    rebuild();
}

// The menus are children of the bar and go with it. The lasting actions are children of this
// object and are deleted afterwards by the QObject destructor.
ModelCommands::~ModelCommands() {
    delete menuBar_;
}

// The store is checked first, so the Programs menu is refilled from its state after the check.
void ModelCommands::watchMenu(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        userPrograms_.checkForChanges();
        if (menu == programsMenu_) {
            rebuildPrograms(); // enabling follows the calculator's power switch
        }
    });
}

// Where no menu bar is shown, a shortcut works only if a widget in the window holds its action.
// About and Always on top have no shortcut and are left out.
void ModelCommands::addShortcutsTo(QWidget* window) const {
    window->addActions({settings_action_, quit_, copy_, paste_, keyboardHelp_, showProgram_});
}

void ModelCommands::rebuild() {
    retitle();
    rebuildView();
    rebuildModels();
    rebuildPrograms();
    StandardMenuTitles::apply();
}

// Covers only the lasting menus and actions; the other entries read their texts when they are
// created.
void ModelCommands::retitle() {
    applicationMenu_->setTitle(ShellStrings::applicationName());
    // The standard titles then follow the language through StandardMenuTitles.
    editMenu_->setTitle(ShellStrings::edit());
    viewMenu_->setTitle(ShellStrings::view());
    modelMenu_->setTitle(Strings::model());
    programsMenu_->setTitle(Strings::programs());
    helpMenu_->setTitle(ShellStrings::help());
    keyboardHelp_->setText(ShellStrings::keyboardHelp());
    about_->setText(ShellStrings::about());
    alwaysOnTop_->setText(ShellStrings::alwaysOnTop());
    showProgram_->setText(ShellStrings::showProgram());
    settings_action_->setText(ShellStrings::settings());
    quit_->setText(Strings::quit());
    copy_->setText(ShellStrings::copy());
    paste_->setText(ShellStrings::paste());
}

// The check marks for size and number format are those at the time of the call. The last two
// entries are the shared actions themselves, so their state is the same in every menu that holds
// them.
void ModelCommands::addViewChoices(QMenu* menu) const {
    auto* size = new QMenu(Strings::windowSize(), menu);
    menu->addMenu(size);
    // An action group is exclusive by default, so choosing one size unchecks the others. A zoom
    // that is not among the steps leaves all of them unchecked.
    auto* zooms = new QActionGroup(size);
    for (const int zoom : WindowZoom::steps) {
        QAction* entry = size->addAction(Strings::percent(zoom));
        entry->setCheckable(true);
        entry->setChecked(display_.zoom() == zoom);
        zooms->addAction(entry);
        // The lambda captures the settings object instead of this, so an entry in another menu
        // does not depend on the life of these commands.
        DisplaySettings* display = &display_;
        connect(entry, &QAction::triggered, display, [display, zoom] { display->setZoom(zoom); });
    }
    menu->addSeparator();
    auto* formats = new QActionGroup(menu);
    for (const bool european : {false, true}) {
        QAction* entry = menu->addAction(european ? Strings::decimalComma() : Strings::decimalPoint());
        entry->setCheckable(true);
        entry->setChecked(settings_.europeanNumbers() == european);
        formats->addAction(entry);
        AppSettings* settings = &settings_;
        connect(entry, &QAction::triggered, settings,
                [settings, european] { settings->setEuropeanNumbers(european); });
    }
    menu->addSeparator();
    menu->addAction(alwaysOnTop_);
    menu->addAction(showProgram_);
}

void ModelCommands::rebuildView() {
    // addViewChoices only appends, so without clearing first each zoom or format change would add
    // a second set of entries.
    ProgramMenus::clear(viewMenu_);
    addViewChoices(viewMenu_);
}

void ModelCommands::rebuildModels() {
    ProgramMenus::clear(modelMenu_);
    auto* group = new QActionGroup(modelMenu_);
    for (const CalculatorModel& model : CalculatorModel::all()) {
        QAction* entry = modelMenu_->addAction(model.name);
        entry->setCheckable(true);
        entry->setChecked(settings_.modelID() == model.id);
        group->addAction(entry);
        // The id is captured by value, so the entry does not refer back to the loop's model.
        // Choosing it emits modelIDChanged on a change, which moves the check mark and refills the
        // Programs menu.
        AppSettings* settings = &settings_;
        connect(entry, &QAction::triggered, settings,
                [settings, id = model.id] { settings->setModelID(id); });
    }
}

// Reads the chosen model afresh on each call, so callers need not say what changed.
void ModelCommands::rebuildPrograms() {
    ProgramMenus::fillProgramsMenu(programsMenu_, settings_.model(), ProgramSources{&bank_, &userPrograms_});
}
