// Unit, temperature and angle conversions and integer n!: keystroke rows on each model that
// has them, and seeded sweeps that compare X with an exact (or long double) reference.

#include "DecimalReference.h"
#include "KeyScript.h"
#include "KeyTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr long double kPi = 3.141592653589793238462643383279L;

int xRegister(const CalculatorModel& model) {
    return model.ramRegisters == 64 ? 49 : model.ramRegisters == 48 ? 33 : 17;
}

long double value(const Decimal& d) {
    const long double v = static_cast<long double>(d.mantissa) * std::pow(10.0L, d.exponent - 9);
    return d.negative ? -v : v;
}

// A unit in the 10th digit of v.
long double unit(long double v) {
    return v == 0 ? 0 : std::pow(10.0L, std::floor(std::log10(std::fabs(v))) - 9);
}

// Units in the 10th digit of `got` against the true value.
long double unitsOff(const Decimal& got, long double truth) {
    if (truth == 0) {
        return got.mantissa == 0 ? 0 : 1e9L;
    }
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(truth))));
    return std::fabs(value(got) - truth) / std::pow(10.0L, exponent - 9);
}

Decimal randomDecimal(std::mt19937_64& rng, int minExponent, int maxExponent) {
    return Decimal{rng() % 2 == 1, 1'000'000'000 + static_cast<std::int64_t>(rng() % 9'000'000'000ULL),
                   minExponent + static_cast<int>(rng() % (maxExponent - minExponent + 1))};
}

// X after the keys, with X set to x first.
Decimal apply(KeyScript& hp, const Decimal& x, const std::vector<int>& keys) {
    ACT& act = *hp.harness().act();
    act.ram[xRegister(hp.model())] = x.packed();
    for (int position : keys) {
        hp.harness().press(position);
    }
    return Decimal::fromPacked(hp.harness().act()->ram[xRegister(hp.model())]);
}

} // namespace

TEST(FirmwareConversions, UnitsAndTemperatures) {
    static const KeyRow rows[] = {
        {"31e", "1 f →mm", " 25.4000"},
        {"31e", "1 f →in", " 0.0394"},
        {"31e", "1 f →kg", " 0.4536"},
        {"31e", "1 f →lbm", " 2.2046"},
        {"31e", "212 f →°C", " 100.0000"},
        {"31e", "40 CHS f →°C", "-40.0000"},
        {"31e", "100 f →°F", " 212.0000"},
        {"31e", "3 ENTER 1 f →mm +", " 28.4000"}, // Y stays, the result lifts
        {"32e", "1 g →mm", " 25.4000"},
        {"32e", "254 f →in", " 10.0000"},
        {"32e", "1 g →kg", " 0.4536"},
        {"32e", "1 f →lbm", " 2.2046"},
        {"32e", "1 g →ltr", " 3.7854"},
        {"32e", "1 f →gal", " 0.2642"},
        {"32e", "37 f →°F", " 98.6000"},
        {"32e", "98.6 g →°C", " 37.0000"},
        {"32e", "2 g →mm g LASTx", " 2.0000"},
        {"32e", "2 ENTER g →mm", " 50.8000"},
    };
    runKeyRows(rows);
}

TEST(FirmwareConversions, Angles) {
    static const KeyRow rows[] = {
        {"31e", "180 f →RAD", " 3.1416"},
        {"31e", "f pi f →DEG", " 180.0000"},
        {"32e", "180 f →RAD", " 3.1416"},
        {"32e", "1 g →DEG", " 57.2958"},
        {"33e 33c", "180 f →RAD", " 3.1416"},
        {"33e 33c", "1 g →DEG", " 57.2958"},
        {"33e 33c", "90 CHS f →RAD", "-1.5708"},
        {"34c", "180 g →RAD", " 3.1416"},
        {"34c", "1 f →DEG", " 57.2958"},
        {"34c", "1 f →DEG h LASTx", " 1.0000"},
        {"31e", "1.5 f →H.MS", " 1.3000"},
        {"31e", "1.3 f →H", " 1.5000"},
        {"32e 33e 33c 34c", "1.5 f →H.MS", " 1.3000"},
        {"32e 33e 33c 34c", "2.5125 f →H.MS", " 2.3045"}, // 30.75 minutes: 30 min 45 s
        {"32e 33e 33c 34c", "1.5 CHS f →H.MS", "-1.3000"},
        {"32e 33e 33c 34c", "0.1 f →H.MS", " 0.0600"},
        {"32e 33e 33c 34c", "1.3 g →H", " 1.5000"},
        {"32e 33e 33c 34c", "2.3045 g →H", " 2.5125"},
        {"32e 33e 33c 34c", "12.3456 g →H f FIX 9", " 12.58222222"},
        {"32e 33e 33c 34c", "12.3456 g →H f →H.MS f FIX 9", " 12.34560000"},
        {"33e 33c", "2.3045 g →H f LASTx", " 2.3045"},
        {"32e 33e 33c 34c", "0 g →H", " 0.0000"},
    };
    runKeyRows(rows);
}

TEST(FirmwareConversions, Factorial) {
    static const KeyRow rows[] = {
        {"32e", "0 g n!", " 1.0000"},
        {"32e", "1 g n!", " 1.0000"},
        {"32e", "5 g n!", " 120.0000"},
        {"32e", "10 g n!", " 3,628,800.000"},
        {"32e", "12 g n!", " 479,001,600.0"},
        {"32e", "69 g n!", " 1.7112   98"},
        {"32e", "70 g n!", " 9.9999   99"}, // overflow
        {"32e", "1 EEX 20 g n!", " 9.9999   99"},
        {"32e", "3.5 g n!", " Error 0"},
        {"32e", "0.5 g n!", " Error 0"},
        {"32e", "3 CHS g n!", " Error 0"},
        {"32e", "3.5 g n! CLx 2 +", " 5.5000"}, // the error left X alone
        {"32e", "4 g n! g LASTx", " 4.0000"},
        {"37e", "5 f n!", " 120.00"},
        {"37e", "3.5 f n!", " Error 0"},
        {"38e 38c", "5 g n!", " 120.00"},
        {"38e 38c", "5 ENTER g n! +", " 125.00"},
    };
    runKeyRows(rows);
}

// Every unit conversion is one operation with an exact constant: correctly rounded.
TEST(FirmwareConversions, UnitConversionsAreCorrectlyRounded) {
    const Decimal inch{false, 2'540'000'000, 1}, pound{false, 4'535'923'700, -1},
        gallon{false, 3'785'411'784, 0};
    const struct {
        const char* keys;
        Decimal constant;
        bool divide;
    } conversions[] = {{"g →mm", inch, false},  {"f →in", inch, true},     {"g →kg", pound, false},
                       {"f →lbm", pound, true}, {"g →ltr", gallon, false}, {"f →gal", gallon, true}};
    KeyScript hp(CalculatorModel::hp32e());
    hp.freshStart();
    std::mt19937_64 rng(12);
    for (const auto& c : conversions) {
        SCOPED_TRACE(c.keys);
        const std::vector<int> keys = hp.positions(c.keys);
        ASSERT_FALSE(keys.empty());
        for (int i = 0; i < 300; ++i) {
            const Decimal x = randomDecimal(rng, -50, 50);
            const Decimal want = c.divide ? DecimalReference::divide(x, c.constant)
                                          : DecimalReference::multiply(x, c.constant);
            ASSERT_EQ(apply(hp, x, keys), want) << x.text();
        }
    }
}

// Angles use the constant π/180 rounded to ten digits and n! rounds once: within one unit
// of the 10th digit. The temperatures round twice (x · 1.8 + 32, (x − 32) / 1.8): within
// half a unit of the intermediate result (divided by 1.8 for →°C) and half a unit of
// the result, which near 0 ° is more than a unit of the result.
TEST(FirmwareConversions, TemperatureAngleAndFactorialAccuracy) {
    struct Sweep {
        const CalculatorModel& model;
        const char* keys;
        long double (*truth)(long double);
        long double (*intermediate)(long double); // the value rounded first; nullptr: none
        long double scale;                        // its error carried into the result
    };
    const Sweep sweeps[] = {
        {CalculatorModel::hp32e(), "f →°F", [](long double x) { return x * 1.8L + 32; },
         [](long double x) { return x * 1.8L; }, 1},
        {CalculatorModel::hp32e(), "g →°C", [](long double x) { return (x - 32) / 1.8L; },
         [](long double x) { return x - 32; }, 1 / 1.8L},
        {CalculatorModel::hp32e(), "f →RAD", [](long double x) { return x * kPi / 180; }, nullptr, 0},
        {CalculatorModel::hp32e(), "g →DEG", [](long double x) { return x * 180 / kPi; }, nullptr, 0},
        {CalculatorModel::hp34c(), "g →RAD", [](long double x) { return x * kPi / 180; }, nullptr, 0},
    };
    std::mt19937_64 rng(13);
    for (const Sweep& s : sweeps) {
        SCOPED_TRACE(s.model.name.toStdString() + ": " + s.keys);
        KeyScript hp(s.model);
        hp.freshStart();
        const std::vector<int> keys = hp.positions(s.keys);
        ASSERT_FALSE(keys.empty());
        for (int i = 0; i < 300; ++i) {
            const Decimal x = i < 100 ? randomDecimal(rng, 0, 2) : randomDecimal(rng, -5, 5);
            const long double truth = s.truth(value(x));
            const Decimal got = apply(hp, x, keys);
            long double allowed = unit(truth);
            if (s.intermediate != nullptr) {
                allowed = (unit(s.intermediate(value(x))) * s.scale + unit(truth)) / 2 * 1.0001L;
            }
            EXPECT_LE(std::fabs(value(got) - truth), allowed) << x.text();
        }
    }
    KeyScript hp(CalculatorModel::hp32e());
    hp.freshStart();
    const std::vector<int> keys = hp.positions("g n!");
    long double exact = 1;
    for (int n = 1; n <= 69; ++n) {
        exact *= n;
        SCOPED_TRACE(n);
        const Decimal x{false, static_cast<std::int64_t>(n < 10 ? n * 1'000'000'000LL : n * 100'000'000LL),
                        n < 10 ? 0 : 1};
        EXPECT_LE(unitsOff(apply(hp, x, keys), exact), 1.0L);
    }
}

// Δ% is 100 (x − y) / y rounded once: within 0.6 of a unit of the 10th digit (the firmware
// knows eleven digits of x / y; one unit for x / y in 10 .. 11), where rounding twice lost
// up to five units.
TEST(FirmwareConversions, DeltaPercentRoundsOnce) {
    KeyScript hp(CalculatorModel::hp34c());
    hp.freshStart();
    ASSERT_TRUE(hp.run("1.041673073 EEX 1 CHS ENTER 3.92637615 EEX 3 CHS h Dpct f FIX 9"));
    EXPECT_EQ(hp.display(), "-96.23070208"); // the true value is -96.2307020775
    const std::vector<int> keys = hp.positions("h Dpct");
    std::mt19937_64 rng(14);
    ACT& act = *hp.harness().act();
    for (int i = 0; i < 3000; ++i) {
        const Decimal y = randomDecimal(rng, -3, 3);
        const Decimal x = randomDecimal(rng, y.exponent - 12, y.exponent + 12);
        act.ram[xRegister(hp.model()) + 1] = y.packed();
        const long double truth = 100 * (value(x) - value(y)) / value(y);
        const Decimal got = apply(hp, x, keys);
        const long double q = value(x) / value(y);
        ASSERT_LE(std::fabs(value(got) - truth), unit(truth) * (q >= 10 && q < 11 ? 1.0L : 0.6L))
            << y.text() << " " << x.text() << " " << got.text();
        ASSERT_EQ(Decimal::fromPacked(act.ram[xRegister(hp.model()) + 1]), y); // Y stays
    }
}
