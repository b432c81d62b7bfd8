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
// loaded, but it can be saved over (and so deleted). A listing file that was not read (too
// large, not a regular file) is named with the reason at the top of "Load program" and "Save
// program".
//
// However large the listings, building and opening a menu stays quick: the submenus read the
// store and fill themselves only when they first open, more than groupSize programs are grouped
// into submenus of consecutive programs ("1 – 50", "51 – 100", ...; nested as deep as needed, each
// level filled when it opens), and long names are cut short in the entries.
#include "CalculatorModel.h"
#include "CalculatorProgram.h"
#include "ProgramActions.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

class QMenu;

namespace ProgramMenus {

// Most entries in one menu level before programs are grouped into submenus.
inline constexpr std::size_t groupSize = 50;
// Longest name and whole entry text shown; longer ones end in "…".
inline constexpr qsizetype maxNameCharacters = 48;
inline constexpr qsizetype maxTitleCharacters = 160;

// A program's name, cut short when long (for entries and dialog titles).
QString shortName(const QString& name);
// The entry text of a program: its title with a long name (and a long error text) cut short.
QString entryTitle(const CalculatorProgram& program);

// Runs `fill` the first time `menu` is about to show.
void fillOnShow(QMenu* menu, std::function<void(QMenu*)> fill);

// Adds an entry for each program in [begin, end) of `programs` to `menu` through `add`
// (called with the menu, the program and its position in `programs`), grouped as above.
using ProgramEntry = std::function<void(QMenu*, const CalculatorProgram&, int)>;
void addPrograms(QMenu* menu, std::shared_ptr<const std::vector<CalculatorProgram>> programs,
                 const ProgramEntry& add, std::size_t begin = 0,
                 std::size_t end = std::numeric_limits<std::size_t>::max());

// ApplicationMenu: a "Load application" submenu appended to `menu`, listing the model's
// collections when it opens.
QMenu* addApplicationMenu(QMenu* menu, const CalculatorModel& model, ProgramSources sources);

// The disabled entry that names the model's listing file and why it was not read, if it was not.
void addNotRead(QMenu* menu, const CalculatorModel& model, ProgramSources sources);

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
