#pragma once

// Between the program menus and the program storage: what the menus list (collections, saved
// programs, whether loading is possible now) and what the user picks (load a program, save the
// calculator's program under a name, overwrite or delete a saved one, show the program folder).
//
// Saving reads the program out of the model's running calculator and asks for a name. Deleting
// has no entry of its own: saving an empty program memory over a saved program offers to delete
// that program (the following ones move up). Saving, overwriting and deleting run their dialogs
// application-modal; a failed write shows "Saving failed" with the reason.
//
//     ProgramActions::save(model, std::nullopt);                     // "New …"
//     ProgramActions::save(model, PickedProgram{program, 3});        // over the 4th saved program
//     ProgramActions::addItems(contextMenu, model);                  // the context menu's tail
//
// Every operation works on the application's bank and store unless it is handed others.
#include "CalculatorModel.h"
#include "CalculatorProgram.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class MicrocodeBank;
class QMenu;
class QWidget;
class UserPrograms;

// A saved program as the user picked it from a list: the program and its index in that list.
struct PickedProgram {
    CalculatorProgram program;
    int position = 0;
};

// The bank and the store the actions work on.
struct ProgramSources {
    MicrocodeBank* bank;
    UserPrograms* store;

    static ProgramSources application();
};

namespace ProgramActions {

// Longest program name, in user-perceived characters.
inline constexpr int maxNameLength = 48;

// The ready-made collections of the model (the bank's); none without program memory.
std::vector<ProgramCollection> applications(const CalculatorModel& model,
                                            ProgramSources sources = ProgramSources::application());
// The saved programs of the model's family; none without program memory.
std::vector<CalculatorProgram> userPrograms(const CalculatorModel& model,
                                            ProgramSources sources = ProgramSources::application());
// Whether a program can be loaded into the model's calculator now.
bool isAvailable(const CalculatorModel& model, ProgramSources sources = ProgramSources::application());

// Writes the program into the model's calculator; no dialog. The calculator window then shows
// the program's title and length for a moment.
void load(const CalculatorProgram& program, const CalculatorModel& model,
          ProgramSources sources = ProgramSources::application());

// Saves the calculator's program as a new program, or over (or, with an empty program memory,
// deletes) the picked one.
void save(const CalculatorModel& model, const std::optional<PickedProgram>& over,
          ProgramSources sources = ProgramSources::application());

// Makes sure the three family folders exist, then opens the model's family folder (the program
// folder for a model without program memory) in the file manager. When none opens it, a message
// box says where the folder is.
void showFolder(const CalculatorModel& model);

// Opens a folder in the file manager: false when that failed at once; a failure found later is
// told through `failed`. The platform's own (xdg-open on Linux) unless replaced.
using FolderLauncher = std::function<bool(const QString& folder, const std::function<void()>& failed)>;
FolderLauncher& folderLauncher();

// Appends the program entries to a context menu: a separator, "Load application", "Load
// program", "Save program" and the folder entry. Nothing for a model without program memory.
void addItems(QMenu* menu, const CalculatorModel& model,
              ProgramSources sources = ProgramSources::application());

// The entries of "Save program": one per saved program (saving over it), a separator, "New …".
// Nothing for a model without program memory.
void addSaveItems(QMenu* menu, const CalculatorModel& model,
                  ProgramSources sources = ProgramSources::application());

// The parent for the dialogs: the active window, if any.
QWidget* dialogParent();

} // namespace ProgramActions
