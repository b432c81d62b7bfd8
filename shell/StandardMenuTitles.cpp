/*
 * Retitles menus by matching their present text against the pairs table, so no record is kept of
 * which menu is which. install() stores the bar, connects to the language change once and runs the
 * same apply() that the connection runs.
 */
#include "StandardMenuTitles.h"

#include "Localization.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

// The QPointer turns null when the menu bar is destroyed, so a later language change finds no main
// menu instead of a dangling pointer.
QPointer<QMenuBar>& mainMenu() {
    static QPointer<QMenuBar> menu;
    return menu;
}

} // namespace

namespace StandardMenuTitles {

void install(QMenuBar* menuBar) {
    static bool connected = false;
    mainMenu() = menuBar;
    // A later install() only swaps the bar; connecting again would run apply() once more for each
    // change.
    if (!connected) {
        connected = true;
        QObject::connect(&Localization::shared(), &Localization::languageChanged, &Localization::shared(),
                         [] { apply(); });
    }
    apply();
}

void apply() {
    apply(mainMenu(), Localization::shared().isGerman());
}

void apply(QMenuBar* menuBar, bool german) {
    if (menuBar == nullptr) {
        return;
    }
    for (QAction* item : menuBar->actions()) {
        const QString title = item->text();
        for (const Pair& pair : pairs) {
            const QString de = QString::fromUtf16(pair.german);
            const QString en = QString::fromUtf16(pair.english);
            if (title != de && title != en) {
                continue;
            }
            const QString& target = german ? de : en;
            if (title != target) {
                item->setText(target);
                if (QMenu* submenu = item->menu()) {
                    submenu->setTitle(target);
                }
            }
            break;
        }
    }
}

} // namespace StandardMenuTitles
