#include "LEDDisplay.h"

#include "HP25SegmentDigit.h"
#include "Palette.h"
#include "SevenSegmentDigit.h"

#include <QPaintEvent>
#include <QPainter>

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
    return std::ceil(3 * glowSigma(radius)) + 1;
}

struct FrameInCell {
    QSizeF size;
    QPointF shift;
};

FrameInCell frameInCell(const LEDLayout& layout, DisplayStyle style, double s) {
    const double W = layout.cell.width();
    const double H = layout.cell.height();
    if (style != DisplayStyle::original) {
        return {QSizeF(s * W, s * H), QPointF(0, 0)};
    }
    const double gh = H * layout.glyphHeight;
    const double w = gh * layout.aspect / 0.736;
    const double t = w * 0.12;
    return {QSizeF(s * 1.15 * w, s * (1.8 * t + gh + 0.4 * t)),
            QPointF(s * (0.1 * W - 0.2 * t), s * (layout.glyphTop * H - 0.2 * t))};
}

// One-dimensional Gaussian blur of an 8-bit channel, along rows (step 1) or columns.
void blurPass(std::vector<float>& data, int width, int height, double sigma, bool horizontal) {
    const int radius = std::max(1, static_cast<int>(std::ceil(3 * sigma)));
    std::vector<float> kernel(2 * radius + 1);
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        kernel[i + radius] = static_cast<float>(std::exp(-(i * i) / (2 * sigma * sigma)));
        sum += kernel[i + radius];
    }
    for (float& k : kernel) {
        k /= sum;
    }
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    std::vector<float> line(length);
    for (int l = 0; l < lines; ++l) {
        auto index = [&](int i) { return horizontal ? l * width + i : i * width + l; };
        for (int i = 0; i < length; ++i) {
            float v = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int j = i + k;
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

// The LED-coloured, blurred copy of the glyphs' coverage, at 0.75 opacity.
QImage glowOf(const QImage& glyphs, double sigmaPixels) {
    const int w = glyphs.width();
    const int h = glyphs.height();
    std::vector<float> alpha(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(glyphs.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            alpha[static_cast<size_t>(y) * w + x] = qAlpha(row[x]) / 255.0f;
        }
    }
    if (sigmaPixels > 0) {
        blurPass(alpha, w, h, sigmaPixels, true);
        blurPass(alpha, w, h, sigmaPixels, false);
    }
    const QColor on = Palette::ledOn();
    QImage glow(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(glow.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float a = std::clamp(alpha[static_cast<size_t>(y) * w + x] * 0.75f, 0.0f, 1.0f);
            row[x] =
                qRgba(qRound(on.red() * a), qRound(on.green() * a), qRound(on.blue() * a), qRound(255 * a));
        }
    }
    glow.setDevicePixelRatio(glyphs.devicePixelRatio());
    return glow;
}

} // namespace

LEDDisplay::LEDDisplay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleName(QStringLiteral("Display"));
    relayout();
    contentChanged();
}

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
        if (cell.isSign) {
            digit.onlySegments = SegmentSet{Segment::g};
        }
        return digit.shapes(cell.frame.size());
    }
    return SevenSegmentDigit{cell.cell, layout, cell.isSign}.shapes(cell.frame.size());
}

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
    const QRectF cellRow(QPointF(0, 0), QSizeF(all.back().frame.right(), layout_.cell.height() * scale_));
    bounds = bounds.united(cellRow);
    const double margin = glowMargin(glowRadius(layout_, scale_));
    const QRectF area = bounds.translated(anchor_).adjusted(-margin, -margin, margin, margin);
    setGeometry(area.toAlignedRect());
}

void LEDDisplay::contentChanged() {
    picture_ = QImage();
    setAccessibleDescription(QString::fromStdString(display_.line()));
    update();
}

QImage LEDDisplay::render(qreal dpr) const {
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    QImage glyphs(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    glyphs.setDevicePixelRatio(dpr);
    glyphs.fill(Qt::transparent);
    {
        QPainter painter(&glyphs);
        paintGlyphShapes(painter, shapes());
    }
    QImage picture = glowOf(glyphs, glowSigma(glowRadius(layout_, scale_)) * dpr);
    {
        QPainter painter(&picture);
        painter.drawImage(0, 0, glyphs);
    }
    return picture;
}

void LEDDisplay::paintEvent(QPaintEvent* event) {
    const qreal dpr = devicePixelRatioF();
    if (picture_.isNull() || picture_.devicePixelRatio() != dpr) {
        picture_ = render(dpr);
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, picture_);
}
