// The transcendental functions against MPFR on a small seeded sample per function and model
// family (the full sweeps are firmware_accuracy's): every result within one unit of the
// 10th significant digit of the true value, with the hard spots drawn as often as the rest.

#include "FunctionArguments.h"
#include "KeyScript.h"
#include "MpfrReference.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSample = 300;

struct Case {
    const char* name;
    Function fn;
    double units;        // the largest error allowed
    const char* keys[8]; // per model, in the order of kModels
};

const CalculatorModel* const kModels[] = {&CalculatorModel::hp31e(), &CalculatorModel::hp32e(),
                                          &CalculatorModel::hp33e(), &CalculatorModel::hp34c(),
                                          &CalculatorModel::hp37e(), &CalculatorModel::hp38c()};

const Case kCases[] = {
    {"Ln", Function::ln, 1.0, {"LN", "f LN", "f LN", "f LN", "f LN", "g LN"}},
    {"Exp", Function::exp, 1.0, {"f eˣ", "g eˣ", "g eˣ", "g eˣ", "f eˣ", "g eˣ"}},
    {"Log", Function::log10, 1.0, {"LOG", "f LOG", "f LOG", "f LOG", nullptr, nullptr}},
    {"TenToThe", Function::exp10, 1.0, {"f 10ˣ", "g 10ˣ", "g 10ˣ", "g 10ˣ", nullptr, nullptr}},
    // y^x of large results: ln y keeps thirteen digits, x ln y loses the rest (see logexp.asm)
    {"Power", Function::power, 5.0, {"yˣ", "yˣ", "f yˣ", "h yˣ", "f yˣ", "g yˣ"}},
    {"SinDeg", Function::sinDeg, 1.0, {"f SIN", "f SIN", "f SIN", "f SIN", nullptr, nullptr}},
    {"CosDeg", Function::cosDeg, 1.0, {"f COS", "f COS", "f COS", "f COS", nullptr, nullptr}},
    {"TanDeg", Function::tanDeg, 1.0, {"f TAN", "f TAN", "f TAN", "f TAN", nullptr, nullptr}},
    {"SinRad", Function::sinRad, 1.0, {"f SIN", "f SIN", "f SIN", "f SIN", nullptr, nullptr}},
    {"CosRad", Function::cosRad, 1.0, {"f COS", "f COS", "f COS", "f COS", nullptr, nullptr}},
    {"TanRad", Function::tanRad, 1.0, {"f TAN", "f TAN", "f TAN", "f TAN", nullptr, nullptr}},
    {"SinGrd", Function::sinGrd, 1.0, {"f SIN", "f SIN", "f SIN", "f SIN", nullptr, nullptr}},
    {"CosGrd", Function::cosGrd, 1.0, {"f COS", "f COS", "f COS", "f COS", nullptr, nullptr}},
    {"TanGrd", Function::tanGrd, 1.0, {"f TAN", "f TAN", "f TAN", "f TAN", nullptr, nullptr}},
};

class FirmwareFunctions : public testing::TestWithParam<Case> {};

TEST_P(FirmwareFunctions, WithinOneUnitOfTheTenthDigit) {
    const Case& c = GetParam();
    unsigned seed = 500;
    for (std::size_t m = 0; m < std::size(kModels); ++m) {
        const CalculatorModel& model = *kModels[m];
        if (!c.keys[m]) {
            continue;
        }
        SCOPED_TRACE(model.name.toStdString());
        FirmwareHarness::Options options;
        options.holdCycles = 1;
        KeyScript hp(model, options);
        ASSERT_TRUE(hp.harness().ok()) << hp.harness().error();
        hp.freshStart();
        const std::vector<int> keys = hp.positions(c.keys[m]);
        ASSERT_FALSE(keys.empty()) << hp.error();
        ACT& act = *hp.harness().act();
        const int x = hp.harness().kernelRegister("R_X");
        FunctionArguments draw(seed++);
        setAngleMode(act, x, c.fn);
        int failures = 0;
        for (int i = 0; i < kSample && failures < 10; ++i) {
            const Decimal base = c.fn == Function::power ? draw.powerBase() : Decimal{};
            const Decimal arg = draw.next(c.fn);
            if (isPole(c.fn, arg)) {
                continue; // TAN of an odd multiple of 90 degrees: Error 0 (see the key rows)
            }
            act.ram[x] = arg.packed();
            act.ram[x + 1] = base.packed();
            for (int position : keys) {
                hp.harness().press(position);
            }
            const Decimal got = Decimal::fromPacked(act.ram[x]);
            const MpfrReference::Accuracy a = MpfrReference::check(c.fn, got, arg, base);
            if (a.units > c.units) {
                ++failures;
                ADD_FAILURE() << c.name << "(" << base.text() << " " << arg.text() << ") = " << got.text()
                              << ", want " << MpfrReference::expected(c.fn, arg, base).text() << " ("
                              << a.units << " units)";
            }
            EXPECT_EQ(Decimal::fromPacked(act.ram[x + 4]), arg) << "LAST X";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sample, FirmwareFunctions, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST(MpfrReference, RoundsTheTrueValueToTenDigits) {
    const Decimal two{false, 2'000'000'000, 0};
    EXPECT_EQ(MpfrReference::expected(Function::ln, two), (Decimal{false, 6'931'471'806, -1}));
    EXPECT_EQ(MpfrReference::expected(Function::exp, Decimal{false, 1'000'000'000, 0}),
              (Decimal{false, 2'718'281'828, 0}));
    EXPECT_EQ(MpfrReference::expected(Function::exp, Decimal{false, 2'400'000'000, 2}),
              (Decimal{false, 9'999'999'999, 99}));
    EXPECT_EQ(MpfrReference::expected(Function::exp, Decimal{true, 2'400'000'000, 2}), Decimal{});
    const MpfrReference::Accuracy off =
        MpfrReference::check(Function::ln, Decimal{false, 6'931'471'808, -1}, two);
    EXPECT_FALSE(off.rounded);
    EXPECT_NEAR(off.units, 2.40, 0.01); // ln 2 = 0.69314718055994...
}
