// The calculator view on the offscreen platform, driven with synthetic mouse and key events
// and looked at through grab(). Every model runs a ROM of no-operations, so nothing but the
// test changes a display; the photographs are plain pictures of the test's own (background,
// key rectangles, a black display window), found first because the tests run in a scratch
// folder with a "Resources" folder of their own, in the format the build stores its pictures
// in (lossless WebP, PNG where Qt cannot write WebP).
#include "Animations.h"
#include "AppSettings.h"
#include "CalculatorView.h"
#include "ClickArea.h"
#include "DisplaySettings.h"
#include "KeyClick.h"
#include "KeyPosition.h"
#include "LEDDisplay.h"
#include "MicrocodeBank.h"
#include "Palette.h"
#include "Photo.h"
#include "PhotoKey.h"
#include "ROMLoader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// --- the test's own pictures ----------------------------------------------------------------

constexpr QRgb keyColour = qRgb(200, 190, 170);
// Each model index gets its own red level, so a single background pixel tells which photo is on
// screen. The tests rely on the 34c being at index 4, red 100, and the 33c at index 3, red 90.
QRgb background(int modelIndex) {
    return qRgb(60 + 10 * modelIndex, 60, 60);
}

// Paints one model's photo at 864 by 1668 pixels. The key rectangles come from Photo::keyRect, so
// the picture and the view agree on where a key lies, and flat colours let the tests predict a
// pixel exactly.
QImage photo(int modelIndex) {
    const double k = 3; // pictures come at three times the photo-unit size
    QImage image(QSize(288 * 3, 556 * 3), QImage::Format_ARGB32);
    image.fill(background(modelIndex));
    QPainter painter(&image);
    for (const std::vector<int>& row : KeyPosition::rows()) {
        for (int position : row) {
            const QRectF r = Photo::keyRect(position);
            painter.fillRect(QRectF(r.topLeft() * k, r.size() * k), QColor(keyColour));
        }
    }
    painter.fillRect(QRectF(20 * k, 85 * k, 250 * k, 45 * k), Qt::black); // the display window
    return image;
}

// The path is relative, so the current directory has to be the scratch folder already. A quality
// of -1 leaves PNG at its default; the result is false when the picture could not be written.
bool savePicture(const QImage& image, const QString& name) {
    const bool webp = QImageWriter::supportedImageFormats().contains("webp");
    QImageWriter writer("Resources/" + name + (webp ? ".webp" : ".png"), webp ? "webp" : "png");
    writer.setQuality(webp ? 100 : -1); // 100: lossless
    return writer.write(image);
}

// Runs once before the first test and writes a photo and the knob pictures for every model. The
// folder is a member, so it lasts as long as the environment and is deleted with it, after the
// last test.
class ScratchResources : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Has to come before mkdir and the saving of pictures, which all use paths relative to the
        // current directory.
        QDir::setCurrent(dir.path());
        QDir().mkdir("Resources");
        const std::vector<CalculatorModel>& all = CalculatorModel::all();
        for (size_t i = 0; i < all.size(); ++i) {
            ASSERT_TRUE(savePicture(photo(int(i)), all[i].image));
            QImage knob(60, 36, QImage::Format_ARGB32);
            knob.fill(Qt::white);
            savePicture(knob, all[i].powerKnob.image);
            // A model may have no mode switch, and then there is no picture to write for it.
            if (all[i].modeKnob) {
                savePicture(knob, all[i].modeKnob->image);
            }
        }
    }

    QTemporaryDir dir;
};

// Registered while the program's statics are initialised, which is before the tests are run.
// GoogleTest takes ownership of the environment and deletes it, so the pointer is kept only to
// have something to initialise.
const auto* const resources = ::testing::AddGlobalTestEnvironment(new ScratchResources);

// --- fixture --------------------------------------------------------------------------------

class View : public ::testing::Test {
protected:
    void SetUp() override { start("34c"); }

    // Builds settings, bank and view afresh, and may be called again inside a test to change
    // model, zoom or style. The old view goes first because it was built on references to the bank
    // and the settings, which are replaced after it. An ASSERT that fails in here ends only this
    // function, not the test that called it.
    void start(const QString& modelID, int zoom = 100, DisplayStyle style = DisplayStyle::original,
               bool european = false) {
        view.reset();
        bank.reset();
        // Gives each settings object a QSettings of its own on the same file. The file lies in the
        // fixture's temporary folder, so one test's stored settings do not reach the next.
        auto store = [this] {
            return std::make_unique<QSettings>(dir.filePath("Orvane.conf"), QSettings::IniFormat);
        };
        settings = std::make_unique<AppSettings>(store());
        displaySettings = std::make_unique<DisplaySettings>(store());
        settings->setModelID(modelID);
        settings->setEuropeanNumbers(european);
        displaySettings->setZoom(zoom);
        displaySettings->setStyle(style);
        CalculatorOptions options;
        options.persistent = false;
        // Reads the firmware flag when a ROM is asked for. With the flag off, every model gets a
        // ROM of zero words of full size; with it on, the ROM is loaded from the folder named by
        // the environment variable, and a failed load reaches the bank as whatever loadFile
        // returned.
        options.rom = [this](const QString& romFile) {
            if (firmware) {
                return ROMLoader::loadFile(qEnvironmentVariable("ORVANE_RESOURCE_DIR") + "/" + romFile +
                                           ".obj");
            }
            return std::optional(std::vector<std::uint16_t>(ACT::romSize, 0));
        };
        bank = std::make_unique<MicrocodeBank>(CalculatorModel::all(), options);
        view = std::make_unique<CalculatorView>(*bank, *settings, *displaySettings);
        view->resize(view->sizeHint());
        view->show();
        // Mouse tests send their events to the native window, which exists only once the view has
        // been shown. Waiting for the exposure also keeps the first grab from racing the window's
        // appearance.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    // Looked up on each call, so after a model change it gives the new model's calculator. A test
    // that needs the old one has to keep a reference beforehand.
    MicrocodeCalculator& calculator() const { return view->currentCalculator(); }
    // Mouse events go to the window, so that the platform's routing picks the widget under
    // the pointer, as for a real click.
    QWindow* window() const { return view->windowHandle(); }
    // Translates the calculator's key code back to a position on the keyboard. No held key gives
    // nullopt, while a code missing from the table gives -1, so that an unknown code is not
    // mistaken for a released key.
    std::optional<int> held() const {
        const auto code = calculator().heldKey();
        if (!code) {
            return std::nullopt;
        }
        for (const auto& [position, c] : KeyPosition::actCodes()) {
            if (c == *code) {
                return position;
            }
        }
        return -1;
    }
    QPoint centreOf(int position) const { return view->key(position)->box().center().toPoint(); }

    // The view as drawn, over black, in device pixels; p in points.
    QImage painted() const {
        // With its ratio set to 1 the grab is copied pixel for pixel; at a ratio of 2, drawImage
        // would halve it. The black base gives transparent parts of the window a definite colour.
        QImage grabbed = view->grab().toImage();
        grabbed.setDevicePixelRatio(1);
        QImage image(grabbed.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter(&image).drawImage(0, 0, grabbed);
        return image;
    }
    // Converts points to device pixels by rounding down: at a ratio of 2, the point (10.4, 3)
    // reads pixel (20, 6).
    QRgb at(const QImage& image, QPointF p) const {
        const qreal dpr = view->devicePixelRatioF();
        return image.pixel(qFloor(p.x() * dpr), qFloor(p.y() * dpr));
    }
    // A point in photo units, in view points.
    QPointF unit(double x, double y) const { return Photo::place(QPointF(x, y), view->scale()); }

    // Puts a display on the current calculator the way its microcode would leave it.
    void show(const int (&characters)[10], const int (&masks)[10]) {
        // The display is read from the top of the registers downwards: cell 0 goes to digit 12 and
        // cell 9 to digit 3, with characters in a and masks in b.
        ACT& act = *calculator().processor();
        act.displayOn = true;
        for (int cell = 0; cell < 10; ++cell) {
            act.a[12 - cell] = static_cast<std::uint8_t>(characters[cell]);
            act.b[12 - cell] = static_cast<std::uint8_t>(masks[cell]);
        }
        // Zero cycles run, yet this call is what makes the calculator take its display from the
        // registers. Tests read the new line straight after it.
        calculator().runCycles(0);
    }

    // Has to be set before start() builds the bank, as a later change does not reload a ROM.
    bool firmware = false; // the models' own microcode instead of no-operations
    QTemporaryDir dir;
    // Members are destroyed from the last to the first, so the view goes before the bank and the
    // settings it refers to, and the folder with the settings file goes last of these. Reordering
    // them would leave the view with dangling references during teardown.
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<DisplaySettings> displaySettings;
    std::unique_ptr<MicrocodeBank> bank;
    std::unique_ptr<CalculatorView> view;
};

// The largest difference over red, green and blue; alpha is ignored. Between (200, 190, 170) and
// (174, 164, 144) it is 26.
int channelDistance(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// --- placement ------------------------------------------------------------------------------

TEST_F(View, EverythingSitsAtThePhotoCoordinatesOfTheZoom) {
    for (int zoom : {100, 50}) {
        displaySettings->setZoom(zoom);
        // One photo unit is 1.3 points at zoom 100 and 0.65 at zoom 50. The view's size is rounded
        // up: 288 by 556 units give 374.4 by 722.8 points and so 375 by 723, and at half the zoom
        // 187.2 by 361.4 become 188 by 362.
        const double s = zoom * 1.3 / 100;
        EXPECT_EQ(view->sizeHint(), zoom == 100 ? QSize(375, 723) : QSize(188, 362));
        EXPECT_EQ(view->key(20)->box(), QRectF(37 * s, 280.5 * s, 81 * s, 30 * s));
        EXPECT_EQ(view->key(63)->box(), QRectF(212.5 * s, 479 * s, 37 * s, 30 * s));
        EXPECT_EQ(view->key(4)->box(), QRectF(214.5 * s, 181.5 * s, 35 * s, 30 * s));
        // This rectangle stays in photo units and is the same at both zooms, whereas the mode
        // switch below is a widget whose geometry is in view points, widened to whole ones.
        EXPECT_EQ(view->powerSwitchArea()->rect(), QRectF(60, 140, 65, 32));
        EXPECT_EQ(view->modeSwitchArea()->geometry(),
                  QRectF(165 * s, 140 * s, 65 * s, 32 * s).toAlignedRect());
        EXPECT_EQ(view->ledDisplay()->anchor(), QPointF(30.7 * s, 98.7 * s));
        EXPECT_EQ(view->ledDisplay()->scale(), s);
    }
    displaySettings->setStyle(DisplayStyle::large);
    // The loop ended at zoom 50, so the scale here is 0.65. Only the style has changed, and with
    // it the display's anchor.
    EXPECT_EQ(view->ledDisplay()->anchor(), QPointF(28.5 * 0.65, 95.0 * 0.65));
    EXPECT_EQ(view->ledDisplay()->displayStyle(), DisplayStyle::large);
}

TEST_F(View, PhotoIsDrawnSharpAtTheScreensPixelDensity) {
    const qreal dpr = view->devicePixelRatioF();
    const QImage image = painted();
    EXPECT_EQ(image.size(), QSize(qCeil(375 * dpr), qCeil(723 * dpr)));
    // Across the left edge of the "0" key the photo goes from background to key within a
    // device pixel or two, as a picture resampled for this density does (an upscaled one blurs).
    const QRectF key = view->key(61)->box();
    const int y = qFloor(key.center().y() * dpr);
    const int edge = qRound(key.left() * dpr);
    int between = 0;
    for (int x = edge - 6; x <= edge + 6; ++x) {
        const QRgb pixel = image.pixel(x, y);
        // A pixel counts as blurred only when it is far from both colours. Background and key
        // differ by 130 in green, so a tolerance of 8 cannot confuse them.
        if (channelDistance(pixel, background(4)) > 8 && channelDistance(pixel, keyColour) > 8) {
            ++between;
        }
    }
    EXPECT_LE(between, 2);
}

TEST_F(View, UnknownStoredModelShowsTheFallbackModelsPhoto) {
    start("99x");
    EXPECT_EQ(view->model().id, "34c");
    EXPECT_EQ(view->shownModelID(), "34c");
    EXPECT_TRUE(calculator().isActive());
    // The point lies on bare photo background, whose colour belongs to the 34c.
    EXPECT_EQ(at(painted(), unit(10, 300)), background(4));
}

TEST_F(View, EveryKeyAndTheDisplayHaveAccessibleNames) {
    std::set<QString> names;
    for (PhotoKey* key : view->keys()) {
        EXPECT_FALSE(key->accessibleName().isEmpty()) << key->position();
        names.insert(key->accessibleName());
    }
    EXPECT_EQ(view->keys().size(), 30u);
    // With 30 keys confirmed above, 30 distinct names mean that no two keys share one. An
    // accessible name used twice would shrink the set.
    EXPECT_EQ(names.size(), 30u) << "each key has a name of its own";
    EXPECT_EQ(view->key(20)->accessibleDescription(), "MANT");
    EXPECT_EQ(view->key(23)->toolTip(), QString::fromUtf8("CLx\nf: CLEAR \u03A3\nh: ABS"))
        << "the tooltip names every function";
    EXPECT_FALSE(view->ledDisplay()->accessibleName().isEmpty());
    EXPECT_FALSE(view->powerSwitchArea()->accessibleName().isEmpty());
}

// --- the display ----------------------------------------------------------------------------

struct DisplayCase {
    DisplayStyle style;
    bool european;
    int zoom;
};

class ViewDisplayPixels : public View, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(ViewDisplayPixels, DecodedNumberLightsItsSegmentsInThePhotosDisplayWindow) {
    const DisplayCase& c = GetParam();
    // SetUp has already started a 34c with default settings; this replaces it with one in the
    // style, number format and zoom of the case.
    start("34c", c.zoom, c.style, c.european);
    show({1, 2, 3, 4, 5, 15, 15, 9, 0, 5}, {5, 0, 0, 0, 0, 0, 0, 6, 0, 0});
    ASSERT_EQ(calculator().display().line(), "-1.2345  -05");
    const QImage image = painted();
    // Ten register digits fill eleven cells, because the sign in front has a cell of its own. The
    // decimal point has none: it belongs to the "1" in cell 1, so it is left out here and checked
    // separately below.
    const std::string expected = "-12345  -05";
    LEDDisplay* led = view->ledDisplay();
    const std::vector<LEDDisplay::Cell> cells = led->cells();
    // Below one device pixel per photo unit, smoothing mixes the thin segments with the dark
    // around them. Zoom 50 on a plain screen gives 0.65, and a lit segment is then only asked to
    // exceed 110 instead of 200.
    const bool fine = view->scale() * view->devicePixelRatioF() >= 1;
    for (size_t i = 0; i < cells.size(); ++i) {
        const SegmentSet lit = Segments::lit(expected[i]);
        for (GlyphShape shape : LEDDisplay::cellShapes(cells[i], led->ledLayout(), c.style)) {
            // Shapes come relative to their cell and cells relative to the display widget, so both
            // offsets are added to reach view coordinates.
            shape.polygon.translate(cells[i].frame.topLeft() + QPointF(led->pos()));
            QPointF centre;
            for (QPointF p : shape.polygon) {
                centre += p / shape.polygon.size();
            }
            // A segment is expected lit when the character of its cell uses it; a point or comma
            // is lit only in cell 1, behind the "1".
            const bool on = shape.kind == GlyphShape::Kind::segment ? lit.contains(shape.segment) : i == 1;
            const QRgb pixel = at(image, centre);
            if (on) {
                EXPECT_GT(qRed(pixel), fine ? 200 : 110) << "cell " << i << " lit";
            } else {
                EXPECT_LT(qRed(pixel), 70) << "cell " << i << " dark";
            }
            if (shape.kind == GlyphShape::Kind::comma) {
                EXPECT_TRUE(c.european && i == 1) << "a comma only for the European decimal point";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(StylesAndFormats, ViewDisplayPixels,
                         ::testing::Values(DisplayCase{DisplayStyle::original, false, 100},
                                           DisplayCase{DisplayStyle::original, true, 100},
                                           DisplayCase{DisplayStyle::large, false, 100},
                                           DisplayCase{DisplayStyle::large, true, 100},
                                           DisplayCase{DisplayStyle::large, true, 50}),
                         [](const auto& info) {
                             // Builds names such as "largeEuropean50". The zoom is needed, since
                             // two of the cases differ in nothing else and GoogleTest wants each
                             // name once.
                             return std::string(info.param.style == DisplayStyle::large ? "large"
                                                                                        : "original") +
                                    (info.param.european ? "European" : "Point") +
                                    std::to_string(info.param.zoom);
                         });

// Records the paint events of the view and of the display.
struct PaintLog : QObject {
    QRegion view;
    int viewPaints = 0;
    int ledPaints = 0;
    QWidget* watchedView = nullptr;
    // One filter serves both widgets: whatever is not the watched view counts as the display.
    // Returning false lets every event go on, so that logging does not stop the painting it
    // observes.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (watched == watchedView) {
                ++viewPaints;
                view += static_cast<QPaintEvent*>(event)->region();
            } else {
                ++ledPaints;
            }
        }
        return false;
    }
};

TEST_F(View, DisplayChangeRepaintsOnlyTheDisplaysRectangle) {
    // Lets the paints caused by showing the window pass before the log starts counting.
    QTest::qWait(50);
    PaintLog log;
    log.watchedView = view.get();
    view->installEventFilter(&log);
    view->ledDisplay()->installEventFilter(&log);

    // The calculator runs, the display stays as it is: nothing is painted.
    QTest::qWait(300);
    EXPECT_EQ(log.viewPaints + log.ledPaints, 0);

    show({1, 2, 3, 4, 5, 15, 15, 15, 15, 15}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.ledPaints >= 1; }, 5000));
    EXPECT_GE(log.ledPaints, 1);
    // Qt repaints a parent beneath a child that is not opaque, so the view may paint as well, but
    // only inside the display's rectangle. A larger region would mean that the photo is redrawn on
    // every digit.
    EXPECT_TRUE(QRegion(view->ledDisplay()->geometry()).contains(log.view.boundingRect()))
        << "view repainted outside the display";

    // The same registers again: no change published, nothing painted.
    log.view = {};
    log.viewPaints = log.ledPaints = 0;
    calculator().runCycles(0);
    QTest::qWait(100);
    EXPECT_EQ(log.viewPaints + log.ledPaints, 0);
    view->removeEventFilter(&log);
    view->ledDisplay()->removeEventFilter(&log);
}

TEST_F(View, TheSpeedSettingReachesEveryCalculator) {
    settings->setSpeed(Speed::fast);
    for (MicrocodeCalculator* c : bank->calculators()) {
        EXPECT_EQ(c->speed(), Speed::fast) << c->model().id.toStdString();
    }
    // A different speed from the one above, so the new bank and view below can only have it from
    // the settings. The old view is dropped first because it refers to the bank being replaced.
    settings->setSpeed(Speed::fastest);
    view.reset();
    bank = std::make_unique<MicrocodeBank>(CalculatorModel::all(), CalculatorOptions{{}, {}, false});
    CalculatorView fresh(*bank, *settings, *displaySettings);
    EXPECT_EQ(fresh.currentCalculator().speed(), Speed::fastest) << "as stored";
}

TEST_F(View, EuropeanSettingReachesTheDisplay) {
    EXPECT_FALSE(view->ledDisplay()->european());
    settings->setEuropeanNumbers(true);
    EXPECT_TRUE(view->ledDisplay()->european());
}

// --- keys under the mouse -------------------------------------------------------------------

TEST_F(View, MousePressHoldsTheKeyAndShowsItsPressedFace) {
    for (int position : {0, 4, 14, 20, 23, 30, 42, 63}) {
        const QRectF box = view->key(position)->box();
        const QImage before = painted();
        QTest::mousePress(window(), Qt::LeftButton, {}, centreOf(position));
        EXPECT_EQ(held(), position);
        EXPECT_TRUE(view->key(position)->isPressed());
        const QImage pressed = painted();
        // Just below the key's top edge the photo now shows what lies 2.5 units above the key
        // (the background), darker and under the shadow; in the middle the key itself, darker.
        const QPointF top(box.center().x(), box.top() + 1.2 * view->scale());
        EXPECT_EQ(at(before, top), keyColour);
        // The strip shows the background, red 100, lowered by the same 26 as the key face, and the
        // shadow has to take it further still, below 74.
        EXPECT_LT(qRed(at(pressed, top)), qRed(background(4)) - 26);
        const QRgb middle = at(pressed, box.center());
        // A pressed face is 26 darker in each channel, from (200, 190, 170) to (174, 164, 144);
        // the tolerance of 3 leaves room for rounding in the blend.
        EXPECT_LE(channelDistance(middle, qRgb(200 - 26, 190 - 26, 170 - 26)), 3) << position;
        QTest::mouseRelease(window(), Qt::LeftButton, {}, centreOf(position));
        EXPECT_EQ(held(), std::nullopt);
        EXPECT_EQ(at(painted(), top), keyColour) << "the face is back at rest";
    }
}

TEST_F(View, KeyDraggedOffStaysPressedUntilTheRelease) {
    QSignalSpy releases(view->key(31), &PhotoKey::keyReleased);
    QTest::mousePress(window(), Qt::LeftButton, {}, centreOf(31));
    // Qt keeps sending mouse events to the widget that took the press until the button comes up.
    // Key 31 therefore gets this move and also the release over key 33, and key 33 sees neither.
    QTest::mouseMove(window(), centreOf(33));
    EXPECT_TRUE(view->key(31)->isPressed());
    EXPECT_EQ(held(), 31);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, centreOf(33));
    EXPECT_EQ(releases.count(), 1);
    EXPECT_EQ(held(), std::nullopt);
    EXPECT_FALSE(view->key(33)->isPressed());
}

TEST_F(View, PressOnAFreeSpotPressesNothing) {
    QTest::mousePress(window(), Qt::LeftButton, {}, unit(150, 320).toPoint()); // between rows
    EXPECT_EQ(held(), std::nullopt);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, unit(150, 320).toPoint());
}

// Where the window system refuses startSystemMove (offscreen, X11 without a window manager) the
// view moves the window with the mouse itself.
TEST_F(View, DraggingAFreeSpotMovesTheWindowWithoutAWindowManager) {
    QWidget* top = view->window();
    const QPoint before = top->pos();
    const QPoint spot = unit(150, 320).toPoint();
    const QPoint start = view->mapToGlobal(spot);
    // The pointer in screen coordinates, as the window system reports it while the window moves.
    const auto send = [this](QEvent::Type type, QPoint global, Qt::MouseButton button,
                             Qt::MouseButtons buttons) {
        // The local position is worked out anew for each event, because the window has moved since
        // the last one. A fixed local point would not match what a window system reports for the
        // same place on the screen.
        QMouseEvent event(type, QPointF(view->mapFromGlobal(global)), QPointF(global), button, buttons, {});
        QApplication::sendEvent(view.get(), &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(10, 5), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
    // The offset is measured from the press, not summed over the moves: the two steps of (10, 5)
    // and (30, 20) end at (30, 20) and not at (40, 25).
    EXPECT_EQ(top->pos(), before + QPoint(30, 20));
    send(QEvent::MouseMove, start + QPoint(50, 50), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(top->pos(), before + QPoint(30, 20)) << "the release ends the move";
    EXPECT_EQ(held(), std::nullopt);
}

TEST_F(View, TheKeyClickSoundsOnEveryKeyDownOnlyWhenSwitchedOn) {
    // The click object is shared by the whole process, so the test compares with the count it
    // found instead of with zero, and switches the sound off again at the end for the tests that
    // follow.
    KeyClick& click = KeyClick::shared();
    const int before = click.played();
    QTest::mousePress(window(), Qt::LeftButton, {}, centreOf(31));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, centreOf(31));
    EXPECT_EQ(click.played(), before) << "off by default";
    click.setEnabled(true);
    QTest::mousePress(window(), Qt::LeftButton, {}, centreOf(31));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, centreOf(31));
    EXPECT_EQ(click.played(), before + 1);
    click.setEnabled(false);
}

TEST_F(View, KeyboardHighlightAndMouseShowOneFaceAndTheHighlightOutlastsTheMouse) {
    QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
    QApplication::sendEvent(view.get(), &five);
    EXPECT_TRUE(view->key(42)->highlighted());
    QTest::mousePress(window(), Qt::LeftButton, {}, centreOf(42));
    EXPECT_TRUE(view->key(42)->showsPressedFace());
    QTest::mouseRelease(window(), Qt::LeftButton, {}, centreOf(42));
    EXPECT_TRUE(view->key(42)->showsPressedFace());
    // The key 5 is still down, so the face stays dark. It is darkened once, by 26, and not a
    // second time for having had the mouse on it too.
    EXPECT_EQ(at(painted(), view->key(42)->box().center()), qRgb(174, 164, 144));
}

// --- the keyboard ---------------------------------------------------------------------------

// A widget of the calculator window that records the key events that reach it.
struct KeyProbe : QWidget {
    using QWidget::QWidget;
    int presses = 0;
    int releases = 0;
    // Handled without calling the base class, so the event stays accepted and does not travel on
    // to the parent view. A key that gets here is counted once and cannot also press a calculator
    // key on the way up.
    void keyPressEvent(QKeyEvent*) override { ++presses; }
    void keyReleaseEvent(QKeyEvent*) override { ++releases; }
};

class Keyboard : public View {
protected:
    void SetUp() override {
        View::SetUp();
        // A child of the view, which deletes it; the pointer is stale as soon as start() replaces
        // the view.
        probe = new KeyProbe(view.get());
        probe->setFocusPolicy(Qt::StrongFocus);
    }
    // Sends a key event to the probe; true when it got there (was not consumed).
    bool key(QEvent::Type type, int key, const QString& text, Qt::KeyboardModifiers modifiers = {},
             bool repeat = false, quint32 scanCode = 0, QWidget* to = nullptr) {
        // The view takes calculator keys before the focused widget sees them. An unchanged count
        // therefore means the key was consumed, which is reported as false, and press and release
        // pass that meaning on.
        const int before = probe->presses + probe->releases;
        QKeyEvent event(type, key, modifiers, scanCode, 0, 0, text, repeat);
        // A widget passed as the target has to be a KeyProbe, since the cast is not checked.
        KeyProbe* target = to ? static_cast<KeyProbe*>(to) : probe;
        const int targetBefore = target->presses + target->releases;
        QApplication::sendEvent(target, &event);
        return to ? target->presses + target->releases != targetBefore
                  : probe->presses + probe->releases != before;
    }
    bool press(int k, const QString& text, Qt::KeyboardModifiers m = {}) {
        return key(QEvent::KeyPress, k, text, m);
    }
    bool release(int k, const QString& text, Qt::KeyboardModifiers m = {}) {
        return key(QEvent::KeyRelease, k, text, m);
    }

    KeyProbe* probe = nullptr;
};

TEST_F(Keyboard, HoldingAKeyGivesOneKeyDownAndItsRepeatsAreConsumed) {
    EXPECT_FALSE(press(Qt::Key_7, "7"));
    EXPECT_EQ(held(), 31);
    EXPECT_EQ(view->keyboardKey(), 31);
    EXPECT_TRUE(view->key(31)->highlighted());
    ACT& act = *calculator().processor();
    act.keyBuf = 0; // a repeat that reached the calculator would latch the key again
    // Qt reports a key held down as pairs of release and press, both marked as auto-repeat, so the
    // test sends them in that order.
    EXPECT_FALSE(key(QEvent::KeyRelease, Qt::Key_7, "7", {}, true));
    EXPECT_FALSE(key(QEvent::KeyPress, Qt::Key_7, "7", {}, true));
    EXPECT_EQ(act.keyBuf, 0);
    EXPECT_EQ(held(), 31) << "an auto-repeat release does not let go";
    EXPECT_FALSE(release(Qt::Key_7, "7"));
    EXPECT_EQ(held(), std::nullopt);
    EXPECT_EQ(view->keyboardKey(), std::nullopt);
    EXPECT_FALSE(view->key(31)->highlighted());
}

TEST_F(Keyboard, ReleasingAnEarlierKeyLetsGoOfItAndTheLaterOneStaysHeld) {
    press(Qt::Key_Plus, "+");
    press(Qt::Key_Return, "\r");
    EXPECT_FALSE(release(Qt::Key_Plus, "+")) << "consumed";
    // The calculator holds one key at a time and the later press has replaced the earlier one, so
    // the release of "+" must leave ENTER alone.
    EXPECT_EQ(held(), KeyPosition::enter);
    EXPECT_EQ(view->keyboardKey(), KeyPosition::enter);
    EXPECT_FALSE(view->key(KeyPosition::plus)->highlighted());
    release(Qt::Key_Return, "\r");
    EXPECT_EQ(held(), std::nullopt);
}

TEST_F(Keyboard, ChordsAndUnmappedKeysPassThrough) {
    const std::pair<Qt::KeyboardModifiers, const char*> chords[] = {
        {Qt::ControlModifier, "Ctrl"},
        {Qt::AltModifier, "Alt"},
        {Qt::MetaModifier, "Meta"},
        {Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift"}};
    for (const auto& [modifiers, name] : chords) {
        // Q is no calculator key but 5 is, and both have to pass with a modifier held, so that the
        // application's shortcuts keep working.
        EXPECT_TRUE(press(Qt::Key_Q, "q", modifiers)) << name;
        EXPECT_TRUE(press(Qt::Key_5, "5", modifiers)) << name;
        EXPECT_TRUE(release(Qt::Key_5, "5", modifiers)) << name;
        EXPECT_EQ(held(), std::nullopt) << name;
    }
    EXPECT_TRUE(press(Qt::Key_Q, "q")) << "no calculator key";
    // The typed text decides and not the key code: the same Qt::Key_X with a lower-case "x" is a
    // calculator key.
    EXPECT_TRUE(press(Qt::Key_X, "X")) << "upper case matches no letter key";
    EXPECT_FALSE(press(Qt::Key_5, "5", Qt::KeypadModifier)) << "the keypad is not a chord";
    EXPECT_EQ(held(), 42);
}

TEST_F(Keyboard, ShortcutsDoNotStealCalculatorKeys) {
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Plus, Qt::NoModifier, "+");
    // Qt asks with this event before it fires a shortcut, and an accepted one arrives as an
    // ordinary key press instead. Events are created accepted, so without ignore() the check below
    // would pass even if nobody had answered.
    override.ignore();
    QApplication::sendEvent(probe, &override);
    EXPECT_TRUE(override.isAccepted());
    QKeyEvent chord(QEvent::ShortcutOverride, Qt::Key_Q, Qt::ControlModifier, "q");
    chord.ignore();
    QApplication::sendEvent(probe, &chord);
    EXPECT_FALSE(chord.isAccepted());
}

TEST_F(Keyboard, OtherWindowsKeepTheirKeys) {
    KeyProbe other;
    // A separate top-level window of the same application, whose key events must go through
    // although the calculator is open.
    other.show();
    EXPECT_TRUE(key(QEvent::KeyPress, Qt::Key_5, "5", {}, false, 0, &other));
    EXPECT_EQ(held(), std::nullopt);
}

TEST_F(Keyboard, ThePhysicalKeyReleasesWhateverShiftDidMeanwhile) {
    // "+" typed as Shift and "=" on a US keyboard; Shift comes up first, so the release of the
    // same physical key (scan code 21) reads "=".
    EXPECT_FALSE(key(QEvent::KeyPress, Qt::Key_Plus, "+", Qt::ShiftModifier, false, 21));
    EXPECT_EQ(held(), KeyPosition::plus);
    // Matching the release by its text would find no "=" being held and leave the plus key down.
    EXPECT_FALSE(key(QEvent::KeyRelease, Qt::Key_Equal, "=", {}, false, 21));
    EXPECT_EQ(held(), std::nullopt);
    EXPECT_EQ(view->keyboardKey(), std::nullopt);
}

TEST_F(Keyboard, AChordReleaseLetsGoOnlyOfTheSamePhysicalKey) {
    // Without a scan code the release with Ctrl held is a chord like any other: it passes and
    // the calculator key stays held until its own plain release.
    EXPECT_FALSE(press(Qt::Key_5, "5"));
    EXPECT_TRUE(release(Qt::Key_5, "5", Qt::ControlModifier));
    EXPECT_EQ(held(), 42);
    EXPECT_FALSE(release(Qt::Key_5, "5"));
    EXPECT_EQ(held(), std::nullopt);
    // The physical key that holds the calculator key lets go of it whatever the modifiers are
    // by then, so Ctrl pressed meanwhile cannot leave the key held for good.
    EXPECT_FALSE(key(QEvent::KeyPress, Qt::Key_5, "5", {}, false, 14));
    EXPECT_FALSE(key(QEvent::KeyRelease, Qt::Key_5, "5", Qt::ControlModifier, false, 14));
    EXPECT_EQ(held(), std::nullopt);
    EXPECT_EQ(view->keyboardKey(), std::nullopt);
}

TEST_F(Keyboard, ModelChangeForgetsTheHeldKey) {
    press(Qt::Key_5, "5");
    // Kept before the change, because calculator() gives the new model's calculator afterwards and
    // the old one is where a key could stay stuck.
    MicrocodeCalculator& before = calculator();
    settings->setModelID("33c");
    EXPECT_EQ(view->keyboardKey(), std::nullopt);
    EXPECT_FALSE(before.heldKey().has_value());
    EXPECT_FALSE(view->key(42)->highlighted());
    // The finger comes up only now. The release is still consumed, since its press was, but it has
    // nothing left to let go of.
    EXPECT_FALSE(release(Qt::Key_5, "5"));
    EXPECT_EQ(held(), std::nullopt);
}

// Keys typed on the HP-34C's own microcode, running on its timer as in the application.
class TypedKeys : public Keyboard {
protected:
    void SetUp() override {
        // Set before the base SetUp, which builds the bank and loads the ROMs according to this
        // flag.
        firmware = true;
        Keyboard::SetUp();
        ASSERT_TRUE(calculator().isAvailable());
        settle();
        type(Qt::Key_Backspace, "\b"); // the first key after a fresh start clears "Pr Error"
        settle();
    }
    void type(int k, const QString& text, int pauseMs = 0) {
        // Press and release follow each other with no event loop in between, so the calculator's
        // timer cannot run until the pause or the next settle(). Keys typed without a pause depend
        // on the queue.
        press(k, text);
        release(k, text);
        if (pauseMs > 0) {
            QTest::qWait(pauseMs);
        }
    }
    // Until the calculator has taken every key and waits.
    void settle() {
        // Both conditions are needed: a calculator may sleep for a moment with keys still queued,
        // or have an empty queue while it works on the last one. Waiting runs the event loop that
        // drives its timer, for at most 20 seconds.
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return calculator().isSleeping() && calculator().queuedKeys() == 0; }, 20000));
    }
};

TEST_F(TypedKeys, ThirtyDigitsTypedFiveMillisecondsApartAreAllRead) {
    const QString numbers[] = {"1234567890", "2345678901", "3456789012"};
    for (const QString& number : numbers) {
        for (const QChar digit : number) {
            type(Qt::Key_0 + digit.digitValue(), digit, 5);
        }
        // Compares addresses to find the last number. ENTER follows the first two only, which
        // leaves the third in X, the second in Y and the first in Z.
        if (&number != &numbers[2]) {
            type(Qt::Key_Return, "\r", 5);
        }
    }
    settle();
    EXPECT_EQ(calculator().display().line(), " 3,456,789,012.");
    // Y and Z hold the other two.
    type(Qt::Key_X, "x");
    settle();
    EXPECT_EQ(calculator().display().line(), " 2,345,678,901.");
    // After the exchange X is 2345678901 and Y is 3456789012. The subtraction uses up both and
    // drops the first number from Z into Y, so the next exchange brings it into the display.
    type(Qt::Key_Minus, "-");
    type(Qt::Key_X, "x");
    settle();
    EXPECT_EQ(calculator().display().line(), " 1,234,567,890.");
}

TEST_F(TypedKeys, TwoKeysPressedOverlappingBothArrive) {
    press(Qt::Key_1, "1");
    QTest::qWait(30);
    // The second key goes down while the first is still held, as in fast typing, and the first
    // comes up before the second.
    press(Qt::Key_2, "2");
    QTest::qWait(30);
    release(Qt::Key_1, "1");
    QTest::qWait(30);
    release(Qt::Key_2, "2");
    settle();
    EXPECT_EQ(calculator().display().line(), " 12.");
}

// --- key help -------------------------------------------------------------------------------

std::set<int> labelled(const CalculatorView& view) {
    std::set<int> positions;
    for (PhotoKey* key : view.keys()) {
        if (key->label()) {
            positions.insert(key->position());
        }
    }
    return positions;
}

std::set<int> frontLabelPositions(const CalculatorModel& model) {
    std::set<int> positions;
    for (const auto& [position, text] : model.frontLabels) {
        positions.insert(position);
    }
    return positions;
}

TEST_F(View, AltShowsEveryFrontLabelOfTheModel) {
    for (const char* id : {"34c", "33c", "38e", "32e", "31e"}) {
        settings->setModelID(id);
        const CalculatorModel& model = CalculatorModel::with(id);
        QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QApplication::sendEvent(view.get(), &alt);
        EXPECT_TRUE(view->optionDown());
        EXPECT_EQ(labelled(*view), frontLabelPositions(model)) << id;
        for (PhotoKey* key : view->keys()) {
            if (key->label()) {
                EXPECT_EQ(key->label()->text, model.frontLabels.at(key->position()));
            }
        }
        // Alt has to come up before the next model, or that round would start with the labels
        // already showing and the check for an empty set would fail.
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &up);
        EXPECT_TRUE(labelled(*view).empty()) << id;
    }
}

TEST_F(View, LabelsAreDrawnOnTheKeysInTheirColours) {
    struct Case {
        const char* model;
        int position;
        QRgb plate; // an empty corner of the plate
    };
    const QRgb lightPlate = Palette::lightLabelBackground().rgb();
    // A plate of 82 per cent black lets 18 per cent of the key colour through: 200, 190 and 170
    // become 36, 34 and 31.
    const QRgb darkPlate = qRgb(qRound(200 * 0.18), qRound(190 * 0.18), qRound(170 * 0.18)); // 0.82 black
    const Case cases[] = {
        {"34c", 0, lightPlate}, {"34c", 61, lightPlate}, {"33c", 0, darkPlate}, {"33c", 61, lightPlate}};
    for (const Case& c : cases) {
        settings->setModelID(c.model);
        QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QApplication::sendEvent(view.get(), &alt);
        const QRectF plate = Photo::place(view->key(c.position)->label()->rect(), view->scale());
        // Two units in and 0.8 down from the corner of the plate, where there is no text. The same
        // point is read again after Alt is released and must show the bare key.
        const QPointF corner = plate.topLeft() + QPointF(2, 0.8) * view->scale();
        EXPECT_LE(channelDistance(at(painted(), corner), c.plate), 3) << c.model << " " << c.position;
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &up);
        EXPECT_EQ(at(painted(), corner), keyColour);
    }
}

TEST_F(View, LabelPlacementAndShadeFollowTheRowAndTheModelsKeys) {
    // Rows 0-2 move the label right by a tenth of the key and are light only on models with
    // light keys; rows 3-6 move it by a twentieth and are always light; dark text exactly on
    // models with light keys.
    for (const char* id : {"34c", "33c", "38c"}) {
        settings->setModelID(id);
        const CalculatorModel& model = CalculatorModel::with(id);
        QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QApplication::sendEvent(view.get(), &alt);
        // Collects which kinds of row were met. Keys without a label are skipped, so without the
        // count at the end the loop could pass having checked only one kind, or none.
        std::set<int> rows;
        for (PhotoKey* key : view->keys()) {
            if (!key->label()) {
                continue;
            }
            const KeyLabel& label = *key->label();
            // The tens digit of a position is its row: 23 lies in row 2 and counts as upper, 31 in
            // row 3 does not.
            const bool upper = key->position() / 10 <= 2;
            rows.insert(upper ? 0 : 1);
            EXPECT_EQ(label.keyRect, Photo::keyRect(key->position()));
            EXPECT_DOUBLE_EQ(label.shift, upper ? 0.1 : 0.05) << id << " " << key->position();
            EXPECT_EQ(label.light, upper ? model.lightKeys : true) << id << " " << key->position();
            EXPECT_EQ(label.dark, model.lightKeys) << id << " " << key->position();
        }
        EXPECT_EQ(rows.size(), 2u) << id << ": labels on both kinds of rows";
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &up);
    }
}

TEST_F(View, HoverShowsOnlyTheKeyUnderThePointerInEitherOrderOfNotices) {
    // When the pointer moves between keys, the leave of the old one may arrive before or after the
    // enter of the new one. With the enter first, the late leave of key 31 must not wipe out key
    // 32.
    for (bool enterFirst : {true, false}) {
        emit view->key(31)->hoverChanged(true);
        EXPECT_EQ(labelled(*view), std::set<int>{31});
        if (enterFirst) {
            emit view->key(32)->hoverChanged(true);
            emit view->key(31)->hoverChanged(false);
        } else {
            emit view->key(31)->hoverChanged(false);
            emit view->key(32)->hoverChanged(true);
        }
        EXPECT_EQ(view->hoveredKey(), 32);
        EXPECT_EQ(labelled(*view), std::set<int>{32});
        // Leaves no key hovered, so the second round starts as the first did.
        emit view->key(32)->hoverChanged(false);
        EXPECT_TRUE(labelled(*view).empty());
    }
    QTest::mouseMove(window(), centreOf(50));
    EXPECT_EQ(labelled(*view), std::set<int>{50}) << "a real pointer move";
}

TEST_F(View, KeyHelpOffShowsNoLabelsAndLosingActivityLetsAltGo) {
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(view.get(), &alt);
    // Alt and hovering are both active from here on. Their states have to survive the labels being
    // switched off, as nothing is pressed or hovered again before they come back.
    emit view->key(13)->hoverChanged(true);
    displaySettings->setShowKeyLabels(false);
    EXPECT_TRUE(labelled(*view).empty());
    displaySettings->setShowKeyLabels(true);
    EXPECT_EQ(labelled(*view), frontLabelPositions(CalculatorModel::hp34c()));
    // Emitted by hand to play the application losing focus. The release of Alt would then go to
    // another program, so the view must let go of it without one.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(view->optionDown());
    EXPECT_EQ(labelled(*view), std::set<int>{13}) << "the hovered key keeps its label";
}

// --- context menu ---------------------------------------------------------------------------

TEST_F(View, ContextMenuListsTheModelsAndTakesTheHooksEntries) {
    // Adds an entry through the signal the way another part of the application would. The view is
    // the context object, so the connection ends with it.
    QObject::connect(
        view.get(), &CalculatorView::contextMenuAboutToShow, view.get(),
        [](QMenu* menu, const CalculatorModel& model) { menu->addAction("Programs of " + model.name); });
    settings->setModelID("38e");
    // The caller owns the returned menu. It is never shown: its entries are read and triggered
    // directly.
    std::unique_ptr<QMenu> menu(view->createContextMenu());
    const QList<QAction*> entries = menu->actions();
    ASSERT_EQ(entries.size(), 9);
    for (size_t i = 0; i < CalculatorModel::all().size(); ++i) {
        EXPECT_EQ(entries[int(i)]->text(), CalculatorModel::all()[i].name);
        EXPECT_EQ(entries[int(i)]->isChecked(), CalculatorModel::all()[i].id == "38e");
    }
    // The models come first, in the order of CalculatorModel::all(), and the entry from the signal
    // follows behind them.
    EXPECT_EQ(entries[8]->text(), "Programs of HP-38E");
    entries[2]->trigger();
    EXPECT_EQ(settings->modelID(), "33e");
}

TEST_F(View, RightClickOrControlClickOpensTheMenuAndPressesNoKey) {
    QSignalSpy menus(view.get(), &CalculatorView::contextMenuAboutToShow);
    const std::pair<Qt::MouseButton, Qt::KeyboardModifiers> clicks[] = {
        {Qt::RightButton, Qt::NoModifier}, {Qt::LeftButton, Qt::ControlModifier}};
    for (const auto& [button, modifiers] : clicks) {
        const int before = menus.count();
        QTest::mousePress(window(), button, modifiers, centreOf(42));
        EXPECT_EQ(menus.count(), before + 1);
        EXPECT_EQ(held(), std::nullopt);
        EXPECT_FALSE(view->key(42)->isPressed());
        // An open popup receives the mouse events of the application, so it is closed before the
        // release that is meant for the view. This also relies on the press returning while the
        // menu is open.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        QTest::mouseRelease(window(), button, modifiers, centreOf(42));
        EXPECT_EQ(held(), std::nullopt);
    }
    QTest::mousePress(window(), Qt::RightButton, {}, unit(10, 10).toPoint());
    // Two menus from the loop and this one, opened over the bare photo instead of a key.
    EXPECT_EQ(menus.count(), 3) << "anywhere in the window";
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    QTest::mouseRelease(window(), Qt::RightButton, {}, unit(10, 10).toPoint());
}

// A widget of the calculator window that records the mouse events that reach it.
struct MouseProbe : QWidget {
    using QWidget::QWidget;
    std::vector<std::pair<QEvent::Type, Qt::MouseButton>> seen;
    // There is no handler for double clicks because QWidget passes them to mousePressEvent by
    // default; the event's own type is recorded, so they still show up as what they are.
    void mousePressEvent(QMouseEvent* e) override { seen.emplace_back(e->type(), e->button()); }
    void mouseReleaseEvent(QMouseEvent* e) override { seen.emplace_back(e->type(), e->button()); }
    void mouseMoveEvent(QMouseEvent* e) override { seen.emplace_back(e->type(), e->button()); }
};

TEST_F(View, MouseMonitorTakesRightButtonsAndControlClicksOnlyInItsWindow) {
    MouseProbe* probe = new MouseProbe(view.get());
    probe->setGeometry(0, 0, 20, 20);
    MouseProbe other;
    other.resize(20, 20);
    other.show();
    QSignalSpy menus(view.get(), &CalculatorView::contextMenuAboutToShow);
    struct Case {
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        // Applies to the probe inside the calculator window. The window next to it has to get
        // every one of the events, whatever is said here.
        bool reaches; // the widget of the calculator window gets it
        bool menu;
    };
    const Case cases[] = {
        {QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {}, true, false},
        {QEvent::MouseButtonRelease, Qt::LeftButton, {}, {}, true, false},
        {QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier, true, false},
        {QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier, false, true},
        {QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {}, false, true},
        {QEvent::MouseButtonDblClick, Qt::RightButton, Qt::RightButton, {}, false, true},
        {QEvent::MouseMove, Qt::NoButton, Qt::RightButton, {}, false, false},
        {QEvent::MouseButtonRelease, Qt::RightButton, {}, {}, false, false},
        {QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {}, true, false},
    };
    for (const Case& c : cases) {
        for (MouseProbe* target : {probe, &other}) {
            target->seen.clear();
            const int menusBefore = menus.count();
            // A move carries no button of its own; the ones held down are in the set of buttons.
            // That is how a drag with the right button is recognised and kept from the view's
            // widgets.
            QMouseEvent event(c.type, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), c.button, c.buttons,
                              c.modifiers);
            QApplication::sendEvent(target, &event);
            if (QWidget* popup = QApplication::activePopupWidget()) {
                popup->close();
            }
            const bool inView = target == probe;
            EXPECT_EQ(!target->seen.empty(), inView ? c.reaches : true)
                << int(c.type) << " button " << int(c.button) << (inView ? " in the view" : " elsewhere");
            EXPECT_EQ(menus.count() - menusBefore, inView && c.menu ? 1 : 0) << int(c.type);
        }
    }
}

// --- switches -------------------------------------------------------------------------------

TEST_F(View, SwitchClicksMoveTheSwitchesAndTheKnobsSlide) {
    const CalculatorModel& model = CalculatorModel::hp34c();
    const QPoint power = Photo::place(Photo::powerSwitchArea, view->scale()).center().toPoint();
    const QPoint mode = Photo::place(Photo::modeSwitchArea, view->scale()).center().toPoint();
    // The flag picks the knob: false for power, true for mode. Both switches start at the right,
    // which is on for the power switch.
    EXPECT_DOUBLE_EQ(view->knobX(model, false), model.powerKnob.right);
    QTest::mouseClick(window(), Qt::LeftButton, {}, power);
    EXPECT_FALSE(calculator().isOn());
    EXPECT_EQ(calculator().display(), OrvaneDisplay::blank());
    QTest::mouseClick(window(), Qt::LeftButton, {}, mode);
    EXPECT_FALSE(calculator().modeSwitchRight());
    // The calculator switches at once, but the knobs slide there, so their positions are compared
    // only after the animations have ended.
    ASSERT_TRUE(animationsFinish(*view));
    EXPECT_DOUBLE_EQ(view->knobX(model, false), model.powerKnob.left);
    EXPECT_DOUBLE_EQ(view->knobX(model, true), model.modeKnob->left);
    // The white knob picture now lies at the left position, and the right one shows the photo.
    const QImage image = painted();
    const double y = model.powerKnob.y + model.powerKnob.height / 2;
    EXPECT_EQ(at(image, unit(model.powerKnob.left + 2, y)), qRgb(255, 255, 255));
    // Read two units inside the right end of the old position, the part farthest from where the
    // knob is now. Background here shows that the knob has moved and was not drawn twice.
    EXPECT_EQ(at(image, unit(model.powerKnob.right + model.powerKnob.width - 2, y)), background(4));
    QTest::mouseClick(window(), Qt::LeftButton, {}, power);
    EXPECT_TRUE(calculator().isOn());
}

TEST_F(View, ModeClickOnAModelWithoutModeSwitchChangesNothing) {
    start("31e");
    QSignalSpy changes(&calculator(), &MicrocodeCalculator::aboutToChange);
    const QPoint mode = Photo::place(Photo::modeSwitchArea, view->scale()).center().toPoint();
    QTest::mouseClick(window(), Qt::LeftButton, {}, mode);
    EXPECT_TRUE(calculator().modeSwitchRight());
    // The click must not even announce a change, so the signal is counted as well as the switch
    // position.
    EXPECT_EQ(changes.count(), 0);
}

// --- model change ---------------------------------------------------------------------------

TEST_F(View, OnlyTheShownModelsCalculatorRuns) {
    for (const char* id : {"34c", "38c"}) {
        settings->setModelID(id);
        for (MicrocodeCalculator* c : bank->calculators()) {
            // Covers both directions: the calculator shown is active and all others are stopped,
            // including the one just left.
            EXPECT_EQ(c->isActive(), c->model().id == id) << c->model().id.toStdString();
        }
        // Read straight after the change, with no wait for the fade, so the keys have to take the
        // new model's picture at once.
        EXPECT_EQ(view->key(0)->image(), CalculatorModel::with(id).image);
    }
}

TEST_F(View, CrossFadeSwapsThePhotoAfterTheFade) {
    QSignalSpy shape(view.get(), &CalculatorView::shapeChanged);
    settings->setModelID("33c");
    EXPECT_EQ(view->incomingModelID(), "33c");
    EXPECT_EQ(view->shownModelID(), "34c");
    EXPECT_DOUBLE_EQ(view->opacity(CalculatorModel::hp33c()), 0.0);
    // While it fades in, the new photo only gains opacity and the old one stays opaque beneath.
    double last = 0;
    int between = 0;
    // Samples the fade every 10 ms until no photo is coming in. Opacity may stand still between
    // two samples but not fall.
    while (view->incomingModelID()) {
        QTest::qWait(10);
        const double now = view->opacity(CalculatorModel::hp33c());
        EXPECT_GE(now, last);
        last = now;
        if (now > 0 && now < 1) {
            ++between;
            // If the old photo faded out at the same time, both would be partly transparent and
            // whatever lies behind the window would shine through.
            EXPECT_DOUBLE_EQ(view->opacity(CalculatorModel::hp34c()), 1.0);
        }
    }
    // At least one sample strictly between 0 and 1 shows that there was a fade and not a jump.
    EXPECT_GT(between, 0);
    EXPECT_EQ(view->shownModelID(), "33c");
    EXPECT_DOUBLE_EQ(view->opacity(CalculatorModel::hp34c()), 0.0);
    EXPECT_EQ(at(painted(), unit(10, 300)), background(3)) << "the HP-33C photo";
    // wait() is satisfied only by a signal that comes after the call, so this expects the change
    // of shape to follow once the fade is over.
    EXPECT_TRUE(shape.wait(1000));
}

TEST_F(View, TwoModelChangesWithinTheFadeEndWithTheSecond) {
    settings->setModelID("33c");
    // Long enough for the first fade to be under way and short enough for it not to have ended.
    QTest::qWait(50);
    settings->setModelID("38c");
    EXPECT_DOUBLE_EQ(view->opacity(CalculatorModel::hp33c()), 0.0) << "the first fade drops out at once";
    // Until the second fade has ended, the first model is never shown.
    QElapsedTimer clock;
    clock.start();
    // The time limit keeps a fade that never ends from hanging the test; the checks after the loop
    // then report it.
    while (view->incomingModelID() && clock.elapsed() < 5000) {
        QTest::qWait(10);
        ASSERT_NE(view->shownModelID(), "33c");
    }
    ASSERT_TRUE(animationsFinish(*view));
    EXPECT_EQ(view->shownModelID(), "38c");
}

} // namespace
