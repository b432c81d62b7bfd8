// Prints the responsiveness of each model's firmware: the instruction cycles from a key
// press until the firmware waits for the next key (2500 cycles are one second), for the
// keys of the first stage. Typical operands, and for the arithmetic keys the mean and the
// largest count over random operands. Not a test: the figures go into firmware/README.md.
//
//     firmware_responsiveness            # all models
//     firmware_responsiveness 34c 38c    # some
//     ORVANE_WORST=1 firmware_responsiveness   # also the operands of each largest count (stderr)

#include "DecimalReference.h"
#include "KeyScript.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

FirmwareHarness::Options instantKeys() {
    FirmwareHarness::Options options;
    options.holdCycles = 0; // released at once: the runner still holds it minimumHoldCycles
    return options;
}

// Cycles of the last key of `keys`, after `setup`.
long long cyclesOf(const CalculatorModel& model, const std::string& setup, const std::string& keys) {
    // Each measurement gets its own machine, so no stack, register or digit entry left by one
    // table row can change the count of another.
    KeyScript hp(model, instantKeys());
    hp.freshStart();
    if (!hp.run(setup)) {
        // -1 stands for "cannot be measured on this model" and is printed as such in the table. An
        // empty position list below gives the same value.
        return -1;
    }
    const std::vector<int> positions = hp.positions(keys);
    if (positions.empty()) {
        return -1;
    }
    for (int position : positions) {
        // Every key is pressed, but last() then holds only the final press, so prefixes are not
        // counted: for "STO 1" the result is the cost of the 1.
        hp.harness().press(position);
    }
    return hp.harness().last().cycles;
}

// mean is built up as a sum of shares and is a true mean only after the last round. worst stays
// empty until a count exceeds 0.
struct Spread {
    double mean = 0;
    long long max = 0;
    std::string worst; // the operands of the largest count, "Y X"
};

// Runs the keys 2000 times on one machine, writing X and Y straight into RAM before each round, so
// that no digit entry is needed and the previous result is overwritten. If positions is empty,
// nothing is pressed and the result is 0 / 0, not the -1 of cyclesOf.
Spread randomSpread(const CalculatorModel& model, const std::string& keys, bool positiveOnly) {
    KeyScript hp(model, instantKeys());
    hp.freshStart();
    const std::vector<int> positions = hp.positions(keys);
    // The fixed seed, restarted in each call, gives all models the same operands for the same
    // function, so their columns can be compared and a run can be repeated.
    std::mt19937_64 rng(7);
    auto draw = [&] {
        // The braces fix the order of the draws: sign, mantissa, exponent. The mantissa runs from
        // 1,000,000,000 to 9,999,999,999, so it has ten digits and a leading digit that is not
        // zero, and no division by zero can come up. The exponent runs from -10 to 10: a draw of
        // 25 gives 25 % 21 - 10 = -6. With positiveOnly no sign is drawn, which shifts the whole
        // sequence.
        Decimal d{positiveOnly ? false : rng() % 2 == 1,
                  1'000'000'000 + static_cast<std::int64_t>(rng() % 9'000'000'000ULL),
                  static_cast<int>(rng() % 21) - 10};
        return d;
    };
    Spread spread;
    const int count = 2000;
    for (int i = 0; i < count; ++i) {
        ACT& act = *hp.harness().act();
        const Decimal x = draw();
        const Decimal y = draw();
        // Y is the register after R_X. This works because the machine is at a key wait, where the
        // firmware has X and the stack in RAM.
        act.ram[hp.harness().kernelRegister("R_X")] = x.packed();
        act.ram[hp.harness().kernelRegister("R_X") + 1] = y.packed();
        long long cycles = 0;
        for (int position : positions) {
            // Overwritten by each key, so for "f sqrt" only the root counts and not the f.
            cycles = hp.harness().press(position).cycles;
        }
        // Each round adds its share of the mean: 1000 cycles add 1000 / 2000 = 0.5.
        spread.mean += static_cast<double>(cycles) / count;
        // With a strict comparison the first of several equal maxima keeps its operands.
        if (cycles > spread.max) {
            spread.max = cycles;
            spread.worst = y.text() + " " + x.text();
        }
    }
    return spread;
}

} // namespace

// PRGM mode on the HP-33E/C (program33.asm): the cycles of showing a step and of keying one,
// from the switch or the key until the key wait.
void printProgramMode(const std::vector<const CalculatorModel*>& models) {
    // The filtered list keeps the order of models, and the header, the separator and every row
    // walk it alike, so the columns line up. With no HP-33 chosen nothing is printed, not even the
    // header.
    std::vector<const CalculatorModel*> hp33;
    for (const CalculatorModel* model : models) {
        if (model->id.startsWith(QStringLiteral("33"))) {
            hp33.push_back(model);
        }
    }
    if (hp33.empty()) {
        return;
    }
    std::printf("\n| PRGM mode | what | ");
    for (const CalculatorModel* model : hp33) {
        std::printf("%s | ", model->name.toStdString().c_str());
    }
    std::printf("\n|---|---|");
    for (std::size_t i = 0; i < hp33.size(); ++i) {
        std::printf("---|");
    }
    std::printf("\n");
    // setup: SST presses after the switch; then the measured key-code tokens (empty: the switch).
    const struct {
        const char* key;
        const char* what;
        // The pointer starts at step 00, so 48 presses leave it at step 48. The measured SST then
        // goes to 49, and a keyed 5 lands in step 49, since keying fills the step after the
        // pointer.
        int sst;
        // Two-digit key codes for FirmwareHarness::keys, not the key names that KeyScript reads in
        // main.
        const char* keys;
    } rows[] = {{"switch", "RUN to PRGM, step 00", 0, ""},
                {"SST", "00 to 01", 0, "11"},
                {"SST", "48 to 49", 48, "11"},
                {"BST", "00 to 49 (g BST)", 0, "15 11"},
                {"CLEAR PRGM", "f CLEAR PRGM (f CHS)", 0, "14 32"},
                {"keying", "5 into step 01", 0, "05"},
                {"keying", "5 into step 49", 48, "05"},
                {"keying", "STO + 3 into step 01 (the 3)", 0, "23 51 03"},
                {"keying", "FIX 4 into step 01 (the 4)", 0, "14 11 04"},
                {"keying", "g x=0 into step 01", 0, "15 71"},
                {"keying", "x<>y into step 01", 0, "21"},
                {"keying", "GTO 12 into step 01 (the 2)", 0, "13 01 02"}};
    for (const auto& row : rows) {
        std::printf("| %s | %s | ", row.key, row.what);
        for (const CalculatorModel* model : hp33) {
            FirmwareHarness::Options options;
            options.holdCycles = 1;
            // A new machine for each cell: the keying rows change program memory and the pointer,
            // which must not reach the next row.
            FirmwareHarness hp(*model, options);
            hp.powerOn();
            // On the HP-33C this key only clears the Pr Error of the first power-on. It has to
            // come before the switch moves, while the machine is still in RUN mode.
            hp.keys("31");
            hp.setModeSwitch(false);
            // The cost of the switch itself, which is the result of the row with empty keys. The
            // other rows replace it below.
            long long cycles = hp.runUntilKeyWait().cycles;
            for (int i = 0; i < row.sst; ++i) {
                hp.keys("11");
            }
            if (*row.keys) {
                cycles = 0;
                for (const FirmwareHarness::KeyResult& key : hp.keys(row.keys)) {
                    // Keeps the last key only: for "23 51 03" that is the 3, which completes the
                    // step.
                    cycles = key.cycles;
                }
            }
            std::printf("%lld | ", cycles);
        }
        std::printf("\n");
    }
}

// Prints the tables to stdout: typical operands first, then random ones, then PRGM mode. Each row
// is measured model by model as it is printed.
int main(int argc, char** argv) {
    std::vector<const CalculatorModel*> models;
    for (const CalculatorModel& model : CalculatorModel::all()) {
        // Without arguments every model is wanted. Otherwise an id must match exactly; an unknown
        // one is ignored, a repeated one adds no second column, and the columns follow the order
        // of all(), not of the command line.
        bool wanted = argc == 1;
        for (int i = 1; i < argc; ++i) {
            wanted = wanted || model.id == QString::fromLatin1(argv[i]);
        }
        if (wanted) {
            // Points into the list that all() returns, which must outlive models.
            models.push_back(&model);
        }
    }
    std::printf("| key | what | ");
    for (const CalculatorModel* model : models) {
        std::printf("%s | ", model->name.toStdString().c_str());
    }
    std::printf("\n|---|---|");
    for (std::size_t i = 0; i < models.size(); ++i) {
        std::printf("---|");
    }
    std::printf("\n");
    struct Row {
        const char* key;
        const char* what;
        // Called once per model, with -1 as the answer where the model lacks the key.
        // std::function lets lambdas with different captures share the table.
        std::function<long long(const CalculatorModel&)> measure;
    };
    auto plain = [](const char* setup, const char* keys) {
        // Copies the two pointers, because the parameters are gone when the measurement runs. The
        // string literals they point to live on.
        return [=](const CalculatorModel& m) { return cyclesOf(m, setup, keys); };
    };
    auto sqrtKeys = [](const CalculatorModel& m) -> std::string {
        return m.id == QStringLiteral("31e") || m.id == QStringLiteral("32e") ? "sqrt" : "f sqrt";
    };
    // The statistics keys by model family: Σ+ Σ− x̄ s L.R. ŷ x̂ r (empty: no such key).
    auto statKey = [](const CalculatorModel& m, int which) -> std::string {
        static const char* const keys[][8] = {
            {"Σ+", "f Σ−", "f x̄", "g s", "f L.R.", "f ŷ", "g x̂", "g r"}, // HP-32E
            {"Σ+", "f Σ−", "g x̄", "g s", "f L.R.", "f ŷ", "f x̂", "f r"}, // HP-33E/C
            {"f Σ+", "g Σ−", "h x̄", "h s", "h L.R.", "h ŷ", "", "h r"},  // HP-34C
            {"Σ+", "f Σ−", "f x̄", "f s", "", "f ŷ", "f x̂", ""},          // HP-37E
            {"f Σ+", "g Σ−", "g x̄", "g s", "", "g ŷ,r", "g x̂,r", ""},    // HP-38E/C
        };
        const std::string id = m.id.toStdString();
        // rfind(x, 0) == 0 tests for a prefix, so 33e and 33c share row 1. Everything unmatched
        // falls to row 4, the 31e too, which is why the return below must catch it before the
        // lookup.
        const int family = id == "32e"              ? 0
                           : id.rfind("33", 0) == 0 ? 1
                           : id == "34c"            ? 2
                           : id == "37e"            ? 3
                                                    : 4;
        return id == "31e" ? "" : keys[family][which];
    };
    auto stat = [&](int which, const char* input) {
        // Captures by copy: which and input belong to the outer call and would dangle if held by
        // reference.
        return [=](const CalculatorModel& m) -> long long {
            const std::string key = statKey(m, which);
            const std::string plus = statKey(m, 0);
            if (key.empty()) {
                return -1;
            }
            // Three points keyed as y ENTER x: (1, 2), (2, 3) and (4, 9). For Σ+ itself the setup
            // stops before the last Σ+, which is then the measured key. The other functions start
            // from all three points, with input typed after them.
            const std::string data = "2 ENTER 1 " + plus + " 3 ENTER 2 " + plus + " 9 ENTER 4 " + plus;
            return which == 0 ? cyclesOf(m, "2 ENTER 1 " + plus + " 3 ENTER 2 " + plus + " 9 ENTER 4", key)
                              : cyclesOf(m, data + " " + input, key);
        };
    };
    // A financial key: its keys on the HP-37E and on the HP-38 (empty: no such key).
    auto fin = [](const char* setup, const char* keys37, const char* keys38) {
        return [=](const CalculatorModel& m) -> long long {
            const std::string id = m.id.toStdString();
            // The prefix test covers both HP-38 models. Any model outside the two families gets
            // the empty string and so -1.
            const char* keys = id == "37e" ? keys37 : id.rfind("38", 0) == 0 ? keys38 : "";
            return *keys ? cyclesOf(m, setup, keys) : -1;
        };
    };
    // Only the last key of the second string is measured. A setup ending in digits leaves digit
    // entry open, while a final ENTER closes it, which is the difference between the paired CHS
    // and ENTER rows.
    const Row rows[] = {
        {"digit", "first digit (lifts the stack)", plain("2 ENTER 3 +", "7")},
        {"digit", "next digit", plain("1", "7")},
        {"digit", "fourth digit (digit group)", plain("123", "4")},
        {".", "point", plain("1", ".")},
        {"CHS", "during entry", plain("12", "CHS")},
        {"CHS", "of X", plain("12 ENTER", "CHS")},
        {"ENTER", "after digit entry", plain("12", "ENTER")},
        {"ENTER", "of X", plain("12 ENTER", "ENTER")},
        {"x⇄y", "of X and Y", plain("1 ENTER 2 ENTER", "xy")},
        {"x⇄y", "after digit entry", plain("1 ENTER 2", "xy")},
        {"STO", "the prefix, after digit entry", plain("5", "STO")},
        {"STO n", "the digit after STO", plain("5 ENTER", "STO 1")},
        {"RCL n", "the digit after RCL", plain("5 STO 1 ENTER", "RCL 1")},
        {"+", "2 ENTER 3 +", plain("2 ENTER 3", "+")},
        {"−", "12.5 ENTER 3 −", plain("12.5 ENTER 3", "-")},
        {"×", "π-like digits", plain("3.141592654 ENTER 2.718281828", "*")},
        {"÷", "1 ENTER 3 ÷", plain("1 ENTER 3", "/")},
        {"√x", "of 2", [&](const CalculatorModel& m) { return cyclesOf(m, "2", sqrtKeys(m)); }},
        {"Σ+", "third point (4, 9), small integers", stat(0, "")},
        {"Σ−", "of the third point", stat(1, "9 ENTER 4")},
        {"x̄", "of three points", stat(2, "")},
        {"s", "of three points", stat(3, "")},
        {"L.R.", "of three points", stat(4, "")},
        {"ŷ", "of three points, x = 5", stat(5, "5")},
        {"x̂", "of three points, y = 10", stat(6, "10")},
        {"r", "of three points", stat(7, "")},
        {"→RAD", "of 180",
         [](const CalculatorModel& m) -> long long {
             const std::string id = m.id.toStdString();
             return id == "37e" || id.rfind("38", 0) == 0
                        ? -1
                        : cyclesOf(m, "180", id == "34c" ? "g →RAD" : "f →RAD");
         }},
        {"n!", "of 69",
         [](const CalculatorModel& m) -> long long {
             const std::string id = m.id.toStdString();
             return id == "32e"              ? cyclesOf(m, "69", "g n!")
                    : id == "37e"            ? cyclesOf(m, "69", "f n!")
                    : id.rfind("38", 0) == 0 ? cyclesOf(m, "69", "g n!")
                                             : -1;
         }},
        {"Δ%", "0.1041673073 to 0.00392637615",
         [](const CalculatorModel& m) -> long long {
             const std::string id = m.id.toStdString();
             const char* key = id == "32e"                             ? "g Dpct"
                               : id == "34c"                           ? "h Dpct"
                               : id == "37e" || id.rfind("38", 0) == 0 ? "f Dpct"
                                                                       : "";
             return *key ? cyclesOf(m, "0.1041673073 ENTER 0.00392637615", key) : -1;
         }},
        {"n", "1000 n (stores the typed digits)", fin("1000", "n", "n")},
        {"12×", "of 30", fin("30", "f 12×", "g 12×")},
        {"RND", "of 2.34567 in FIX 2", fin("2.34567", "", "f RND")},
        {"INT", "60 days at 7% on 450", fin("60 n 7 i 450 CHS PV", "f INT", "f INT")},
        {"AMORT", "1 payment of a 50,000 loan",
         fin("360 n 13.25 ENTER 12 ÷ i 50000 PV 562.89 CHS PMT 1", "f AMORT", "f AMORT")},
        {"ΔDAYS", "7.041976 to 12.251976", fin("7.041976 ENTER 12.251976", "", "f ΔDAYS")},
        {"DATE", "7.041976 and 120 days", fin("7.041976 ENTER 120", "", "f DATE")},
        {"AMORT", "12 payments of it",
         fin("360 n 13.25 ENTER 12 ÷ i 50000 PV 562.89 CHS PMT 12", "f AMORT", "f AMORT")},
    };
    for (const Row& row : rows) {
        std::printf("| %s | %s | ", row.key, row.what);
        for (const CalculatorModel* model : models) {
            std::printf("%lld | ", row.measure(*model));
        }
        std::printf("\n");
    }
    const struct {
        const char* key;
        const char* keys;
        // The root takes positive operands only, as a negative X would end in Error 0 and the
        // count would be that of the error. Its empty keys mean that sqrtKeys chooses them per
        // model.
        bool positive;
    } spreads[] = {
        {"+", "+", false}, {"−", "-", false}, {"×", "*", false}, {"÷", "/", false}, {"√x", "", true}};
    for (const auto& s : spreads) {
        std::printf("| %s | random operands, mean / max | ", s.key);
        std::string worst;
        for (const CalculatorModel* model : models) {
            const std::string keys = *s.keys ? std::string(s.keys) : sqrtKeys(*model);
            const Spread spread = randomSpread(*model, keys, s.positive);
            std::printf("%.0f / %lld | ", spread.mean, spread.max);
            worst += " " + model->name.toStdString() + ": " + spread.worst + ";";
        }
        std::printf("\n");
        // Setting the variable to any value, even 0, turns this on. The operands go to stderr so
        // that the table on stdout can be pasted unchanged.
        if (std::getenv("ORVANE_WORST") != nullptr) {
            std::fprintf(stderr, "worst %s:%s\n", s.key, worst.c_str());
        }
    }
    printProgramMode(models);
    return 0;
}
