/*
 * Lays out the sign and digit cells, turns them into glyph polygons and composes these with their
 * glow into one kept picture. Setters ignore an equal value; those that change geometry call
 * relayout(), which resizes the widget and drops the kept cell tiles, and every real change ends
 * in contentChanged(), which drops the picture and requests a repaint. paintEvent() then has
 * rendered() sum the blurred cover of the cells, colour the sum and draw the glyphs on top.
 * tileFor() draws and blurs a cell only when its key is not yet kept.
 */
#include "LEDDisplay.h"

#include "HP25SegmentDigit.h"
#include "Palette.h"
#include "SevenSegmentDigit.h"

#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// The glow is a Gaussian blur whose standard deviation is the glow radius, as a shadow radius
// is on the desktop (a CSS blur radius of twice as much), so the halo fades out within about
// three radii of the segments.
double glowSigma(double radius) {
    return radius;
}

// Room around the cells for the glow, in points.
double glowMargin(double radius) {
    // A glow radius of 0.9 gives ceil(2.7) + 1 = 4 points.
    return std::ceil(3 * glowSigma(radius)) + 1;
}

struct FrameInCell {
    QSizeF size;
    QPointF shift;
};

// For the original style the canvas undoes the proportions HP25SegmentDigit takes from it: the
// factor 1.15 makes its digit width s x w, and the height puts the outer edges of segments a and d
// exactly gh apart. Those edges start 0.2 t inside the canvas, so the shift takes 0.2 t off again.
FrameInCell frameInCell(const LEDLayout& layout, DisplayStyle style, double s) {
    const double W = layout.cell.width();
    const double H = layout.cell.height();
    if (style != DisplayStyle::original) {
        return {QSizeF(s * W, s * H), QPointF(0, 0)};
    }
    const double gh = H * layout.glyphHeight;
    const double w = gh * layout.aspect / 0.736;
    // The factor has to equal the thicknessRatio set in cellShapes(), or the glyph's height and
    // place in the cell drift.
    const double t = w * 0.12;
    return {QSizeF(s * 1.15 * w, s * (1.8 * t + gh + 0.4 * t)),
            QPointF(s * (0.1 * W - 0.2 * t), s * (layout.glyphTop * H - 0.2 * t))};
}

// One-dimensional Gaussian blur of an 8-bit channel, along rows (step 1) or columns.
void blurPass(std::vector<float>& data, int width, int height, double sigma, bool horizontal) {
    // Sigma must be above zero, as the weights divide by its square; tileFor() skips the blur
    // otherwise. A sigma of 1.8 gives radius 6 and 13 weights.
    const int radius = std::max(1, static_cast<int>(std::ceil(3 * sigma)));
    std::vector<float> kernel(2 * radius + 1);
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        kernel[i + radius] = static_cast<float>(std::exp(-(i * i) / (2 * sigma * sigma)));
        sum += kernel[i + radius];
    }
    // Weights that sum to 1 keep the blur from brightening or dimming an evenly covered area.
    for (float& k : kernel) {
        k /= sum;
    }
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    // Results collect here first, because writing them straight into data would feed blurred
    // samples into the next sums.
    std::vector<float> line(length);
    for (int l = 0; l < lines; ++l) {
        auto index = [&](int i) { return horizontal ? l * width + i : i * width + l; };
        for (int i = 0; i < length; ++i) {
            float v = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int j = i + k;
                // Samples beyond the ends count as zero cover, so the caller pads the glyphs by
                // the blur's radius.
                if (j >= 0 && j < length) {
                    v += kernel[k + radius] * data[index(j)];
                }
            }
            line[i] = v;
        }
        for (int i = 0; i < length; ++i) {
            data[index(i)] = line[i];
        }
    }
}

// The glow's colour at a blurred cover: the LED colour at 0.75 opacity, premultiplied.
QRgb glowPixel(float cover, QColor on) {
    // Summed glows of neighbouring cells can exceed a cover of 1, hence the clamp. A cover of 0.8
    // gives opacity 0.6 and alpha 153.
    const float a = std::clamp(cover * 0.75f, 0.0f, 1.0f);
    return qRgba(qRound(on.red() * a), qRound(on.green() * a), qRound(on.blue() * a), qRound(255 * a));
}

// Cells kept at most; beyond it the cache starts again (a display shows at most eleven).
constexpr std::size_t maximumTiles = 1024;

} // namespace

LEDDisplay::LEDDisplay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleName(QStringLiteral("Display"));
    // The setters return early for values equal to the defaults, so the first geometry and
    // description have to be made here.
    relayout();
    contentChanged();
}

// Characters and points move no frame, so no relayout is needed, and tiles stay usable because
// their key holds the content.
void LEDDisplay::setDisplay(const OrvaneDisplay& display) {
    if (display == display_) {
        return;
    }
    display_ = display;
    contentChanged();
}

void LEDDisplay::setLEDLayout(const LEDLayout& layout) {
    if (layout == layout_) {
        return;
    }
    layout_ = layout;
    relayout();
    contentChanged();
}

void LEDDisplay::setDisplayStyle(DisplayStyle style) {
    if (style == style_) {
        return;
    }
    style_ = style;
    relayout();
    contentChanged();
}

// The swap only alters the comma flag, which is part of the tile key, so the tiles can stay.
void LEDDisplay::setEuropean(bool european) {
    if (european == european_) {
        return;
    }
    european_ = european;
    contentChanged();
}

void LEDDisplay::setScale(double scale) {
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    relayout();
    contentChanged();
}

void LEDDisplay::setAnchor(QPointF anchor) {
    if (anchor == anchor_) {
        return;
    }
    anchor_ = anchor;
    relayout();
    contentChanged();
}

std::vector<LEDDisplay::Cell> LEDDisplay::layoutCells(const OrvaneDisplay& display, const LEDLayout& layout,
                                                      DisplayStyle style, bool european, double scale) {
    const FrameInCell frame = frameInCell(layout, style, scale);
    std::vector<Cell> cells;
    cells.reserve(display.cells.size() + 1);
    const DisplayCell sign{display.minus ? '-' : ' ', false, false};
    cells.push_back({QRectF(frame.shift, frame.size), sign, true});
    for (size_t i = 0; i < display.cells.size(); ++i) {
        DisplayCell drawn = display.cells[i];
        // A decimal point (point only) gives false != true, so the tail is drawn; a group comma
        // (both flags) gives true != true, so only the point remains. Outside European mode the
        // flag passes unchanged.
        drawn.comma = drawn.comma != (european && drawn.point);
        const QPointF cellOrigin((layout.signPitch + layout.pitch * static_cast<double>(i)) * scale, 0);
        cells.push_back({QRectF(cellOrigin + frame.shift, frame.size), drawn, false});
    }
    return cells;
}

GlyphShapes LEDDisplay::cellShapes(const Cell& cell, const LEDLayout& layout, DisplayStyle style) {
    if (style == DisplayStyle::original) {
        HP25SegmentDigit digit;
        digit.cell = cell.cell;
        digit.thicknessRatio = 0.12;
        digit.squareCorners = true;
        digit.squarePoint = true;
        digit.offColor = Palette::ledOff();
        // The sign cell is cut down to the middle segment and has no point.
        if (cell.isSign) {
            digit.onlySegments = SegmentSet{Segment::g};
        }
        return digit.shapes(cell.frame.size());
    }
    return SevenSegmentDigit{cell.cell, layout, cell.isSign}.shapes(cell.frame.size());
}

// Tied to the cell height, the glow keeps its proportion at every zoom: height 15 at scale 2 gives
// 1.8 points.
double LEDDisplay::glowRadius(const LEDLayout& layout, double scale) {
    return scale * layout.cell.height() * 0.06;
}

std::vector<LEDDisplay::Cell> LEDDisplay::cells() const {
    std::vector<Cell> result = layoutCells(display_, layout_, style_, european_, scale_);
    const QPointF offset = anchorInWidget();
    for (Cell& cell : result) {
        cell.frame.translate(offset);
    }
    return result;
}

GlyphShapes LEDDisplay::shapes() const {
    GlyphShapes result;
    for (const Cell& cell : cells()) {
        for (GlyphShape shape : cellShapes(cell, layout_, style_)) {
            shape.polygon.translate(cell.frame.topLeft());
            result.push_back(std::move(shape));
        }
    }
    return result;
}

void LEDDisplay::relayout() {
    // The union of every cell's glyph frame, with room below for the comma tails.
    const std::vector<Cell> all = layoutCells(display_, layout_, style_, european_, scale_);
    QRectF bounds;
    for (const Cell& cell : all) {
        bounds = bounds.united(cell.frame);
    }
    // The sign cell is always present, so back() is valid. The row keeps the full cell height
    // covered even where the glyph frames are shorter.
    const QRectF cellRow(QPointF(0, 0), QSizeF(all.back().frame.right(), layout_.cell.height() * scale_));
    bounds = bounds.united(cellRow);
    const double margin = glowMargin(glowRadius(layout_, scale_));
    const QRectF area = bounds.translated(anchor_).adjusted(-margin, -margin, margin, margin);
    // Widget geometry is whole points, so the area grows outwards. An area starting at 16.4 puts
    // the widget at 16, and an anchor of 20.4 then lies at 4.4 inside it, its fraction kept.
    setGeometry(area.toAlignedRect());
    // The key holds neither style, scale nor position, so tiles of the old layout would be found
    // and drawn wrongly.
    tiles_.clear();
}

// Nothing is drawn here; update() only schedules a paint, so several setters in a row cost one
// rendering.
void LEDDisplay::contentChanged() {
    picture_ = QImage();
    setAccessibleDescription(QString::fromStdString(display_.line()));
    update();
}

const LEDDisplay::CellTile& LEDDisplay::tileFor(int index, const Cell& cell, qreal dpr) const {
    // Index 3 showing '5' with a point gives 0x33502. The cast to unsigned char keeps a negative
    // char from spilling into the index bits.
    const std::uint32_t key = static_cast<std::uint32_t>(index) << 16 |
                              static_cast<std::uint32_t>(static_cast<unsigned char>(cell.cell.character))
                                  << 8 |
                              (cell.cell.point ? 2u : 0u) | (cell.cell.comma ? 1u : 0u);
    if (auto found = tiles_.find(key); found != tiles_.end()) {
        return found->second;
    }
    if (tiles_.size() >= maximumTiles) {
        tiles_.clear();
    }
    GlyphShapes shapes = cellShapes(cell, layout_, style_);
    QRectF bounds;
    for (GlyphShape& shape : shapes) {
        shape.polygon.translate(cell.frame.topLeft());
        bounds = bounds.united(shape.polygon.boundingRect());
    }
    // Whole device pixels around the shapes, so that they fall on the same pixels as they would
    // in one drawing of the whole display.
    const QPoint topLeft(qFloor(bounds.left() * dpr) - 1, qFloor(bounds.top() * dpr) - 1);
    // At ratio 2, bounds from 4.4 to 15.2 become pixels 7 to 32, a tile 25 wide.
    const QPoint bottomRight(qCeil(bounds.right() * dpr) + 1, qCeil(bounds.bottom() * dpr) + 1);
    CellTile tile;
    tile.glyphOrigin = topLeft;
    tile.glyphs = QImage(QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()),
                         QImage::Format_ARGB32_Premultiplied);
    tile.glyphs.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read. Translating before scaling
        // keeps the offset in device pixels: x 4.4 lands at 8.8 - 7 = 1.8.
        QPainter painter(&tile.glyphs);
        painter.translate(-topLeft);
        painter.scale(dpr, dpr);
        paintGlyphShapes(painter, shapes);
    }
    const double sigma = glowSigma(glowRadius(layout_, scale_)) * dpr;
    // The same radius as in blurPass(), so the whole fade fits: a reach of 6 widens 25 pixels to
    // 37.
    const int reach = sigma > 0 ? std::max(1, static_cast<int>(std::ceil(3 * sigma))) : 0;
    tile.glowArea = QRect(topLeft, tile.glyphs.size()).adjusted(-reach, -reach, reach, reach);
    const int w = tile.glowArea.width();
    tile.glow.assign(static_cast<size_t>(w) * tile.glowArea.height(), 0.0f);
    for (int y = 0; y < tile.glyphs.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(tile.glyphs.constScanLine(y));
        float* out = tile.glow.data() + static_cast<size_t>(y + reach) * w + reach;
        for (int x = 0; x < tile.glyphs.width(); ++x) {
            // Only alpha counts as cover; the colour comes later, in glowPixel().
            out[x] = qAlpha(row[x]) / 255.0f;
        }
    }
    // A Gaussian splits into a row and a column pass: at radius 6 that is 26 samples per pixel
    // instead of 169.
    if (sigma > 0) {
        blurPass(tile.glow, w, tile.glowArea.height(), sigma, true);
        blurPass(tile.glow, w, tile.glowArea.height(), sigma, false);
    }
    return tiles_.emplace(key, std::move(tile)).first->second;
}

QImage LEDDisplay::rendered(qreal dpr) const {
    // Tiles are measured in device pixels, so another ratio makes them useless.
    if (dpr != tilesDpr_) {
        tiles_.clear();
        tilesDpr_ = dpr;
    }
    // At least one pixel each way, so that an empty widget still gets a valid image.
    const QSize pixels = (QSizeF(size()) * dpr).toSize().expandedTo(QSize(1, 1));
    const QRect area(QPoint(0, 0), pixels);
    const int w = pixels.width();
    // The glow is linear in the cover: the blur of every cell's glyphs is the sum of each
    // cell's blur.
    std::vector<float> cover(static_cast<size_t>(w) * pixels.height(), 0.0f);
    const std::vector<Cell> all = cells();
    std::vector<const CellTile*> used;
    used.reserve(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const CellTile& tile = tileFor(static_cast<int>(i), all[i], dpr);
        used.push_back(&tile);
        // Glow outside the widget is cut off, which keeps the writes inside cover; without any
        // overlap the loop does not run.
        const QRect overlap = tile.glowArea & area;
        for (int y = overlap.top(); y <= overlap.bottom(); ++y) {
            const float* from = tile.glow.data() +
                                static_cast<size_t>(y - tile.glowArea.top()) * tile.glowArea.width() +
                                (overlap.left() - tile.glowArea.left());
            float* to = cover.data() + static_cast<size_t>(y) * w + overlap.left();
            for (int x = 0; x < overlap.width(); ++x) {
                to[x] += from[x];
            }
        }
    }
    const QColor on = Palette::ledOn();
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const float* from = cover.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            // Each pixel is written, zero meaning transparent, because a new QImage starts with
            // undefined contents.
            row[x] = from[x] > 0 ? glowPixel(from[x], on) : 0;
        }
    }
    {
        QPainter painter(&picture);
        for (const CellTile* tile : used) {
            painter.drawImage(tile->glyphOrigin, tile->glyphs);
        }
    }
    // Set only after the glyphs are drawn: earlier, the painter would have scaled their
    // device-pixel origins by the ratio.
    picture.setDevicePixelRatio(dpr);
    return picture;
}

void LEDDisplay::paintEvent(QPaintEvent* event) {
    const qreal dpr = devicePixelRatioF();
    // A differing ratio arises when the window moves to another screen, and the kept picture would
    // then be drawn at the wrong resolution.
    if (picture_.isNull() || picture_.devicePixelRatio() != dpr) {
        picture_ = rendered(dpr);
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, picture_);
}
