#include "WindowZoom.h"

#include "CalculatorWindow.h"

namespace WindowZoom {

void resizeWindow(double zoom) {
    CalculatorWindow* window = CalculatorWindow::find();
    if (window == nullptr) {
        return;
    }
    window->setZoom(zoom);
}

} // namespace WindowZoom
