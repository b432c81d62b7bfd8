// Golden pictures: the front panel of every model in both display styles, drawn offscreen from
// the built ROMs and pictures, right after power-on, and compared with the pictures in
// tests/golden/data. The name of a picture says what it shows: "34c-original-100.png" is the
// HP-34C with the original display style at a device pixel ratio of 1 (200: of 2).
//
// Two pictures match when at most one pixel in fifty thousand has a colour channel more than
// 16 apart, which absorbs rounding in the painting but not a moved, missing or recoloured
// element. A mismatch writes the picture drawn and a difference picture (the drawn one dimmed,
// every differing pixel red) into <build>/golden-diff.
//
// ORVANE_GOLDEN_REBASELINE=1 writes the drawn pictures into tests/golden/data instead of
// comparing (scripts/rebaseline-golden).
#include "AppSettings.h"
#include "CalculatorView.h"
#include "DisplaySettings.h"
#include "DisplayStyle.h"
#include "MicrocodeBank.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

namespace {

constexpr int channelTolerance = 16;
constexpr int pixelsPerAllowedDifference = 50000;

int channelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

struct Comparison {
    long long differing = 0;
    QImage picture; // the drawn picture dimmed, differing pixels red
};

Comparison compare(const QImage& drawn, const QImage& golden) {
    Comparison result;
    result.picture = QImage(drawn.size(), QImage::Format_RGB32);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb d = drawn.pixel(x, y);
            if (channelDistance(d, golden.pixel(x, y)) > channelTolerance) {
                ++result.differing;
                result.picture.setPixel(x, y, qRgb(255, 0, 0));
            } else {
                result.picture.setPixel(x, y, qRgb(qRed(d) / 3, qGreen(d) / 3, qBlue(d) / 3));
            }
        }
    }
    return result;
}

struct Case {
    QString id; // of the model
    DisplayStyle style;
    friend void PrintTo(const Case& c, std::ostream* os) {
        *os << c.id.toStdString() << " " << DisplayStyles::rawValue(c.style).toStdString();
    }
};

class GoldenPicture : public ::testing::TestWithParam<Case> {
protected:
    // The view of the model as a fresh launch shows it, in device pixels, over black.
    QImage draw() {
        const auto& [id, style] = GetParam();
        auto store = [this] {
            return std::make_unique<QSettings>(home.filePath("Orvane.conf"), QSettings::IniFormat);
        };
        AppSettings settings(store());
        DisplaySettings displaySettings(store());
        settings.setModelID(id);
        displaySettings.setZoom(100);
        displaySettings.setStyle(style);

        // A clock that never moves: the timer of the active calculator runs nothing, so the
        // display is exactly what the power-on cycles leave.
        CalculatorOptions options;
        options.persistent = false;
        options.clock = [] { return CalculatorOptions::TimePoint{}; };
        MicrocodeBank bank(CalculatorModel::all(), options);
        MicrocodeCalculator* calculator = bank.calculator(id);
        EXPECT_TRUE(calculator && calculator->isAvailable()) << "no ROM for " << id.toStdString();
        if (calculator) {
            calculator->runCycles(25000);
        }

        CalculatorView view(bank, settings, displaySettings);
        view.resize(view.sizeHint());
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        QImage grabbed = view.grab().toImage();
        dpr = qRound(grabbed.devicePixelRatio());
        grabbed.setDevicePixelRatio(1);
        QImage image(grabbed.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter(&image).drawImage(0, 0, grabbed);
        return image;
    }

    QString name() const {
        const auto& [id, style] = GetParam();
        return QString("%1-%2-%3").arg(id, DisplayStyles::rawValue(style)).arg(100 * dpr);
    }

    QTemporaryDir home;
    int dpr = 1;
};

TEST_P(GoldenPicture, MatchesTheCheckedInPicture) {
    ASSERT_TRUE(home.isValid());
    const QImage drawn = draw();
    const QDir golden(ORVANE_GOLDEN_DIR);
    const QString file = golden.filePath(name() + ".png");
    if (qEnvironmentVariableIsSet("ORVANE_GOLDEN_REBASELINE")) {
        ASSERT_TRUE(QDir().mkpath(golden.path()));
        ASSERT_TRUE(drawn.save(file)) << file.toStdString();
        return;
    }

    const QDir out(ORVANE_GOLDEN_DIFF);
    QDir().mkpath(out.path());
    const QString drawnFile = out.filePath(name() + "-drawn.png");
    const QImage expected = QImage(file).convertToFormat(QImage::Format_RGB32);
    if (expected.isNull() || expected.size() != drawn.size()) {
        drawn.save(drawnFile);
        FAIL() << (expected.isNull() ? "no golden picture " : "another size than ") << file.toStdString()
               << "; drawn: " << drawnFile.toStdString() << " (scripts/rebaseline-golden redraws them)";
    }
    const Comparison comparison = compare(drawn, expected);
    const long long allowed = (long long)drawn.width() * drawn.height() / pixelsPerAllowedDifference;
    if (comparison.differing > allowed) {
        const QString diffFile = out.filePath(name() + "-diff.png");
        drawn.save(drawnFile);
        comparison.picture.save(diffFile);
        ADD_FAILURE() << comparison.differing << " pixels differ (at most " << allowed << " may) from "
                      << file.toStdString() << "; drawn: " << drawnFile.toStdString()
                      << ", differences: " << diffFile.toStdString();
    }
}

std::vector<Case> everyModelAndStyle() {
    std::vector<Case> cases;
    for (const CalculatorModel& model : CalculatorModel::all()) {
        for (DisplayStyle style : DisplayStyles::all) {
            cases.push_back({model.id, style});
        }
    }
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return ("hp" + info.param.id + "_" + DisplayStyles::rawValue(info.param.style)).toStdString();
}

INSTANTIATE_TEST_SUITE_P(FrontPanel, GoldenPicture, ::testing::ValuesIn(everyModelAndStyle()), caseName);

// The comparison itself, on small pictures: within the tolerance the pictures match, a moved
// element does not.
TEST(GoldenComparison, CountsOnlyPixelsBeyondTheTolerance) {
    QImage a(100, 100, QImage::Format_RGB32);
    a.fill(qRgb(100, 100, 100));
    QImage b = a;
    b.setPixel(3, 3, qRgb(100 + channelTolerance, 100, 100));
    EXPECT_EQ(compare(a, b).differing, 0);
    b.setPixel(4, 4, qRgb(100, 100, 101 + channelTolerance));
    b.setPixel(5, 5, qRgb(0, 0, 0));
    const Comparison c = compare(a, b);
    EXPECT_EQ(c.differing, 2);
    EXPECT_EQ(c.picture.pixel(4, 4), qRgb(255, 0, 0));
}

} // namespace
