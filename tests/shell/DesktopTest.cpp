/*
 * Tests the desktop side of the calculator: the window's place and settings, the single running
 * instance, key names, the click sound and picture sizes. What is stored goes to a temporary
 * folder, and persistence is checked by opening a second object on the same file. The single
 * instance tests depend on order: the first must hold the lock and run its event loop before
 * another can get an answer from it.
 */
#include "KeyClick.h"
#include "KeyFunctions.h"
#include "Photo.h"
#include "PhotoAssets.h"
#include "SingleInstance.h"
#include "TestSupport.h"
#include "WindowPlacement.h"
#include "WindowSettings.h"
#include "WindowZoom.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Each call opens test.conf anew, so a value set through one object can be looked for through
// another.
std::unique_ptr<QSettings> storeIn(const QTemporaryDir& folder) {
    return std::make_unique<QSettings>(folder.filePath(u"test.conf"_s), QSettings::IniFormat);
}

TEST(WindowPlacement, KeepsTheWindowOnAScreen) {
    const QSize window(375, 723);
    const QRect big(0, 0, 1280, 1024);
    const QRect left(-1920, 0, 1920, 1080);
    // QT_SCALE_FACTOR=2 on an 800 x 600 screen: 400 x 300 points.
    const QRect small(0, 0, 400, 300);
    struct Case {
        const char* what;
        std::optional<QPoint> remembered;
        QList<QRect> screens;
        QPoint expected;
    };
    // Centring gives (1280 - 375) / 2 = 452 and (1024 - 723) / 2 = 150, halves dropped. Moving in
    // from the bottom right stops at 1280 - 375 = 905 and 1024 - 723 = 301. At x = -50 the window
    // still overlaps the screen and is moved in; at -1500 it ends at -1125, misses the screen and
    // is centred instead. On a screen that is too low, y becomes 0.
    const Case cases[] = {
        {"first start: centred", std::nullopt, {big}, {452, 150}},
        {"remembered and visible: kept", QPoint(20, 30), {big}, {20, 30}},
        {"partly off the bottom right: moved in", QPoint(1200, 900), {big}, {905, 301}},
        {"off the top left: moved in", QPoint(-50, -40), {big}, {0, 0}},
        {"on a second screen: kept there", QPoint(-1500, 100), {big, left}, {-1500, 100}},
        {"on a screen that is gone: centred on the primary", QPoint(-1500, 100), {big}, {452, 150}},
        {"larger than the screen: the top-left corner shows", std::nullopt, {small}, {12, 0}},
        {"larger and remembered below: the top shows", QPoint(10, 200), {small}, {10, 0}},
        {"no screens: as remembered", QPoint(5, 6), {}, {5, 6}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowPlacement::place(window, c.remembered, c.screens), c.expected) << c.what;
    }
}

TEST(WindowSettings, RemembersThePlaceAndAlwaysOnTop) {
    QTemporaryDir folder;
    {
        WindowSettings settings(storeIn(folder));
        EXPECT_EQ(settings.position(), std::nullopt);
        EXPECT_FALSE(settings.alwaysOnTop());
        QSignalSpy changed(&settings, &WindowSettings::alwaysOnTopChanged);
        settings.setPosition({-30, 40});
        settings.setAlwaysOnTop(true);
        settings.setAlwaysOnTop(true);
        EXPECT_EQ(changed.count(), 1);
    }
    WindowSettings again(storeIn(folder));
    EXPECT_EQ(again.position(), QPoint(-30, 40));
    EXPECT_TRUE(again.alwaysOnTop());

    // Puts text of the wrong kind under the class's own keys; reading it must give the same values
    // as an empty store.
    auto bad = storeIn(folder);
    bad->setValue(WindowSettings::positionKey, u"left"_s);
    bad->setValue(WindowSettings::alwaysOnTopKey, u"sometimes"_s);
    bad->sync();
    WindowSettings garbled(storeIn(folder));
    EXPECT_EQ(garbled.position(), std::nullopt);
    EXPECT_FALSE(garbled.alwaysOnTop());
}

TEST(SingleInstance, ASecondStartFindsTheFirstAndBringsItForward) {
    QTemporaryDir folder;
    SingleInstance first(folder.path());
    ASSERT_TRUE(first.acquire());
    QSignalSpy activated(&first, &SingleInstance::activationRequested);

    SingleInstance second(folder.path());
    EXPECT_FALSE(second.acquire()) << "the lock is taken";
    EXPECT_FALSE(second.isPrimary());
    EXPECT_TRUE(second.heldElsewhere());
    // The first answers from its event loop, the second waits for that on a thread of its own
    // as a second process would.
    std::atomic<bool> answered = false;
    std::thread asking([&] { answered = second.activateRunning(2000); });
    // EXPECT, not ASSERT: an early return would destroy a thread that is not yet joined, and that
    // ends the whole process.
    EXPECT_TRUE(TestSupport::waitFor([&] { return activated.count() == 1 && answered; }));
    asking.join();
    EXPECT_TRUE(answered);

    SingleInstance elsewhere(folder.filePath(u"other"_s));
    EXPECT_TRUE(elsewhere.acquire()) << "another settings folder is another user";
    EXPECT_NE(elsewhere.serverName(), first.serverName());
}

TEST(SingleInstance, NobodyAnswersWhenNoneRuns) {
    QTemporaryDir folder;
    SingleInstance lonely(folder.path());
    EXPECT_FALSE(lonely.activateRunning(200));
    {
        // The end of this block destroys the holder, and that gives the lock up.
        SingleInstance first(folder.path());
        ASSERT_TRUE(first.acquire());
    }
    SingleInstance next(folder.path());
    EXPECT_TRUE(next.acquire()) << "a lock given up is free again";

    // A regular file stands where the parent folder would be, so the folder cannot be made.
    // acquire() returns false here just as for a taken lock; heldElsewhere() is what tells the two
    // apart.
    const QString file = folder.filePath(u"file"_s);
    QFile(file).open(QIODevice::WriteOnly);
    SingleInstance nowhere(file + u"/below"_s); // a folder that cannot be made
    EXPECT_FALSE(nowhere.acquire());
    EXPECT_FALSE(nowhere.heldElsewhere()) << "no one else holds it: the caller may go on";
}

TEST(KeyFunctions, NameEveryPrintedFunctionAndTheComputerKeys) {
    const CalculatorModel& hp34c = CalculatorModel::hp34c();
    using F = KeyFunctions::Function;
    EXPECT_EQ(
        KeyFunctions::of(hp34c, 31),
        (std::vector<F>{
            {u""_s, u"7"_s}, {u"f"_s, u"SIN"_s}, {u"g"_s, u"SIN\u207B\u00B9"_s}, {u"h"_s, u"\u0394%"_s}}));
    EXPECT_EQ(KeyFunctions::tooltip(hp34c, 23), u"CLx\nf: CLEAR \u03A3\nh: ABS"_s);
    EXPECT_EQ(KeyFunctions::tooltip(hp34c, 5), QString()) << "no key there";

    struct Case {
        const char* model;
        int position;
        QStringList keys;
    };
    // The position alone does not settle the computer key: 14 is h on the HP-34C but f on the
    // HP-31E, and 63 has Space on the first and nothing on the second.
    const Case cases[] = {
        {"34c", 20, {u"Return"_s, u"Enter (keypad)"_s}},
        {"34c", 23, {u"Backspace"_s, u"Delete"_s}},
        {"34c", 62, {u","_s, u"."_s}},
        {"34c", 63, {u"Space"_s}},
        {"34c", 21, {u"c"_s}},
        {"34c", 14, {u"h"_s}},
        {"34c", 31, {u"7"_s}},
        {"34c", 50, {u"*"_s}},
        {"31e", 14, {u"f"_s}},
        {"31e", 63, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyFunctions::computerKeys(CalculatorModel::with(QString::fromLatin1(c.model)), c.position),
                  c.keys)
            << c.model << " " << c.position;
    }
}

TEST(KeyClick, IsOffByDefaultPlaysOnlyWhenOnAndIsOurOwnShortSound) {
    QTemporaryDir folder;
    KeyClick click(storeIn(folder));
    EXPECT_FALSE(click.enabled());
    EXPECT_FALSE(click.play());
    EXPECT_EQ(click.played(), 0);
    click.setEnabled(true);
    // The second object reads the value while click still exists, so storing it cannot be left to
    // the destructor.
    EXPECT_TRUE(KeyClick(storeIn(folder)).enabled()) << "stored at once";
    EXPECT_TRUE(click.play());
    click.setEnabled(false);
    EXPECT_FALSE(click.play()) << "silent again once switched off";
    EXPECT_EQ(click.played(), 1);

    const QByteArray wave = KeyClick::wave();
    // The header reads below reach up to byte 44, so a shorter array must end the test here.
    ASSERT_GE(wave.size(), 44);
    EXPECT_EQ(wave.left(4), "RIFF");
    EXPECT_EQ(wave.mid(8, 8), "WAVEfmt ");
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wave.constData() + at); };
    EXPECT_EQ(u32(24), quint32(KeyClick::sampleRate));
    // The rate times the length in seconds gives the samples, and each takes two bytes on a single
    // channel.
    EXPECT_EQ(u32(40), quint32(KeyClick::sampleRate * KeyClick::milliseconds / 1000 * 2));
    EXPECT_EQ(u32(4), quint32(wave.size() - 8));
    // It fades out: the last samples are near silence.
    const qint16 last = qFromLittleEndian<qint16>(wave.constData() + wave.size() - 2);
    EXPECT_LT(std::abs(last), 2000);
}

// Doubles the window size at the last zoom step, for two device pixels to a point. floor() drops a
// fraction of a pixel, which no picture could supply.
TEST(Pictures, HoldThePixelsOfTheLargestWindowOnADoubleDensityScreen) {
    const QSizeF largest = Photo::windowSize(Photo::scale(WindowZoom::steps.back()));
    for (const CalculatorModel& model : CalculatorModel::all()) {
        const QImage photo = PhotoAssets::load(model.image);
        EXPECT_GE(photo.width(), std::floor(largest.width() * 2)) << model.image.toStdString();
        EXPECT_GE(photo.height(), std::floor(largest.height() * 2)) << model.image.toStdString();
    }
}

} // namespace
