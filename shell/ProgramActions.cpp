/*
 * Carries out what the user picks in the program menus and builds the program part of the context
 * menu. Loading goes through the bank into the running calculator; saving reads the steps back
 * through the bank, asks for a name or a confirmation, and then writes through the store. Menu
 * entries capture the model's id and the two source pointers, and look the model up again when
 * triggered, so both sources must outlive the menus. Store operations report failure as an
 * optional text: no value means success, a value is the reason shown to the user.
 */
#include "ProgramActions.h"

#include "CalculatorWindow.h"
#include "MenuAction.h"
#include "MicrocodeBank.h"
#include "NameDialog.h"
#include "ProgramMenus.h"
#include "ShellStrings.h"
#include "Strings.h"
#include "UserPrograms.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

#include <memory>
using namespace Qt::StringLiterals;

ProgramSources ProgramSources::application() {
    return {&MicrocodeBank::shared(), &UserPrograms::shared()};
}

namespace {

// Blocks until the box is dismissed, because exec() runs its own event loop.
void alert(QMessageBox::Icon icon, const QString& message, const QString& info) {
    QMessageBox box(icon, ShellStrings::applicationName(), message, QMessageBox::Ok,
                    ProgramActions::dialogParent());
    box.setInformativeText(info);
    box.setDefaultButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void failed(const QString& why) {
    alert(QMessageBox::Warning, Strings::saveFailed(), why);
}

// True only when the delete button itself was clicked; cancelling or dismissing the box gives
// false. Delete is also the default button, so Enter confirms.
bool confirmDelete(const CalculatorProgram& program) {
    QMessageBox box(QMessageBox::Warning, ShellStrings::applicationName(),
                    Strings::deleteQuestion(program.number, ProgramMenus::shortName(program.name)),
                    QMessageBox::NoButton, ProgramActions::dialogParent());
    box.setInformativeText(Strings::deleteInfo());
    QPushButton* remove = box.addButton(Strings::delete_(), QMessageBox::AcceptRole);
    box.addButton(Strings::cancel(), QMessageBox::RejectRole);
    box.setDefaultButton(remove);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return box.clickedButton() == remove;
}

// Appends an entry that opens a new, empty submenu of the same title.
QMenu* submenu(QMenu* menu, const QString& title) {
    auto* sub = new QMenu(ProgramMenus::literal(title), menu);
    menu->addMenu(sub);
    return sub;
}

// Returns the action so that the caller can still enable or disable it.
QAction* programItem(QMenu* menu, const CalculatorProgram& program, std::function<void()> action) {
    return MenuAction::attach(menu->addAction(ProgramMenus::literal(ProgramMenus::entryTitle(program))),
                              std::move(action));
}

} // namespace

namespace ProgramActions {

QWidget* dialogParent() {
    return QApplication::activeWindow();
}

std::vector<ProgramCollection> applications(const CalculatorModel& model, ProgramSources sources) {
    return sources.bank->collections(model);
}

std::vector<CalculatorProgram> userPrograms(const CalculatorModel& model, ProgramSources sources) {
    // The store takes a ProgramMemory by reference, so the null pointer has to be caught before it
    // is dereferenced.
    if (model.programMemory == nullptr) {
        return {};
    }
    return sources.store->programs(*model.programMemory);
}

bool isAvailable(const CalculatorModel& model, ProgramSources sources) {
    return sources.bank->canLoadProgram(model);
}

void load(const CalculatorProgram& program, const CalculatorModel& model, ProgramSources sources) {
    // A refused load ends quietly, without a message; the notice appears only after the bank has
    // accepted the program and only if a calculator window exists.
    if (!sources.bank->load(program, model)) {
        return;
    }
    if (CalculatorWindow* window = CalculatorWindow::find()) {
        window->showNotice(
            ShellStrings::programLoaded(program.title(), static_cast<int>(program.steps.size())));
    }
}

// The steps read from the calculator decide the path. With steps, a name is asked for and the
// program is saved, as new or over the picked one. Without steps, a picked program is offered for
// deletion, and with nothing picked there is only a message. Each cancelled dialog returns before
// the store is touched.
void save(const CalculatorModel& model, const std::optional<PickedProgram>& over, ProgramSources sources) {
    if (model.programMemory == nullptr) {
        return;
    }
    const ProgramMemory& memory = *model.programMemory;
    // No value means the program could not be read, which ends the save silently. That differs
    // from an empty vector, which is a successful read of an empty program memory and is handled
    // further down.
    const std::optional<std::vector<std::uint8_t>> steps = (*sources.bank)[model].readProgram();
    if (!steps) {
        return;
    }
    // Identifies the saved program by number, name and list position together. The fourth entry,
    // picked at position 3 with number 4, becomes {4, its name, 3}. The name is passed in full,
    // not in the shortened form used for titles.
    const std::optional<ProgramPick> pick =
        over ? std::optional(ProgramPick{over->program.number, over->program.name, over->position})
             : std::nullopt;
    if (!steps->empty()) {
        const QString title =
            over ? Strings::overwriteTitle(over->program.number, ProgramMenus::shortName(over->program.name))
                 : Strings::saveNewTitle();
        // The title shows the shortened name, but the field starts with the full one, so accepting
        // it unchanged does not truncate the stored name.
        const std::optional<QString> name =
            NameDialog::ask(dialogParent(), title, over ? over->program.name : QString());
        if (!name) {
            return;
        }
        if (const std::optional<QString> why = sources.store->save(*steps, *name, pick, memory)) {
            failed(*why);
        }
        return;
    }
    if (!over) {
        alert(QMessageBox::Information, Strings::memoryEmpty(), Strings::nothingToSave());
        return;
    }
    if (!confirmDelete(over->program)) {
        return;
    }
    // pick holds a value here, because the case without a picked program has returned above.
    if (const std::optional<QString> why = sources.store->remove(*pick, memory)) {
        failed(*why);
    }
}

void showFolder(const CalculatorModel& model) {
    // The returned paths are dropped; the calls are made for their effect of having the folders in
    // place before one is opened.
    for (const ProgramMemory* memory :
         {&ProgramMemory::hp33(), &ProgramMemory::hp34(), &ProgramMemory::hp38e()}) {
        UserPrograms::folder(*memory);
    }
    const QString folder = QDir::toNativeSeparators(
        model.programMemory != nullptr ? UserPrograms::folder(*model.programMemory) : UserPrograms::folder());
    // Captures the folder text by value, because the launcher may call this after showFolder() has
    // returned.
    const auto tell = [folder] {
        alert(QMessageBox::Information, ShellStrings::folderNotOpened(), ShellStrings::folderIs(folder));
    };
    // A launcher that returns false must not also call tell, or the message would appear twice.
    if (!folderLauncher()(folder, tell)) {
        tell();
    }
}

// The function-local static is created on first call and returned by reference, so assigning to
// the result replaces the launcher for later calls. Within the lambda, "failed" is the callback
// parameter and hides the helper of the same name above.
FolderLauncher& folderLauncher() {
    static FolderLauncher launcher = [](const QString& folder, const std::function<void()>& failed) {
#if defined(Q_OS_MACOS) || defined(Q_OS_WIN)
        (void)failed;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
#else
        // xdg-open answers whether a file manager took the folder: 3 when it found no tool, 4
        // when the one it found failed. Qt's own answer only says that a launcher was started.
        const QString xdgOpen = QStandardPaths::findExecutable(u"xdg-open"_s);
        if (xdgOpen.isEmpty()) {
            return false;
        }
        // Allocated with qApp as parent, since the process runs on after this function returns.
        // Whichever handler below ends the story also schedules its deletion.
        auto* process = new QProcess(qApp);
        QObject::connect(process, &QProcess::finished, process,
                         [process, failed](int code, QProcess::ExitStatus) {
                             process->deleteLater();
                             if (code != 0) {
                                 failed();
                             }
                         });
        // A process that failed to start does not emit finished, so cleanup and report happen
        // here. Other errors are left alone: after a crash finished still follows, and acting here
        // too could report twice.
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, failed](QProcess::ProcessError error) {
                             if (error == QProcess::FailedToStart) {
                                 process->deleteLater();
                                 failed();
                             }
                         });
        process->start(xdgOpen, {folder});
        // Means only that the attempt is under way; the outcome arrives through the handlers
        // above.
        return true;
#endif
    };
    return launcher;
}

void addSaveItems(QMenu* into, const CalculatorModel& model, ProgramSources sources) {
    if (model.programMemory == nullptr) {
        return;
    }
    // Evaluated once while the entries are built, so they keep this state for as long as the menu
    // is not rebuilt.
    const bool enabled = isAvailable(model, sources);
    const QString id = model.id;
    ProgramMenus::addNotRead(into, model, sources);
    // The list is shared because grouped submenus read it when they open, after this function has
    // returned.
    ProgramMenus::addPrograms(
        into, std::make_shared<const std::vector<CalculatorProgram>>(userPrograms(model, sources)),
        [enabled, id, sources](QMenu* group, const CalculatorProgram& program, int position) {
            // position is the index in the whole list, even inside a group, which is what save()
            // hands to the store. Programs with an error are not disabled here, unlike in the load
            // menus.
            const PickedProgram picked{program, position};
            programItem(group, program, [picked, id, sources] {
                save(CalculatorModel::with(id), picked, sources);
            })->setEnabled(enabled);
        });
    into->addSeparator();
    MenuAction::attach(into->addAction(Strings::new_()), [id, sources] {
        save(CalculatorModel::with(id), std::nullopt, sources);
    })->setEnabled(enabled);
}

void addItems(QMenu* menu, const CalculatorModel& model, ProgramSources sources) {
    if (model.programMemory == nullptr) {
        return;
    }
    const bool enabled = isAvailable(model, sources);
    // Entries keep the model's id, not a copy of the whole description.
    const QString id = model.id;
    // Shared by both load submenus. An entry is usable only if the calculator could take a program
    // when the menu was built and the program carries no parse error.
    const ProgramMenus::ProgramEntry loadEntry =
        [enabled, id, sources](QMenu* into, const CalculatorProgram& program, int) {
            QAction* item = programItem(
                into, program, [program, id, sources] { load(program, CalculatorModel::with(id), sources); });
            item->setEnabled(enabled && !program.error);
        };
    const auto programList = [](std::vector<CalculatorProgram> programs) {
        return std::make_shared<const std::vector<CalculatorProgram>>(std::move(programs));
    };

    menu->addSeparator();
    // The lambda copies id, sources and the helper functions, because it runs when the submenu
    // first opens and the locals of addItems() are gone by then.
    ProgramMenus::fillOnShow(submenu(menu, Strings::loadApplication()), [=](QMenu* into) {
        const std::vector<ProgramCollection> collections = applications(CalculatorModel::with(id), sources);
        // One collection is listed directly, without a level that offers a single choice. With
        // none, the loop below adds nothing and the submenu stays empty.
        if (collections.size() == 1) {
            ProgramMenus::addPrograms(into, programList(collections.front().programs), loadEntry);
            return;
        }
        for (const ProgramCollection& collection : collections) {
            ProgramMenus::addPrograms(submenu(into, collection.name), programList(collection.programs),
                                      loadEntry);
        }
    });

    ProgramMenus::fillOnShow(submenu(menu, Strings::loadProgram()), [=](QMenu* into) {
        const std::vector<CalculatorProgram> saved = userPrograms(CalculatorModel::with(id), sources);
        // Added before the empty check, so an unreadable listing is explained above the "no saved
        // programs" entry.
        ProgramMenus::addNotRead(into, CalculatorModel::with(id), sources);
        if (saved.empty()) {
            into->addAction(Strings::noSavedPrograms())->setEnabled(false);
        }
        ProgramMenus::addPrograms(into, programList(saved), loadEntry);
    });

    ProgramMenus::fillOnShow(submenu(menu, Strings::saveProgram()),
                             [=](QMenu* into) { addSaveItems(into, CalculatorModel::with(id), sources); });

    MenuAction::attach(menu->addAction(Strings::showFolder()),
                       [id] { showFolder(CalculatorModel::with(id)); });
}

} // namespace ProgramActions
