/*
 * Builds the menu bar's program entries and supplies the lazy filling, grouping and text
 * shortening that the context menu uses too. fillProgramsMenu() creates only the top level; each
 * submenu fetches its programs when it first opens. The lists then pass through addPrograms(),
 * which either adds entries directly or splits them into further lazy submenus. Entries call back
 * into ProgramActions with the model's id. Because a submenu fills only once, newly saved programs
 * appear in it after the parent menu has been rebuilt.
 */
#include "ProgramMenus.h"

#include "MenuAction.h"
#include "Strings.h"

#include "UserPrograms.h"

#include <QActionGroup>
#include <QMenu>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QMenu* submenu(QMenu* menu, const QString& title) {
    auto* sub = new QMenu(ProgramMenus::literal(title), menu);
    menu->addMenu(sub);
    return sub;
}

// The ellipsis counts towards the limit: with a length of 48, a text of 60 becomes its first 47
// characters plus "…", while one of exactly 48 stays as it is.
QString elided(const QString& text, qsizetype length) {
    return text.size() <= length ? text : text.left(length - 1) + u'\u2026';
}

} // namespace

namespace ProgramMenus {

QString literal(const QString& title) {
    QString text = title;
    return text.replace(u'&', QStringLiteral("&&"));
}

QString shortName(const QString& name) {
    return elided(name, maxNameCharacters);
}

QString entryTitle(const CalculatorProgram& program) {
    // Works on a copy, so the real program keeps its full name. The name is shortened first and
    // the finished title second, which leaves room for what title() adds to a long name.
    CalculatorProgram shown = program;
    shown.name = shortName(program.name);
    return elided(shown.title(), maxTitleCharacters);
}

void fillOnShow(QMenu* menu, std::function<void(QMenu*)> fill) {
    // std::function must be copyable, and so must the connected lambda's state; the shared pointer
    // gives every copy of the lambda the same pending function, so it is used up for all of them.
    auto pending = std::make_shared<std::function<void(QMenu*)>>(std::move(fill));
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, pending] {
        if (*pending) {
            // Taken out and cleared before the call, so a further aboutToShow during or after
            // filling adds nothing twice. The explicit null is needed because a moved-from
            // std::function need not be empty. What fill captured is released when this handler
            // ends.
            const std::function<void(QMenu*)> once = std::move(*pending);
            *pending = nullptr;
            once(menu);
        }
    });
}

void addPrograms(QMenu* menu, std::shared_ptr<const std::vector<CalculatorProgram>> programs,
                 const ProgramEntry& add, std::size_t begin, std::size_t end) {
    // Brings the default end, the largest size_t, down to the list size. The next line guards the
    // unsigned subtraction: a begin at or past the end counts as zero and adds nothing.
    end = std::min(end, programs->size());
    const std::size_t count = end > begin ? end - begin : 0;
    if (count <= groupSize) {
        for (std::size_t i = begin; i < end; ++i) {
            add(menu, (*programs)[i], static_cast<int>(i));
        }
        return;
    }
    // The smallest power of groupSize that leaves at most groupSize groups.
    std::size_t span = groupSize;
    // The division rounds up to the number of groups. 120 programs keep a span of 50 and give 3
    // groups, the last with 20. 3000 programs would need 60 groups, so the span grows to 2500 and
    // gives 2; opening the first splits its 2500 into 50 groups of 50.
    while ((count + span - 1) / span > groupSize) {
        span *= groupSize;
    }
    for (std::size_t first = begin; first < end; first += span) {
        const std::size_t last = std::min(first + span, end);
        // Labels show the programs' own numbers, not list positions. last is exclusive, hence last
        // - 1.
        const QString title = QString::number((*programs)[first].number) + u" \u2013 "_s +
                              QString::number((*programs)[last - 1].number);
        // Holds the shared list, not a copy, and passes the range on unchanged, so nested levels
        // still report positions in the whole list.
        fillOnShow(submenu(menu, title), [programs, add, first, last](QMenu* group) {
            addPrograms(group, programs, add, first, last);
        });
    }
}

void clear(QMenu* menu) {
    menu->clear();
    // Submenus and choice groups are children of the menu, not entries: they go too. Later, not
    // now, because clearing may happen while one of them is still handling its own signal.
    for (QObject* child : menu->children()) {
        if (qobject_cast<QMenu*>(child) != nullptr || qobject_cast<QActionGroup*>(child) != nullptr) {
            child->setParent(nullptr);
            child->deleteLater();
        }
    }
}

void addProgramButtons(QMenu* menu, const std::vector<CalculatorProgram>& programs,
                       const CalculatorModel& model, ProgramSources sources) {
    // Copies the vector once into shared ownership, so the caller's list may go away before a
    // group is opened.
    addPrograms(menu, std::make_shared<const std::vector<CalculatorProgram>>(programs),
                [id = model.id, sources](QMenu* into, const CalculatorProgram& program, int) {
                    QAction* item = MenuAction::attach(
                        into->addAction(literal(entryTitle(program))), [program, id, sources] {
                            ProgramActions::load(program, CalculatorModel::with(id), sources);
                        });
                    // Only the parse error is checked here; fillProgramsMenu() covers availability
                    // by disabling the whole submenu.
                    item->setEnabled(!program.error);
                });
}

QMenu* addApplicationMenu(QMenu* menu, const CalculatorModel& model, ProgramSources sources) {
    QMenu* applications = submenu(menu, Strings::loadApplication());
    fillOnShow(applications, [id = model.id, sources](QMenu* into) {
        const CalculatorModel& model = CalculatorModel::with(id);
        const std::vector<ProgramCollection> collections = ProgramActions::applications(model, sources);
        if (collections.size() == 1) {
            addProgramButtons(into, collections.front().programs, model, sources);
            return;
        }
        for (const ProgramCollection& collection : collections) {
            addProgramButtons(submenu(into, collection.name), collection.programs, model, sources);
        }
    });
    return applications;
}

void addNotRead(QMenu* menu, const CalculatorModel& model, ProgramSources sources) {
    // The model must have program memory, since it is dereferenced unchecked; callers return early
    // for models without it. The text goes through literal() because the file name or reason may
    // contain "&".
    if (const std::optional<QString> problem = sources.store->readProblem(*model.programMemory)) {
        menu->addAction(literal(Strings::listingNotRead(model.programMemory->userFile + u".txt"_s, *problem)))
            ->setEnabled(false);
    }
}

void fillProgramsMenu(QMenu* menu, const CalculatorModel& model, ProgramSources sources) {
    // Cleared first, so the menu can be filled again for another model without old entries piling
    // up.
    clear(menu);
    if (model.programMemory == nullptr) {
        menu->addAction(Strings::noPrograms(model.name))->setEnabled(false);
        return;
    }
    // Sampled once per fill and applied to the submenus' own entries. A disabled submenu cannot be
    // opened, so its contents are not even fetched.
    const bool available = ProgramActions::isAvailable(model, sources);
    const QString id = model.id;

    addApplicationMenu(menu, model, sources)->menuAction()->setEnabled(available);

    QMenu* load = submenu(menu, Strings::loadProgram());
    load->menuAction()->setEnabled(available);
    fillOnShow(load, [id, sources](QMenu* into) {
        const CalculatorModel& model = CalculatorModel::with(id);
        const std::vector<CalculatorProgram> saved = ProgramActions::userPrograms(model, sources);
        addNotRead(into, model, sources);
        if (saved.empty()) {
            into->addAction(Strings::noSavedPrograms())->setEnabled(false);
        }
        addProgramButtons(into, saved, model, sources);
    });

    QMenu* save = submenu(menu, Strings::saveProgram());
    save->menuAction()->setEnabled(available);
    fillOnShow(save, [id, sources](QMenu* into) {
        const CalculatorModel& model = CalculatorModel::with(id);
        addNotRead(into, model, sources);
        // Saving needs the position as well as the program, so entries are made here instead of by
        // addProgramButtons(), which ignores the position and disables programs with errors.
        addPrograms(into,
                    std::make_shared<const std::vector<CalculatorProgram>>(
                        ProgramActions::userPrograms(model, sources)),
                    [id, sources](QMenu* group, const CalculatorProgram& program, int position) {
                        const PickedProgram picked{program, position};
                        MenuAction::attach(
                            group->addAction(literal(entryTitle(program))), [picked, id, sources] {
                                ProgramActions::save(CalculatorModel::with(id), picked, sources);
                            });
                    });
        into->addSeparator();
        MenuAction::attach(into->addAction(Strings::new_()), [id, sources] {
            ProgramActions::save(CalculatorModel::with(id), std::nullopt, sources);
        });
    });

    menu->addSeparator();
    // Stays enabled even when loading is impossible, as opening the folder does not involve the
    // calculator.
    MenuAction::attach(menu->addAction(Strings::showFolder()),
                       [id = model.id] { ProgramActions::showFolder(CalculatorModel::with(id)); });
}

} // namespace ProgramMenus
