// The financial keys of the HP-37E and HP-38E/C: keystroke rows in the handbooks' manner on
// each model, and a seeded sweep of simple interest against long double.

#include "DecimalReference.h"
#include "KeyScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

struct Row {
    const char* models;
    const char* keys;
    const char* shows;
};

constexpr const char* kFinancial = "37e 38e 38c";

bool listed(const char* models, const std::string& id) {
    return (" " + std::string(models) + " ").find(" " + id + " ") != std::string::npos;
}

void runTable(const Row* rows, std::size_t count) {
    for (const CalculatorModel& model : CalculatorModel::all()) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!listed(rows[i].models, model.id.toStdString())) {
                continue;
            }
            SCOPED_TRACE(model.name.toStdString() + ": " + rows[i].keys);
            KeyScript hp(model);
            hp.freshStart();
            ASSERT_TRUE(hp.run(rows[i].keys)) << hp.error();
            EXPECT_EQ(hp.display(), rows[i].shows);
            EXPECT_TRUE(hp.harness().last().settled);
        }
    }
}

long double value(const Decimal& d) {
    const long double v = static_cast<long double>(d.mantissa) * std::pow(10.0L, d.exponent - 9);
    return d.negative ? -v : v;
}

// Units in the 10th digit of `got` against the true value.
long double unitsOff(const Decimal& got, long double truth) {
    if (truth == 0) {
        return got.mantissa == 0 ? 0 : 1e9L;
    }
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(truth))));
    return std::fabs(value(got) - truth) / std::pow(10.0L, exponent - 9);
}

TEST(FirmwareFinance, AFinancialKeyStoresUnlessItFollowsAnother) {
    const Row rows[] = {
        {kFinancial, "1000 n RCL n", " 1,000.00"},
        {kFinancial, "1000 n", " 1,000.00"},                     // shown as a result
        {kFinancial, "360 n 10 i 5 ENTER PV RCL PV", " 5.00"},   // after ENTER: stores
        {kFinancial, "360 n 10 i RCL n PMT RCL PMT", " 360.00"}, // after RCL: stores
        {kFinancial, "1 2 STO + n 4 FV RCL FV RCL n +", " 16.00"},
        {kFinancial, "5 PV CLx 7 PMT RCL PMT RCL PV +", " 12.00"},
        {kFinancial, "1000 n 20 PV RCL PV RCL n +", " 1,020.00"},
        // Pressed right after a financial key, a financial key computes its register
        // and stores nothing typed: the PV that follows n leaves PV alone.
        {kFinancial, "1000 n PV RCL PV", " 0.00"},
        {kFinancial, "1000 n PV 7 PV RCL PV", " 7.00"},
        {kFinancial, "1000 n 1 2 3 4 5 f CLEAR_FIN RCL n", " 0.00"},
        {"37e", "30 f 12× RCL n", " 360.00"},
        {"38e 38c", "30 g 12× RCL n", " 360.00"},
        {"38e 38c", "30 g 12×", " 360.00"},
        {"38e 38c", "30 g 12× g LASTx", " 30.00"},
        {"37e", "9 f 12÷ RCL i", " 0.75"},
        {"38e 38c", "9 g 12÷ RCL i", " 0.75"},
        {"38e 38c", "7.5 g 12÷ f 9", " 0.625000000"},
        {"38e 38c", "30 g 12× PV RCL PV", " 0.00"}, // 12× stores n: PV computes
    };
    runTable(rows, std::size(rows));
}

TEST(FirmwareFinance, RoundToTheDisplay) {
    const Row rows[] = {
        {"38e 38c", "2.34567 f RND 1000 ×", " 2,350.00"},
        {"38e 38c", "2.34567 CHS f RND 1000 ×", "-2,350.00"},
        {"38e 38c", "f 4 2.34567 f RND 1 g EEX 6 ×", " 2,345,700.000"},
        {"38e 38c", "f 9 2.34567 f RND", " 2.345670000"},
        {"38e 38c", "9.999 f RND", " 10.00"},
        {"38e 38c", "0.006 f RND 1000 ×", " 10.00"},
        {"38e 38c", "0.005 f RND 1000 ×", " 10.00"},
        // Nothing significant in FIX 2 or ten integer digits: shown and rounded as SCI 2.
        {"38e 38c", "0.004 f RND 1000 ×", " 4.00"},
        {"38e 38c", "0.00001234 f RND 1 g EEX 8 ×", " 1,230.00"},
        {"38e 38c", "9999999999 ENTER 9 × f RND 1 g EEX 5 ÷", " 900,000.00"},
        {"38e 38c", "123456789.87 f RND 100 ÷", " 1,234,567.90"}, // ten digits shown: kept
        {"38e 38c", "9.999 g EEX 99 f RND", " 9.99     99"},      // no carry past E99
        {"38e 38c", "9.999 g EEX 99 CHS f RND", " 1.00    -98"},
        {"38e 38c", "2.34567 f RND g LASTx f 5", " 2.34567"},
        {"38e 38c", "0 f RND", " 0.00"},
    };
    runTable(rows, std::size(rows));
}

// Simple interest: 60 days at 7% on 450 paid out (the handbooks' loan example).
TEST(FirmwareFinance, SimpleInterest) {
    const Row rows[] = {
        {kFinancial, "60 n 7 i 450 CHS PV f INT", " 5.25"},
        {kFinancial, "60 n 7 i 450 CHS PV f INT x⇄y", " 450.00"},
        {kFinancial, "60 n 7 i 450 CHS PV f INT +", " 455.25"},
        {"37e", "60 n 7 i 450 CHS PV f INT R↓ R↓", " 5.18"},
        {"38e 38c", "60 n 7 i 450 CHS PV f INT g R↓ g R↓", " 5.18"},
        {"38e 38c", "60 n 7 i 450 CHS PV f INT g R↓ g R↓ g R↓", "-450.00"},
        {"38e 38c", "60 n 7 i 450 CHS PV ENTER f INT g R↓ g R↓ g R↓", "-450.00"},
        {"38e 38c", "9 ENTER 60 n 7 i 450 PV f INT", "-5.25"},
        {"38e 38c", "60 n 7 i f INT", " 0.00"},
    };
    runTable(rows, std::size(rows));
}

TEST(FirmwareFinance, SimpleInterestAgainstTheExactValue) {
    const CalculatorModel& model = CalculatorModel::hp38c();
    KeyScript hp(model);
    hp.freshStart();
    const int x = hp.harness().kernelRegister("R_X");
    const int z = hp.harness().kernelRegister("R_Z");
    const std::vector<int> keys = hp.positions("f INT");
    std::mt19937_64 rng(38);
    long double worst = 0;
    for (int k = 0; k < 200; ++k) {
        // n: whole days; i: a rate with up to five digits; PV: ten random digits.
        const std::int64_t days = 1 + static_cast<std::int64_t>(rng() % 2000);
        const std::int64_t rate = 1 + static_cast<std::int64_t>(rng() % 99999);
        const long double nValue = static_cast<long double>(days);
        const long double iValue = static_cast<long double>(rate) / 1000.0L;
        const Decimal pv{rng() % 2 == 1, 1'000'000'000 + static_cast<std::int64_t>(rng() % 9'000'000'000ULL),
                         static_cast<int>(rng() % 9)};
        auto store = [&](int reg, long double v) {
            // v has at most ten significant digits: write it through the reference.
            const int e = static_cast<int>(std::floor(std::log10(v)));
            const auto m = static_cast<std::int64_t>(std::llround(v * std::pow(10.0L, 9 - e)));
            hp.harness().act()->ram[reg] = Decimal{false, m, e}.packed();
        };
        store(0, nValue);
        store(1, iValue);
        hp.harness().act()->ram[2] = pv.packed();
        for (int position : keys) {
            hp.harness().press(position);
        }
        const long double base = -value(pv) * nValue * iValue / 100.0L;
        const Decimal got360 = Decimal::fromPacked(hp.harness().act()->ram[x]);
        const Decimal got365 = Decimal::fromPacked(hp.harness().act()->ram[z]);
        const long double e360 = unitsOff(got360, base / 360.0L);
        const long double e365 = unitsOff(got365, base / 365.0L);
        EXPECT_LE(e360, 0.500001L) << "n " << days << " i " << iValue << " PV " << pv.text();
        EXPECT_LE(e365, 0.500001L) << "n " << days << " i " << iValue << " PV " << pv.text();
        worst = std::max({worst, e360, e365});
    }
    RecordProperty("worstUnits", std::to_string(static_cast<double>(worst)));
}

} // namespace
