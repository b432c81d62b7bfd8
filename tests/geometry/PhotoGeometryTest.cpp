/*
 * Checks the fixed layout of the photographed calculator: where its keys and LED digits sit, and
 * how the window grows with the zoom. Expected key rectangles are in the photograph's own units,
 * with rows and columns counted from 0; scaling is a separate step through Photo::scale and
 * Photo::place. The style names tested at the end are the texts the display setting is stored as.
 */
#include "Photo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct KeyCase {
    int row;
    int column;
    QRectF rect;
};

TEST(PhotoGeometry, KeyRectanglesOfTheWorkedExamples) {
    // ENTER fills two narrow columns, so the later keys of row 2 sit one column further right than
    // their index says: (2, 3) has the same x, 214.5, as (1, 4).
    const KeyCase cases[] = {
        {2, 0, QRectF(37, 280.5, 81, 30)},      // ENTER, double width
        {2, 1, QRectF(126.5, 280.5, 34.5, 30)}, // CHS takes the third narrow column
        {6, 3, QRectF(212.5, 479, 37, 30)},     {0, 0, QRectF(38, 181.5, 35, 30)},
        {1, 4, QRectF(214.5, 231, 35, 30)},     {2, 3, QRectF(214.5, 280.5, 35, 30)},
        {3, 0, QRectF(41, 331, 33, 30)},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(Photo::keyRect(c.row, c.column), c.rect) << "row " << c.row << " column " << c.column;
        // The one-argument form packs row and column as row * 10 + column, so ENTER is 20 and (6,
        // 3) is 63.
        EXPECT_EQ(Photo::keyRect(c.row * 10 + c.column), c.rect);
    }
}

TEST(PhotoGeometry, ThirtyKeysThatNeverOverlapAndStayOnThePhoto) {
    std::vector<QRectF> keys;
    for (int row = 0; row < 7; ++row) {
        // Rows differ in length, so the loop asks for each row's own count.
        for (int column = 0; column < Photo::columnCount(row); ++column) {
            keys.push_back(Photo::keyRect(row, column));
        }
    }
    ASSERT_EQ(keys.size(), 30u);
    const QRectF photo(QPointF(0, 0), Photo::size);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(photo.contains(keys[i]));
        EXPECT_GT(keys[i].width(), 30);
        // Starting at i + 1 tests each pair once, 435 pairs for 30 keys, and never a key against
        // itself. Rectangles that merely share an edge do not count as intersecting.
        for (size_t j = i + 1; j < keys.size(); ++j) {
            EXPECT_FALSE(keys[i].intersects(keys[j])) << i << " and " << j;
        }
    }
}

TEST(PhotoGeometry, RowsAndColumnsOutsideTheKeyboardGiveNoRectangle) {
    const std::pair<int, int> outside[] = {{-1, 0}, {7, 0}, {0, 5}, {2, 4}, {6, 4}, {3, -1}};
    for (auto [row, column] : outside) {
        EXPECT_TRUE(Photo::keyRect(row, column).isNull()) << row << "," << column;
    }
    // Packed positions need the same check: 24 means row 2, column 4, one past that row's last
    // key.
    EXPECT_TRUE(Photo::keyRect(-5).isNull());
    EXPECT_TRUE(Photo::keyRect(24).isNull());
}

TEST(PhotoGeometry, ZoomScalesTheWindowAndItsButtons) {
    // Zoom 100 is a scale of 1.3, not 1. The photograph is 288 by 556 units, so the window is
    // 374.4 by 722.8 at zoom 100 and half of that at zoom 50.
    EXPECT_DOUBLE_EQ(Photo::scale(100), 1.3);
    const QSizeF full = Photo::windowSize(Photo::scale(100));
    EXPECT_NEAR(full.width(), 374.4, 1e-9);
    EXPECT_NEAR(full.height(), 722.8, 1e-9);
    const QSizeF half = Photo::windowSize(Photo::scale(50));
    EXPECT_NEAR(half.width(), 187.2, 1e-9);
    EXPECT_NEAR(half.height(), 361.4, 1e-9);
    const QPointF button = Photo::windowButtonCenter(Photo::scale(100));
    EXPECT_NEAR(button.x(), 39.0, 1e-9);
    EXPECT_NEAR(button.y(), 27.95, 1e-9);
    // Placing scales the corner as well as the size: ENTER at (37, 280.5) with 81 by 30 doubles to
    // (74, 561) with 162 by 60.
    const QRectF placed = Photo::place(Photo::keyRect(2, 0), 2.0);
    EXPECT_EQ(placed, QRectF(74, 561, 162, 60));
}

TEST(PhotoGeometry, LEDLayoutsOfBothStyles) {
    const LEDLayout original = Photo::led(DisplayStyle::original);
    EXPECT_EQ(original.origin, QPointF(30.7, 98.7));
    EXPECT_EQ(original.cell, QSizeF(12, 19));
    EXPECT_DOUBLE_EQ(original.glyphTop, 0.08);
    EXPECT_DOUBLE_EQ(original.glyphHeight, 0.64);
    EXPECT_DOUBLE_EQ(original.stroke, 0.16);
    const LEDLayout large = Photo::led(DisplayStyle::large);
    EXPECT_EQ(large.origin, QPointF(28.5, 95.0));
    EXPECT_EQ(large.cell, QSizeF(18, 24));
    EXPECT_DOUBLE_EQ(large.glyphTop, 0.06);
    EXPECT_DOUBLE_EQ(large.glyphHeight, 0.72);
    EXPECT_DOUBLE_EQ(large.stroke, 0.15);
    // The pitches are shared by both styles, so the digit spacing is the same in each; the large
    // cell of 18 still fits within the pitch of 19.5.
    for (const LEDLayout& layout : {original, large}) {
        EXPECT_DOUBLE_EQ(layout.signPitch, 15.3);
        EXPECT_DOUBLE_EQ(layout.pitch, 19.5);
        EXPECT_DOUBLE_EQ(layout.aspect, 0.62);
    }
    // The last of the ten digit cells ends well inside the photograph.
    const QPointF last = original.digitOrigin(9);
    // Index 9 is the tenth digit: 30.7 + 15.3 + 175.5 = 221.5, and its cell of 12 ends at 233.5,
    // short of the width of 288.
    EXPECT_NEAR(last.x(), 30.7 + 15.3 + 19.5 * 9, 1e-9);
    EXPECT_LT(last.x() + original.cell.width(), Photo::size.width());
}

TEST(PhotoGeometry, DisplayStyleRawValues) {
    EXPECT_EQ(DisplayStyles::rawValue(DisplayStyle::original), "original");
    EXPECT_EQ(DisplayStyles::rawValue(DisplayStyle::large), "large");
    EXPECT_EQ(DisplayStyles::fromRawValue("large"), DisplayStyle::large);
    EXPECT_EQ(DisplayStyles::fromRawValue("original"), DisplayStyle::original);
    // An unknown name gives nullopt instead of a default, which leaves the choice of a fallback to
    // the caller.
    EXPECT_EQ(DisplayStyles::fromRawValue("Large"), std::nullopt);
    EXPECT_EQ(DisplayStyles::fromRawValue(""), std::nullopt);
    ASSERT_EQ(DisplayStyles::all.size(), 2u);
    EXPECT_EQ(DisplayStyles::all[0], DisplayStyle::original);
}

} // namespace
