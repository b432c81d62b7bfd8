// Prints the accuracy and the speed of the transcendental functions: per function and model
// family, the worst error over a sweep in units of the 10th significant digit of the true
// value (MPFR), the share of results that are correctly rounded, and the mean and largest
// instruction cycles of the function key (2500 cycles are one second). Not a test: the
// figures go into firmware/README.md.
//
//     firmware_accuracy              # 10,000 arguments per function and model
//     firmware_accuracy 1000         # fewer
//     firmware_accuracy 10000 SIN    # only the rows whose legend starts with SIN
//     ORVANE_WORST=1 firmware_accuracy   # also the argument of each worst error (stderr)

#include "FunctionArguments.h"
#include "KeyScript.h"
#include "MpfrReference.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// One table row. keys is indexed like kModels, so the entry at position m belongs to the model at
// position m; nullptr means the row is not measured on that model.
struct Row {
    const char* legend;
    Function fn;
    const char* keys[6];
};

// The order here fixes the meaning of the key columns in kRows. Moving or adding a model means
// changing the keys array of each row in step.
const CalculatorModel* const kModels[] = {&CalculatorModel::hp31e(), &CalculatorModel::hp32e(),
                                          &CalculatorModel::hp33e(), &CalculatorModel::hp34c(),
                                          &CalculatorModel::hp37e(), &CalculatorModel::hp38c()};

// The DEG, RAD and GRD rows of a function press the same keys. Only the Function value tells them
// apart, and it drives the angle mode, the arguments drawn and the reference value.
const Row kRows[] = {
    {"LN", Function::ln, {"LN", "f LN", "f LN", "f LN", "f LN", "g LN"}},
    {"eˣ", Function::exp, {"f eˣ", "g eˣ", "g eˣ", "g eˣ", "f eˣ", "g eˣ"}},
    {"LOG", Function::log10, {"LOG", "f LOG", "f LOG", "f LOG", nullptr, nullptr}},
    {"10ˣ", Function::exp10, {"f 10ˣ", "g 10ˣ", "g 10ˣ", "g 10ˣ", nullptr, nullptr}},
    {"yˣ", Function::power, {"yˣ", "yˣ", "f yˣ", "h yˣ", "f yˣ", "g yˣ"}},
    {"SIN (DEG)", Function::sinDeg, {"f SIN", "f SIN", "f SIN", "f SIN", nullptr, nullptr}},
    {"COS (DEG)", Function::cosDeg, {"f COS", "f COS", "f COS", "f COS", nullptr, nullptr}},
    {"TAN (DEG)", Function::tanDeg, {"f TAN", "f TAN", "f TAN", "f TAN", nullptr, nullptr}},
    {"SIN (RAD)", Function::sinRad, {"f SIN", "f SIN", "f SIN", "f SIN", nullptr, nullptr}},
    {"COS (RAD)", Function::cosRad, {"f COS", "f COS", "f COS", "f COS", nullptr, nullptr}},
    {"TAN (RAD)", Function::tanRad, {"f TAN", "f TAN", "f TAN", "f TAN", nullptr, nullptr}},
    {"SIN (GRD)", Function::sinGrd, {"f SIN", "f SIN", "f SIN", "f SIN", nullptr, nullptr}},
    {"COS (GRD)", Function::cosGrd, {"f COS", "f COS", "f COS", "f COS", nullptr, nullptr}},
    {"TAN (GRD)", Function::tanGrd, {"f TAN", "f TAN", "f TAN", "f TAN", nullptr, nullptr}},
    {"TAN⁻¹ (DEG)", Function::atanDeg, {"f TAN⁻¹", "g TAN⁻¹", "g TAN⁻¹", "g TAN⁻¹", nullptr, nullptr}},
    {"TAN⁻¹ (RAD)", Function::atanRad, {"f TAN⁻¹", "g TAN⁻¹", "g TAN⁻¹", "g TAN⁻¹", nullptr, nullptr}},
    {"TAN⁻¹ (GRD)", Function::atanGrd, {"f TAN⁻¹", "g TAN⁻¹", "g TAN⁻¹", "g TAN⁻¹", nullptr, nullptr}},
    {"SIN⁻¹ (DEG)", Function::asinDeg, {"f SIN⁻¹", "g SIN⁻¹", nullptr, "g SIN⁻¹", nullptr, nullptr}},
    {"SIN⁻¹ (RAD)", Function::asinRad, {"f SIN⁻¹", "g SIN⁻¹", nullptr, "g SIN⁻¹", nullptr, nullptr}},
    {"SIN⁻¹ (GRD)", Function::asinGrd, {"f SIN⁻¹", "g SIN⁻¹", nullptr, "g SIN⁻¹", nullptr, nullptr}},
    {"COS⁻¹ (DEG)", Function::acosDeg, {"f COS⁻¹", "g COS⁻¹", nullptr, "g COS⁻¹", nullptr, nullptr}},
    {"COS⁻¹ (RAD)", Function::acosRad, {"f COS⁻¹", "g COS⁻¹", nullptr, "g COS⁻¹", nullptr, nullptr}},
    {"COS⁻¹ (GRD)", Function::acosGrd, {"f COS⁻¹", "g COS⁻¹", nullptr, "g COS⁻¹", nullptr, nullptr}},
};

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 10'000;
    const std::string only = argc > 2 ? argv[2] : ""; // the rows whose legend starts so
    // Line buffering sends each finished row out at once even when stdout is a pipe or a file,
    // which helps on a long sweep.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bool showWorst = std::getenv("ORVANE_WORST") != nullptr;
    std::printf("| function | model | worst error (units) | correctly rounded | cycles mean / max |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const Row& row : kRows) {
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        // An empty filter matches each legend and keeps all rows.
        if (std::string(row.legend).rfind(only, 0) != 0) {
            continue;
        }
        for (std::size_t m = 0; m < std::size(kModels); ++m) {
            const CalculatorModel& model = *kModels[m];
            if (!row.keys[m]) {
                continue;
            }
            FirmwareHarness::Options options;
            options.holdCycles = 0;
            // A new calculator for each row and model keeps stack contents and angle mode from
            // carrying over into the next measurement.
            KeyScript hp(model, options);
            hp.freshStart();
            // The legend is resolved to key positions once, before the sweep. An unknown key ends
            // the whole run with exit code 1 instead of leaving a row out silently.
            const std::vector<int> keys = hp.positions(row.keys[m]);
            if (keys.empty()) {
                std::fprintf(stderr, "%s: %s\n", model.name.toStdString().c_str(), hp.error().c_str());
                return 1;
            }
            ACT& act = *hp.harness().act();
            const int x = hp.harness().kernelRegister("R_X");
            // The seed is the same for each row and model, so a row's models start from the same
            // point of the argument sequence and a repeated run can be compared with an earlier
            // one.
            FunctionArguments draw(42);
            setAngleMode(act, x, row.fn);
            double worst = 0;
            Decimal worstArg, worstBase;
            int rounded = 0, done = 0;
            long long cycles = 0, maxCycles = 0;
            for (int i = 0; i < count; ++i) {
                // The base is drawn before the argument, and only for the power function. Swapping
                // the two draws would change the arguments behind the published figures.
                const Decimal base = row.fn == Function::power ? draw.powerBase() : Decimal{};
                const Decimal arg = draw.next(row.fn);
                // There is no finite true value to compare with at a pole. Skipped arguments are
                // not counted in done, which is why the share and the mean divide by done and not
                // by count.
                if (isPole(row.fn, arg)) {
                    continue;
                }
                ++done;
                // X and Y are written again for each argument because the previous operation has
                // changed the stack. For the power function Y holds the base and X the exponent.
                act.ram[x] = arg.packed();
                act.ram[x + 1] = base.packed();
                for (int position : keys) {
                    hp.harness().press(position);
                }
                // Read once after the loop and not summed inside it, so the presses of prefix keys
                // such as f or g stay out of the figure.
                const long long c = hp.harness().last().cycles;
                cycles += c;
                maxCycles = std::max(maxCycles, c);
                const MpfrReference::Accuracy a =
                    MpfrReference::check(row.fn, Decimal::fromPacked(act.ram[x]), arg, base);
                rounded += a.rounded ? 1 : 0;
                // The strict comparison keeps the first argument among equally bad ones. If no
                // result has an error, worstArg and worstBase stay zero.
                if (a.units > worst) {
                    worst = a.units;
                    worstArg = arg;
                    worstBase = base;
                }
            }
            std::printf("| %s | %s | %.2f | %.1f%% | %lld / %lld |\n", row.legend,
                        model.name.toStdString().c_str(), worst, 100.0 * rounded / done, cycles / done,
                        maxCycles);
            // The worst arguments go to stderr so that stdout remains a plain Markdown table. For
            // functions other than the power the base prints as 0.
            if (showWorst) {
                std::fprintf(stderr, "%s %s: worst at %s %s\n", row.legend, model.name.toStdString().c_str(),
                             worstBase.text().c_str(), worstArg.text().c_str());
            }
        }
    }
    return 0;
}
