// The image cache and search order, the sharp resampling for the screen, and the geometry of
// the key-help label.
#include "KeyLabel.h"
#include "Photo.h"
#include "PhotoAssets.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs in a scratch current directory, so "Resources/" is a folder of the test's own.
class PhotoAssetsInScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        QDir().mkdir("Resources");
    }
    void TearDown() override { QDir::setCurrent(previous); }

    static void write(const QString& name, QColor color, const char* format, QSize size = {9, 6}) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(color);
        ASSERT_TRUE(image.save("Resources/" + name, format));
    }

    QTemporaryDir dir;
    QString previous;
};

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
    if (!QImageReader::supportedImageFormats().contains("webp")) {
        GTEST_SKIP() << "no WebP image plugin";
    }
    write("both.png", Qt::green, "PNG");
    write("both.webp", Qt::blue, "WEBP");
    EXPECT_EQ(PhotoAssets::image("both").pixelColor(4, 3).blue(), 255);
}

TEST_F(PhotoAssetsInScratchFolder, UndecodableFileFallsThroughToTheNextFormat) {
    {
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
        EXPECT_EQ(pixmap.size(), QSize(qCeil(187.2 * dpr), qCeil(361.4 * dpr)));
        EXPECT_EQ(pixmap.devicePixelRatio(), dpr);
    }
    const QImage darker = PhotoAssets::scaled("big", points, 1.0, PhotoAssets::Shade::darker).toImage();
    EXPECT_EQ(darker.pixelColor(10, 10), QColor(74, 124, 174)) << "each component 0.1 of full scale lower";
}

TEST(KeyLabelGeometry, SitsAlongTheBottomOfTheKey) {
    const QRectF key = Photo::keyRect(2, 0); // x 37, y 280.5, 81 x 30
    const KeyLabel label{"MANT", key, 0.1, false, false};
    const QRectF r = label.rect();
    EXPECT_DOUBLE_EQ(r.height(), 10.8);
    EXPECT_DOUBLE_EQ(r.x(), 37 + 1 + 8.1);
    EXPECT_DOUBLE_EQ(r.width(), 79 * 0.9);
    EXPECT_DOUBLE_EQ(r.bottom(), key.bottom() - 0.5);
    EXPECT_NEAR(label.fontSize(Photo::scale(100)), 8.64 * 1.3, 1e-9);
    EXPECT_NEAR(label.fontSize(Photo::scale(50)), 8.64 * 0.65, 1e-9);
}

} // namespace
