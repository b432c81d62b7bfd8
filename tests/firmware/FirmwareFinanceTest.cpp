// The financial keys of the HP-37E and HP-38E/C: keystroke rows in the handbooks' manner on
// each model, and a seeded sweep of simple interest against long double.

#include "DecimalReference.h"
#include "KeyScript.h"
#include "KeyTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// Model list for rows whose keystrokes are the same on all three machines. Where the shift key
// differs, as with 12× behind f on the 37E and behind g on the 38E/C, a row names its models
// itself.
constexpr const char* kFinancial = "37e 38e 38c";

// The mantissa is a ten-digit integer and the exponent belongs to its first digit, hence the −9:
// mantissa 5,250,000,000 with exponent 0 gives 5.25. A zero mantissa gives zero whatever the
// exponent.
long double value(const Decimal& d) {
    const long double v = static_cast<long double>(d.mantissa) * std::pow(10.0L, d.exponent - 9);
    return d.negative ? -v : v;
}

// Units in the 10th digit of `got` against the true value.
long double unitsOff(const Decimal& got, long double truth) {
    // log10 has no value at zero, so this case is split off: an exact zero counts as no error, and
    // anything else gets a figure far beyond the tolerances used here.
    if (truth == 0) {
        return got.mantissa == 0 ? 0 : 1e9L;
    }
    // The size of a unit comes from the true value, not from the result. A truth of 9.9999999996
    // returned as 10 is therefore 0.4 units off, although the result has moved into the next
    // decade.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(truth))));
    return std::fabs(value(got) - truth) / std::pow(10.0L, exponent - 9);
}

// Several rows end in + so that one display vouches for two registers: 5 in PV and 7 in PMT must
// add up to 12.00, which fails if either store went astray. Rows ending in a bare RCL show whether
// the typed number reached the register or the key computed instead.
TEST(FirmwareFinance, AFinancialKeyStoresUnlessItFollowsAnother) {
    const KeyRow rows[] = {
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
    runKeyRows(rows);
}

// The multiplication after RND brings hidden digits into view. 2.34567 rounded in FIX 2 is 2.35,
// and times 1000 shows 2,350.00; had only the display been rounded, the product would show
// 2,345.67. Small and large numbers are scaled back into FIX 2 the same way.
TEST(FirmwareFinance, RoundToTheDisplay) {
    const KeyRow rows[] = {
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
    runKeyRows(rows);
}

// Simple interest: 60 days at 7% on 450 paid out (the handbooks' loan example).
TEST(FirmwareFinance, SimpleInterest) {
    // The expected figures are 450 × 60 × 7 / 100 = 1,890, divided by 360 for X (5.25) and by 365
    // for Z (5.18). Y holds −PV, so that + gives the amount due, 455.25. Interest has the opposite
    // sign of PV: a positive 450 yields −5.25.
    const KeyRow rows[] = {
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
    runKeyRows(rows);
}

TEST(FirmwareFinance, SimpleInterestAgainstTheExactValue) {
    const CalculatorModel& model = CalculatorModel::hp38c();
    // One machine serves the whole sweep. That works because each pass writes n, i and PV afresh
    // before the keys are pressed.
    KeyScript hp(model);
    hp.freshStart();
    // X receives the interest on a 360-day year and Z the one on a 365-day year, so a single key
    // sequence checks both divisions.
    const int x = hp.harness().kernelRegister("R_X");
    const int z = hp.harness().kernelRegister("R_Z");
    const std::vector<int> keys = hp.positions("f INT");
    // The engine's sequence is fixed by the C++ standard, and reducing it with % keeps the cases
    // the same with every library; the standard distributions give no such promise. Adding or
    // moving a draw changes all the cases after it.
    std::mt19937_64 rng(38);
    long double worst = 0;
    for (int k = 0; k < 200; ++k) {
        // n: whole days; i: a rate with up to five digits; PV: ten random digits.
        const std::int64_t days = 1 + static_cast<std::int64_t>(rng() % 2000);
        const std::int64_t rate = 1 + static_cast<std::int64_t>(rng() % 99999);
        const long double nValue = static_cast<long double>(days);
        const long double iValue = static_cast<long double>(rate) / 1000.0L;
        // Braces evaluate their items from left to right, so sign, mantissa and exponent take
        // their draws in a fixed order. The mantissa starts at 1,000,000,000 to keep the leading
        // digit nonzero.
        const Decimal pv{rng() % 2 == 1, 1'000'000'000 + static_cast<std::int64_t>(rng() % 9'000'000'000ULL),
                         static_cast<int>(rng() % 9)};
        // Writes a number straight into a storage register without pressing keys. It needs v > 0,
        // because of the logarithm and because the sign is fixed as positive. For 60 the exponent
        // is 1 and the mantissa 60 × 10^8 = 6,000,000,000.
        auto store = [&](int reg, long double v) {
            // v has at most ten significant digits: write it through the reference.
            const int e = static_cast<int>(std::floor(std::log10(v)));
            // A rate such as 7.123 has no exact binary form, so the scaled product may miss the
            // integer by a hair; rounding restores the exact decimal digits, where truncation
            // could lose one in the last place.
            const auto m = static_cast<std::int64_t>(std::llround(v * std::pow(10.0L, 9 - e)));
            hp.harness().act()->ram[reg] = Decimal{false, m, e}.packed();
        };
        // Registers 0, 1 and 2 are n, i and PV. PV is already a Decimal and is packed directly,
        // which keeps its sign and all ten digits.
        store(0, nValue);
        store(1, iValue);
        hp.harness().act()->ram[2] = pv.packed();
        for (int position : keys) {
            hp.harness().press(position);
        }
        // The part common to both results; only the length of the year is still to be divided out.
        // Dividing last keeps the two true values free of any rounding to ten digits.
        const long double base = -value(pv) * nValue * iValue / 100.0L;
        const Decimal got360 = Decimal::fromPacked(hp.harness().act()->ram[x]);
        const Decimal got365 = Decimal::fromPacked(hp.harness().act()->ram[z]);
        const long double e360 = unitsOff(got360, base / 360.0L);
        const long double e365 = unitsOff(got365, base / 365.0L);
        // Half a unit is the most a correctly rounded result can be off. The small excess leaves
        // room for the rounding of the long double reference itself.
        EXPECT_LE(e360, 0.500001L) << "n " << days << " i " << iValue << " PV " << pv.text();
        EXPECT_LE(e365, 0.500001L) << "n " << days << " i " << iValue << " PV " << pv.text();
        worst = std::max({worst, e360, e365});
    }
    // Puts the largest error seen into the test report even when the test passes, so a loss of
    // accuracy within the limit can still be noticed.
    RecordProperty("worstUnits", std::to_string(static_cast<double>(worst)));
}

// A 30-year loan of 50,000 at 13.25% a year, paid monthly (562.89): its first year.
constexpr const char* kLoan = "360 n 13.25 ENTER 12 ÷ i 50000 PV 562.89 CHS PMT";

TEST(FirmwareFinance, Amortization) {
    // Both strings start out alike; they are kept apart because the keys appended later differ by
    // model, such as R↓ with or without g.
    const std::string l37 = kLoan, l38 = kLoan;
    const std::string a37 = l37 + " 12 f AMORT", a38 = l38 + " 12 f AMORT";
    // The first month can be followed by hand: 13.25 / 12 = 1.104166667%, which on 50,000 is
    // 552.08 interest; 562.89 less that leaves 10.81 principal and a balance of 49,989.19. Over
    // twelve months 6,616.82 + 137.86 = 12 × 562.89. AMORT also moves PV to the new balance and
    // adds the payments to n, 360 to 372. The f 4 and f 0 rows show that the interest is rounded
    // to the display setting, so the totals depend on it.
    const struct {
        const char* models;
        std::string keys;
        const char* shows;
    } rows[] = {
        {"37e", l37 + " 1 f AMORT", "-552.08"},
        {"38e 38c", l38 + " 1 f AMORT", "-552.08"},
        {"38e 38c", l38 + " 1 f AMORT x⇄y", "-10.81"},
        {"38e 38c", l38 + " 1 f AMORT RCL PV", " 49,989.19"},
        {"37e", a37, "-6,616.82"},
        {"37e", a37 + " x⇄y", "-137.86"},
        {"37e", a37 + " R↓ R↓", " 12.00"},
        {"38e 38c", a38, "-6,616.82"},
        {"38e 38c", a38 + " x⇄y", "-137.86"},
        {"38e 38c", a38 + " RCL PV", " 49,862.14"},
        {"38e 38c", a38 + " RCL n", " 372.00"},
        {"38e 38c", a38 + " g R↓ g R↓", " 12.00"},
        {"38e 38c", a38 + " g LASTx", " 12.00"},
        {"38e 38c", a38 + " 12 f AMORT", "-6,597.42"}, // the second year goes on from the balance
        {"38e 38c", "f 4 " + l38 + " 12 f AMORT", "-6,616.8274"},
        {"38e 38c", "f 0 " + l38 + " 12 f AMORT", "-6,617."},
        {"38e 38c", "7 ENTER 8 " + l38 + " 12 f AMORT g R↓ g R↓ g R↓", "-562.89"}, // T = y
        {kFinancial, "0 f AMORT", " Error 3"},
        {kFinancial, "1.5 f AMORT", " Error 3"},
        {kFinancial, "1000 f AMORT", " Error 3"},
        {kFinancial, "2 CHS f AMORT", " Error 3"},
    };
    for (const CalculatorModel& model : CalculatorModel::all()) {
        for (const auto& row : rows) {
            if (!listsModel(row.models, model)) {
                continue;
            }
            SCOPED_TRACE(model.name.toStdString() + ": " + row.keys);
            // A new machine for each row: AMORT changes n and PV, so a shared one would carry one
            // row's balance into the next.
            KeyScript hp(model);
            hp.freshStart();
            // A script that fails to run ends the whole test, as there is no meaningful display to
            // compare; a wrong display below is only recorded and the remaining rows still run.
            ASSERT_TRUE(hp.run(row.keys)) << hp.error();
            EXPECT_EQ(hp.display(), row.shows);
        }
    }
}

// With payments at the beginning of the period (the switch left), the first payment of a
// schedule (n = 0) is all principal.
TEST(FirmwareFinance, AmortizationWithBeginPayments) {
    // With n at 0 the first payment carries no interest, so PV drops by the full 562.89 to
    // 49,437.11. The second payment then bears 1.104166667% of that, 545.87. With 360 in n the
    // first payment bears the usual 552.08 even in this switch position.
    const struct {
        const char* keys;
        const char* shows;
    } rows[] = {
        {"13.25 ENTER 12 ÷ i 50000 PV 562.89 CHS PMT 1 f AMORT", " 0.00"},
        {"13.25 ENTER 12 ÷ i 50000 PV 562.89 CHS PMT 1 f AMORT RCL PV", " 49,437.11"},
        {"13.25 ENTER 12 ÷ i 50000 PV 562.89 CHS PMT 2 f AMORT", "-545.87"},
        {"360 n 13.25 ENTER 12 ÷ i 50000 PV 562.89 CHS PMT 1 f AMORT", "-552.08"}, // n > 0
    };
    for (const CalculatorModel* model : {&CalculatorModel::hp37e(), &CalculatorModel::hp38c()}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(model->name.toStdString() + ": " + row.keys);
            KeyScript hp(*model);
            hp.freshStart();
            // false is the left position, payments at the beginning of the period.
            hp.harness().setModeSwitch(false);
            ASSERT_TRUE(hp.run(row.keys)) << hp.error();
            EXPECT_EQ(hp.display(), row.shows);
        }
    }
}

// d rounded to t significant digits, half away from zero (t >= 10: d itself).
Decimal roundedTo(const Decimal& d, int t) {
    // With ten or more digits nothing is to be cut, and a zero has nothing to round. Callers pass
    // exponent + 3 for two decimals: a number with exponent 2, such as 552.08, needs five digits.
    // t may be zero or slightly negative for numbers below 0.1, but not below −8, where the
    // divisor would no longer fit 64 bits.
    if (t >= 10 || d.mantissa == 0) {
        return d;
    }
    std::int64_t div = 1;
    for (int k = 0; k < 10 - t; ++k) {
        div *= 10;
    }
    // For 552.0833333 and t = 5 the divisor is 100,000: the quotient is 55,208 and the remainder
    // 33,333 is less than half, so 552.08 stays. The mantissa carries no sign, so rounding a half
    // up here means away from zero for negative numbers too.
    std::int64_t q = d.mantissa / div;
    if ((d.mantissa % div) * 2 >= div) {
        ++q;
    }
    Decimal r = d;
    r.mantissa = q * div;
    // Rounding up may spill into an eleventh digit. 9.995 to three digits gives 1,000 × 10^7,
    // which is put back as 1,000,000,000 with the exponent one higher.
    if (r.mantissa == 10'000'000'000) {
        r.mantissa = 1'000'000'000;
        ++r.exponent;
    }
    return r;
}

// Seeded schedules against the same steps in exact decimal: each interest −PV i / 100
// rounded to ten digits and then to FIX 2, the principal and the balance each rounded.
TEST(FirmwareFinance, AmortizationAgainstExactDecimal) {
    const CalculatorModel& model = CalculatorModel::hp38c();
    KeyScript hp(model);
    hp.freshStart();
    const int x = hp.harness().kernelRegister("R_X");
    const int y = hp.harness().kernelRegister("R_Y");
    std::mt19937_64 rng(1979);
    for (int k = 0; k < 40; ++k) {
        // PV 1,000.00 .. 999,999.99; i 0.100 .. 2.099; PMT about 1.5 times the interest.
        const std::int64_t cents = 100'000 + static_cast<std::int64_t>(rng() % 99'900'000);
        // The number of digits in the cents sets the exponent: 100,000 cents have six digits, so
        // the exponent is 3, and padding the mantissa to ten digits gives 1,000.00.
        const int digits = cents >= 10'000'000 ? 8 : cents >= 1'000'000 ? 7 : 6;
        Decimal pv{false, cents, digits - 3};
        while (pv.mantissa < 1'000'000'000) {
            pv.mantissa *= 10;
        }
        const Decimal i{false, 1'000'000'000 + static_cast<std::int64_t>(rng() % 2'000) * 1'000'000, 0};
        // Dividing by 100 is done in the exponent alone, which is exact. The product with the
        // balance is then rounded once, to ten digits, before it is rounded to cents.
        const Decimal rate{false, i.mantissa, -2};
        const Decimal interest0 = DecimalReference::multiply(pv, rate);
        // The first month's interest in cents, with the sign turned because a payment runs against
        // PV. One and a half times this exceeds the interest, so the balance shrinks from the
        // first payment on.
        const Decimal pmt =
            roundedTo(Decimal{true, interest0.mantissa, interest0.exponent}, interest0.exponent + 3);
        Decimal pmtBig = DecimalReference::multiply(pmt, Decimal{false, 1'500'000'000, 0});
        pmtBig = roundedTo(pmtBig, pmtBig.exponent + 3);
        const int payments = 1 + static_cast<int>(rng() % 24);
        ACT& act = *hp.harness().act();
        // n must return to zero on each pass, since AMORT has raised it by the payments of the
        // pass before.
        act.ram[0] = Decimal{}.packed();
        act.ram[1] = i.packed();
        act.ram[2] = pv.packed();
        act.ram[3] = pmtBig.packed();
        // The count is brought to the ten-digit form by hand: 12 becomes 1,200,000,000 with
        // exponent 1. At most 24 payments are drawn, so the exponent is 0 or 1.
        Decimal count{false, payments, 0};
        while (count.mantissa < 1'000'000'000) {
            count.mantissa *= 10;
        }
        count.exponent = payments >= 10 ? 1 : 0;
        act.ram[x] = count.packed();
        for (int position : hp.positions("f AMORT")) {
            hp.harness().press(position);
        }
        // Replays the schedule payment by payment. Each month's interest depends on the balance
        // already rounded the month before, so a closed formula would not reproduce the cents.
        Decimal balance = pv, total{};
        for (int m = 0; m < payments; ++m) {
            Decimal t = DecimalReference::multiply(balance, rate);
            t.negative = !t.negative;
            t = roundedTo(t, t.exponent + 3);
            // Rounding can leave a zero mantissa with its old sign and exponent. A plain zero
            // takes its place before it enters the sums.
            if (t.mantissa == 0) {
                t = Decimal{};
            }
            total = DecimalReference::add(total, t);
            // Both terms are negative: −562.89 less −552.08 is −10.81, and adding that to the
            // balance lowers it.
            const Decimal principal = DecimalReference::subtract(pmtBig, t);
            balance = DecimalReference::add(balance, principal);
        }
        SCOPED_TRACE("PV " + pv.text() + " i " + i.text() + " PMT " + pmtBig.text() + " x " +
                     std::to_string(payments));
        // The texts must match exactly, with no tolerance: X holds the total interest, register 2
        // the new balance and Y the principal paid, which is the change in the balance.
        EXPECT_EQ(Decimal::fromPacked(hp.harness().act()->ram[x]).text(), total.text());
        EXPECT_EQ(Decimal::fromPacked(hp.harness().act()->ram[2]).text(), balance.text());
        EXPECT_EQ(Decimal::fromPacked(hp.harness().act()->ram[y]).text(),
                  DecimalReference::subtract(balance, pv).text());
    }
}

// ΔDAYS on the HP-38: date1 ENTER date2 ΔDAYS, M.DDYYYY with the switch right (M.DY),
// D.MMYYYY with it left (D.MY).
TEST(FirmwareFinance, DaysBetweenDates) {
    // X gets the actual days and Y those of a year of twelve 30-day months. From 4 July to 25
    // December the latter is 5 × 30 + 21 = 171, against 174 actual days. Both orders of the dates
    // are valid, and an earlier second date gives a negative count.
    const struct {
        bool dmy;
        const char* keys;
        const char* shows;
    } rows[] = {
        {false, "7.041976 ENTER 12.251976 f ΔDAYS", " 174.00"},
        {false, "7.041976 ENTER 12.251976 f ΔDAYS x⇄y", " 171.00"}, // 30/360
        {false, "12.251976 ENTER 7.041976 f ΔDAYS", "-174.00"},
        {false, "1.011900 ENTER 1.012000 f ΔDAYS", " 36,524.00"}, // 1900 is no leap year, 2000 is
        {false, "2.282100 ENTER 3.012100 f ΔDAYS", " 1.00"},
        {false, "2.292000 ENTER 3.012000 f ΔDAYS", " 1.00"},
        {false, "2.281600 ENTER 3.011600 f ΔDAYS", " 2.00"},
        {false, "10.151582 ENTER 11.254046 f ΔDAYS", " 899,999.00"},  // the whole range
        {false, "1.311980 ENTER 3.312020 f ΔDAYS x⇄y", " 14,460.00"}, // 31st to 31st: 30 to 30
        {false, "1.301980 ENTER 3.312020 f ΔDAYS x⇄y", " 14,460.00"},
        {false, "1.291980 ENTER 3.312020 f ΔDAYS x⇄y", " 14,462.00"}, // the 31st stays
        {false, "1.311980 ENTER 2.012020 f ΔDAYS x⇄y", " 14,401.00"},
        {false, "12.011999 ENTER 1.012000 f ΔDAYS g LASTx f 6", " 1.012000"},
        {false, "5 ENTER 6 ENTER 1.011900 ENTER 1.012000 f ΔDAYS g R↓ g R↓", " 6.00"},
        {true, "4.071976 ENTER 25.121976 f ΔDAYS", " 174.00"},
        {true, "31.121999 ENTER 1.012000 f ΔDAYS", " 1.00"},
        // Improper dates: Error 8, with the stack as it was.
        {false, "2.291900 ENTER 3.011900 f ΔDAYS", " Error 8"},
        {false, "4.311980 ENTER 5.011980 f ΔDAYS", " Error 8"},
        {false, "13.011980 ENTER 5.011980 f ΔDAYS", " Error 8"},
        {false, "0.011980 ENTER 5.011980 f ΔDAYS", " Error 8"},
        {false, "1.001980 ENTER 5.011980 f ΔDAYS", " Error 8"},
        {false, "1.321980 ENTER 5.011980 f ΔDAYS", " Error 8"},
        {false, "1.0119801 ENTER 5.011980 f ΔDAYS", " Error 8"}, // seven decimals
        {false, "1.011980 CHS ENTER 5.011980 f ΔDAYS", " Error 8"},
        {false, "10.141582 ENTER 5.011980 f ΔDAYS", " Error 8"}, // before 15 October 1582
        {false, "5.011980 ENTER 11.264046 f ΔDAYS", " Error 8"}, // after 25 November 4046
        {false, "5.011980 ENTER 1 f ΔDAYS", " Error 8"},
        {true, "7.041976 ENTER 12.251976 f ΔDAYS", " Error 8"},
        {false, "12.251976 ENTER 4.311980 f ΔDAYS x⇄y", " 4.31"}, // any key clears it: X as it was
    };
    for (const CalculatorModel* model : {&CalculatorModel::hp38e(), &CalculatorModel::hp38c()}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(model->name.toStdString() + ": " + row.keys);
            KeyScript hp(*model);
            hp.freshStart();
            // true is the right position, M.DY, hence the negation. The same digits can be a date
            // in one position and improper in the other, as 12.251976 is with D.MY.
            hp.harness().setModeSwitch(!row.dmy);
            ASSERT_TRUE(hp.run(row.keys)) << hp.error();
            EXPECT_EQ(hp.display(), row.shows);
        }
    }
}

// Seeded pairs of dates over the whole range against the calendar of the C++ library.
TEST(FirmwareFinance, DaysBetweenDatesAgainstTheLibraryCalendar) {
    using namespace std::chrono;
    const CalculatorModel& model = CalculatorModel::hp38c();
    KeyScript hp(model);
    hp.freshStart();
    const int x = hp.harness().kernelRegister("R_X");
    const int y = hp.harness().kernelRegister("R_Y");
    const sys_days first = year{1582} / October / 15, last = year{4046} / November / 25;
    // The distance between the two ends, 899,999 days. The draws below take the remainder by span
    // + 1 so that the last day itself can come up.
    const int span = (last - first).count();
    std::mt19937_64 rng(1582);
    // Month, day and year are joined into one integer: 4 July 1976 is 7,041,976, which becomes
    // mantissa 7,041,976,000 with exponent 0. 25 December has eight digits, 12,251,976, and gets
    // exponent 1.
    auto packed = [](const year_month_day& d) {
        // M.DDYYYY as the number M DD YYYY × 10^-6.
        const std::int64_t digits = static_cast<unsigned>(d.month()) * 1'000'000LL +
                                    static_cast<unsigned>(d.day()) * 10'000LL + static_cast<int>(d.year());
        Decimal v{false, digits, 0};
        int e = 7;
        while (v.mantissa < 1'000'000'000) {
            v.mantissa *= 10;
        }
        if (digits < 10'000'000) {
            e = 6;
        }
        v.exponent = e - 6;
        return v;
    };
    for (int k = 0; k < 300; ++k) {
        const sys_days a = first + days{static_cast<int>(rng() % (span + 1))};
        // Every third pair lies less than 1,000 days apart, which two independent draws over some
        // 900,000 days would seldom give. The other pairs may come in either order and so cover
        // negative counts.
        const sys_days b = k % 3 == 0 ? a + days{static_cast<int>(rng() % 1000)}
                                      : first + days{static_cast<int>(rng() % (span + 1))};
        // A near pair may run past the last valid date, which the machine answers with Error 8
        // instead of a count.
        if (b > last) {
            continue;
        }
        ACT& act = *hp.harness().act();
        // The first date goes to Y and the second to X, just as typing date1 ENTER date2 would
        // leave them.
        act.ram[y] = packed(year_month_day{a}).packed();
        act.ram[x] = packed(year_month_day{b}).packed();
        for (int position : hp.positions("f ΔDAYS")) {
            hp.harness().press(position);
        }
        const long long want = (b - a).count();
        const Decimal got = Decimal::fromPacked(hp.harness().act()->ram[x]);
        SCOPED_TRACE(packed(year_month_day{a}).text() + " to " + packed(year_month_day{b}).text());
        EXPECT_EQ(static_cast<long long>(std::llround(value(got))), want);
        // The sign is checked on its own because a negative zero would pass the comparison above:
        // equal dates must give a plain 0.
        EXPECT_EQ(got.negative, want < 0);
    }
}

// DATE on the HP-38: date ENTER days DATE shows the date that many days later with its day
// of the week (1 Monday … 7 Sunday) in the last cell.
TEST(FirmwareFinance, DateAfterDays) {
    // The weekday belongs to the display alone. After f 6 the same X appears without it, and the
    // result can go straight into ΔDAYS as a date. A fraction in the day count is dropped, so
    // 120.7 gives the same date as 120.
    const struct {
        bool dmy;
        const char* keys;
        const char* shows;
    } rows[] = {
        {false, "7.041976 ENTER 120 f DATE", " 11.011976 1"},
        {false, "7.041976 ENTER 0 f DATE", " 7.041976  7"},
        {false, "2.282000 ENTER 1 f DATE", " 2.292000  2"}, // 2000 is a leap year
        {false, "2.281900 ENTER 1 f DATE", " 3.011900  4"}, // 1900 is none
        {false, "12.311999 ENTER 1 f DATE", " 1.012000  6"},
        {false, "1.012000 ENTER 1 CHS f DATE", " 12.311999 5"},
        {false, "10.151582 ENTER 899999 f DATE", " 11.254046 7"}, // the whole range
        {false, "5.141999 ENTER 10000 f DATE", " 9.292026  2"},
        {false, "7.041976 ENTER 120.7 f DATE", " 11.011976 1"}, // the whole days count
        {false, "7.041976 ENTER 120 f DATE f 6", " 11.011976"}, // X is the date itself
        {false, "7.041976 ENTER 120 f DATE g LASTx", " 120.00"},
        {false, "5 ENTER 6 ENTER 7.041976 ENTER 120 f DATE g R↓", " 6.00"}, // the stack drops
        {false, "5 ENTER 6 ENTER 7.041976 ENTER 120 f DATE g R↓ g R↓", " 5.00"},
        {false, "7.041976 ENTER 120 f DATE 7.041976 f ΔDAYS", "-120.00"},
        {true, "4.071976 ENTER 120 f DATE", " 1.111976  1"},
        {true, "31.121999 ENTER 1 f DATE", " 1.012000  6"},
        {false, "11.254046 ENTER 1 f DATE", " Error 8"},
        {false, "10.151582 ENTER 1 CHS f DATE", " Error 8"},
        {false, "7.041976 ENTER 1 g EEX 7 f DATE", " Error 8"},
        {false, "2.301976 ENTER 1 f DATE", " Error 8"},
        {false, "2.301976 ENTER 1 f DATE g R↓", " 2.30"},
    };
    for (const CalculatorModel* model : {&CalculatorModel::hp38e(), &CalculatorModel::hp38c()}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(model->name.toStdString() + ": " + row.keys);
            KeyScript hp(*model);
            hp.freshStart();
            hp.harness().setModeSwitch(!row.dmy);
            ASSERT_TRUE(hp.run(row.keys)) << hp.error();
            EXPECT_EQ(hp.display(), row.shows);
        }
    }
}

// Seeded dates and day counts against the C++ library's calendar: the date in X and the
// day of the week shown.
TEST(FirmwareFinance, DateAfterDaysAgainstTheLibraryCalendar) {
    using namespace std::chrono;
    const CalculatorModel& model = CalculatorModel::hp38c();
    KeyScript hp(model);
    hp.freshStart();
    const int x = hp.harness().kernelRegister("R_X");
    const int y = hp.harness().kernelRegister("R_Y");
    const sys_days first = year{1582} / October / 15, last = year{4046} / November / 25;
    const int span = (last - first).count();
    std::mt19937_64 rng(4046);
    // Turns a positive integer into ten-digit form, with the exponent a date needs: 0 for seven
    // digits, 1 for eight. Zero must not be passed in, as multiplying by ten would never end the
    // loop.
    auto packed = [](std::int64_t digits) {
        Decimal v{false, digits, digits >= 10'000'000 ? 1 : 0};
        while (v.mantissa < 1'000'000'000) {
            v.mantissa *= 10;
        }
        return v;
    };
    auto dateDigits = [](const year_month_day& d) {
        return static_cast<unsigned>(d.month()) * 1'000'000LL + static_cast<unsigned>(d.day()) * 10'000LL +
               static_cast<int>(d.year());
    };
    for (int k = 0; k < 200; ++k) {
        const sys_days a = first + days{static_cast<int>(rng() % (span + 1))};
        // Even passes step at most 1,000 days either way. Odd passes draw the target day first and
        // subtract the start, so the result falls anywhere between the first and the last valid
        // date.
        const int offset = k % 2 == 0
                               ? static_cast<int>(rng() % 2001) - 1000
                               : static_cast<int>(rng() % (span + 1)) - static_cast<int>((a - first).count());
        const sys_days b = a + days{offset};
        ACT& act = *hp.harness().act();
        act.ram[y] = packed(dateDigits(year_month_day{a})).packed();
        const std::int64_t magnitude = offset < 0 ? -offset : offset;
        // Zero days get the plain zero, as the padding loop cannot handle them. For other counts
        // only the mantissa from packed is of use; its exponent is that of a date and is replaced
        // below.
        Decimal count = offset == 0 ? Decimal{} : packed(magnitude);
        if (offset != 0) {
            int e = 0;
            // Counts the digits after the first: 120 goes to 12 and then 1, so the exponent is 2
            // and the number reads 1.2 × 10^2.
            for (std::int64_t v = magnitude; v >= 10; v /= 10) {
                ++e;
            }
            count.exponent = e;
            count.negative = offset < 0;
        }
        act.ram[x] = count.packed();
        for (int position : hp.positions("f DATE")) {
            hp.harness().press(position);
        }
        SCOPED_TRACE(packed(dateDigits(year_month_day{a})).text() + " + " + std::to_string(offset));
        // X must be the new date digit for digit, without a trace of the weekday shown beside it.
        EXPECT_EQ(Decimal::fromPacked(hp.harness().act()->ram[x]).text(),
                  packed(dateDigits(year_month_day{b})).text());
        // The ISO numbering runs from 1 for Monday to 7 for Sunday, as on the calculator, so the
        // digit can be compared with the last cell as it is.
        const unsigned isoDay = std::chrono::weekday{b}.iso_encoding();
        EXPECT_EQ(hp.display().back(), static_cast<char>('0' + isoDay));
    }
}

} // namespace
