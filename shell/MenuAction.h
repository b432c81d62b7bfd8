#pragma once

// Lets a menu entry call a stored action. The MenuAction is a child of its QAction, so it lives
// exactly as long as the entry. Choosing the entry runs the action once the menu has closed
// (queued on the application), so that a dialog the action opens never runs inside the menu's
// own loop, and the choice is carried out even when the menu is deleted as it closes.
//
//     MenuAction::attach(menu->addAction(program.title()), [=] { ProgramActions::load(program, model); });
#include <QObject>

#include <functional>

class QAction;

class MenuAction : public QObject {
    Q_OBJECT

public:
    // The handler must not be empty.
    MenuAction(std::function<void()> handler, QObject* parent);

    // Makes `action` run `handler` when chosen; returns the action.
    static QAction* attach(QAction* action, std::function<void()> handler);

    // Calls the handler now.
    void run();

private:
    std::function<void()> handler_;
};
