#pragma once

// The program entries of the menu bar's Programs menu, for the chosen model:
//
//   model without program memory:   No programs for the HP-31E        (inert)
//   otherwise:                       Load application  >  (disabled while loading is impossible)
//                                    Load program      >  No saved programs (inert, when none),
//                                                         1  name, 2  name ...
//                                    Save program      >  1  name, 2  name ..., ---, New …
//                                    ---
//                                    Show program folder in file manager
//
// "Load application" lists a single collection's programs directly and several collections as
// one submenu each. A program that carries a parse error is listed with its error and cannot be
// loaded, but it can be saved over (and so deleted).
#include "CalculatorModel.h"
#include "CalculatorProgram.h"
#include "ProgramActions.h"

#include <vector>

class QMenu;

namespace ProgramMenus {

// ApplicationMenu: a "Load application" submenu appended to `menu`.
QMenu* addApplicationMenu(QMenu* menu, const std::vector<ProgramCollection>& collections,
                          const CalculatorModel& model, ProgramSources sources);

// ProgramButtons: one entry per program, loading it; disabled when it carries an error.
void addProgramButtons(QMenu* menu, const std::vector<CalculatorProgram>& programs,
                       const CalculatorModel& model, ProgramSources sources);

// Clears `menu` (and its submenus) and fills it as above.
void fillProgramsMenu(QMenu* menu, const CalculatorModel& model,
                      ProgramSources sources = ProgramSources::application());

// Removes every entry of `menu` and deletes its submenus and choice groups.
void clear(QMenu* menu);

// A menu entry's text that shows `title` as it stands: a name from a listing file may hold "&",
// which a menu would otherwise take for the mark of a mnemonic.
QString literal(const QString& title);

} // namespace ProgramMenus
