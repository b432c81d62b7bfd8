// AppSettings and DisplaySettings over a scratch settings file: what a launch reads from the
// store, what every assignment writes, and which changes are announced.
#include "AppSettings.h"
#include "DisplaySettings.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets a fresh fixture and so its own scratch directory, so nothing one test stores
// reaches the next. Settings objects built from separate store() calls have only the file in
// common, which lets a test play one launch after another.
class SettingsStore : public ::testing::Test {
protected:
    // Every call opens another QSettings on the same path and hands over its ownership. Instances
    // on one file within a process see each other's changes at once, so stored() can check a write
    // while the writing object is still alive.
    std::unique_ptr<QSettings> store() const {
        return std::make_unique<QSettings>(dir.filePath("Orvane.conf"), QSettings::IniFormat);
    }
    // What another launch would find in the store.
    QVariant stored(const char* key) const { return store()->value(key); }
    void put(const char* key, const QVariant& value) const {
        auto s = store();
        s->setValue(key, value);
        s->sync();
    }

    QTemporaryDir dir;
};

// Nothing has been put in the store, so every value here is a fallback.
TEST_F(SettingsStore, FirstLaunchDefaults) {
    AppSettings app(store());
    DisplaySettings display(store());
    EXPECT_EQ(app.modelID(), "34c");
    EXPECT_EQ(app.model().id, "34c");
    EXPECT_FALSE(app.europeanNumbers());
    EXPECT_EQ(display.style(), DisplayStyle::original);
    EXPECT_EQ(display.zoom(), 100);
    EXPECT_TRUE(display.showKeyLabels());
}

TEST_F(SettingsStore, StoredZoomOutsideFiftyToTwoHundredReadsAsHundred) {
    // Both limits are inclusive. A value just outside is replaced by 100 rather than clamped: 49
    // does not become 50, nor 201 become 200. The text "60" converts to a number and counts, while
    // "sixty" does not.
    const std::pair<QVariant, int> cases[] = {
        {49, 100},  {50, 50}, {75, 75},   {100, 100},     {150, 150}, {200, 200},
        {201, 100}, {0, 100}, {-60, 100}, {"sixty", 100}, {"60", 60},
    };
    for (const auto& [value, expected] : cases) {
        // The key is written before the object is built, because the range rule applies when a
        // launch reads the store and not when a value is assigned.
        put(DisplaySettings::zoomKey, value);
        EXPECT_EQ(DisplaySettings(store()).zoom(), expected) << value.toString().toStdString();
    }
}

TEST_F(SettingsStore, DisplayStyleIsLargeOnlyForExactlyLarge) {
    // The match is on the whole text, with neither case folding nor trimming, so even "large "
    // with its trailing space reads as original.
    const std::pair<const char*, DisplayStyle> cases[] = {
        {"large", DisplayStyle::large},    {"Large", DisplayStyle::original},
        {"LARGE", DisplayStyle::original}, {"original", DisplayStyle::original},
        {"", DisplayStyle::original},      {"large ", DisplayStyle::original},
    };
    for (const auto& [value, expected] : cases) {
        put(DisplaySettings::styleKey, value);
        EXPECT_EQ(DisplaySettings(store()).style(), expected) << value;
    }
}

TEST_F(SettingsStore, KeyHelpIsOnUnlessABooleanSaysOtherwise) {
    // The text "false" counts as a boolean, but the number 0 does not and leaves the help on.
    const std::pair<QVariant, bool> cases[] = {
        {false, false}, {true, true}, {"false", false}, {"maybe", true}, {0, true}, {"", true},
    };
    for (const auto& [value, expected] : cases) {
        put(DisplaySettings::showKeyLabelsKey, value);
        EXPECT_EQ(DisplaySettings(store()).showKeyLabels(), expected) << value.toString().toStdString();
    }
}

TEST_F(SettingsStore, SpeedIsStoredByNameAndReadsAsRealUnlessItNamesASpeed) {
    // This has to come before the loop, while the key is still absent.
    EXPECT_EQ(AppSettings(store()).speed(), Speed::real);
    // Names are case-sensitive, and a number is not taken as an index into the speeds: 2 reads as
    // real.
    const std::pair<QVariant, Speed> cases[] = {
        {"fast", Speed::fast}, {"fastest", Speed::fastest}, {"real", Speed::real}, {"Fast", Speed::real},
        {2, Speed::real},      {"", Speed::real},
    };
    for (const auto& [value, expected] : cases) {
        put(AppSettings::speedKey, value);
        EXPECT_EQ(AppSettings(store()).speed(), expected) << value.toString().toStdString();
    }
    // The last case left "" in the store, so this object starts at real and the first assignment
    // below is a true change.
    AppSettings app(store());
    int changes = 0;
    QObject::connect(&app, &AppSettings::speedChanged, [&](Speed) { ++changes; });
    app.setSpeed(Speed::fastest);
    EXPECT_EQ(stored(AppSettings::speedKey).toString(), "fastest");
    EXPECT_EQ(AppSettings(store()).speed(), Speed::fastest);
    app.setSpeed(Speed::fastest);
    EXPECT_EQ(changes, 1) << "only a change is announced";
}

TEST_F(SettingsStore, EuropeanNumbersReadAnyStoredValueAsYesOrNo) {
    // Unlike key help, which counts only a boolean, the number format takes what a defaults
    // store reads as a boolean: numbers other than 0, and texts such as "1" or "yes".
    const std::pair<QVariant, bool> cases[] = {
        {true, true},   {false, false}, {1, true},      {0, false},  {"1", true},
        {"0", false},   {"yes", true},  {"no", false},  {"", false}, {"maybe", false},
        {" +02", true}, {"-0", false},  {"TRUE", true}, {2.5, true}, {QStringList{"1", "2"}, false},
    };
    // Texts may carry a leading space, a sign and leading zeros, so " +02" is 2 and reads as true
    // while "-0" is zero. Words match in any case, and a list reads as false whatever it holds.
    for (const auto& [value, expected] : cases) {
        put(AppSettings::europeanNumbersKey, value);
        EXPECT_EQ(AppSettings(store()).europeanNumbers(), expected) << value.toString().toStdString();
    }
}

TEST_F(SettingsStore, UnknownModelIdIsKeptButTheModelFallsBack) {
    put(AppSettings::modelKey, "99x");
    AppSettings app(store());
    EXPECT_EQ(app.modelID(), "99x");
    EXPECT_EQ(app.model().id, "34c");
    // The key changes under the living app object; only the object built next is asked for the new
    // model.
    put(AppSettings::modelKey, "38c");
    EXPECT_EQ(AppSettings(store()).model().name, "HP-38C");
}

TEST_F(SettingsStore, EveryAssignmentIsStoredAtOnceAndUnchecked) {
    AppSettings app(store());
    DisplaySettings display(store());
    display.setZoom(60);
    EXPECT_EQ(stored(DisplaySettings::zoomKey).toInt(), 60);
    display.setZoom(250);
    // The setter neither rejects nor clamps: 250 is held and stored as given, and becomes 100 only
    // when another object reads it.
    EXPECT_EQ(display.zoom(), 250);
    EXPECT_EQ(stored(DisplaySettings::zoomKey).toInt(), 250);
    EXPECT_EQ(DisplaySettings(store()).zoom(), 100) << "out of range only at the next launch";

    display.setStyle(DisplayStyle::large);
    EXPECT_EQ(stored(DisplaySettings::styleKey).toString(), "large");
    display.setShowKeyLabels(false);
    EXPECT_FALSE(DisplaySettings(store()).showKeyLabels());
    app.setModelID("31e");
    app.setEuropeanNumbers(true);
    // Read while app is still alive, so the values must have reached the store through the setters
    // and not through a destructor.
    AppSettings relaunched(store());
    EXPECT_EQ(relaunched.modelID(), "31e");
    EXPECT_TRUE(relaunched.europeanNumbers());

    // Assigning the value already held still writes it.
    AppSettings fresh(std::make_unique<QSettings>(dir.filePath("other.conf"), QSettings::IniFormat));
    // "34c" is also what an empty store yields, so finding it in the untouched other.conf proves
    // that the setter wrote it.
    fresh.setModelID("34c");
    // The key is spelled out instead of taken from modelKey, which pins the name used in the file:
    // another spelling of the constant would fail here.
    EXPECT_EQ(QSettings(dir.filePath("other.conf"), QSettings::IniFormat).value("model").toString(), "34c");
}

TEST_F(SettingsStore, ChangesAreAnnouncedOncePerRealChange) {
    AppSettings app(store());
    DisplaySettings display(store());
    QSignalSpy model(&app, &AppSettings::modelIDChanged);
    QSignalSpy european(&app, &AppSettings::europeanNumbersChanged);
    QSignalSpy style(&display, &DisplaySettings::styleChanged);
    QSignalSpy zoom(&display, &DisplaySettings::zoomChanged);
    QSignalSpy labels(&display, &DisplaySettings::showKeyLabelsChanged);

    // Most pairs below first assign the default and then another value; the number format goes the
    // other way, changing first and then repeating. Either way one announcement is due.
    app.setModelID("34c"); // unchanged
    app.setModelID("33c");
    app.setEuropeanNumbers(true);
    app.setEuropeanNumbers(true);
    display.setStyle(DisplayStyle::original);
    display.setStyle(DisplayStyle::large);
    display.setZoom(100);
    display.setZoom(50);
    display.setShowKeyLabels(true);
    display.setShowKeyLabels(false);

    // This must stop the test on a wrong count, since first() on an empty spy has no element to
    // return.
    ASSERT_EQ(model.count(), 1);
    EXPECT_EQ(model.first().first().toString(), "33c");
    EXPECT_EQ(european.count(), 1);
    EXPECT_EQ(style.count(), 1);
    ASSERT_EQ(zoom.count(), 1);
    EXPECT_EQ(zoom.first().first().toInt(), 50);
    EXPECT_EQ(labels.count(), 1);
}

} // namespace
