// Segment sets and the polygons of both glyph designs, against numbers worked out by hand
// from the glyph constructions (frames of the two display layouts at scale 1).
#include "HP25SegmentDigit.h"
#include "Photo.h"
#include "SevenSegmentDigit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Letters come out in the order of allCases, however the set was built, so the expected strings in
// the table must follow that order.
std::string names(SegmentSet set) {
    std::string text;
    for (Segment s : Segments::allCases) {
        if (set.contains(s)) {
            text += Segments::name(s);
        }
    }
    return text;
}

// Keeps the order of the vector, so a test can pin the sequence in which a digit hands out its
// shapes.
std::string drawnOrder(const GlyphShapes& shapes) {
    std::string text;
    for (const GlyphShape& shape : shapes) {
        switch (shape.kind) {
        case GlyphShape::Kind::segment:
            text += Segments::name(shape.segment);
            break;
        case GlyphShape::Kind::point:
            text += '.';
            break;
        case GlyphShape::Kind::comma:
            text += ',';
            break;
        }
    }
    return text;
}

std::string litOnes(const GlyphShapes& shapes) {
    GlyphShapes lit;
    for (const GlyphShape& shape : shapes) {
        if (shape.lit) {
            lit.push_back(shape);
        }
    }
    return drawnOrder(lit);
}

// Returns the first match; s counts only when a segment is asked for. The reference points into
// the caller's vector, which must outlive it, so don't pass a temporary. A missing shape throws,
// which fails the test.
const GlyphShape& shapeOf(const GlyphShapes& shapes, GlyphShape::Kind kind, Segment s = Segment::a) {
    for (const GlyphShape& shape : shapes) {
        if (shape.kind == kind && (kind != GlyphShape::Kind::segment || shape.segment == s)) {
            return shape;
        }
    }
    throw std::runtime_error("shape not drawn");
}

void expectPoint(QPointF actual, double x, double y) {
    EXPECT_NEAR(actual.x(), x, 1e-3);
    EXPECT_NEAR(actual.y(), y, 1e-3);
}

// The last row also pins the fallback: characters without a segment pattern, such as 'e' and 'A',
// give the empty set, just like a blank.
TEST(Segments, LitSegmentsOfEveryDisplayCharacter) {
    const std::pair<char, const char*> table[] = {
        {'0', "abcdef"}, {'1', "bc"},     {'2', "abdeg"}, {'3', "abcdg"},   {'4', "bcfg"},
        {'5', "acdfg"},  {'6', "acdefg"}, {'7', "abc"},   {'8', "abcdefg"}, {'9', "abcdfg"},
        {'-', "g"},      {'E', "adefg"},  {'r', "eg"},    {'o', "cdeg"},    {'H', "bcefg"},
        {'P', "abefg"},  {' ', ""},       {'e', ""},      {'A', ""},        {'\0', ""},
    };
    for (const auto& [character, expected] : table) {
        EXPECT_EQ(names(Segments::lit(character)), expected) << "character '" << character << "'";
    }
}

// The large layout's cell at scale 1: 18 x 24, glyph 17.28 high, segments 2.592 thick.
class SevenSegment : public ::testing::Test {
protected:
    LEDLayout layout = Photo::led(DisplayStyle::large);
    QSizeF canvas{18, 24};
};

TEST_F(SevenSegment, CornersOfTheSlantedQuadrilaterals) {
    const GlyphShapes shapes = SevenSegmentDigit{{'8', true, true}, layout, false}.shapes(canvas);
    const QPolygonF& a = shapeOf(shapes, GlyphShape::Kind::segment, Segment::a).polygon;
    ASSERT_EQ(a.size(), 4);
    expectPoint(a[0], 5.904, 1.44); // x0 + t + g, leaning by (yB - y0) x 0.08
    // The inner edge lies one thickness down, at 1.44 + 2.592 = 4.032. There x is 9.792 before the
    // lean of (18.72 - 4.032) x 0.08 = 1.17504.
    expectPoint(a[2], 10.96704, 4.032);
    const QPolygonF& c = shapeOf(shapes, GlyphShape::Kind::segment, Segment::c).polygon;
    expectPoint(c[2], 12.5136, 18.72); // x1 on the base line does not lean
    // The inner top corner of c starts one thickness left of x1, 12.5136 - 2.592 = 9.9216, before
    // its lean.
    expectPoint(c[0], 9.9216 + (18.72 - 10.1448) * 0.08, 10.1448);
    const QPolygonF& point = shapeOf(shapes, GlyphShape::Kind::point).polygon;
    expectPoint(point[2], 17.6976, 18.72);
    const QPolygonF& tail = shapeOf(shapes, GlyphShape::Kind::comma).polygon;
    ASSERT_EQ(tail.size(), 4);
    expectPoint(tail[3], 13.23936, 22.608); // 1.5 t below the base line, leaning back
}

// An unlit point is still drawn, but a comma appears only when the cell has one. A sign cell
// yields just g and ignores both flags. '#' has no pattern, so its shapes are all dark.
TEST_F(SevenSegment, DrawingOrderAndLitParts) {
    struct Case {
        DisplayCell cell;
        bool isSign;
        const char* order;
        const char* lit;
    };
    const Case cases[] = {
        {{'8', true, true}, false, "agdfebc.,", "agdfebc.,"},
        {{'8', false, false}, false, "agdfebc.", "agdfebc"},
        {{' ', false, false}, false, "agdfebc.", ""},
        {{'7', true, false}, false, "agdfebc.", "abc."},
        {{'-', false, false}, true, "g", "g"},
        {{' ', true, true}, true, "g", ""},
        {{'#', false, false}, false, "agdfebc.", ""},
    };
    for (const Case& c : cases) {
        const GlyphShapes shapes = SevenSegmentDigit{c.cell, layout, c.isSign}.shapes(canvas);
        EXPECT_EQ(drawnOrder(shapes), c.order) << c.cell.character;
        EXPECT_EQ(litOnes(shapes), c.lit) << c.cell.character;
    }
}

// The original layout's glyph frame at scale 1: 11.78 x 14.864.
class HP25 : public ::testing::Test {
protected:
    static HP25SegmentDigit displayDigit(DisplayCell cell) {
        HP25SegmentDigit digit;
        digit.cell = cell;
        digit.thicknessRatio = 0.12;
        digit.squareCorners = true;
        digit.squarePoint = true;
        return digit;
    }
    // Both dimensions rest on 12.16 x 0.62 / 0.736 = 10.24348. The width is 1.15 times that; 0.12
    // of it is the thickness t = 1.229217, and the height adds 2.2 t = 2.704 to the 12.16 of the
    // glyph. The 0.12 here has to match thicknessRatio in displayDigit.
    QSizeF canvas{1.15 * 12.16 * 0.62 / 0.736, 2.2 * 0.12 * 12.16 * 0.62 / 0.736 + 12.16};
};

TEST_F(HP25, HexagonsVerticalsAndPointAtTheWorkedNumbers) {
    const GlyphShapes shapes = displayDigit({'8', true, true}).shapes(canvas);
    const QPolygonF& a = shapeOf(shapes, GlyphShape::Kind::segment, Segment::a).polygon;
    ASSERT_EQ(a.size(), 6);
    expectPoint(a[0], 3.2754, 0.86045); // one point in from xL, leaning by (yBase - yT) x 0.12
    const QPolygonF& d = shapeOf(shapes, GlyphShape::Kind::segment, Segment::d).polygon;
    // The right tip of d: 6.17043 before the lean, which is small this close to the base line,
    // (12.65169 - 11.79124) x 0.12 = 0.10325.
    expectPoint(d[3], 6.27368, 11.79124);
    const QPolygonF& f = shapeOf(shapes, GlyphShape::Kind::segment, Segment::f).polygon;
    ASSERT_EQ(f.size(), 5);              // flat top, pointed bottom
    expectPoint(f[0], 1.73455, 0.24585); // the flat top reaches the outer edge of a
    // The lower tip of f stops 0.2 t = 0.24584 above the middle line at 6.32584, so y is 6.08 and
    // x is 0.86045 + 0.78860 = 1.64905.
    expectPoint(f[3], 0.86045 + (12.65169 - (6.32584 - 0.24584)) * 0.12, 6.32584 - 0.24584);
    const QPolygonF& e = shapeOf(shapes, GlyphShape::Kind::segment, Segment::e).polygon;
    ASSERT_EQ(e.size(), 5); // pointed top, flat bottom
    expectPoint(e[2], 1.50455, 12.40584);
    const QPolygonF& point = shapeOf(shapes, GlyphShape::Kind::point).polygon;
    expectPoint(point[1], 11.26127, 10.31617);
    EXPECT_LT(point[1].x(), canvas.width());
    const QPolygonF& tail = shapeOf(shapes, GlyphShape::Kind::comma).polygon;
    // The tail reaches 1.3 t below the base line, inside the room the frame keeps there.
    EXPECT_NEAR(tail[2].y(), 12.65169 + 1.3 * 1.229217, 1e-3);
    // The frame keeps 1.8 t below the base line, so the tail ends at 14.2497 against a height of
    // 14.864.
    EXPECT_LT(tail[2].y(), canvas.height());
}

// The onlySegments filter drops the point and comma too, even with both flags set. Here the comma
// comes before the point, the reverse of SevenSegmentDigit.
TEST_F(HP25, DrawingOrderLitPartsAndTheSignFilter) {
    struct Case {
        DisplayCell cell;
        std::optional<SegmentSet> only;
        const char* order;
        const char* lit;
    };
    const Case cases[] = {
        {{'8', true, true}, std::nullopt, "agdfebc,.", "agdfebc,."},
        {{' ', false, false}, std::nullopt, "agdfebc.", ""},
        {{'E', false, false}, std::nullopt, "agdfebc.", "agdfe"},
        {{'-', true, true}, SegmentSet{Segment::g}, "g", "g"},
        {{' ', false, false}, SegmentSet{Segment::g}, "g", ""},
    };
    for (const Case& c : cases) {
        HP25SegmentDigit digit = displayDigit(c.cell);
        digit.onlySegments = c.only;
        const GlyphShapes shapes = digit.shapes(canvas);
        EXPECT_EQ(drawnOrder(shapes), c.order) << c.cell.character;
        EXPECT_EQ(litOnes(shapes), c.lit) << c.cell.character;
    }
}

// A '1' lights only b and c, so one digit exercises both colours.
TEST_F(HP25, UnlitPartsTakeTheOffColour) {
    HP25SegmentDigit digit = displayDigit({'1', false, false});
    digit.offColor = QColor(0, 0, 255);
    for (const GlyphShape& shape : digit.shapes(canvas)) {
        EXPECT_EQ(shape.color, shape.lit ? Palette::ledOn() : QColor(0, 0, 255));
    }
}

// Variant 0 has square corners alone, 1 a centred point, 2 square corners with a triangular point,
// and 3 none of these. Touching the frame passes, since QRectF::contains accepts a rectangle that
// reaches the edge.
TEST_F(HP25, EveryPointShapeStaysInsideTheFrame) {
    for (int variant = 0; variant < 4; ++variant) {
        HP25SegmentDigit digit;
        digit.cell = {'8', true, true};
        digit.squareCorners = variant % 2 == 0;
        digit.centeredPoint = variant == 1;
        digit.triangularPoint = variant == 2;
        const QRectF frame(QPointF(0, 0), canvas);
        for (const GlyphShape& shape : digit.shapes(canvas)) {
            EXPECT_TRUE(frame.contains(shape.polygon.boundingRect())) << variant;
        }
    }
}

} // namespace
