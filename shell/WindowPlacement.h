#pragma once

// Where the calculator window goes on the screens there are: at its remembered place when that
// is on a screen, otherwise centred on the primary screen, and in every case moved (never
// resized) so that it lies on one screen's available area as far as its size allows. A window
// larger than the screen keeps its top-left part visible, where the window buttons and the
// display are.
//
//     const QPoint at = WindowPlacement::place(window->frameGeometry().size(), saved, screens);
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace WindowPlacement {

// `screens` are the available areas, the primary screen first; with none the window stays at
// `remembered`, or (0, 0).
QPoint place(QSize window, std::optional<QPoint> remembered, const QList<QRect>& screens);

// The same, with the available areas of the application's screens.
QPoint place(QSize window, std::optional<QPoint> remembered);

} // namespace WindowPlacement
