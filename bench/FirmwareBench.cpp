// Throughput of the processor on the HP-34C's own microcode: digit entry and the four
// arithmetic keys, each key run from its press until the firmware waits for the next one.
// The same keys run on ACT and on the plain reference processor, side by side.
//
//     firmware_bench                    # the ROM the build assembled into Resources/
//     ORVANE_RESOURCE_DIR=DIR firmware_bench
//
// The key wait is the `keywait` label of the symbol file the assembler writes beside the ROM.

#include "ACT.h"
#include "KeyPosition.h"
#include "ROMLoader.h"
#include "ReferenceACT.h"
#include "SymbolFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Firmware {
    std::vector<std::uint16_t> rom;
    int keyWait = -1;
    std::vector<std::uint8_t> keys; // key codes of one pass of the script
};

std::string resourceDir() {
    const char* dir = std::getenv("ORVANE_RESOURCE_DIR");
    return dir && *dir ? dir : ORVANE_BUILD_RESOURCE_DIR;
}

std::vector<std::uint8_t> script() {
    // 1.2345 ENTER 6.789 + 3 − 7 × 9 ÷ 25 CHS +
    const std::vector<int> positions = {
        KeyPosition::digit(1), KeyPosition::point,    KeyPosition::digit(2), KeyPosition::digit(3),
        KeyPosition::digit(4), KeyPosition::digit(5), KeyPosition::enter,    KeyPosition::digit(6),
        KeyPosition::point,    KeyPosition::digit(7), KeyPosition::digit(8), KeyPosition::digit(9),
        KeyPosition::plus,     KeyPosition::digit(3), KeyPosition::minus,    KeyPosition::digit(7),
        KeyPosition::times,    KeyPosition::digit(9), KeyPosition::divide,   KeyPosition::digit(2),
        KeyPosition::digit(5), KeyPosition::chs,      KeyPosition::plus,
    };
    std::vector<std::uint8_t> codes;
    for (int position : positions) {
        if (const auto code = KeyPosition::actCode(position)) {
            codes.push_back(*code);
        }
    }
    return codes;
}

const Firmware& hp34c() {
    static const Firmware firmware = [] {
        Firmware f;
        const std::string base = resourceDir() + "/HP34C";
        if (auto rom = ROMLoader::loadFile(QString::fromStdString(base + ".obj"))) {
            f.rom = std::move(*rom);
        }
        if (auto symbols = orvasm::SymbolTable::read(base + ".sym")) {
            if (const orvasm::Symbol* s = symbols->find("keywait")) {
                f.keyWait = s->index();
            }
        }
        f.keys = script();
        return f;
    }();
    return firmware;
}

template <typename Processor> bool atKeyWait(const Processor& act, int keyWait) {
    if (act.selftest) {
        return false;
    }
    const int pc = act.pc & 0xFFF;
    return (act.bank && pc > 0x3FF ? pc + 0x1000 : pc) == keyWait;
}

// Runs until the key wait (at least one cycle); the cycles run.
template <typename Processor> long long settle(Processor& act, int keyWait) {
    constexpr long long limit = 1'000'000;
    long long cycles = 0;
    do {
        act.executeCycle();
        ++cycles;
    } while (!atKeyWait(act, keyWait) && cycles < limit);
    return cycles;
}

template <typename Processor> void BM_HP34CKeys(benchmark::State& state) {
    const Firmware& firmware = hp34c();
    if (firmware.rom.empty() || firmware.keyWait < 0) {
        state.SkipWithError("no HP34C.obj with a keywait label in the resource folder");
        return;
    }
    Processor act(firmware.rom, 64, true);
    act.clearMemory();
    settle(act, firmware.keyWait); // power on
    long long cycles = 0;
    for (auto _ : state) {
        for (std::uint8_t code : firmware.keys) {
            act.pressKey(code);
            cycles += settle(act, firmware.keyWait);
        }
        benchmark::DoNotOptimize(act.a);
    }
    state.counters["cycles/s"] = benchmark::Counter(static_cast<double>(cycles), benchmark::Counter::kIsRate);
    state.counters["cycles/key"] =
        static_cast<double>(cycles) / static_cast<double>(state.iterations() * firmware.keys.size());
}
BENCHMARK(BM_HP34CKeys<ACT>)->Name("HP34CKeys/ACT");
BENCHMARK(BM_HP34CKeys<ReferenceACT>)->Name("HP34CKeys/Reference");

} // namespace
