#pragma once

// The window sizes offered by the View menu and the settings window, and the resize that follows
// a change of the zoom setting: the window takes the photo size at the new zoom and keeps its
// top-left corner where it was.
#include <array>

namespace WindowZoom {

// Zoom percentages in menu order; the sizes above 100 % are for large and high-density screens.
inline constexpr std::array<int, 9> steps{50, 60, 70, 80, 90, 100, 125, 150, 200};

// Resizes the calculator window for the zoom in the display settings; nothing without a window.
void resizeWindow();
// The same for a given zoom.
void resizeWindow(double zoom);

} // namespace WindowZoom
