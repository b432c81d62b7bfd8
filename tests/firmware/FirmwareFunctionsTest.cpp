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
    {"ArcTanDeg", Function::atanDeg, 1.0, {"f TAN⁻¹", "g TAN⁻¹", "g TAN⁻¹", "g TAN⁻¹", nullptr, nullptr}},
    {"ArcTanRad", Function::atanRad, 1.0, {"f TAN⁻¹", "g TAN⁻¹", "g TAN⁻¹", "g TAN⁻¹", nullptr, nullptr}},
    {"ArcTanGrd", Function::atanGrd, 1.0, {"f TAN⁻¹", "g TAN⁻¹", "g TAN⁻¹", "g TAN⁻¹", nullptr, nullptr}},
    {"ArcSinDeg", Function::asinDeg, 1.0, {"f SIN⁻¹", "g SIN⁻¹", nullptr, "g SIN⁻¹", nullptr, nullptr}},
    {"ArcSinRad", Function::asinRad, 1.0, {"f SIN⁻¹", "g SIN⁻¹", nullptr, "g SIN⁻¹", nullptr, nullptr}},
    {"ArcSinGrd", Function::asinGrd, 1.0, {"f SIN⁻¹", "g SIN⁻¹", nullptr, "g SIN⁻¹", nullptr, nullptr}},
    {"ArcCosDeg", Function::acosDeg, 1.0, {"f COS⁻¹", "g COS⁻¹", nullptr, "g COS⁻¹", nullptr, nullptr}},
    {"ArcCosRad", Function::acosRad, 1.0, {"f COS⁻¹", "g COS⁻¹", nullptr, "g COS⁻¹", nullptr, nullptr}},
    {"ArcCosGrd", Function::acosGrd, 1.0, {"f COS⁻¹", "g COS⁻¹", nullptr, "g COS⁻¹", nullptr, nullptr}},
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

namespace {

// The kernel's entries for bank-1 code in the middle of a longer computation (logexp.asm,
// Continuations): the processor is put where such code would be, with the operand in c, the
// offset of a continuation on the processor stack and S_CONT set, and jumped into the entry.
// The continuations cont_lnx and cont_x end the key with the result in X.
class Continuation {
public:
    explicit Continuation(const CalculatorModel& model) : hp_(model) {
        hp_.freshStart();
        x_ = hp_.harness().kernelRegister("R_X");
    }

    bool ok() { return hp_.harness().symbols().find("ln1p_c") != nullptr; }

    // Runs entry with c = operand, continuation on the stack; returns X afterwards.
    Decimal run(const char* entry, const char* continuation, const Decimal& operand) {
        FirmwareHarness& h = hp_.harness();
        ACT& act = *h.act();
        const orvasm::Symbol* start = h.symbols().find(entry);
        const orvasm::Symbol* cont = h.symbols().find(continuation);
        ACT::Digits sel{};
        sel[2] = static_cast<std::uint8_t>((cont->address >> 4) & 15);
        sel[1] = static_cast<std::uint8_t>(cont->address & 15);
        act.y = ACT::compress(sel);
        ACT::decompress(operand.packed(), act.c);
        act.s = static_cast<std::uint16_t>(act.s | (1u << *h.symbols().constant("S_CONT")));
        act.bank = true;
        act.pc = static_cast<std::uint16_t>(start->address);
        act.sp = 0;
        h.runUntilKeyWait();
        return Decimal::fromPacked(act.ram[x_]);
    }

    ACT& act() { return *hp_.harness().act(); }
    int x() const { return x_; }

private:
    KeyScript hp_;
    int x_ = 0;
};

// u for ln(1 + u): tiny, inside the series (|u| < 0.002), just outside it, up to 1 and beyond,
// and negative down to nearly -1.
Decimal ln1pArgument(FunctionArguments& draw) {
    switch (draw.pick(6)) {
    case 0:
        return {draw.pick(2) == 1, draw.mantissa(), -4 - draw.pick(60)};
    case 1:
        return {draw.pick(2) == 1, 1'000'000'000 + draw.mantissa() % 1'000'000'000, -3};
    case 2:
        return {draw.pick(2) == 1, 2'000'000'000 + draw.mantissa() % 8'000'000'000, -3};
    case 3:
        return {draw.pick(2) == 1, draw.mantissa(), -1 - draw.pick(2)};
    case 4:
        return {false, draw.mantissa(), draw.pick(20)};
    default:
        return {true, 9'000'000'000 + draw.mantissa() % 1'000'000'000, -1};
    }
}

TEST(FirmwareContinuations, Ln1pAndExpComeBackToTheCaller) {
    for (const CalculatorModel* model : {&CalculatorModel::hp37e(), &CalculatorModel::hp38c()}) {
        SCOPED_TRACE(model->name.toStdString());
        Continuation k(*model);
        ASSERT_TRUE(k.ok());
        const Decimal y{false, 1'234'567'890, 5};
        const Decimal last{true, 5'000'000'000, -7};
        k.act().ram[k.x() + 1] = y.packed();
        k.act().ram[k.x() + 4] = last.packed();
        FunctionArguments draw(77);
        int failures = 0;
        for (int i = 0; i < kSample && failures < 10; ++i) {
            const Decimal u = ln1pArgument(draw);
            const Decimal got = k.run("ln1p_c", "cont_lnx", u);
            const MpfrReference::Accuracy a = MpfrReference::check(Function::ln1p, got, u);
            if (a.units > 1.0) {
                ++failures;
                ADD_FAILURE() << "ln(1 + " << u.text() << ") = " << got.text() << ", want "
                              << MpfrReference::expected(Function::ln1p, u).text() << " (" << a.units
                              << " units)";
            }
            const Decimal v = draw.next(Function::exp);
            const Decimal e = k.run("exp_c", "cont_x", v);
            EXPECT_LE(MpfrReference::check(Function::exp, e, v).units, 1.0)
                << "e^" << v.text() << " = " << e.text();
        }
        // The stack above X and LAST X are the caller's.
        EXPECT_EQ(Decimal::fromPacked(k.act().ram[k.x() + 1]), y);
        EXPECT_EQ(Decimal::fromPacked(k.act().ram[k.x() + 4]), last);
        // ln 1 = 0 and e^0 = 1 through the same ends.
        EXPECT_EQ(k.run("ln1p_c", "cont_lnx", Decimal{}), Decimal{});
        EXPECT_EQ(k.run("exp_c", "cont_x", Decimal{}), (Decimal{false, 1'000'000'000, 0}));
    }
}

} // namespace
