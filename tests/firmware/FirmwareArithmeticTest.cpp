// Random sweeps of + - x / and the square root on one model of each family: the operands go
// straight into the stack registers in RAM, one key runs the operation, and X must hold the
// correctly rounded ten-digit result of DecimalReference. The draws favour the places where
// rounding is hard: equal and neighbouring exponents (cancellation), the exponent range's
// ends, mantissas with trailing zeros, all nines, and operands that differ in the last digit.

#include "DecimalReference.h"
#include "KeyScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// Pairs per operation and model, so the five operations on four models make 200,000 calculations.
constexpr int kPairs = 10'000;

// Source of test operands that depends on nothing but the seed. The standard fixes the output of
// mt19937_64, and the draws use plain remainders instead of library distributions, whose results
// may differ between implementations. A failing pair therefore comes back on each run.
class Operands {
public:
    explicit Operands(unsigned seed) : rng_(seed) {}

    // Draws sign and mantissa evenly, then replaces the mantissa in three cases of ten and picks
    // the exponent separately. The result is never zero and always has a ten-digit mantissa, so
    // the sweeps do not cover zero operands.
    Decimal number() {
        Decimal d;
        d.negative = pick(2) == 1;
        d.mantissa = 1'000'000'000 + static_cast<std::int64_t>(rng_() % 9'000'000'000ULL);
        switch (pick(10)) {
        case 0:
            // Clears the last 0 to 9 digits: with a power of 4, 1,234,567,891 becomes
            // 1,234,560,000. Even nine cleared digits leave at least 1,000,000,000.
            d.mantissa -= d.mantissa % power(pick(10));
            break; // trailing zeros
        case 1:
            d.mantissa = 9'999'999'999;
            break;
        case 2:
            d.mantissa = 1'000'000'000 + pick(3);
            break;
        default:
            break;
        }
        if (d.mantissa < 1'000'000'000) {
            d.mantissa = 1'000'000'000;
        }
        // One draw in five spans the whole range -99..99, and one lies within five steps of either
        // end to provoke overflow and underflow. The other three stay in -10..10, where sums of
        // two operands really interact.
        switch (pick(5)) {
        case 0:
            d.exponent = pick(199) - 99;
            break;
        case 1:
            d.exponent = pick(2) == 0 ? 99 - pick(5) : -99 + pick(5);
            break;
        default:
            d.exponent = pick(21) - 10;
            break;
        }
        return d;
    }

    // A second operand close to the first: same or neighbouring exponent, often nearly equal.
    Decimal near(const Decimal& other) {
        Decimal d = number();
        d.exponent = std::clamp(other.exponent + pick(5) - 2, -99, 99);
        // One time in three the mantissas differ by at most 1000 at the same exponent. The sign is
        // still the one drawn by number, so both + and - meet the case where the leading digits
        // cancel: 1.000000500 - 1.000000000 leaves only 5E-7.
        if (pick(3) == 0) {
            d.mantissa =
                std::clamp<std::int64_t>(other.mantissa + pick(2001) - 1000, 1'000'000'000, 9'999'999'999);
            d.exponent = other.exponent;
        }
        return d;
    }

    // Returns 0..n-1; n must be positive. Each call uses up one generator value, so adding,
    // removing or reordering a draw changes all later operands of that seed.
    int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

private:
    static std::int64_t power(int k) {
        std::int64_t p = 1;
        while (k-- > 0) {
            p *= 10;
        }
        return p;
    }
    std::mt19937_64 rng_;
};

// One key operation and the function that predicts its result. reference takes y first, matching
// the stack order y - x and y / x. twoNumbers is false when only X is an operand, which also keeps
// X from being negative.
struct Operation {
    const char* name;
    std::function<const char*(const CalculatorModel&)> keys;
    std::function<Decimal(const Decimal& y, const Decimal& x)> reference;
    bool twoNumbers;
};

const char* sqrtKeys(const CalculatorModel& model) {
    return model.id == QStringLiteral("31e") || model.id == QStringLiteral("32e") ? "sqrt" : "f sqrt";
}

// Runs one operation on one model. It writes operands into RAM, presses the key and compares X
// with the reference. A failed ASSERT leaves only this function, so the caller still goes on to
// the next model.
void sweep(const CalculatorModel& model, const Operation& op, unsigned seed) {
    SCOPED_TRACE(model.name.toStdString() + " " + op.name);
    FirmwareHarness::Options options;
    options.holdCycles = 1;
    KeyScript hp(model, options);
    ASSERT_TRUE(hp.harness().ok()) << hp.harness().error();
    hp.freshStart();
    const std::vector<int> keys = hp.positions(op.keys(model));
    ASSERT_FALSE(keys.empty()) << hp.error();
    Operands draw(seed);
    ACT& act = *hp.harness().act();
    const int x = hp.harness().kernelRegister("R_X");
    int mismatches = 0;
    for (int i = 0; i < kPairs; ++i) {
        Decimal xValue = draw.number();
        // For two-number operations about a third of the pairs are close to each other. The square
        // root draws a Y as well, which its reference ignores.
        Decimal yValue = op.twoNumbers && draw.pick(3) == 0 ? draw.near(xValue) : draw.number();
        if (!op.twoNumbers) {
            // The reference root is defined only for numbers that are not negative.
            xValue.negative = false;
        }
        // Both registers are set for each pair, because the operation before has left its own
        // result and stack behind.
        act.ram[x] = xValue.packed();
        act.ram[x + 1] = yValue.packed();
        for (int position : keys) {
            hp.harness().press(position);
        }
        const Decimal got = Decimal::fromPacked(act.ram[x]);
        const Decimal want = op.reference(yValue, xValue);
        // Compares sign, mantissa and exponent as stored, not just the numeric value. An underflow
        // must therefore leave a zero with a clear sign digit and exponent 0 to equal Decimal{}.
        if (!(got == want)) {
            ++mismatches;
            ADD_FAILURE_AT(__FILE__, __LINE__) << op.name << " y=" << yValue.text() << " x=" << xValue.text()
                                               << ": got " << got.text() << ", want " << want.text();
            // Gives up at the eleventh mismatch, so a broken operation does not flood the log with
            // thousands of lines.
            if (mismatches > 10) {
                return;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// The position in this table is the test parameter. It has to agree with the names in
// operationName and with the Range of the instantiation, so a new operation needs a change in all
// three places.
const Operation kOperations[] = {
    {"+", [](const CalculatorModel&) { return "+"; }, DecimalReference::add, true},
    {"-", [](const CalculatorModel&) { return "-"; }, DecimalReference::subtract, true},
    {"x", [](const CalculatorModel&) { return "*"; }, DecimalReference::multiply, true},
    {"/", [](const CalculatorModel&) { return "/"; }, DecimalReference::divide, true},
    {"sqrt", sqrtKeys, [](const Decimal&, const Decimal& x) { return DecimalReference::squareRoot(x); },
     false},
};

const CalculatorModel* const kFamilies[] = {&CalculatorModel::hp32e(), &CalculatorModel::hp33e(),
                                            &CalculatorModel::hp34c(), &CalculatorModel::hp38c()};

} // namespace

// Checks the reference itself on cases that can be worked out by hand, since the firmware sweeps
// are only as good as the values they compare with.
TEST(DecimalReference, RoundsHalfAwayFromZeroAndClampsTheRange) {
    const Decimal one{false, 1'000'000'000, 0}, three{false, 3'000'000'000, 0};
    EXPECT_EQ(DecimalReference::divide(one, three), (Decimal{false, 3'333'333'333, -1}));
    const Decimal two{false, 2'000'000'000, 0};
    EXPECT_EQ(DecimalReference::divide(two, three), (Decimal{false, 6'666'666'667, -1}));
    // 1.000000000 + 5E-10: the eleventh digit is 5, exactly half: away from zero
    EXPECT_EQ(DecimalReference::add(one, Decimal{false, 5'000'000'000, -10}),
              (Decimal{false, 1'000'000'001, 0}));
    EXPECT_EQ(DecimalReference::add(Decimal{true, 1'000'000'000, 0}, Decimal{true, 5'000'000'000, -10}),
              (Decimal{true, 1'000'000'001, 0}));
    // 1 - 1E-12 is 0.999999999999. Its eleventh digit 9 rounds ten nines up, and the carry brings
    // the result back to exactly 1.
    EXPECT_EQ(DecimalReference::subtract(one, Decimal{false, 1'000'000'000, -12}), one);
    const Decimal big{false, 5'000'000'000, 99};
    // 5E99 squared is 2.5E199 and clamps to the largest number. The next product, about 2.5E-197,
    // falls below the range and becomes a plain zero.
    EXPECT_EQ(DecimalReference::multiply(big, big), (Decimal{false, 9'999'999'999, 99}));
    const Decimal tiny{true, 5'000'000'000, -99};
    EXPECT_EQ(DecimalReference::multiply(tiny, tiny), Decimal{});
    // The two roots take different paths: 2 has an odd integer exponent (-9) and is scaled by ten
    // first, while 0.4 has an even one (-10) and is not.
    EXPECT_EQ(DecimalReference::squareRoot(Decimal{false, 2'000'000'000, 0}),
              (Decimal{false, 1'414'213'562, 0}));
    EXPECT_EQ(DecimalReference::squareRoot(Decimal{false, 4'000'000'000, -1}),
              (Decimal{false, 6'324'555'320, -1}));
}

class FirmwareArithmetic : public testing::TestWithParam<int> {};

// Each model gets its own seed, 1000 plus the operation index plus the model's position. Multiply,
// index 2, on the third model uses 1004.
TEST_P(FirmwareArithmetic, CorrectlyRoundedOnARandomSweep) {
    const Operation& op = kOperations[GetParam()];
    unsigned seed = 1000 + static_cast<unsigned>(GetParam());
    for (const CalculatorModel* model : kFamilies) {
        sweep(*model, op, seed++);
    }
}

// Test names may not contain signs such as + or /, so the name field of kOperations cannot serve
// here.
std::string operationName(const testing::TestParamInfo<int>& info) {
    const char* const names[] = {"Add", "Subtract", "Multiply", "Divide", "SquareRoot"};
    return names[info.param];
}

// The upper bound of Range is exclusive, which gives the indices 0..4.
INSTANTIATE_TEST_SUITE_P(Operations, FirmwareArithmetic, testing::Range(0, 5), operationName);

// Operands ten and more digits apart, where the smaller one is aligned by the far path: the
// rounding of 1 - tiny and 9.999999999 + tiny turns on the digits shifted out.
TEST(FirmwareArithmetic, FarApartOperandsRoundOnTheDigitsShiftedOut) {
    const Decimal one{false, 1'000'000'000, 0}, minusOne{true, 1'000'000'000, 0};
    const Decimal nines{false, 9'999'999'999, 0};
    // The cases sit on both sides of a rounding edge. 1 - 5E-11 is 0.99999999995, whose eleventh
    // digit 5 rounds up to 1. 1 - 5.000000001E-11 is 0.99999999994999..., whose eleventh digit 4
    // leaves 0.9999999999. In the same way 9.999999999 + 5E-10 carries to 10, while
    // 4.999999999E-10 changes nothing.
    const struct {
        Decimal y;
        Decimal x;
        bool subtract;
    } cases[] = {
        {one, {false, 5'000'000'000, -11}, true},
        {one, {false, 5'000'000'001, -11}, true},
        {one, {false, 4'999'999'999, -11}, true},
        {one, {false, 1'000'000'001, -10}, true},
        {one, {false, 9'999'999'999, -11}, true},
        {one, {false, 5'000'000'000, -10}, true},
        {one, {false, 5'000'000'001, -10}, true},
        {one, {false, 4'999'999'999, -10}, true},
        {one, {false, 9'999'999'999, -12}, true},
        {one, {false, 1'000'000'001, -9}, true},
        {minusOne, {false, 5'000'000'001, -11}, false},
        {{false, 5'000'000'001, -11}, minusOne, false},
        {nines, {false, 5'000'000'000, -10}, false},
        {nines, {false, 4'999'999'999, -10}, false},
        {nines, {false, 9'999'999'999, -11}, false},
        {{false, 9'999'999'999, -11}, nines, false},
        {{true, 1'234'567'891, 5}, {true, 9'876'543'219, -6}, false},
        // exponents 99 and more apart, each way round
        {{false, 2'345'678'901, 50}, {false, 5'000'000'001, -60}, true},
        {{false, 5'000'000'001, -60}, {false, 2'345'678'901, 50}, true},
        {{true, 9'999'999'999, 99}, {false, 1'000'000'000, -99}, false},
        {{false, 1'000'000'000, -99}, {true, 9'999'999'999, 99}, false},
        {{false, 3'000'000'000, 49}, {false, 7'000'000'000, -50}, false},
        {{false, 7'000'000'000, -50}, {false, 3'000'000'000, 49}, true},
    };
    for (const CalculatorModel* model : {&CalculatorModel::hp34c(), &CalculatorModel::hp38c()}) {
        FirmwareHarness::Options options;
        options.holdCycles = 1;
        KeyScript hp(*model, options);
        // Here the ASSERT sits in the test body itself, so a failure on the first model also skips
        // the second.
        ASSERT_TRUE(hp.harness().ok()) << hp.harness().error();
        hp.freshStart();
        ACT& act = *hp.harness().act();
        const int x = hp.harness().kernelRegister("R_X");
        for (const auto& c : cases) {
            act.ram[x] = c.x.packed();
            act.ram[x + 1] = c.y.packed();
            // The keys are looked up for each case because the table mixes additions and
            // subtractions.
            for (int position : hp.positions(c.subtract ? "-" : "+")) {
                hp.harness().press(position);
            }
            const Decimal want =
                c.subtract ? DecimalReference::subtract(c.y, c.x) : DecimalReference::add(c.y, c.x);
            // EXPECT lets the loop continue, so one run reports all failing cases on both models.
            EXPECT_EQ(Decimal::fromPacked(act.ram[x]), want)
                << model->name.toStdString() << " " << c.y.text() << (c.subtract ? " - " : " + ")
                << c.x.text() << ": got " << Decimal::fromPacked(act.ram[x]).text() << ", want "
                << want.text();
        }
    }
}
