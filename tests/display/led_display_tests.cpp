// The LED display widget: where its cells go, the European swap, and what it actually paints
// (grabbed from the real widget and composited over black, as the photo's display window is).
#include "ACT.h"
#include "LEDDisplay.h"
#include "Palette.h"
#include "Photo.h"
#include "ReferenceGlow.h"

#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "-1.2345  -05" as the microcode leaves it in registers a and b.
OrvaneDisplay decodedExample() {
    std::vector<std::uint16_t> rom(16, 0);
    ACT act(rom, 16, false);
    act.displayOn = true;
    const int characters[10] = {1, 2, 3, 4, 5, 15, 15, 9, 0, 5};
    const int masks[10] = {5, 0, 0, 0, 0, 0, 0, 6, 0, 0}; // 5: minus and point; 6 with 9: "-"
    for (int cell = 0; cell < 10; ++cell) {
        act.a[12 - cell] = static_cast<std::uint8_t>(characters[cell]);
        act.b[12 - cell] = static_cast<std::uint8_t>(masks[cell]);
    }
    return OrvaneDisplay(act);
}

TEST(LEDDisplayLayout, GlyphFramesOfBothStyles) {
    const double s = Photo::scale(100);
    const auto original =
        LEDDisplay::layoutCells({}, Photo::led(DisplayStyle::original), DisplayStyle::original, false, s);
    ASSERT_EQ(original.size(), 11u);
    EXPECT_NEAR(original[0].frame.width(), 11.78 * s, 0.01);
    EXPECT_NEAR(original[0].frame.height(), 14.864 * s, 0.01);
    EXPECT_NEAR(original[0].frame.x(), 0.95416 * s, 1e-3);
    EXPECT_NEAR(original[0].frame.y(), 1.27416 * s, 1e-3);
    // Digit cell i starts signPitch + pitch x i units right of the sign cell.
    EXPECT_NEAR(original[1].frame.x(), (15.3 + 0.95416) * s, 1e-3);
    EXPECT_NEAR(original[10].frame.x(), (15.3 + 19.5 * 9 + 0.95416) * s, 1e-3);
    EXPECT_DOUBLE_EQ(original[10].frame.y(), original[0].frame.y());

    const double half = Photo::scale(50);
    const auto large =
        LEDDisplay::layoutCells({}, Photo::led(DisplayStyle::large), DisplayStyle::large, false, half);
    EXPECT_EQ(large[0].frame, QRectF(0, 0, 18 * half, 24 * half));
    EXPECT_EQ(large[3].frame, QRectF((15.3 + 19.5 * 2) * half, 0, 18 * half, 24 * half));
}

TEST(LEDDisplayLayout, EuropeanSwapOfPointAndComma) {
    struct Case {
        bool point, comma, european;
        bool drawnPoint, drawnComma;
    };
    const Case cases[] = {
        {false, false, false, false, false}, {true, false, false, true, false},
        {true, true, false, true, true},     {false, false, true, false, false},
        {true, false, true, true, true},     {true, true, true, true, false},
    };
    for (const Case& c : cases) {
        OrvaneDisplay display;
        display.minus = true;
        display.cells[4] = {'7', c.point, c.comma};
        const auto cells = LEDDisplay::layoutCells(display, Photo::led(DisplayStyle::large),
                                                   DisplayStyle::large, c.european, 1.0);
        EXPECT_EQ(cells[5].cell.point, c.drawnPoint);
        EXPECT_EQ(cells[5].cell.comma, c.drawnComma) << c.point << c.comma << c.european;
        EXPECT_EQ(cells[0].cell, (DisplayCell{'-', false, false})) << "the sign never shows a point";
    }
}

TEST(LEDDisplayLayout, GlowRadiusFollowsTheZoom) {
    const LEDLayout layout = Photo::led(DisplayStyle::original);
    EXPECT_DOUBLE_EQ(LEDDisplay::glowRadius(layout, Photo::scale(100)), 1.3 * 19 * 0.06);
    EXPECT_DOUBLE_EQ(LEDDisplay::glowRadius(layout, Photo::scale(50)), 0.65 * 19 * 0.06);
}

struct PixelCase {
    DisplayStyle style;
    bool european;
    int zoom;
};

class LEDDisplayPixels : public ::testing::TestWithParam<PixelCase> {
protected:
    void SetUp() override {
        const PixelCase& c = GetParam();
        scale = Photo::scale(c.zoom);
        host.resize(400, 60);
        host.setAttribute(Qt::WA_DontShowOnScreen);
        led = new LEDDisplay(&host);
        led->setScale(scale);
        led->setLEDLayout(Photo::led(c.style));
        led->setDisplayStyle(c.style);
        led->setEuropean(c.european);
        led->setAnchor(anchor);
        led->setDisplay(decodedExample());
        host.show();
    }

    // The widget as painted, over black, in device pixels.
    QImage painted() const {
        QImage grabbed = led->grab().toImage();
        grabbed.setDevicePixelRatio(1); // work in device pixels from here on
        QImage image(grabbed.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.drawImage(0, 0, grabbed);
        return image;
    }

    QRgb at(const QImage& image, QPointF p) const {
        const qreal dpr = led->devicePixelRatioF();
        return image.pixel(qFloor(p.x() * dpr), qFloor(p.y() * dpr));
    }

    // The brightest red around a point: at zoom 50 a segment is thinner than a pixel, so the
    // pixel under its centre may be only partly covered.
    int redAround(const QImage& image, QPointF p) const {
        const qreal dpr = led->devicePixelRatioF();
        const int cx = qFloor(p.x() * dpr);
        const int cy = qFloor(p.y() * dpr);
        int red = 0;
        for (int y = cy - 1; y <= cy + 1; ++y) {
            for (int x = cx - 1; x <= cx + 1; ++x) {
                red = std::max(red, qRed(image.pixel(x, y)));
            }
        }
        return red;
    }

    static QPointF centre(const QPolygonF& polygon) {
        QPointF sum;
        for (QPointF p : polygon) {
            sum += p;
        }
        return sum / polygon.size();
    }

    QWidget host;
    LEDDisplay* led = nullptr;
    double scale = 1;
    const QPointF anchor{20.4, 10.7};
};

TEST_P(LEDDisplayPixels, LightsExactlyTheSegmentsOfTheDecodedNumber) {
    ASSERT_EQ(decodedExample().line(), "-1.2345  -05");
    const PixelCase& c = GetParam();
    const QImage image = painted();
    if (qEnvironmentVariableIsSet("ORVANE_DUMP")) {
        image.save(QString("/tmp/led-%1-%2-%3.png").arg(int(c.style)).arg(c.european).arg(c.zoom));
    }
    ASSERT_EQ(image.size(), led->size() * led->devicePixelRatioF());

    // What each of the eleven cells must show: the sign, then the ten positions.
    const std::string characters = "-12345  -05";
    const std::vector<LEDDisplay::Cell> cells = led->cells();
    ASSERT_EQ(cells.size(), 11u);
    const LEDLayout layout = Photo::led(c.style);
    for (size_t i = 0; i < cells.size(); ++i) {
        const LEDLayout& l = layout;
        // The cell's place, from the layout's own numbers: it starts at the anchor, the sign
        // cell at 0 and digit cell k at signPitch + pitch x k units.
        const double left = anchor.x() + (i == 0 ? 0 : l.signPitch + l.pitch * double(i - 1)) * scale;
        const QPointF shift = c.style == DisplayStyle::original ? QPointF(0.95416, 1.27416) : QPointF(0, 0);
        const QPointF frameOrigin = cells[i].frame.topLeft() + led->geometry().topLeft();
        EXPECT_NEAR(frameOrigin.x(), left + shift.x() * scale, 1e-3) << "cell " << i;
        EXPECT_NEAR(frameOrigin.y(), anchor.y() + shift.y() * scale, 1e-3) << "cell " << i;
        EXPECT_EQ(cells[i].cell.character, characters[i]) << "cell " << i;
    }

    int segmentsSeen = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        const SegmentSet lit = Segments::lit(characters[i]);
        for (GlyphShape shape : LEDDisplay::cellShapes(cells[i], layout, c.style)) {
            shape.polygon.translate(cells[i].frame.topLeft());
            const QPointF p = centre(shape.polygon);
            ASSERT_TRUE(shape.polygon.containsPoint(p, Qt::WindingFill));
            // At zoom 50 a segment is thinner than a pixel: look for the lit ones in the pixels
            // around the centre and accept partial coverage, and the dark ones in the one under it.
            const bool fine = scale * led->devicePixelRatioF() >= 1.0;
            const int litRed = fine ? qRed(at(image, p)) : redAround(image, p);
            const int darkRed = qRed(at(image, p));
            bool expectLit = false;
            if (shape.kind == GlyphShape::Kind::segment) {
                expectLit = lit.contains(shape.segment);
                ++segmentsSeen;
            } else {
                expectLit = i == 1; // only the "1." carries a point (and, European, its comma)
                EXPECT_TRUE(shape.kind == GlyphShape::Kind::point || (c.european && i == 1)) << "cell " << i;
            }
            if (expectLit) {
                EXPECT_GT(litRed, fine ? 200 : 120)
                    << "cell " << i << " should be lit at " << p.x() << "," << p.y();
                EXPECT_LT(qGreen(at(image, p)), 90);
            } else {
                EXPECT_LT(darkRed, fine ? 60 : 80)
                    << "cell " << i << " should be dark at " << p.x() << "," << p.y();
            }
        }
    }
    EXPECT_EQ(segmentsSeen, 1 + 7 * 10); // the sign cell draws only its middle segment
}

TEST_P(LEDDisplayPixels, CommaTailOnlyInEuropeanMode) {
    const PixelCase& c = GetParam();
    LEDDisplay::Cell one = led->cells()[1];
    one.cell.comma = true;
    QPolygonF tail;
    for (const GlyphShape& shape : LEDDisplay::cellShapes(one, Photo::led(c.style), c.style)) {
        if (shape.kind == GlyphShape::Kind::comma) {
            tail = shape.polygon.translated(one.frame.topLeft());
        }
    }
    ASSERT_FALSE(tail.isEmpty());
    // A point inside the tail but well below the point square.
    const QPointF p = tail.boundingRect().center() + QPointF(0, tail.boundingRect().height() * 0.15);
    ASSERT_TRUE(tail.containsPoint(p, Qt::WindingFill));
    const QImage image = painted();
    if (c.european) {
        EXPECT_GT(redAround(image, p), 150); // the tail is about a pixel wide
    } else {
        EXPECT_LT(qRed(at(image, p)), 60);
    }
}

TEST_P(LEDDisplayPixels, GlowsAroundLitSegmentsAndNowhereFar) {
    const QImage image = painted();
    // Just below the bottom segment of the "5" in the last cell: glow, but not a lit segment.
    const std::vector<LEDDisplay::Cell> cells = led->cells();
    const QRectF last = cells[10].frame;
    QRectF bottom;
    for (GlyphShape shape : LEDDisplay::cellShapes(cells[10], led->ledLayout(), led->displayStyle())) {
        if (shape.kind == GlyphShape::Kind::segment && shape.segment == Segment::d) {
            bottom = shape.polygon.translated(last.topLeft()).boundingRect();
        }
    }
    const QRgb glow = at(image, QPointF(bottom.center().x(), bottom.bottom() + 0.6 * scale));
    EXPECT_GT(qRed(glow), 8);
    EXPECT_LT(qRed(glow), 200);
    // The halo is a blur of the glow radius's standard deviation: one and a half radii below
    // the segment it is still there (a blur of half that radius has died away by then).
    const double radius = LEDDisplay::glowRadius(led->ledLayout(), scale);
    const QRgb halo = at(image, QPointF(bottom.center().x(), bottom.bottom() + 1.5 * radius));
    EXPECT_GT(qRed(halo), 4) << "at " << 1.5 * radius << " points";
    // The widget's corners lie beyond the glow.
    EXPECT_EQ(qRed(image.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(image.pixel(image.width() - 1, image.height() - 1)), 0);
}

INSTANTIATE_TEST_SUITE_P(StylesFormatsZooms, LEDDisplayPixels,
                         ::testing::Values(PixelCase{DisplayStyle::original, false, 100},
                                           PixelCase{DisplayStyle::original, true, 100},
                                           PixelCase{DisplayStyle::large, false, 100},
                                           PixelCase{DisplayStyle::large, true, 100},
                                           PixelCase{DisplayStyle::original, true, 50},
                                           PixelCase{DisplayStyle::large, false, 50}),
                         [](const auto& info) {
                             const PixelCase& c = info.param;
                             return std::string(c.style == DisplayStyle::original ? "original" : "large") +
                                    (c.european ? "European" : "Point") + std::to_string(c.zoom);
                         });

// A display from a line of characters, one per cell; '.' and ',' light the previous cell's
// point or point and comma.
OrvaneDisplay displayOf(bool minus, const std::string& text) {
    OrvaneDisplay display;
    display.minus = minus;
    int cell = -1;
    for (char ch : text) {
        if ((ch == '.' || ch == ',') && cell >= 0) {
            display.cells[static_cast<size_t>(cell)].point = true;
            display.cells[static_cast<size_t>(cell)].comma = ch == ',';
        } else if (++cell < OrvaneDisplay::digits) {
            display.cells[static_cast<size_t>(cell)].character = ch;
        }
    }
    return display;
}

// The largest difference of any channel of any pixel.
int largestDifference(const QImage& a, const QImage& b) {
    EXPECT_EQ(a.size(), b.size());
    int largest = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

// The kept, per-cell glows add up to the picture of one blur over the whole display, through a
// series of changes that reuses cells, moves digits to other cells and changes the layout.
TEST(LEDDisplayGlow, SameAsOneBlurOfTheWholeDisplay) {
    const std::vector<OrvaneDisplay> shown = {
        displayOf(true, "1.2345  -05"), displayOf(false, "0.0000"),     displayOf(false, "12,345.67"),
        displayOf(false, " Error"),     displayOf(true, "1.2345  -05"), displayOf(false, "88888888.88"),
    };
    for (DisplayStyle style : {DisplayStyle::original, DisplayStyle::large}) {
        for (int zoom : {100, 50}) {
            LEDDisplay led;
            led.setScale(Photo::scale(zoom));
            led.setLEDLayout(Photo::led(style));
            led.setDisplayStyle(style);
            led.setAnchor(QPointF(20.4, 10.7));
            for (qreal dpr : {1.0, 2.0, 1.5}) {
                for (size_t i = 0; i < shown.size(); ++i) {
                    led.setEuropean(i % 3 == 2);
                    led.setDisplay(shown[i]);
                    const QImage kept = led.rendered(dpr);
                    EXPECT_EQ(kept.devicePixelRatio(), dpr);
                    EXPECT_LE(largestDifference(kept, referencePicture(led, dpr)), 1)
                        << (style == DisplayStyle::original ? "original" : "large") << " zoom " << zoom
                        << " dpr " << dpr << " display " << shown[i].line();
                }
            }
            led.setAnchor(QPointF(3.3, 7.9)); // moves every cell within its pixels
            EXPECT_LE(largestDifference(led.rendered(2.0), referencePicture(led, 2.0)), 1);
        }
    }
}

TEST(LEDDisplayWidget, TellsScreenReadersWhatItShows) {
    LEDDisplay led;
    EXPECT_FALSE(led.accessibleName().isEmpty());
    led.setDisplay(decodedExample());
    EXPECT_EQ(led.accessibleDescription(), "-1.2345  -05");
    EXPECT_TRUE(led.testAttribute(Qt::WA_TransparentForMouseEvents));
}

} // namespace
