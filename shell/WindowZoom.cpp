/*
 * Looks the calculator window up afresh on each call and hands it the zoom, keeping no pointer to
 * it.
 */
#include "WindowZoom.h"

#include "CalculatorWindow.h"
#include "DisplaySettings.h"

namespace WindowZoom {

void resizeWindow() {
    resizeWindow(DisplaySettings::shared().zoom());
}

void resizeWindow(double zoom) {
    CalculatorWindow* window = CalculatorWindow::find();
    if (window == nullptr) {
        return;
    }
    window->setZoom(zoom);
}

} // namespace WindowZoom
