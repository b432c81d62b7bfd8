#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

qint64 area(const QRect& rect) {
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

// Moves `window` into `screen`: as far as needed to the right and down first, so that a window
// larger than the screen shows its top-left corner.
QPoint clamp(QRect window, const QRect& screen) {
    int x = std::min(window.left(), screen.right() + 1 - window.width());
    int y = std::min(window.top(), screen.bottom() + 1 - window.height());
    x = std::max(x, screen.left());
    y = std::max(y, screen.top());
    return {x, y};
}

} // namespace

namespace WindowPlacement {

QPoint place(QSize window, std::optional<QPoint> remembered, const QList<QRect>& screens) {
    if (screens.isEmpty()) {
        return remembered.value_or(QPoint(0, 0));
    }
    QRect frame(QPoint(0, 0), window);
    const QRect* target = &screens.front();
    if (remembered) {
        frame.moveTopLeft(*remembered);
        // The screen that shows most of the window; none at all: the primary screen, centred.
        qint64 best = 0;
        for (const QRect& screen : screens) {
            const qint64 shown = area(screen.intersected(frame));
            if (shown > best) {
                best = shown;
                target = &screen;
            }
        }
        if (best == 0) {
            frame.moveCenter(target->center());
        }
    } else {
        frame.moveCenter(target->center());
    }
    return clamp(frame, *target);
}

QPoint place(QSize window, std::optional<QPoint> remembered) {
    QList<QRect> screens;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        screens.append(primary->availableGeometry());
    }
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen()) {
            screens.append(screen->availableGeometry());
        }
    }
    return place(window, remembered, screens);
}

} // namespace WindowPlacement
