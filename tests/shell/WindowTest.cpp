/*
 * Checks the calculator window's geometry, the fading of its two buttons and their clicks. The
 * parameterized tests compare sizes and positions at two zooms. The WindowTest fixture shows a
 * window at zoom 100, moves the pointer through simulated mouse events and reads the buttons'
 * visibility and opacity. Fades take time, so those tests wait for a state or for the animations
 * to finish before they judge the end result.
 */
#include "Animations.h"
#include "CalculatorWindow.h"
#include "TestSupport.h"
#include "WindowButton.h"
#include "WindowContainerView.h"
#include "WindowZoom.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using TestSupport::waitFor;

namespace {

// The expected frame size and button centres at one zoom, in window coordinates. They are
// fractional, because the photo scales to sizes that are not whole pixels.
struct ZoomCase {
    double zoom;
    QSizeF size;
    QPointF close;
    QPointF minimize;
};

class WindowAtZoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(WindowAtZoom, IsThePhotoSizeWithTheButtonsAtTheirCentres) {
    const ZoomCase& c = GetParam();
    CalculatorWindow window(new QWidget, c.zoom);
    WindowContainerView* container = window.container();
    EXPECT_NEAR(container->frameSize().width(), c.size.width(), 1e-9);
    EXPECT_NEAR(container->frameSize().height(), c.size.height(), 1e-9);
    // Whole pixels: the photo rounded up, never cut.
    EXPECT_EQ(window.size(), QSize(qCeil(c.size.width()), qCeil(c.size.height())));
    // The content fills the rounded-up window, not the fractional frame.
    EXPECT_EQ(container->content()->size(), window.size());
    ASSERT_EQ(container->buttons().size(), 2u);
    const WindowButton* close = container->buttons()[0];
    const WindowButton* minimize = container->buttons()[1];
    EXPECT_EQ(close->kind(), WindowButton::Kind::close);
    EXPECT_EQ(minimize->kind(), WindowButton::Kind::minimize);
    EXPECT_NEAR(close->center().x(), c.close.x(), 1e-9);
    EXPECT_NEAR(close->center().y(), c.close.y(), 1e-9);
    EXPECT_NEAR(minimize->center().x(), c.minimize.x(), 1e-9);
    EXPECT_NEAR(minimize->center().y(), c.minimize.y(), 1e-9);
    // The widget's whole-pixel geometry must still cover the rounded centre, or a click there
    // would miss the button.
    EXPECT_TRUE(close->geometry().contains(c.close.toPoint()));
    // The zone keeps its 56 x 36 size at both zooms and is centred between the buttons. At zoom
    // 100 the centres 39 and 59 give the middle 49, hence x from 21 to 77, and y runs from 9.95 to
    // 45.95.
    const QRectF zone = container->hoverZone();
    EXPECT_NEAR(zone.width(), 56.0, 1e-9);
    EXPECT_NEAR(zone.height(), 36.0, 1e-9);
    EXPECT_NEAR(zone.center().x(), (c.close.x() + c.minimize.x()) / 2, 1e-9);
    EXPECT_NEAR(zone.center().y(), c.close.y(), 1e-9);
}

// At zoom 50 the photo and the close button's centre are halved, but the minimize button stays 20
// to the right of it: 19.5 + 20 = 39.5, not 29.5.
INSTANTIATE_TEST_SUITE_P(Zooms, WindowAtZoom,
                         ::testing::Values(ZoomCase{100, {374.4, 722.8}, {39, 27.95}, {59, 27.95}},
                                           ZoomCase{50, {187.2, 361.4}, {19.5, 13.975}, {39.5, 13.975}}));

// The centre of the painted red circle, from the window's pixels.
QPointF redCentre(const QImage& image) {
    double sum = 0, x = 0, y = 0;
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            const QColor pixel = image.pixelColor(column, row);
            // Takes strongly red pixels with little green, including the half-transparent ones on
            // the circle's rim.
            if (pixel.alpha() > 0 && pixel.red() > 200 && pixel.green() < 140) {
                // Weighting by alpha lets rim pixels count by their coverage, which gives a centre
                // finer than one pixel. The 0.5 below moves from a pixel's corner to its middle.
                const double weight = pixel.alphaF();
                sum += weight;
                x += weight * (column + 0.5);
                y += weight * (row + 0.5);
            }
        }
    }
    // Without a red pixel the result is (-1, -1), which lies far from the expected centre and
    // fails the comparison instead of dividing by zero.
    return sum > 0 ? QPointF(x / sum, y / sum) : QPointF(-1, -1);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<CalculatorWindow>(new QWidget, 100);
        window->move(100, 80);
        window->show();
        // Pointer moves and grabs make sense only once the window is on screen. A failure here
        // keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Borrowed from the window and valid only as long as it lives.
        container = window->container();
    }

    // Moves the pointer to a point of the window, as the window system would.
    void pointer(QPointF at) { QTest::mouseMove(window.get(), at.toPoint()); }

    // True only if each button is visible. It is not the opposite of hidden(): with one button
    // visible and the other not, both are false.
    bool shown() const {
        for (const WindowButton* button : container->buttons()) {
            if (!button->isVisible()) {
                return false;
            }
        }
        return true;
    }
    bool hidden() const {
        for (const WindowButton* button : container->buttons()) {
            if (button->isVisible()) {
                return false;
            }
        }
        return true;
    }
    // Reads the first button, the close button, to stand for the fade.
    double opacity() const { return container->buttons()[0]->opacity(); }

    std::unique_ptr<CalculatorWindow> window;
    WindowContainerView* container = nullptr;
};

TEST_F(WindowTest, ButtonsAreHiddenAndTransparentAtRest) {
    // Puts the pointer well outside the zone first, so the result does not depend on where it was
    // before.
    pointer({200, 400});
    ASSERT_TRUE(animationsFinish(*container));
    EXPECT_TRUE(hidden());
    EXPECT_EQ(opacity(), 0.0);
    EXPECT_FALSE(container->mouseInButtons());
}

TEST_F(WindowTest, EnteringTheZoneFadesTheButtonsInWithTheirSymbols) {
    pointer({80, 40}); // inside the zone (21..77 x 10..46), right of both buttons
    EXPECT_FALSE(container->mouseInButtons()) << "x 80 lies outside the zone";
    // x 70 and y 40 lie inside the zone but on neither button, so it is the zone that triggers the
    // fade, not a button.
    pointer({70, 40});
    EXPECT_TRUE(container->mouseInButtons());
    EXPECT_TRUE(shown()) << "shown at once, fading in";
    EXPECT_LT(opacity(), 1.0);
    EXPECT_TRUE(container->buttons()[1]->showsSymbol());
    // The picture is grabbed only at full opacity, since the colour test in redCentre needs the
    // finished red.
    ASSERT_TRUE(waitFor([&] { return opacity() == 1.0; }));
    // The circle is painted at its exact centre.
    const QPointF centre = redCentre(window->grab().toImage());
    // The tolerance of 0.3 pixels is tight enough to notice a circle snapped to whole pixels
    // vertically by half a pixel, yet allows for antialiasing.
    EXPECT_NEAR(centre.x(), 39.0, 0.3);
    EXPECT_NEAR(centre.y(), 27.95, 0.3);
}

TEST_F(WindowTest, InAndOutWithinTheFadeEndsHidden) {
    pointer({40, 28});
    pointer({200, 400});
    EXPECT_FALSE(container->mouseInButtons());
    ASSERT_TRUE(waitFor([&] { return hidden(); }));
    // Checked again after the animations end, because a leftover fade-in could still bring the
    // buttons back after they were hidden.
    ASSERT_TRUE(animationsFinish(*container));
    EXPECT_TRUE(hidden());
    EXPECT_EQ(opacity(), 0.0);
}

TEST_F(WindowTest, OutAndBackWithinTheFadeStaysShown) {
    pointer({40, 28});
    ASSERT_TRUE(waitFor([&] { return opacity() == 1.0; }));
    pointer({200, 400});
    QCoreApplication::processEvents(); // the fade-out has begun, and cannot have ended
    pointer({45, 30});
    // Waits out the interrupted fade-out as well: its end must not hide buttons that the pointer
    // has since returned to.
    ASSERT_TRUE(animationsFinish(*container));
    EXPECT_TRUE(shown());
    EXPECT_EQ(opacity(), 1.0);
}

TEST_F(WindowTest, LeavingTheWindowCountsAsLeavingTheZone) {
    pointer({40, 28});
    ASSERT_TRUE(container->mouseInButtons());
    // A point outside the window altogether, reached without a stop elsewhere inside it.
    pointer({-20, -20});
    EXPECT_FALSE(container->mouseInButtons());
    EXPECT_TRUE(waitFor([&] { return hidden(); }));
}

TEST_F(WindowTest, TheZoneFollowsTheZoomAndTheTopLeftCornerStays) {
    const QPoint topLeft = window->pos();
    // The call names no window; it finds the calculator window itself.
    WindowZoom::resizeWindow(50);
    EXPECT_EQ(window->pos(), topLeft);
    // 187.2 x 361.4 rounded up to whole pixels.
    EXPECT_EQ(window->size(), QSize(188, 362));
    EXPECT_NEAR(container->buttons()[1]->center().x(), 39.5, 1e-9);
    pointer({40, 28}); // inside the zone at zoom 100, below it at zoom 50 (zone 1.5..57.5 x -4..32)
    EXPECT_TRUE(container->mouseInButtons());
    // The zone at zoom 50 ends at 13.975 + 18 = 31.975, so y 33 is just below it. At zoom 100 the
    // same point would still be inside.
    pointer({40, 33});
    EXPECT_FALSE(container->mouseInButtons());
    WindowZoom::resizeWindow(100);
    EXPECT_EQ(window->pos(), topLeft);
    EXPECT_EQ(window->size(), QSize(375, 723));
}

TEST_F(WindowTest, ClickingTheButtonsAsksToCloseOrMinimize) {
    QSignalSpy close(container, &WindowContainerView::closeRequested);
    QSignalSpy minimize(container, &WindowContainerView::minimizeRequested);
    pointer({40, 28});
    // Hidden buttons are not found by childAt and take no clicks, so the pointer must have entered
    // the zone first.
    ASSERT_TRUE(shown());
    // The buttons lie above the content where they are drawn.
    WindowButton* closeButton = container->buttons()[0];
    WindowButton* minimizeButton = container->buttons()[1];
    ASSERT_EQ(window->childAt(59, 28), minimizeButton);
    ASSERT_EQ(window->childAt(39, 28), closeButton);
    // mouseClick expects coordinates of the button itself, so the window's point is mapped into
    // it.
    QTest::mouseClick(minimizeButton, Qt::LeftButton, {},
                      minimizeButton->mapFrom(window.get(), QPoint(59, 28)));
    // Both counts are checked after each click, so a button that raises the other's request is
    // noticed.
    EXPECT_EQ(close.count(), 0);
    EXPECT_EQ(minimize.count(), 1);
    QTest::mouseClick(closeButton, Qt::LeftButton, {}, closeButton->mapFrom(window.get(), QPoint(39, 28)));
    EXPECT_EQ(close.count(), 1);
    EXPECT_EQ(minimize.count(), 1);
}

// The only top-level widget here is a plain one, so find() gives null and the resize must leave
// that widget alone.
TEST(WindowZoomTest, DoesNothingWithoutACalculatorWindow) {
    QWidget other;
    other.resize(100, 100);
    WindowZoom::resizeWindow(50);
    EXPECT_EQ(other.size(), QSize(100, 100));
    EXPECT_EQ(CalculatorWindow::find(), nullptr);
}

} // namespace
