#include "MenuAction.h"

#include <QAction>
#include <QCoreApplication>
#include <QTimer>

MenuAction::MenuAction(std::function<void()> handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
    Q_ASSERT(handler_);
}

QAction* MenuAction::attach(QAction* action, std::function<void()> handler) {
    auto* target = new MenuAction(std::move(handler), action);
    connect(action, &QAction::triggered, target, [target] {
        // A copy: the entry and this object may be gone when the queued call runs.
        QTimer::singleShot(0, QCoreApplication::instance(), [handler = target->handler_] { handler(); });
    });
    return action;
}

void MenuAction::run() {
    const std::function<void()> handler = handler_;
    handler();
}
