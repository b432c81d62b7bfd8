/*
 * Draws the front picture of each calculator model, the switch knobs and the icons, then samples
 * single pixels to check that keys, display window and switch slots lie where the layout code
 * says. Sample points are in photo units, and one helper turns them into pixels. Tests that look
 * at a model's picture share a cache filled on first use, so they do not depend on running in a
 * certain order. One further test reads finished image files from a directory named by an
 * environment variable. Qt's application object must exist before the tests draw, which main takes
 * care of.
 */
#include "Artwork.h"

#include "CalculatorModel.h"
#include "KeyPosition.h"
#include "Photo.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace {

// Pixels per photo unit. Positions and sizes below stay in photo units and are multiplied by this
// when they meet an image.
constexpr double unit = Artwork::resolution;

// The pixel under a point given in photo units.
QRgb at(const QImage& image, QPointF photoPoint) {
    // Rounding down picks the pixel whose square holds the point. A plain cast would round toward
    // zero and move a point slightly left of the image into column 0. The point must lie inside
    // the image, as QImage::pixel has no defined result elsewhere.
    return image.pixel(int(std::floor(photoPoint.x() * unit)), int(std::floor(photoPoint.y() * unit)));
}

int distance(QRgb a, QRgb b) {
    // The largest difference in one channel, not a sum: #101010 against #101418 gives 8. Alpha is
    // left out, so tests that care about transparency check it separately.
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

std::string describe(QRgb c) {
    // The longest text, "#ffffff a255", takes 12 characters and the final null, so 16 bytes are
    // enough.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x a%d", qRed(c), qGreen(c), qBlue(c), qAlpha(c));
    return buffer;
}

// Drawing is the slow part, so every model is drawn once for all tests.
const QImage& picture(const CalculatorModel& model) {
    // A std::map keeps its elements in place when others are added, so the references handed out
    // stay valid. The key is the model's id: two models with the same id would share one picture.
    static std::map<QString, QImage> cache;
    auto found = cache.find(model.id);
    if (found == cache.end()) {
        found = cache.emplace(model.id, Artwork::calculator(model)).first;
    }
    return found->second;
}

std::vector<const SwitchKnob*> knobs(const CalculatorModel& model) {
    // The power knob comes first and the mode knob, if there is one, second. The slot test pairs
    // this order with its list of click areas. The pointers lead into the model and are valid as
    // long as it is.
    std::vector<const SwitchKnob*> result{&model.powerKnob};
    if (model.modeKnob) {
        result.push_back(&*model.modeKnob);
    }
    return result;
}

// The parameter is an index into CalculatorModel::all(), so a model added to that table is tested
// without a change here.
class EveryModel : public testing::TestWithParam<size_t> {
protected:
    const CalculatorModel& model() const { return CalculatorModel::all()[GetParam()]; }
};

TEST_P(EveryModel, PictureFillsThePhotoFrameAndIsTransparentOutsideTheCase) {
    const QImage& image = picture(model());
    // Stops the test on a wrong size, because the points below would then be scaled to the wrong
    // pixels or fall outside the image.
    ASSERT_EQ(image.size(), (Photo::size * unit).toSize());
    const QRectF outline = Artwork::caseRect();
    const QPointF outside[] = {{0.3, 0.3},
                               {287.6, 0.3},
                               {0.3, 555.6},
                               {287.6, 555.6},
                               {1.0, 278},
                               {144, 1.0},
                               // just outside the rounded corners, inside the bounding rectangle
                               outline.topLeft() + QPointF(2, 2),
                               outline.bottomRight() - QPointF(2, 2)};
    // Alpha has to be exactly 0, so even a faint soft edge or shadow reaching one of these points
    // fails.
    for (QPointF p : outside) {
        EXPECT_EQ(qAlpha(at(image, p)), 0) << p.x() << "," << p.y();
    }
    const QPointF inside[] = {{144, 278}, {8, 278}, {280, 278}, {144, 8}, {144, 548}, {30, 21.5}};
    for (QPointF p : inside) {
        EXPECT_EQ(qAlpha(at(image, p)), 255) << p.x() << "," << p.y();
    }
}

TEST_P(EveryModel, EveryKeyLiesAtItsKeyRect) {
    const QImage& image = picture(model());
    for (const auto& row : KeyPosition::rows()) {
        for (int position : row) {
            const QRectF r = Photo::keyRect(position);
            // The expected colours come from the model's own key colours, so this test checks
            // where they land in the picture. Which colour a key should have is checked in the
            // test of light and shift keys.
            const ArtPalette::KeyColours colours = Artwork::keyColours(model(), position);
            const double middle = r.center().y();
            const std::string where = model().id.toStdString() + " key " + std::to_string(position);
            // The top face at the centre and close to both side edges.
            for (QPointF p :
                 {r.center(), QPointF(r.left() + 2.2, middle), QPointF(r.right() - 2.2, middle)}) {
                const QRgb pixel = at(image, p);
                // A tolerance of 14 in each channel: where the expected red is 100, values from 86
                // to 114 pass.
                EXPECT_LE(distance(pixel, colours.top), 14)
                    << where << " top at x " << p.x() << ": " << describe(pixel);
            }
            // The darker front face along the bottom.
            const QRgb front = at(image, QPointF(r.left() + 2.6, r.top() + 26));
            EXPECT_LE(distance(front, colours.front), 14) << where << " front: " << describe(front);
            // Beside the key there is no key.
            for (QPointF p : {QPointF(r.left() - 2.5, middle), QPointF(r.right() + 2.5, middle)}) {
                // The same limit the other way round: 2.5 units outside the edge, the pixel must
                // be too far from the key's colour to count as its top. This catches a key drawn
                // too wide, which the points inside the key would not show.
                EXPECT_GT(distance(at(image, p), colours.top), 14) << where << " beside, x " << p.x();
            }
        }
    }
}

TEST_P(EveryModel, DisplayWindowIsDarkWhereTheLedCellsGo) {
    const QImage& image = picture(model());
    for (DisplayStyle style : DisplayStyles::all) {
        const LEDLayout led = Photo::led(style);
        // Cell -1 stands for the cell at led.origin, to the left of or apart from the ten numbered
        // digits, so eleven cells are checked for each style. digitOrigin is not called with -1.
        for (int cell = -1; cell < 10; ++cell) {
            const QRectF r(cell < 0 ? led.origin : led.digitOrigin(cell), led.cell);
            for (QPointF p : {r.topLeft(), r.topRight(), r.center(), r.bottomLeft(), r.bottomRight()}) {
                const QRgb pixel = at(image, p);
                EXPECT_EQ(qAlpha(pixel), 255);
                // The brightest channel counts, not the average: a dark red of 60, 0, 0 fails
                // although its average is 20.
                EXPECT_LT(std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}), 40)
                    << DisplayStyles::rawValue(style).toStdString() << " cell " << cell << ": "
                    << describe(pixel);
            }
        }
    }
}

TEST_P(EveryModel, SwitchSlotsRunUnderTheKnobsTravelInsideTheClickAreas) {
    const QImage& image = picture(model());
    // Same order as knobs(): index 0 is the power switch, index 1 the mode switch. A model without
    // a mode switch does not reach the second area.
    const QRectF areas[] = {Photo::powerSwitchArea, Photo::modeSwitchArea};
    const auto switches = knobs(model());
    for (size_t i = 0; i < switches.size(); ++i) {
        const SwitchKnob& knob = *switches[i];
        EXPECT_TRUE(areas[i].contains(Artwork::switchSlot(knob))) << knob.image.toStdString();
        // Each knob is tried at both ends of its travel, since the dark slot has to show under it
        // in either position.
        for (bool right : {false, true}) {
            const QRectF knobRect(knob.x(right), knob.y, knob.width, knob.height);
            // The corners are moved in by 0.4 units, so the samples stay off the exact border of
            // the knob's rectangle.
            for (QPointF p : {knobRect.center(), knobRect.topLeft() + QPointF(0.4, 0.4),
                              knobRect.bottomRight() - QPointF(0.4, 0.4)}) {
                const QRgb pixel = at(image, p);
                EXPECT_LT(std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}), 24)
                    << knob.image.toStdString() << (right ? " right " : " left ") << describe(pixel);
            }
        }
    }
    if (!model().hasModeSwitch()) {
        // No slot where the second switch would be.
        const QRgb pixel = at(image, Photo::modeSwitchArea.center());
        EXPECT_LE(distance(pixel, ArtPalette::faceplate), 6) << describe(pixel);
    }
}

TEST_P(EveryModel, KnobImagesHaveTheKnobsSize) {
    for (const SwitchKnob* knob : knobs(model())) {
        const QImage image = Artwork::knob(*knob);
        const std::string name = knob->image.toStdString();
        // Sizes are rounded to the nearest pixel, 20.5 becoming 21. The build test further down
        // computes the expected file size in the same way, so the two must change together.
        EXPECT_EQ(image.width(), std::lround(knob->width * unit)) << name;
        EXPECT_EQ(image.height(), std::lround(knob->height * unit)) << name;
        // Width and height are rounded separately, which shifts the proportion a little; hence a
        // tolerance and not equality.
        EXPECT_NEAR(double(image.width()) / image.height(), knob->width / knob->height, 0.05) << name;
        // Transparent corners with an opaque centre mean that the knob is cut out and does not
        // cover the picture with a full rectangle.
        for (QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
                              QPoint(image.width() - 1, image.height() - 1)}) {
            EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << name;
        }
        EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255) << name;
    }
}

TEST_P(EveryModel, DrawingTheSameModelTwiceGivesTheSamePicture) {
    // The left side draws afresh and bypasses the cache; with picture() on both sides the image
    // would be compared with itself. QImage compares contents, so one differing pixel is enough to
    // fail.
    EXPECT_EQ(Artwork::calculator(model()), picture(model()));
}

INSTANTIATE_TEST_SUITE_P(Artwork, EveryModel, testing::Range(size_t(0), CalculatorModel::all().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants them unique, so the ids must keep to that. The id
                             // 33e gives hp33e.
                             return "hp" + CalculatorModel::all()[info.param].id.toStdString();
                         });

TEST(Artwork, LightKeysWhereTheFrontPanelExpectsThem) {
    // Rows 3 to 6 are light on every model, the upper rows on the HP-34C only; shift keys keep
    // their gold, blue and black.
    EXPECT_EQ(Artwork::keyColours(CalculatorModel::hp33e(), 12).top, ArtPalette::darkKey.top);
    EXPECT_EQ(Artwork::keyColours(CalculatorModel::hp33e(), 31).top, ArtPalette::lightKey.top);
    EXPECT_EQ(Artwork::keyColours(CalculatorModel::hp34c(), 12).top, ArtPalette::lightKey.top);
    EXPECT_EQ(Artwork::keyColours(CalculatorModel::hp34c(), 12).frontLegend, ArtPalette::blackPrint);
    EXPECT_EQ(Artwork::keyColours(CalculatorModel::hp34c(), 3).top, ArtPalette::goldKey.top);
    EXPECT_EQ(Artwork::keyColours(CalculatorModel::hp34c(), 4).top, ArtPalette::blueKey.top);
    EXPECT_EQ(Artwork::keyColours(CalculatorModel::hp34c(), 14).top, ArtPalette::blackKey.top);
    EXPECT_EQ(Artwork::keyColours(CalculatorModel::hp38e(), 13).top, ArtPalette::goldKey.top);
    EXPECT_EQ(Artwork::keyColours(CalculatorModel::hp31e(), 14).top, ArtPalette::goldKey.top);
}

TEST(Artwork, IconAtEverySize) {
    for (int size : Artwork::iconSizes) {
        const QImage image = Artwork::icon(size);
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size;
    }
}

// The build writes the pictures among the resources, where the application looks for them:
// the photographs compressed (lossless WebP where Qt writes it), the icons as PNG.
TEST(Artwork, BuildWroteEveryPictureTheModelTableNames) {
    const QByteArray folder = qgetenv("ORVANE_RESOURCE_DIR");
    // Without the variable the test is skipped and not failed, so a run that passes may not have
    // looked at the files at all.
    if (folder.isEmpty()) {
        GTEST_SKIP() << "ORVANE_RESOURCE_DIR is not set";
    }
    const QDir resources(QString::fromLocal8Bit(folder));
    // Asks the Qt that runs the test. The result matches the files only if the Qt that wrote them
    // had the same WebP support.
    const QString photoExtension = QImageWriter::supportedImageFormats().contains("webp")
                                       ? QStringLiteral(".webp")
                                       : QStringLiteral(".png");
    for (const CalculatorModel& model : CalculatorModel::all()) {
        const QString path = resources.filePath(model.image + photoExtension);
        const QImage photo(path);
        // A missing or unreadable file gives a null image of size 0 by 0, so it fails here without
        // a check of its own.
        EXPECT_EQ(photo.size(), (Photo::size * unit).toSize()) << model.image.toStdString();
        // Uncompressed, a picture takes over 17 MB.
        EXPECT_LT(QFileInfo(path).size(), 3'000'000) << path.toStdString();
        // The picture must not also exist in the other format, as can happen when a build
        // directory is reused after WebP support has changed.
        const QString otherExtension =
            photoExtension == ".webp" ? QStringLiteral(".png") : QStringLiteral(".webp");
        EXPECT_FALSE(QFileInfo::exists(resources.filePath(model.image + otherExtension)))
            << "a picture in two formats";
        for (const SwitchKnob* knob : knobs(model)) {
            const QImage image(resources.filePath(knob->image + photoExtension));
            EXPECT_EQ(image.size(),
                      QSize(int(std::lround(knob->width * unit)), int(std::lround(knob->height * unit))))
                << knob->image.toStdString();
        }
    }
    for (int size : Artwork::iconSizes) {
        EXPECT_EQ(QImage(resources.filePath(QStringLiteral("orvane-%1.png").arg(size))).size(),
                  QSize(size, size));
    }
    EXPECT_FALSE(QImage(resources.filePath("orvane.png")).isNull());
}

} // namespace

int main(int argc, char** argv) {
    // The platform plugin is chosen when QGuiApplication is constructed, so the variable must be
    // set before that. The offscreen platform needs no display; a value already set by the caller
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt takes its own options out of argc and argv first, then GoogleTest removes the ones it
    // knows.
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
