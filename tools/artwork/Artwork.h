#pragma once

// Our own pictures of the calculators, drawn from code: one picture per model, its slide-switch
// knobs and the application icon. Each picture covers the photograph frame of 288 x 556 photo
// units (Photo::size) and is drawn at `resolution` pixels per unit; keys lie exactly at
// Photo::keyRect, the display window round the cells of Photo::led, the switch slots under the
// knobs' travel. Outside the rounded case the picture is transparent.
//
//     QImage photo = Artwork::calculator(CalculatorModel::hp34c());      // 1498 x 2891
//     QImage knob = Artwork::knob(CalculatorModel::hp34c().powerKnob);    // 104 x 57
//
// Needs a QGuiApplication (text is drawn with the system's fonts).
#include "ArtPalette.h"

#include <QImage>
#include <QRectF>

#include <array>

struct CalculatorModel;
struct SwitchKnob;

namespace Artwork {

// Pixels per photo unit of the written pictures: the largest window size (200 %, 2.6 points per
// unit) on a screen of device pixel ratio 2 draws them without enlarging.
inline constexpr double resolution = 5.2;

// Pixel sizes of the application icon; the largest serves the desktop entry.
inline constexpr std::array<int, 6> iconSizes{16, 32, 48, 128, 256, 512};

QImage calculator(const CalculatorModel& model, double pixelsPerUnit = resolution);
QImage knob(const SwitchKnob& knob, double pixelsPerUnit = resolution);
QImage icon(int pixels);

// The outline of the case, in photo units.
QRectF caseRect();
inline constexpr double caseRadius = 18;

// The dark display window, in photo units.
QRectF displayWindow();

// The slot a knob slides in: its whole travel, a little enlarged, in photo units.
QRectF switchSlot(const SwitchKnob& knob);

// The colours of the key at a position of a model.
ArtPalette::KeyColours keyColours(const CalculatorModel& model, int position);

// The height of a key's flat top; below it is the slanted front face.
inline constexpr double keyTopHeight = 19;

} // namespace Artwork
