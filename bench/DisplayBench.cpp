// What a change of the LED display costs to draw: the picture of the display at zoom 100 on a
// screen of device pixel ratio 2, after each key of a typed number. `Kept` is the display as it
// runs (each cell's glow kept), `FirstSight` the same with every cell drawn and blurred anew,
// `WholeBlur` one blur over the whole display for every change.
//
//     display_bench            # offscreen; no display needed

#include "LEDDisplay.h"
#include "Photo.h"
#include "ReferenceGlow.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

OrvaneDisplay displayOf(const std::string& text) {
    OrvaneDisplay display;
    int cell = -1;
    for (char ch : text) {
        if (ch == '.' && cell >= 0) {
            display.cells[static_cast<size_t>(cell)].point = true;
        } else if (++cell < OrvaneDisplay::digits) {
            display.cells[static_cast<size_t>(cell)].character = ch;
        }
    }
    return display;
}

// The display while 12.345 ENTER 6 + is typed.
const std::vector<OrvaneDisplay>& typing() {
    static const std::vector<OrvaneDisplay> shown = {
        displayOf("1"),      displayOf("12"),      displayOf("12."), displayOf("12.3"),    displayOf("12.34"),
        displayOf("12.345"), displayOf("12.3450"), displayOf("6"),   displayOf("18.3450"),
    };
    return shown;
}

constexpr qreal dpr = 2;

void setUp(LEDDisplay& led) {
    led.setScale(Photo::scale(100));
    led.setLEDLayout(Photo::led(DisplayStyle::original));
    led.setDisplayStyle(DisplayStyle::original);
    led.setAnchor(QPointF(20.4, 10.7));
}

void BM_DisplayChange_Kept(benchmark::State& state) {
    LEDDisplay led;
    setUp(led);
    for (const OrvaneDisplay& d : typing()) { // every cell seen once
        led.setDisplay(d);
        led.rendered(dpr);
    }
    size_t i = 0;
    for (auto _ : state) {
        led.setDisplay(typing()[i++ % typing().size()]);
        benchmark::DoNotOptimize(led.rendered(dpr));
    }
}
BENCHMARK(BM_DisplayChange_Kept)->Unit(benchmark::kMillisecond);

void BM_DisplayChange_FirstSight(benchmark::State& state) {
    LEDDisplay led;
    setUp(led);
    size_t i = 0;
    for (auto _ : state) {
        // A new place drops every kept cell.
        led.setAnchor(QPointF(i % 2 == 0 ? 20.4 : 20.9, 10.7));
        led.setDisplay(typing()[i++ % typing().size()]);
        benchmark::DoNotOptimize(led.rendered(dpr));
    }
}
BENCHMARK(BM_DisplayChange_FirstSight)->Unit(benchmark::kMillisecond);

void BM_DisplayChange_WholeBlur(benchmark::State& state) {
    LEDDisplay led;
    setUp(led);
    size_t i = 0;
    for (auto _ : state) {
        led.setDisplay(typing()[i++ % typing().size()]);
        benchmark::DoNotOptimize(referencePicture(led, dpr));
    }
}
BENCHMARK(BM_DisplayChange_WholeBlur)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
