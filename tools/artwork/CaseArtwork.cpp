// The case, the brushed-metal band with the display window, the switch slots and the print on
// the case.
#include "Artwork.h"
#include "Drawing.h"

#include "CalculatorModel.h"
#include "Photo.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <random>

namespace Drawing {

// Adds the same amount to red, green and blue and clamps each to 0..255, leaving alpha as it was.
// The display glass (18, 6, 7) shaded by -6 becomes (12, 0, 1). Near black the clamp can therefore
// shift the hue slightly.
QColor shade(QRgb colour, int amount) {
    auto channel = [amount](int value) { return std::clamp(value + amount, 0, 255); };
    return QColor(channel(qRed(colour)), channel(qGreen(colour)), channel(qBlue(colour)), qAlpha(colour));
}

// Leaves the painter with no pen and with the gradient as its brush. A caller that strokes an
// outline next has to clear the brush first, or the outline is filled with the gradient again.
void fillVertical(QPainter& painter, const QRectF& rect, double radius, const QColor& top,
                  const QColor& bottom) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(rect, radius, radius);
}

namespace {

// The metal band: a little wider than the display window, deeper below it than above.
QRectF metalBand() {
    // With the window at (22, 82, 244, 48) the band spans x 13 to 275 and y 70 to 136, which
    // leaves 4 units before the key plate begins at y 140.
    return Artwork::displayWindow().adjusted(-9, -12, 9, 6);
}

// The plate that carries the switches and keys.
QRectF keyPlate() {
    return QRectF(12, 140, 264, 380);
}

void drawBrushedMetal(QPainter& painter, const QRectF& band) {
    QLinearGradient base(band.topLeft(), band.bottomLeft());
    base.setColorAt(0, QColor::fromRgba(ArtPalette::metalLight));
    base.setColorAt(0.55, QColor::fromRgba(ArtPalette::metalDark));
    base.setColorAt(1, shade(ArtPalette::metalLight, -18));
    painter.setPen(Qt::NoPen);
    painter.setBrush(base);
    painter.drawRoundedRect(band, 4, 4);

    // Fine horizontal streaks; a fixed seed keeps every build's pictures identical.
    painter.save();
    // Streaks start up to 20 units left of the band and run up to 160 units, so many cross its
    // ends; the clip cuts them off at the rounded outline.
    QPainterPath clip;
    clip.addRoundedRect(band, 4, 4);
    painter.setClipPath(clip);
    std::mt19937 random(1978);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 900; ++i) {
        // Each streak takes its five random numbers in a fixed order, one statement at a time.
        // Adding, dropping or reordering a draw changes every streak after it, and with them the
        // whole texture.
        const double y = band.top() + unit(random) * band.height();
        const double length = 20 + unit(random) * 140;
        const double x = band.left() - 20 + unit(random) * (band.width() + 20);
        const bool light = unit(random) < 0.5;
        // Gives an alpha of 10 to 35 out of 255, so single streaks stay faint and the grain comes
        // from their overlap.
        const int alpha = 10 + int(unit(random) * 26);
        painter.setPen(QPen(light ? QColor(255, 255, 255, alpha) : QColor(0, 0, 0, alpha), 0.18));
        painter.drawLine(QPointF(x, y), QPointF(x + length, y));
    }
    // Removes the clip, which would otherwise cut off everything drawn later on this painter.
    painter.restore();

    // Bevel: a light upper edge and a dark lower edge.
    painter.setBrush(Qt::NoBrush);
    // Both bevel lines stop 3 units short of the band's ends because its corners are rounded with
    // radius 4.
    painter.setPen(QPen(QColor(255, 255, 255, 110), 0.5));
    painter.drawLine(QPointF(band.left() + 3, band.top() + 0.4), QPointF(band.right() - 3, band.top() + 0.4));
    painter.setPen(QPen(QColor(0, 0, 0, 120), 0.6));
    painter.drawLine(QPointF(band.left() + 3, band.bottom() - 0.4),
                     QPointF(band.right() - 3, band.bottom() - 0.4));
}

} // namespace

// Has to run before the other drawing steps, since its opaque fills cover the whole case, the band
// and the key plate.
void drawCase(Canvas& canvas, const CalculatorModel& model) {
    QPainter& painter = canvas.painter();
    const QRectF outline = Artwork::caseRect();

    // The black case with a soft rim where its sides round off.
    fillVertical(painter, outline, Artwork::caseRadius, shade(ArtPalette::caseBlack, 10),
                 shade(ArtPalette::caseBlack, -4));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgba(ArtPalette::caseRim), 1.0));
    // The pen is 1 unit wide and centred on its path, so insetting by 0.5 keeps the rim inside the
    // outline and its outer edge on the case's own edge.
    painter.drawRoundedRect(outline.adjusted(0.5, 0.5, -0.5, -0.5), Artwork::caseRadius - 0.5,
                            Artwork::caseRadius - 0.5);
    painter.setPen(QPen(QColor(255, 255, 255, 18), 1.4));
    painter.drawRoundedRect(outline.adjusted(2.2, 2.2, -2.2, -2.2), Artwork::caseRadius - 2,
                            Artwork::caseRadius - 2);

    drawBrushedMetal(painter, metalBand());

    // The plate of the keyboard, sunk a little into the case.
    const QRectF plate = keyPlate();
    painter.setPen(QPen(QColor(0, 0, 0, 200), 1.0));
    painter.setBrush(QColor::fromRgba(ArtPalette::faceplate));
    painter.drawRoundedRect(plate, 6, 6);
    painter.setPen(QPen(QColor(255, 255, 255, 22), 0.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(plate.left() + 6, plate.bottom() + 0.2),
                     QPointF(plate.right() - 6, plate.bottom() + 0.2));

    // The maker line and the model name on the bottom edge.
    const double baseY = (plate.bottom() + outline.bottom()) / 2;
    Canvas::TextStyle maker{6.2, true, ArtPalette::metalLight, 1.6};
    canvas.text(QStringLiteral("ORVANE"), QPointF(40, baseY), maker, Canvas::Align::left);
    Canvas::TextStyle name{9.5, true, ArtPalette::metalLight, 0.3};
    canvas.text(model.name, QPointF(249.5, baseY), name, Canvas::Align::right);
}

void drawDisplay(Canvas& canvas) {
    QPainter& painter = canvas.painter();
    const QRectF window = Artwork::displayWindow();

    // A black bezel round the glass, then the deep red-black glass with a faint sheen.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(8, 8, 8));
    painter.drawRoundedRect(window.adjusted(-2, -2, 2, 2), 3.5, 3.5);
    fillVertical(painter, window, 2.5, shade(ArtPalette::displayGlass, 6),
                 shade(ArtPalette::displayGlass, -6));
    // The sheen runs diagonally from the top left corner and is fully transparent 40 units to the
    // right at the bottom edge. Beyond its end the gradient keeps that last colour, so the rest of
    // the glass is unchanged. The fill relies on fillVertical having switched the pen off.
    QLinearGradient sheen(window.topLeft(), QPointF(window.left() + 40, window.bottom()));
    sheen.setColorAt(0, QColor(255, 255, 255, 14));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setBrush(sheen);
    painter.drawRoundedRect(window, 2.5, 2.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 220), 1.0));
    painter.drawRoundedRect(window.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
}

namespace {

void drawSlot(Canvas& canvas, const SwitchKnob& knob, const QString& leftLabel, const QString& rightLabel) {
    QPainter& painter = canvas.painter();
    const QRectF slot = Artwork::switchSlot(knob);
    painter.setPen(QPen(QColor(255, 255, 255, 40), 0.6));
    painter.setBrush(QColor::fromRgba(ArtPalette::slot));
    painter.drawRoundedRect(slot, 2, 2);
    // The slot's upper inner edge lies in shadow.
    painter.setPen(QPen(QColor(0, 0, 0, 255), 1.0));
    painter.drawLine(QPointF(slot.left() + 1.5, slot.top() + 1), QPointF(slot.right() - 1.5, slot.top() + 1));

    Canvas::TextStyle print{6, true, ArtPalette::whitePrint};
    // Canvas::text puts the middle of the capitals at the anchor, so the slot's centre lines the
    // labels up with the knob.
    const double y = slot.center().y();
    canvas.text(leftLabel, QPointF(slot.left() - 2.5, y), print, Canvas::Align::right);
    canvas.text(rightLabel, QPointF(slot.right() + 2.5, y), print, Canvas::Align::left);
}

} // namespace

void drawSwitches(Canvas& canvas, const CalculatorModel& model) {
    drawSlot(canvas, model.powerKnob, QStringLiteral("OFF"), QStringLiteral("ON"));
    // A model without a mode knob gets only the power slot. A mode knob without labels of its own
    // still gets its slot, with default-constructed labels.
    if (model.modeKnob) {
        const auto labels = model.modeSwitchLabels.value_or(CalculatorModel::ModeSwitchLabels{});
        drawSlot(canvas, *model.modeKnob, labels.left, labels.right);
    }
}

} // namespace Drawing

namespace Artwork {

QRectF caseRect() {
    return QRectF(2.5, 2.5, Photo::size.width() - 5, Photo::size.height() - 5);
}

QRectF displayWindow() {
    return QRectF(22, 82, 244, 48);
}

// Both `left` and `right` are positions of the knob's left edge, at the two ends of its travel, so
// the knob's width is added once. For left 50, right 70 and width 20 the knob covers 50 to 90 and
// the slot 48.8 to 91.2.
QRectF switchSlot(const SwitchKnob& knob) {
    return QRectF(knob.left - 1.2, knob.y - 1.2, knob.right - knob.left + knob.width + 2.4,
                  knob.height + 2.4);
}

QImage calculator(const CalculatorModel& model, double pixelsPerUnit) {
    // Rounds to whole pixels: 288 x 556 units at 5.2 give 1497.6 x 2891.2, hence 1498 x 2891.
    const QSize pixels = (Photo::size * pixelsPerUnit).toSize();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory; this clears it and leaves the corners outside the
    // case transparent.
    image.fill(Qt::transparent);
    {
        // The inner block ends the canvas, and with it the painter on the image, before the image
        // is returned.
        Canvas canvas(image, pixelsPerUnit);
        Drawing::drawCase(canvas, model);
        Drawing::drawDisplay(canvas);
        Drawing::drawSwitches(canvas, model);
        Drawing::drawKeyboard(canvas, model);
    }
    return image;
}

} // namespace Artwork
