// Statistics on every model that has them: Σ+ and Σ− into the sum registers, the mean,
// standard deviations, linear regression, estimates, r and the weighted mean, with their
// errors and their effects on the stack and LAST X. Scripts name the functions
// generically ("S+", "MEAN", ...); each model spells them with its own shift keys.

#include "DecimalReference.h"
#include "KeyScript.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <random>
#include <sstream>
#include <string>

namespace {

// The keys of each statistics function; an empty string: the model has no such key.
struct StatKeys {
    const char* models;
    std::map<std::string, std::string> keys;
};

const StatKeys kStatKeys[] = {
    {"32e",
     {{"S+", "Σ+"},
      {"S-", "f Σ−"},
      {"MEAN", "f x̄"},
      {"SDEV", "g s"},
      {"LR", "f L.R."},
      {"YHAT", "f ŷ"},
      {"XHAT", "g x̂"},
      {"CORR", "g r"},
      {"CLS", "f CLEAR_Σ"},
      {"LASTX", "g LASTx"},
      {"FIX4", ""}}},
    {"33e 33c",
     {{"S+", "Σ+"},
      {"S-", "f Σ−"},
      {"MEAN", "g x̄"},
      {"SDEV", "g s"},
      {"LR", "f L.R."},
      {"YHAT", "f ŷ"},
      {"XHAT", "f x̂"},
      {"CORR", "f r"},
      {"CLS", "f CLEAR_REG"},
      {"LASTX", "f LASTx"},
      {"FIX4", ""}}},
    {"34c",
     {{"S+", "f Σ+"},
      {"S-", "g Σ−"},
      {"MEAN", "h x̄"},
      {"SDEV", "h s"},
      {"LR", "h L.R."},
      {"YHAT", "h ŷ"},
      {"CORR", "h r"},
      {"CLS", "f CLEAR_Σ"},
      {"LASTX", "h LASTx"},
      {"FIX4", ""}}},
    {"37e",
     {{"S+", "Σ+"},
      {"S-", "f Σ−"},
      {"MEAN", "f x̄"},
      {"SDEV", "f s"},
      {"YHAT", "f ŷ"},
      {"XHAT", "f x̂"},
      {"CLS", "f CLEAR_Σ"},
      {"LASTX", "f LASTx"},
      {"FIX4", "f 4"}}},
    {"38e 38c",
     {{"S+", "f Σ+"},
      {"S-", "g Σ−"},
      {"MEAN", "g x̄"},
      {"SDEV", "g s"},
      {"YHAT", "g ŷ,r"},
      {"XHAT", "g x̂,r"},
      {"XW", "g x̄w"},
      {"CLS", "f CLEAR_Σ"},
      {"LASTX", "g LASTx"},
      {"FIX4", "f 4"}}},
};

bool listed(const char* models, const std::string& id) {
    return (" " + std::string(models) + " ").find(" " + id + " ") != std::string::npos;
}

const StatKeys* statKeys(const std::string& id) {
    for (const StatKeys& keys : kStatKeys) {
        if (listed(keys.models, id)) {
            return &keys;
        }
    }
    return nullptr;
}

// The script with the generic names replaced; false when the model lacks one of them.
bool spell(const StatKeys& keys, const std::string& script, std::string& out) {
    std::istringstream in(script);
    std::string token;
    out = keys.keys.at("FIX4");
    while (in >> token) {
        const bool generic = !token.empty() && std::isupper(static_cast<unsigned char>(token[0])) &&
                             token != "ENTER" && token != "CLx";
        if (generic && token.size() > 1) {
            auto found = keys.keys.find(token);
            if (found == keys.keys.end()) {
                return false;
            }
            token = found->second;
        }
        out += " " + token;
    }
    return true;
}

struct Row {
    const char* keys;
    const char* shows; // in FIX 4
};

// (x, y) = (1, 2), (2, 3), (4, 9): n 3, Σx 7, Σx² 21, Σy 14, Σy² 94, Σxy 44.
constexpr const char* kData = "2 ENTER 1 S+ 3 ENTER 2 S+ 9 ENTER 4 S+";

void runRows(const Row* rows, std::size_t count, int& ran) {
    for (const CalculatorModel& model : CalculatorModel::all()) {
        const StatKeys* keys = statKeys(model.id.toStdString());
        if (keys == nullptr) {
            continue;
        }
        for (std::size_t i = 0; i < count; ++i) {
            std::string script = rows[i].keys;
            for (std::size_t at = script.find("DATA"); at != std::string::npos; at = script.find("DATA")) {
                script.replace(at, 4, kData);
            }
            std::string spelled;
            if (!spell(*keys, script, spelled)) {
                continue;
            }
            SCOPED_TRACE(model.name.toStdString() + ": " + spelled);
            KeyScript hp(model);
            hp.freshStart();
            ASSERT_TRUE(hp.run(spelled)) << hp.error();
            EXPECT_EQ(hp.display(), rows[i].shows);
            EXPECT_TRUE(hp.harness().last().settled);
            ++ran;
        }
    }
}

} // namespace

TEST(FirmwareStatistics, SumsAndTheirStack) {
    static const Row rows[] = {
        {"DATA", " 3.0000"},       // n in X
        {"DATA 5 +", " 14.0000"},  // lift disabled: 5 replaces n, Y keeps the last y
        {"DATA LASTX", " 4.0000"}, // LAST X is the last x
        {"DATA 9 ENTER 4 S-", " 2.0000"},
        {"DATA 9 ENTER 4 S- MEAN", " 1.5000"},
        {"DATA 9 ENTER 4 S- MEAN xy", " 2.5000"},
        {"DATA CLS MEAN", " Error 2"},
        {"5 S+ 5 S- MEAN", " Error 2"}, // n back to 0
    };
    int ran = 0;
    runRows(rows, std::size(rows), ran);
    EXPECT_GT(ran, 40);
}

TEST(FirmwareStatistics, MeanAndStandardDeviation) {
    static const Row rows[] = {
        {"DATA MEAN", " 2.3333"},
        {"DATA MEAN xy", " 4.6667"},
        {"DATA MEAN + +", " 16.0000"},           // lift disabled: n is replaced, the old Y goes to Z
        {"DATA 7 ENTER 8 MEAN + +", " 15.0000"}, // lift enabled: X and Y move up to Z and T
        {"DATA 7 ENTER 8 MEAN + + +", " 22.0000"},
        {"DATA 7 MEAN LASTX", " 7.0000"},
        {"DATA SDEV", " 1.5275"},
        {"DATA SDEV xy", " 3.7859"},
        {"DATA 7 ENTER 8 SDEV + + +", " 20.3135"},
        {"MEAN", " Error 2"},
        {"XW", " Error 2"},
        {"SDEV", " Error 2"},
        {"2 ENTER 1 S+ SDEV", " Error 2"},        // one point
        {"2 ENTER 1 S+ SDEV CLx 4 +", " 6.0000"}, // the error left the stack alone
        {"3 ENTER 3 S+ 3 ENTER 3 S+ SDEV", " 0.0000"},
        {"DATA XW", " 3.1429"}, // Σxy / Σy
        {"DATA 7 XW xy", " 7.0000"},
    };
    int ran = 0;
    runRows(rows, std::size(rows), ran);
    EXPECT_GT(ran, 80);
}

TEST(FirmwareStatistics, RegressionEstimatesAndCorrelation) {
    static const Row rows[] = {
        {"DATA LR", "-1.0000"},    // intercept
        {"DATA LR xy", " 2.4286"}, // slope
        {"DATA 7 ENTER 8 LR + + +", " 16.4286"},
        {"DATA 5 YHAT", " 11.1429"},
        {"DATA 10 XHAT", " 4.5294"},
        {"DATA 10 XHAT LASTX", " 10.0000"},
        {"DATA CORR", " 0.9799"},
        {"DATA 7 CORR +", " 7.9799"},                 // r lifts the stack
        {"1 ENTER 1 S+ 2 ENTER 1 S+ LR", " Error 2"}, // every x the same
        {"1 ENTER 1 S+ 2 ENTER 1 S+ CORR", " Error 2"},
        {"1 ENTER 1 S+ 2 ENTER 1 S+ 3 YHAT", " Error 2"},
        {"1 ENTER 1 S+ 3 ENTER 2 S+ 1 ENTER 3 S+ 3 XHAT", " Error 2"}, // slope 0
        {"1 ENTER 1 S+ 3 ENTER 2 S+ 1 ENTER 3 S+ 3 YHAT", " 1.6667"},
        {"1 ENTER 1 S+ 3 ENTER 2 S+ 1 ENTER 3 S+ CORR", " 0.0000"},
        {"5 ENTER 1 S+ 5 ENTER 2 S+ CORR", " Error 2"}, // every y the same
    };
    int ran = 0;
    runRows(rows, std::size(rows), ran);
    EXPECT_GT(ran, 40);
}

// On the HP-38 the estimates come with r in Y; the input x is consumed, Y and Z move up.
TEST(FirmwareStatistics, EstimatesPairedWithCorrelationOnTheHp38) {
    for (const CalculatorModel* model : {&CalculatorModel::hp38e(), &CalculatorModel::hp38c()}) {
        const struct {
            const char* keys;
            const char* shows;
        } rows[] = {
            {"g ŷ,r", " 11.1429"},         {"g ŷ,r xy", " 0.9799"},
            {"g ŷ,r + +", " 19.1227"}, // 11.1429 + 0.9799 + 7 (Y before ŷ moved to Z)
            {"g x̂,r", " 4.5294"},          {"g x̂,r xy", " 0.9799"},
            {"g x̂,r g LASTx", " 10.0000"},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(model->name.toStdString() + ": " + row.keys);
            KeyScript hp(*model);
            hp.freshStart();
            ASSERT_TRUE(hp.run("f 4 2 ENTER 1 f Σ+ 3 ENTER 2 f Σ+ 9 ENTER 4 f Σ+ 7 ENTER"));
            ASSERT_TRUE(hp.run(std::string(row.keys).find("x̂") != std::string::npos ? "10" : "5"));
            ASSERT_TRUE(hp.run(row.keys));
            EXPECT_EQ(hp.display(), row.shows);
        }
    }
}

// Seeded data sets of small integers, whose sums are exact: x̄, s, the slope and r rounded
// a few times are within a unit or two of the 10th digit of the true values.
TEST(FirmwareStatistics, ResultsOfExactSumsAgainstLongDouble) {
    const CalculatorModel& model = CalculatorModel::hp33c();
    const int x = 17; // RAM register of X on the 32-register models (kernel block 1)
    auto value = [](const ACT::Packed& packed) {
        const Decimal d = Decimal::fromPacked(packed);
        const long double v = static_cast<long double>(d.mantissa) * std::pow(10.0L, d.exponent - 9);
        return d.negative ? -v : v;
    };
    auto units = [](long double got, long double truth) {
        return std::fabs(got - truth) / std::pow(10.0L, std::floor(std::log10(std::fabs(truth))) - 9);
    };
    std::mt19937 rng(21);
    for (int set = 0; set < 20; ++set) {
        SCOPED_TRACE(set);
        KeyScript hp(model);
        hp.freshStart();
        const int count = 3 + static_cast<int>(rng() % 15);
        long double n = 0, sx = 0, sxx = 0, sy = 0, syy = 0, sxy = 0;
        for (int i = 0; i < count; ++i) {
            const int xi = 1 + static_cast<int>(rng() % 999), yi = 1 + static_cast<int>(rng() % 999);
            ASSERT_TRUE(hp.run(std::to_string(yi) + " ENTER " + std::to_string(xi) + " Σ+"));
            n += 1, sx += xi, sxx += 1.0L * xi * xi, sy += yi, syy += 1.0L * yi * yi, sxy += 1.0L * xi * yi;
        }
        const long double mxx = n * sxx - sx * sx, myy = n * syy - sy * sy, mxy = n * sxy - sx * sy;
        ACT& act = *hp.harness().act();
        ASSERT_TRUE(hp.run("g x̄"));
        EXPECT_LE(units(value(act.ram[x]), sx / n), 0.5L);
        EXPECT_LE(units(value(act.ram[x + 1]), sy / n), 0.5L);
        ASSERT_TRUE(hp.run("g s"));
        EXPECT_LE(units(value(act.ram[x]), std::sqrt(mxx / (n * (n - 1)))), 1.0L);
        EXPECT_LE(units(value(act.ram[x + 1]), std::sqrt(myy / (n * (n - 1)))), 1.0L);
        ASSERT_TRUE(hp.run("f L.R."));
        EXPECT_LE(units(value(act.ram[x + 1]), mxy / mxx), 0.5L);
        ASSERT_TRUE(hp.run("f r"));
        EXPECT_LE(units(value(act.ram[x]), mxy / std::sqrt(mxx * myy)), 1.5L);
    }
}
