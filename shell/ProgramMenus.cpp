#include "ProgramMenus.h"

#include "MenuAction.h"
#include "Strings.h"

#include <QActionGroup>
#include <QMenu>

namespace {

QMenu* submenu(QMenu* menu, const QString& title) {
    auto* sub = new QMenu(ProgramMenus::literal(title), menu);
    menu->addMenu(sub);
    return sub;
}

} // namespace

namespace ProgramMenus {

QString literal(const QString& title) {
    QString text = title;
    return text.replace(u'&', QStringLiteral("&&"));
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
    for (const CalculatorProgram& program : programs) {
        QAction* item =
            MenuAction::attach(menu->addAction(literal(program.title())), [program, id = model.id, sources] {
                ProgramActions::load(program, CalculatorModel::with(id), sources);
            });
        item->setEnabled(!program.error);
    }
}

QMenu* addApplicationMenu(QMenu* menu, const std::vector<ProgramCollection>& collections,
                          const CalculatorModel& model, ProgramSources sources) {
    QMenu* applications = submenu(menu, Strings::loadApplication());
    if (collections.size() == 1) {
        addProgramButtons(applications, collections.front().programs, model, sources);
    } else {
        for (const ProgramCollection& collection : collections) {
            addProgramButtons(submenu(applications, collection.name), collection.programs, model, sources);
        }
    }
    return applications;
}

void fillProgramsMenu(QMenu* menu, const CalculatorModel& model, ProgramSources sources) {
    clear(menu);
    if (model.programMemory == nullptr) {
        menu->addAction(Strings::noPrograms(model.name))->setEnabled(false);
        return;
    }
    const bool available = ProgramActions::isAvailable(model, sources);
    const std::vector<CalculatorProgram> saved = ProgramActions::userPrograms(model, sources);

    addApplicationMenu(menu, ProgramActions::applications(model, sources), model, sources)
        ->menuAction()
        ->setEnabled(available);

    QMenu* load = submenu(menu, Strings::loadProgram());
    load->menuAction()->setEnabled(available);
    if (saved.empty()) {
        load->addAction(Strings::noSavedPrograms())->setEnabled(false);
    }
    addProgramButtons(load, saved, model, sources);

    QMenu* save = submenu(menu, Strings::saveProgram());
    save->menuAction()->setEnabled(available);
    for (size_t i = 0; i < saved.size(); ++i) {
        const PickedProgram picked{saved[i], static_cast<int>(i)};
        MenuAction::attach(save->addAction(literal(saved[i].title())), [picked, id = model.id, sources] {
            ProgramActions::save(CalculatorModel::with(id), picked, sources);
        });
    }
    save->addSeparator();
    MenuAction::attach(save->addAction(Strings::new_()), [id = model.id, sources] {
        ProgramActions::save(CalculatorModel::with(id), std::nullopt, sources);
    });

    menu->addSeparator();
    MenuAction::attach(menu->addAction(Strings::showFolder()),
                       [id = model.id] { ProgramActions::showFolder(CalculatorModel::with(id)); });
}

} // namespace ProgramMenus
