// Throughput of ACT::executeCycle on a mix like the calculators' microcode: whole-word
// arithmetic, tests with branches, calls and returns, RAM transfers and key dispatch.
// The calculator itself needs 2500 cycles per second. The same program runs on ACT and on the
// plain reference processor, side by side.

#include "Bench.h"
#include "ReferenceACT.h"

#include <benchmark/benchmark.h>

namespace {

Bench mixedProgram() {
    Bench bench;
    bench.at(0x000, {
                        control(15, 12),     // 000 p = 0
                        arith(9, W),         // 001 a + b -> a [w]
                        arith(12, M),        // 002 a + c -> c [m]
                        arith(23, X), 0x006, // 003 if c[x] = 0 goto 006
                        arith(17, W),        // 005 a - c -> c [w]
                        call(0x40),          // 006 call ram routine
                        control(4, 0),       // 007 jump to the key code (page 0 table at 0x30..)
                    });
    // key table at offsets 0x30..0x34: each entry jumps back to the loop
    for (int k = 0x30; k <= 0x34; ++k) {
        bench.rom[static_cast<std::size_t>(k)] = jump(0x50);
    }
    bench.at(0x040, {
                        control(12, 9), // 040 data address from c
                        control(10, 3), // 041 c -> ram[3]
                        control(14, 2), // 042 ram[2] -> c
                        arith(31, W),   // 043 shift c right
                        control(4, 8),  // 044 return
                    });
    bench.at(0x050, {
                        control(5, 15), 0x058, // 050 if s15 = 1 goto 058
                        control(2, 11),        // 052 c to stack
                        control(2, 9),         // 053 rotate down
                        arith(26, MS), 0x001,  // 054 if a[ms] != 0 goto 001
                        arith(0, W),           // 056 0 -> a
                        jump(0x01),            // 057 goto 001
                        control(3, 15),        // 058 s15 = 0
                        jump(0x01),            // 059 goto 001
                    });
    return bench;
}

template <typename Processor> void BM_MixedMicrocode(benchmark::State& state) {
    Processor act(mixedProgram().rom, 16);
    act.keyBuf = 0x32;
    act.b[3] = 1;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            if ((i & 63) == 0) {
                act.s |= 0x8000;
            }
            act.executeCycle();
        }
        benchmark::DoNotOptimize(act.a);
    }
    state.counters["cycles/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixedMicrocode<ACT>)->Name("MixedMicrocode/ACT");
BENCHMARK(BM_MixedMicrocode<ReferenceACT>)->Name("MixedMicrocode/Reference");

} // namespace
