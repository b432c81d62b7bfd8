// The image cache and search order, the sharp resampling for the screen, and the geometry of
// the key-help label.
#include "KeyLabel.h"
#include "Palette.h"
#include "Photo.h"
#include "PhotoAssets.h"

#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs in a scratch current directory, so "Resources/" is a folder of the test's own.
class PhotoAssetsInScratchFolder : public ::testing::Test {
protected:
    // The old directory is recorded before the switch, so TearDown has a path to go back to even
    // when setCurrent fails. A fatal assertion here makes GoogleTest skip the test body but still
    // run TearDown.
    void SetUp() override {
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        QDir().mkdir("Resources");
    }
    // The current directory belongs to the whole process, so it must be put back for the tests
    // that follow. GoogleTest calls this before destroying the fixture, so the process has left
    // the scratch folder by the time QTemporaryDir deletes it.
    void TearDown() override { QDir::setCurrent(previous); }

    // The default 9 x 6 size can't be confused with the 1 x 1 placeholder for a missing image. A
    // failed save ends only this helper: the test is marked failed, but its body carries on.
    static void write(const QString& name, QColor color, const char* format, QSize size = {9, 6}) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(color);
        ASSERT_TRUE(image.save("Resources/" + name, format));
    }

    QTemporaryDir dir;
    QString previous;
};

// A name keeps the first result image() gave for it, so each test here uses file names of its own;
// sharing one could hand a test the picture of another.
TEST_F(PhotoAssetsInScratchFolder, MissingImageIsOneEmptyPixelAndLookedForOnce) {
    const QImage first = PhotoAssets::image("nowhere-to-be-found");
    EXPECT_EQ(first.size(), QSize(1, 1));
    EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0);
    // The file appearing later is not seen: the placeholder was cached.
    write("nowhere-to-be-found.png", Qt::red, "PNG");
    EXPECT_EQ(PhotoAssets::image("nowhere-to-be-found").size(), QSize(1, 1));
    EXPECT_EQ(PhotoAssets::load("nowhere-to-be-found").size(), QSize(9, 6)) << "load itself does not cache";
}

TEST_F(PhotoAssetsInScratchFolder, FindsPngUnderResourcesAndPrefersWebp) {
    write("plain.png", Qt::green, "PNG");
    EXPECT_EQ(PhotoAssets::image("plain").pixelColor(0, 0), QColor(Qt::green));
    // Checked only after the plain PNG case, which therefore still runs where Qt can't write or
    // read WebP.
    if (!QImageReader::supportedImageFormats().contains("webp")) {
        GTEST_SKIP() << "no WebP image plugin";
    }
    write("both.png", Qt::green, "PNG");
    write("both.webp", Qt::blue, "WEBP");
    // Blue is 0 in the green PNG and 255 in the blue WebP, so this one channel tells which file
    // was taken. Red and green are not compared, as WebP coding may be lossy.
    EXPECT_EQ(PhotoAssets::image("both").pixelColor(4, 3).blue(), 255);
}

TEST_F(PhotoAssetsInScratchFolder, UndecodableFileFallsThroughToTheNextFormat) {
    {
        // The inner scope closes the file, which flushes its text to disk before the image is
        // looked up.
        QFile broken("Resources/broken.webp");
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not an image");
    }
    write("broken.png", Qt::yellow, "PNG");
    EXPECT_EQ(PhotoAssets::image("broken").pixelColor(0, 0), QColor(Qt::yellow));
}

TEST_F(PhotoAssetsInScratchFolder, ScaledPixmapHasTheDevicePixelsOfItsSize) {
    write("big.png", QColor(100, 150, 200), "PNG", {864, 1668});
    const QSizeF points = Photo::windowSize(Photo::scale(50)); // 187.2 x 361.4
    for (qreal dpr : {1.0, 2.0}) {
        const QPixmap pixmap = PhotoAssets::scaled("big", points, dpr);
        // Fractions round up to whole device pixels: 187.2 x 361.4 gives 188 x 362 at ratio 1, and
        // 374.4 x 722.8 gives 375 x 723 at ratio 2.
        EXPECT_EQ(pixmap.size(), QSize(qCeil(187.2 * dpr), qCeil(361.4 * dpr)));
        EXPECT_EQ(pixmap.devicePixelRatio(), dpr);
    }
    const QImage darker = PhotoAssets::scaled("big", points, 1.0, PhotoAssets::Shade::darker).toImage();
    // A tenth of full scale is 25.5, so 100 becomes 74.5 and is expected as 74. The amount is
    // subtracted, not multiplied: a factor of 0.9 would give 90, 135, 180 instead.
    EXPECT_EQ(darker.pixelColor(10, 10), QColor(74, 124, 174)) << "each component 0.1 of full scale lower";
}

TEST(KeyLabelGeometry, SitsAlongTheBottomOfTheKey) {
    const QRectF key = Photo::keyRect(2, 0); // x 37, y 280.5, 81 x 30
    const KeyLabel label{"MANT", key, 0.1, false, false};
    const QRectF r = label.rect();
    EXPECT_DOUBLE_EQ(r.height(), 10.8);
    // The 8.1 is the label's 0.1 times the key width of 81, so the left edge lies at 46.1. With a
    // width of 71.1 the right edge is 117.2, just inside the key's 118.
    EXPECT_DOUBLE_EQ(r.x(), 37 + 1 + 8.1);
    EXPECT_DOUBLE_EQ(r.width(), 79 * 0.9);
    EXPECT_DOUBLE_EQ(r.bottom(), key.bottom() - 0.5);
    // 8.64 is 0.8 of the 10.8 label height; the zoom then multiplies it by 1.3 at 100 percent and
    // 0.65 at 50.
    EXPECT_NEAR(label.fontSize(Photo::scale(100)), 8.64 * 1.3, 1e-9);
    EXPECT_NEAR(label.fontSize(Photo::scale(50)), 8.64 * 0.65, 1e-9);
}

// The label painted alone over a grey key: the plate's colour in an empty corner, and the ink
// as the pixel farthest from the plate, which for bold text at this size is fully covered.
TEST(KeyLabelPainting, TextAndPlateColoursOfTheThreeShades) {
    struct Case {
        bool light, dark;
        QColor text, plate;
    };
    // The dark plate lets 0.18 of what lies beneath show through, so over the 0.5 grey it comes to
    // 0.09. The first flag picks the plate; the second, when set, gives the dark ink on either
    // plate.
    const Case cases[] = {
        {false, false, Palette::blueLabel(), QColor::fromRgbF(0.5f * 0.18f, 0.5f * 0.18f, 0.5f * 0.18f)},
        {true, false, Palette::blueLabelOnLight(), Palette::lightLabelBackground()},
        {true, true, Palette::darkLabel(), Palette::lightLabelBackground()},
        {false, true, Palette::darkLabel(), QColor::fromRgbF(0.5f * 0.18f, 0.5f * 0.18f, 0.5f * 0.18f)},
    };
    const double scale = 4;
    const QRectF key = Photo::keyRect(3, 0);
    for (const Case& c : cases) {
        const KeyLabel label{"HHH", key, 0.05, c.light, c.dark};
        QImage image(QSize(300, 600) * scale, QImage::Format_RGB32);
        image.fill(QColor::fromRgbF(0.5f, 0.5f, 0.5f));
        {
            // The painter ends with this scope, before the image's pixels are read back.
            QPainter painter(&image);
            label.paint(painter, scale);
        }
        const QRect plate = Photo::place(label.rect(), scale).toAlignedRect();
        // Two units in from the left clears the rounded corner, and two pixels down stays above
        // the centred letters, so this samples bare plate.
        const QColor corner = image.pixelColor(plate.topLeft() + QPoint(int(2 * scale), 2));
        EXPECT_NEAR(corner.redF(), c.plate.redF(), 0.01);
        EXPECT_NEAR(corner.blueF(), c.plate.blueF(), 0.01);
        QColor ink = corner;
        int farthest = 0;
        QRect inked;
        // Clear of the rounded corners, where the grey key shows.
        for (int y = plate.top() + 1; y < plate.bottom(); ++y) {
            for (int x = plate.left() + int(2 * scale) + 1; x < plate.right() - int(2 * scale); ++x) {
                const QColor p = image.pixelColor(x, y);
                const int distance = std::abs(p.red() - corner.red()) + std::abs(p.green() - corner.green()) +
                                     std::abs(p.blue() - corner.blue());
                // Leaves out faint antialiased edges, so the box encloses only clearly inked
                // pixels. The distance is a sum over three channels and can reach 765.
                if (distance > 60) {
                    inked |= QRect(x, y, 1, 1);
                }
                if (distance > farthest) {
                    farthest = distance;
                    ink = p;
                }
            }
        }
        // Skipping returns from the whole test, so the remaining cases are not tried either.
        if (farthest < 30) {
            GTEST_SKIP() << "no font to draw with";
        }
        EXPECT_LE(std::abs(ink.red() - c.text.red()), 4) << c.light << c.dark;
        EXPECT_LE(std::abs(ink.green() - c.text.green()), 4) << c.light << c.dark;
        EXPECT_LE(std::abs(ink.blue() - c.text.blue()), 4) << c.light << c.dark;
        // Centred in the plate, and about 0.8 of its height tall (capital letters a little less).
        EXPECT_NEAR(inked.center().x(), plate.center().x(), 2 * scale);
        EXPECT_NEAR(inked.center().y(), plate.center().y(), 1.5 * scale);
        EXPECT_GT(inked.height(), 0.4 * plate.height());
    }
}

TEST(KeyLabelPainting, ALongTextShrinksToFitButNotBelowHalfItsSize) {
    const double scale = 4;
    auto inkOf = [&](const QString& text) {
        const KeyLabel label{text, Photo::keyRect(0, 0), 0.1, false, false};
        QImage image(QSize(300, 600) * scale, QImage::Format_RGB32);
        image.fill(Qt::black); // under the black plate, so only the blue ink is bright
        {
            QPainter painter(&image);
            label.paint(painter, scale);
        }
        const QRect plate = Photo::place(label.rect(), scale).toAlignedRect();
        QRect inked;
        for (int y = plate.top(); y <= plate.bottom(); ++y) {
            for (int x = plate.left(); x <= plate.right(); ++x) {
                if (qBlue(image.pixel(x, y)) > 120) {
                    inked |= QRect(x, y, 1, 1);
                }
            }
        }
        return std::pair(inked, plate);
    };
    const auto [shortInk, plate] = inkOf("H");
    if (shortInk.isEmpty()) {
        GTEST_SKIP() << "no font to draw with";
    }
    // Five letters need some shrinking yet still fit above the half-size limit, while forty can't
    // fit even at half size and reach the cut.
    const auto [fitted, fittedPlate] = inkOf("HHHHH"); // a little too wide at full size
    const auto [longest, longestPlate] = inkOf(QString(40, u'H'));
    EXPECT_TRUE(plate.contains(fitted));
    EXPECT_LT(fitted.height(), shortInk.height()) << "shrunk to fit";
    EXPECT_TRUE(plate.contains(longest));
    // The two pixels allow for rounding and antialiasing: if the single letter were 30 pixels
    // tall, at least 13 would be required here.
    EXPECT_GE(longest.height(), shortInk.height() / 2 - 2) << "never below half size, cut instead";
}

} // namespace
