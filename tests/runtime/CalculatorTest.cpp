// The running calculator: real-time pacing, switches, keys, status bits and display publication.

#include "TestApp.h"

#include "KeyPosition.h"
#include "MicrocodeCalculator.h"
#include "ROMLoader.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>

#include <chrono>

using namespace std::chrono_literals;
using testapp::FakeClock;
using testapp::Rom;

namespace {

// The ROM words are copied into the closure, so a temporary Rom() may be passed, and they are
// returned whatever name is asked for. The clock is captured by pointer instead: it has to outlive
// the calculator, and a test moves time by changing it.
CalculatorOptions optionsWith(const Rom& rom, FakeClock* clock = nullptr) {
    CalculatorOptions options;
    options.rom = [words = rom.words](const QString&) { return std::optional(words); };
    if (clock) {
        options.clock = [clock] { return clock->now; };
    }
    options.persistent = false;
    return options;
}

// Counts executed cycles and remembers the status word as the runner left it before each.
struct CycleLog {
    long long cycles = 0;
    std::vector<std::uint16_t> statusBefore;

    // Both hooks capture this, so the log has to stay at its address for as long as the calculator
    // can run cycles. The first hook sees the status bits already forced for the coming cycle; the
    // second counts the cycle once it is done.
    void attach(MicrocodeCalculator& calculator) {
        calculator.setCycleHooks([this](const ACT& act) { statusBefore.push_back(act.s); },
                                 [this](const ACT&) { ++cycles; });
    }
    long long take() {
        const long long n = cycles;
        cycles = 0;
        statusBefore.clear();
        return n;
    }
};

class Pacing : public ::testing::Test {
protected:
    FakeClock clock;
    // Member order matters: the options hold a pointer to clock, so clock is declared first and
    // thus destroyed after the calculator.
    MicrocodeCalculator calculator{CalculatorModel::hp34c(), optionsWith(Rom(), &clock)};
    CycleLog log;

    void SetUp() override {
        log.attach(calculator);
        calculator.setActive(true);
    }
    // Ticks by hand in fake time; no event loop runs here, so the calculator's own timer cannot
    // add cycles. Since take() resets the log, the result is the cycles of this tick alone.
    long long tickAfter(std::chrono::duration<double> elapsed) {
        clock.advance(elapsed);
        calculator.tick();
        return log.take();
    }
};

// At 2500 cycles a second, 1/60 s owes 41.67 cycles. Whole cycles are run and the fraction is
// carried, so a tick runs 41 or 42, and 600 ticks, ten seconds, come to 25000. The tolerance of 1
// covers rounding of the tick length.
TEST_F(Pacing, TicksOfOneSixtiethRun41Or42CyclesAnd2500ASecond) {
    long long total = 0;
    for (int i = 0; i < 600; ++i) {
        const long long n = tickAfter(1.0s / 60);
        ASSERT_TRUE(n == 41 || n == 42) << "tick " << i << " ran " << n;
        total += n;
    }
    EXPECT_NEAR(total, 25000, 1);
}

TEST_F(Pacing, AStallRunsOneSecondAndDropsTheRest) {
    tickAfter(1.0s / 60);
    // Ten seconds would owe 25000 cycles, but one tick runs at most a second's worth, 2500. If the
    // other 22500 were kept, the next tick would hit the cap again instead of running 41 or 42.
    EXPECT_EQ(tickAfter(10s), 2500);
    const long long next = tickAfter(1.0s / 60);
    EXPECT_TRUE(next == 41 || next == 42) << next;
}

TEST_F(Pacing, BecomingActiveAgainDoesNotCatchUp) {
    tickAfter(1.0s / 60);
    calculator.setActive(false);
    clock.advance(30s);
    // Activation has to take the current time as its new starting point; measured from the last
    // tick, the 30 s pause would make the next tick run the full 2500 cycles.
    calculator.setActive(true);
    const long long n = tickAfter(1.0s / 60);
    EXPECT_TRUE(n == 41 || n == 42) << n;
}

TEST_F(Pacing, AClockStepBackwardsRunsNothingAndCarriesNoDebt) {
    tickAfter(1.0s / 60);
    // Negative time counts as zero. Were the 2 s carried as a debt of 5000 cycles, the next tick
    // would run nothing.
    EXPECT_EQ(tickAfter(-2s), 0);
    const long long n = tickAfter(1.0s / 60);
    EXPECT_TRUE(n == 40 || n == 41 || n == 42) << n;
}

TEST(CyclePacerCore, CarriesTheFractionAndCapsEachCall) {
    CyclePacer pacer;
    EXPECT_EQ(pacer.advance(0.0003s), 0); // 0.75 cycles owed
    EXPECT_EQ(pacer.advance(0.0003s), 1); // 1.5
    EXPECT_NEAR(pacer.pending(), 0.5, 1e-9);
    // 1e9 s is cut to one second's 2500 cycles. The infinite time after it must not stay in
    // pending, or later counts would be spoilt; the last call, 0.0004 s * 2500 = 1, shows that no
    // whole cycle was left over.
    EXPECT_EQ(pacer.advance(1e9s), 2500);
    EXPECT_EQ(pacer.advance(std::chrono::duration<double>(1e308 * 10)), 0) << "infinite time owes nothing";
    EXPECT_EQ(pacer.advance(0.0004s), 1);
}

TEST(TickSchedule, FiresSixtyTimesASecondInWholeMilliseconds) {
    using std::chrono::milliseconds;
    TickSchedule schedule;
    const TickSchedule::TimePoint t0 = TickSchedule::TimePoint{} + std::chrono::hours(1);
    schedule.start(t0);
    std::vector<long long> waits;
    TickSchedule::TimePoint now = t0;
    for (int i = 0; i < 60; ++i) {
        // The schedule keeps a grid of 1/60 s from t0 and rounds the time to the next grid point
        // up to whole milliseconds. From 0 the point at 16.67 ms gives 17; from 17 the one at
        // 33.33 gives 17; from 34 the one at 50 gives 16. Three waits make 50 ms and sixty exactly
        // one second, where a fixed 17 ms would drift to 1020.
        const milliseconds wait = schedule.next(now);
        waits.push_back(wait.count());
        now += wait; // the timer fires on time
    }
    EXPECT_EQ(std::vector<long long>(waits.begin(), waits.begin() + 6),
              (std::vector<long long>{17, 17, 16, 17, 17, 16}));
    EXPECT_EQ(now - t0, std::chrono::seconds(1)) << "sixty ticks in one second";

    // A tick 5 ms late shortens the next wait; the tick after it is on the grid again.
    schedule.start(t0);
    EXPECT_EQ(schedule.next(t0), milliseconds(17));
    // The grid does not move with the late tick: from 22 ms the point at 33.33 is 11.33 away,
    // rounded up to 12.
    EXPECT_EQ(schedule.next(t0 + milliseconds(22)), milliseconds(12));
    EXPECT_EQ(schedule.next(t0 + milliseconds(34)), milliseconds(16));

    // After a stall the schedule starts again from now instead of firing at once.
    EXPECT_EQ(schedule.next(t0 + std::chrono::seconds(3)), milliseconds(17));
    // The grid now starts at 3 s, so its second point is 33.33 ms later; 16.33 ms are left,
    // rounded up to 17.
    EXPECT_EQ(schedule.next(t0 + std::chrono::seconds(3) + milliseconds(17)), milliseconds(17));
    EXPECT_DOUBLE_EQ(std::chrono::duration<double>(MicrocodeCalculator::tickInterval).count(), 1.0 / 60);
}

TEST(CalculatorTimer, AnActiveCalculatorRunsFromTheEventLoop) {
    MicrocodeCalculator calculator(CalculatorModel::hp34c(), optionsWith(Rom()));
    CycleLog log;
    log.attach(calculator);
    calculator.setActive(true);
    EXPECT_TRUE(calculator.isActive());
    QEventLoop loop;
    QTimer poll;
    // More than one tick's worth: the timer keeps firing.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (log.cycles > 500) {
            loop.quit();
        }
    });
    poll.start(5);
    // Bounds the wait, so a timer that never fires makes the expectation below fail instead of
    // hanging the test.
    QTimer::singleShot(10s, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_GT(log.cycles, 500);
    calculator.setActive(false);
    EXPECT_FALSE(calculator.isActive());
}

// In expected, 0x8000 is status bit 15, set while a key is held, and 0x0008 is bit 3, set while
// the mode switch stands at the right, except on hp31e, which leaves it clear.
struct StatusCase {
    const char* name;
    const CalculatorModel& model;
    bool modeRight;
    bool keyHeld;
    std::uint16_t expected; // bits forced before every cycle
};

class StatusBits : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusBits, AreForcedBeforeEveryCycle) {
    const StatusCase& c = GetParam();
    // Every word clears status bit 15 or bit 3, so whatever is set before a cycle was forced.
    Rom rom;
    for (std::size_t i = 0; i < rom.words.size(); ++i) {
        // The words alternate because each clears one bit. A bit that was not forced would be gone
        // after two cycles, and since all 50 samples have to match, a bit forced only now and then
        // fails as well.
        rom.words[i] = i % 2 ? 0x0CC : testapp::clearStatus15;
    }
    MicrocodeCalculator calculator(c.model, optionsWith(rom));
    calculator.setModeSwitch(c.modeRight);
    if (c.keyHeld) {
        calculator.keyDown(KeyPosition::enter);
    }
    CycleLog log;
    log.attach(calculator);
    calculator.runCycles(10); // settles the bits the power-on state left
    log.take();
    calculator.runCycles(50);
    for (std::uint16_t s : log.statusBefore) {
        ASSERT_EQ(s & 0x8008, c.expected) << std::hex << s;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runner, StatusBits,
    ::testing::Values(StatusCase{"modeRight", CalculatorModel::hp34c(), true, false, 0x0008},
                      StatusCase{"modeLeft", CalculatorModel::hp34c(), false, false, 0x0000},
                      StatusCase{"noModeSwitch", CalculatorModel::hp31e(), true, false, 0x0000},
                      StatusCase{"keyHeld", CalculatorModel::hp34c(), false, true, 0x8000},
                      StatusCase{"both", CalculatorModel::hp37e(), true, true, 0x8008}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cycles, RunUntilEndsAtTheWordWhereTheConditionHolds) {
    MicrocodeCalculator calculator(CalculatorModel::hp31e(), optionsWith(Rom())); // nops: pc counts cycles
    CycleLog log;
    log.attach(calculator);
    // An empty condition holds at once, so from pc 0 the run stops after 7 cycles, with word 7 not
    // yet executed.
    EXPECT_EQ(calculator.runCyclesUntil(100, {7, {}}), 7);
    EXPECT_EQ(calculator.processor()->pc, 7);
    int asked = 0;
    // The condition is asked only when pc is 9, and says no the first time. From 7 the 50 cycles
    // lead to 57 and pass 9 once, so the limit ends the run. In total 7 + 50 + 0 = 57 cycles are
    // logged.
    const MicrocodeCalculator::Stop refused{9, [&asked](const ACT&) { return ++asked > 1; }};
    EXPECT_EQ(calculator.runCyclesUntil(50, refused), 50); // asked at 9 only, and refused there
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(calculator.runCyclesUntil(0, {0, {}}), 0);
    EXPECT_EQ(log.take(), 57);
}

TEST(Keys, AHeldKeyIsLatchedAndForcedUntilReleased) {
    MicrocodeCalculator calculator(CalculatorModel::hp34c(), optionsWith(Rom(testapp::clearStatus15)));
    CycleLog log;
    log.attach(calculator);
    calculator.keyDown(KeyPosition::digit(7));
    ASSERT_EQ(calculator.heldKey(), std::optional<std::uint8_t>(0xA2));
    EXPECT_EQ(calculator.processor()->keyBuf, 0xA2);
    calculator.runCycles(MicrocodeCalculator::minimumHoldCycles);
    for (std::uint16_t s : log.statusBefore) {
        EXPECT_TRUE(s & 0x8000);
    }
    log.take();
    calculator.keyUp(KeyPosition::digit(7));
    EXPECT_FALSE(calculator.heldKey());
    calculator.runCycles(5);
    // Starts at 1: the first cycle after the release is left out, and from the second on the ROM
    // has cleared the bit and nothing may force it again.
    for (std::size_t i = 1; i < log.statusBefore.size(); ++i) {
        EXPECT_FALSE(log.statusBefore[i] & 0x8000) << "cycle " << i;
    }
}

TEST(Keys, APressLetGoAtOnceIsStillDeliveredForTheMinimumHold) {
    MicrocodeCalculator calculator(CalculatorModel::hp34c(), optionsWith(Rom(testapp::clearStatus15)));
    CycleLog log;
    log.attach(calculator);
    calculator.keyDown(KeyPosition::enter);
    calculator.keyUp(KeyPosition::enter);
    EXPECT_FALSE(calculator.heldKey()) << "let go";
    EXPECT_EQ(calculator.deliveredKey(), std::optional<std::uint8_t>(0x73)) << "still delivered";
    // heldKey() follows the finger, deliveredKey() what the microcode is shown. Running five
    // cycles more than the minimum hold makes the count below too high if the press goes on, and
    // too low if the release cut it short.
    calculator.runCycles(MicrocodeCalculator::minimumHoldCycles + 5);
    const auto forced = std::count_if(log.statusBefore.begin(), log.statusBefore.end(),
                                      [](std::uint16_t s) { return (s & 0x8000) != 0; });
    EXPECT_EQ(forced, MicrocodeCalculator::minimumHoldCycles);
    EXPECT_FALSE(calculator.deliveredKey());
}

TEST(Keys, BeyondTheQueueAPressIsRefused) {
    // A microcode that never takes a key keeps the first press and queues the rest.
    MicrocodeCalculator calculator(CalculatorModel::hp34c(), optionsWith(Rom()));
    QSignalSpy refused(&calculator, &MicrocodeCalculator::keyRefused);
    // Makes one press more than the queue is deep: the first is delivered at once and the other
    // keyQueueDepth wait. With no cycles run in between nothing is drained, so the next press is
    // refused, with false as its result and one signal.
    for (int i = 0; i <= MicrocodeCalculator::keyQueueDepth; ++i) {
        EXPECT_TRUE(calculator.keyDown(KeyPosition::digit(i % 10)));
        calculator.keyUp(KeyPosition::digit(i % 10));
    }
    EXPECT_EQ(calculator.queuedKeys(), MicrocodeCalculator::keyQueueDepth);
    EXPECT_EQ(refused.count(), 0);
    EXPECT_FALSE(calculator.keyDown(KeyPosition::enter));
    EXPECT_EQ(refused.count(), 1);
    // Such a press ends after maximumHoldCycles, and the queue moves on.
    calculator.runCycles(MicrocodeCalculator::maximumHoldCycles + MicrocodeCalculator::releaseGapCycles + 1);
    EXPECT_EQ(calculator.queuedKeys(), MicrocodeCalculator::keyQueueDepth - 1);
}

TEST(Keys, AreIgnoredWithoutAProcessorOrAKeyCode) {
    MicrocodeCalculator calculator(CalculatorModel::hp34c(), optionsWith(Rom()));
    calculator.keyDown(5); // row 0 has only five keys
    EXPECT_FALSE(calculator.heldKey());
    calculator.setPower(false);
    // A key pressed while the power is off is dropped, not kept for later: after switching on
    // nothing is held and keyBuf is 0.
    calculator.keyDown(KeyPosition::enter);
    EXPECT_FALSE(calculator.heldKey());
    calculator.setPower(true);
    EXPECT_FALSE(calculator.heldKey());
    EXPECT_EQ(calculator.processor()->keyBuf, 0);
}

TEST(Display, IsPublishedOnlyWhenItChanges) {
    FakeClock clock;
    MicrocodeCalculator calculator(CalculatorModel::hp34c(), optionsWith(testapp::keyEchoRom(), &clock));
    QSignalSpy before(&calculator, &MicrocodeCalculator::aboutToChange);
    QSignalSpy after(&calculator, &MicrocodeCalculator::displayChanged);
    calculator.setActive(true);
    for (int i = 0; i < 30; ++i) {
        clock.advance(1.0s / 60);
        calculator.tick();
    }
    EXPECT_EQ(calculator.display().line(), " 0000000000");
    EXPECT_EQ(after.count(), 1);
    EXPECT_EQ(before.count(), 1);

    calculator.keyDown(KeyPosition::enter);
    clock.advance(0.2s);
    calculator.tick();
    // keyUp() without an argument lets go whatever is held. Press and release together add one
    // change, the echoed key code 73, so the count goes from 1 to 2.
    calculator.keyUp();
    clock.advance(0.2s);
    calculator.tick();
    EXPECT_EQ(calculator.display().line(), " 0000000073");
    EXPECT_EQ(after.count(), 2);
}

TEST(Display, FollowsTheProcessorEvenWhenNoCycleRuns) {
    MicrocodeCalculator calculator(CalculatorModel::hp34c(), optionsWith(Rom()));
    ACT& act = *calculator.processor();
    act.displayOn = true;
    act.a.fill(15);
    act.a[12] = 14; // E in the first cell
    // No cycle is owed for 0 s, but the display still has to be decoded again, or registers
    // written from outside would stay unseen until a cycle runs. Code 15 is blank and falls away
    // at the end of the line.
    calculator.advance(0s);
    EXPECT_EQ(calculator.display().line(), " E");
}

TEST(Power, SwitchingToTheSamePositionChangesNothing) {
    MicrocodeCalculator calculator(CalculatorModel::hp34c(), optionsWith(Rom()));
    QSignalSpy before(&calculator, &MicrocodeCalculator::aboutToChange);
    const ACT* act = calculator.processor();
    calculator.setPower(true);
    EXPECT_EQ(before.count(), 0);
    EXPECT_EQ(calculator.processor(), act);
}

TEST(Power, OffDropsTheProcessorAndBlanksTheDisplay) {
    MicrocodeCalculator calculator(CalculatorModel::hp34c(), optionsWith(testapp::keyEchoRom()));
    calculator.runCycles(10);
    ASSERT_EQ(calculator.display().line(), " 0000000000");
    QSignalSpy before(&calculator, &MicrocodeCalculator::aboutToChange);
    QSignalSpy power(&calculator, &MicrocodeCalculator::powerChanged);
    // A key is held when the power goes, so that dropping it is tested too. keyDown() sends no
    // aboutToChange here, hence the count of 1 for the switch.
    calculator.keyDown(KeyPosition::enter);
    calculator.setPower(false);
    EXPECT_EQ(before.count(), 1);
    ASSERT_EQ(power.count(), 1);
    EXPECT_FALSE(power.first().first().toBool());
    EXPECT_FALSE(calculator.processor());
    EXPECT_FALSE(calculator.heldKey());
    EXPECT_EQ(calculator.display(), OrvaneDisplay::blank());
    calculator.runCycles(100);
    EXPECT_EQ(calculator.display(), OrvaneDisplay::blank());
}

struct PowerCycleCase {
    const char* name;
    const CalculatorModel& model;
    bool ramKept;
};

class PowerCycle : public ::testing::TestWithParam<PowerCycleCase> {};

TEST_P(PowerCycle, RestartsTheMicrocodeAndKeepsOnlyContinuousMemory) {
    const PowerCycleCase& c = GetParam();
    MicrocodeCalculator calculator(c.model, optionsWith(Rom()));
    calculator.runCycles(100);
    ACT& act = *calculator.processor();
    act.a[5] = 7;
    act.s = 0x1234;
    act.ram[3] = {1, 2, 3, 4, 5, 6, 7};
    act.ram.back() = {9, 9, 9, 9, 9, 9, 9};
    // A copy is needed: setPower(false) drops the processor, so the reference act must not be used
    // from then on, and the new processor has to be fetched through processor() again.
    const std::vector<ACT::Packed> ram = act.ram;

    calculator.setPower(false);
    calculator.setPower(true);
    const ACT& fresh = *calculator.processor();
    EXPECT_EQ(fresh.pc, 0);
    EXPECT_EQ(fresh.a[5], 0);
    EXPECT_EQ(fresh.s, 0);
    ASSERT_EQ(fresh.ram.size(), static_cast<std::size_t>(c.model.ramRegisters));
    if (c.ramKept) {
        EXPECT_EQ(fresh.ram, ram);
    } else {
        EXPECT_EQ(fresh.ram, std::vector<ACT::Packed>(ram.size(), ACT::Packed{}));
    }
}

INSTANTIATE_TEST_SUITE_P(Runner, PowerCycle,
                         ::testing::Values(PowerCycleCase{"hp34c", CalculatorModel::hp34c(), true},
                                           PowerCycleCase{"hp33c", CalculatorModel::hp33c(), true},
                                           PowerCycleCase{"hp33e", CalculatorModel::hp33e(), false},
                                           PowerCycleCase{"hp38e", CalculatorModel::hp38e(), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModeSwitch, TellsObserversOfEveryMoveAndStartsWhereTheModelSays) {
    MicrocodeCalculator calculator(CalculatorModel::hp38c(), optionsWith(Rom()));
    EXPECT_TRUE(calculator.modeSwitchRight());
    QSignalSpy before(&calculator, &MicrocodeCalculator::aboutToChange);
    QSignalSpy moved(&calculator, &MicrocodeCalculator::modeSwitchChanged);
    // Each call tells the observers, the one that leaves the switch where it is included;
    // the power switch (above) stays silent then.
    calculator.setModeSwitch(false);
    EXPECT_EQ(before.count(), 1);
    calculator.setModeSwitch(false);
    EXPECT_FALSE(calculator.modeSwitchRight());
    EXPECT_EQ(before.count(), 2);
    ASSERT_EQ(moved.count(), 2);
    EXPECT_FALSE(moved.last().first().toBool());
    calculator.setModeSwitch(true);
    EXPECT_TRUE(calculator.modeSwitchRight());
    EXPECT_EQ(before.count(), 3);
}

TEST(ModeSwitch, TellsObserversBeforeItMoves) {
    MicrocodeCalculator calculator(CalculatorModel::hp34c(), optionsWith(Rom()));
    std::vector<bool> seen;
    // The slot runs inside setModeSwitch() and reads the switch as it stands then: right before
    // the move to the left, left before the move back. A signal sent after the move would give
    // false, true.
    QObject::connect(&calculator, &MicrocodeCalculator::aboutToChange, &calculator,
                     [&] { seen.push_back(calculator.modeSwitchRight()); });
    calculator.setModeSwitch(false);
    calculator.setModeSwitch(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(MissingRom, NeverGetsAProcessor) {
    CalculatorOptions options;
    // Without a ROM there is never a processor, yet the power switch keeps its own position:
    // isOn() stays true, and turning it off and on does not help. Keys and cycles have to be
    // accepted without effect.
    options.rom = [](const QString&) { return std::optional<std::vector<std::uint16_t>>(); };
    options.persistent = false;
    MicrocodeCalculator calculator(CalculatorModel::hp34c(), options);
    EXPECT_FALSE(calculator.isAvailable());
    EXPECT_TRUE(calculator.isOn());
    EXPECT_FALSE(calculator.processor());
    calculator.setPower(false);
    calculator.setPower(true);
    EXPECT_TRUE(calculator.isOn());
    EXPECT_FALSE(calculator.processor());
    calculator.keyDown(KeyPosition::enter);
    calculator.runCycles(100);
    EXPECT_EQ(calculator.display(), OrvaneDisplay::blank());
}

TEST(MissingRom, TheModelsRomFileIsWhatIsAskedFor) {
    QString asked;
    CalculatorOptions options;
    options.rom = [&asked](const QString& name) {
        asked = name;
        return std::optional<std::vector<std::uint16_t>>();
    };
    options.persistent = false;
    // The ROM is asked for during construction, by its bare name; firmware() below adds the folder
    // and the .obj extension.
    MicrocodeCalculator calculator(CalculatorModel::hp38e(), options);
    EXPECT_EQ(asked, "HP38E");
}

} // namespace

// --- keys typed quickly, sleeping, speeds: on the HP-34C's own microcode ---------------------

namespace {

// Reads the model's ROM from the folder named by ORVANE_RESOURCE_DIR. An empty result leaves the
// calculator without a processor, so the Typing and Sleeping tests check isAvailable() before they
// go on.
std::optional<std::vector<std::uint16_t>> firmware(const CalculatorModel& model) {
    return ROMLoader::loadFile(qEnvironmentVariable("ORVANE_RESOURCE_DIR") + "/" + model.romFile + ".obj");
}

CalculatorOptions firmwareOptions(const CalculatorModel& model, FakeClock& clock,
                                  std::chrono::microseconds stepPerRead = {}) {
    CalculatorOptions options;
    options.rom = [words = firmware(model)](const QString&) { return words; };
    // Each reading moves the clock by stepPerRead, which makes time pass inside a tick. With the
    // default of zero it stands still unless a test advances it. It is captured by reference and
    // has to outlive the calculator.
    options.clock = [&clock, stepPerRead] {
        clock.advance(stepPerRead);
        return clock.now;
    };
    options.persistent = false;
    return options;
}

// What decides the processor's future, for comparing two calculators.
void expectSameState(const ACT& x, const ACT& y, const std::string& where) {
    EXPECT_EQ(x.pc, y.pc) << where;
    EXPECT_EQ(x.s, y.s) << where;
    EXPECT_EQ(x.p, y.p) << where;
    EXPECT_EQ(x.a, y.a) << where;
    EXPECT_EQ(x.b, y.b) << where;
    EXPECT_EQ(x.c, y.c) << where;
    EXPECT_EQ(x.y, y.y) << where;
    EXPECT_EQ(x.keyBuf, y.keyBuf) << where;
    EXPECT_EQ(x.ram, y.ram) << where;
}

struct Typist {
    FakeClock& clock;
    std::vector<MicrocodeCalculator*> calculators;

    // Moves the clock in steps of at most 1/60 s and ticks all calculators after each, so they see
    // the same moments. The last step is cut to what is left: a wait of 2 ms is one tick of 2 ms,
    // 5 cycles at the real speed.
    void wait(std::chrono::duration<double> time) {
        const auto end = clock.now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(time);
        while (clock.now < end) {
            clock.advance(std::min<std::chrono::steady_clock::duration>(
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(1.0s / 60), end - clock.now));
            for (MicrocodeCalculator* calculator : calculators) {
                calculator->tick();
            }
        }
    }
    // Each key held for `hold`, then `gap` before the next.
    void type(const std::vector<int>& keys, std::chrono::duration<double> hold,
              std::chrono::duration<double> gap) {
        for (int key : keys) {
            for (MicrocodeCalculator* calculator : calculators) {
                calculator->keyDown(key);
            }
            wait(hold);
            for (MicrocodeCalculator* calculator : calculators) {
                calculator->keyUp(key);
            }
            wait(gap);
        }
    }
};

// A character other than E and - is taken for a decimal digit without a check, so the text may
// hold just 0 to 9 besides these two.
std::vector<int> digits(const std::string& text) {
    std::vector<int> keys;
    for (char c : text) {
        keys.push_back(c == 'E'   ? KeyPosition::enter
                       : c == '-' ? KeyPosition::minus
                                  : KeyPosition::digit(c - '0'));
    }
    return keys;
}

} // namespace

struct TypingCase {
    const char* name;
    Speed speed;
    double holdSeconds;
    double gapSeconds;
};

class Typing : public ::testing::TestWithParam<TypingCase> {};

TEST_P(Typing, EveryKeyArrivesInOrder) {
    const TypingCase& c = GetParam();
    FakeClock clock;
    // At fastest each tick runs until its budget has passed; this clock moves on every reading.
    MicrocodeCalculator calculator(
        CalculatorModel::hp34c(),
        firmwareOptions(CalculatorModel::hp34c(), clock, c.speed == Speed::fastest ? 1000us : 0us));
    ASSERT_TRUE(calculator.isAvailable());
    calculator.setSpeed(c.speed);
    calculator.setActive(true);
    Typist typist{clock, {&calculator}};
    typist.wait(1s);
    typist.type({KeyPosition::clx}, 0.1s, 0.1s); // the first key after a fresh start clears "Pr Error"
    // In the quick cases 22 keys at 5 ms each are typed in 0.11 s, just 275 cycles at the real
    // speed, so keys pile up in the queue; the 2 s wait below lets it drain.
    typist.type(digits("1234567890E9876543210-"), std::chrono::duration<double>(c.holdSeconds),
                std::chrono::duration<double>(c.gapSeconds));
    typist.wait(2s);
    // 1234567890 - 9876543210 = -8641975320, so a lost, doubled or swapped digit shows in the
    // result.
    EXPECT_EQ(calculator.display().line(), "-8,641,975,320.");
    EXPECT_EQ(calculator.queuedKeys(), 0);
}

INSTANTIATE_TEST_SUITE_P(Runner, Typing,
                         ::testing::Values(TypingCase{"quickReal", Speed::real, 0.002, 0.003},
                                           TypingCase{"quickFast", Speed::fast, 0.002, 0.003},
                                           TypingCase{"quickFastest", Speed::fastest, 0.002, 0.003},
                                           TypingCase{"byHandReal", Speed::real, 0.1, 0.15},
                                           TypingCase{"byHandFast", Speed::fast, 0.1, 0.15},
                                           TypingCase{"byHandFastest", Speed::fastest, 0.1, 0.15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TypingOverlapped, BothKeysArrive) {
    FakeClock clock;
    MicrocodeCalculator calculator(CalculatorModel::hp34c(),
                                   firmwareOptions(CalculatorModel::hp34c(), clock));
    calculator.setActive(true);
    Typist typist{clock, {&calculator}};
    typist.wait(1s);
    typist.type({KeyPosition::clx}, 0.1s, 0.1s);
    calculator.keyDown(KeyPosition::digit(1));
    typist.wait(0.05s);
    calculator.keyDown(KeyPosition::digit(2)); // before the 1 is let go
    typist.wait(0.05s);
    // keyUp() names the key it releases, so letting the 1 go must not cut off the 2, which is
    // still down.
    calculator.keyUp(KeyPosition::digit(1));
    typist.wait(0.05s);
    calculator.keyUp(KeyPosition::digit(2));
    typist.wait(0.5s);
    EXPECT_EQ(calculator.display().line(), " 12.");
}

struct SleepCase {
    const char* name;
    std::function<std::optional<std::vector<std::uint16_t>>()> rom;
};

class Sleeping : public ::testing::TestWithParam<SleepCase> {};

// A calculator that sleeps and one that never does see the same keys at the same times; after
// every tick their processors agree, and the sleeper sleeps whenever it only waits.
TEST_P(Sleeping, ResumesOnAKeyExactlyAsACalculatorThatNeverSlept) {
    FakeClock clock;
    // Both calculators get the same ROM and clock and differ in sleepWhenIdle alone, so a
    // difference in state comes from sleeping.
    auto options = [&](bool sleep) {
        CalculatorOptions o;
        o.rom = [rom = GetParam().rom()](const QString&) { return rom; };
        o.clock = [&clock] { return clock.now; };
        o.persistent = false;
        o.sleepWhenIdle = sleep;
        return o;
    };
    MicrocodeCalculator sleeper(CalculatorModel::hp34c(), options(true));
    MicrocodeCalculator awake(CalculatorModel::hp34c(), options(false));
    ASSERT_TRUE(sleeper.isAvailable());
    sleeper.setActive(true);
    awake.setActive(true);
    Typist typist{clock, {&sleeper, &awake}};
    typist.wait(1.01s);
    EXPECT_TRUE(sleeper.isSleeping());
    EXPECT_TRUE(sleeper.isActive());
    EXPECT_FALSE(awake.isSleeping());
    // pc is compared too, while one of the two is asleep. In a waiting loop of two cycles the
    // sleeper therefore has to show the word the awake one has reached, not the one it fell asleep
    // at.
    expectSameState(*sleeper.processor(), *awake.processor(), "asleep");

    int step = 0;
    for (int key : {KeyPosition::clx, KeyPosition::digit(2), KeyPosition::enter, KeyPosition::digit(3),
                    KeyPosition::plus}) {
        for (MicrocodeCalculator* calculator : typist.calculators) {
            calculator->keyDown(key);
        }
        EXPECT_FALSE(sleeper.isSleeping()) << "a key wakes it";
        // The key is down for three rounds and up for three. A round is 16.77 ms, 41.92 cycles, so
        // the press lasts about 126 cycles.
        for (int i = 0; i < 6; ++i) {
            if (i == 3) {
                for (MicrocodeCalculator* calculator : typist.calculators) {
                    calculator->keyUp(key);
                }
            }
            typist.wait(1.0s / 60 + 0.0001s);
            expectSameState(*sleeper.processor(), *awake.processor(), "key " + std::to_string(step));
            EXPECT_EQ(sleeper.display(), awake.display());
        }
        typist.wait(0.77s);
        expectSameState(*sleeper.processor(), *awake.processor(), "after key " + std::to_string(step));
        EXPECT_TRUE(sleeper.isSleeping()) << "asleep again after key " << step;
        ++step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runner, Sleeping,
    ::testing::Values(SleepCase{"hp34c", [] { return firmware(CalculatorModel::hp34c()); }},
                      // waits in a loop of two cycles, so that where in it the sleeper wakes matters
                      SleepCase{"keyEcho", [] { return std::optional(testapp::keyEchoRom().words); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct BusyCase {
    const char* name;
    Rom rom;
    bool keyHeld = false;
};

class StaysAwake : public ::testing::TestWithParam<BusyCase> {};

TEST_P(StaysAwake, WhileTheProcessorDoesMoreThanWait) {
    FakeClock clock;
    MicrocodeCalculator calculator(CalculatorModel::hp34c(), optionsWith(GetParam().rom, &clock));
    calculator.setActive(true);
    if (GetParam().keyHeld) {
        calculator.keyDown(KeyPosition::enter);
    }
    CycleLog log;
    log.attach(calculator);
    for (int i = 0; i < 120; ++i) {
        clock.advance(1.0s / 60);
        calculator.tick();
    }
    EXPECT_FALSE(calculator.isSleeping());
    // isSleeping() tells about the last moment only; the count covers the whole run, 120 ticks or
    // 2 s at 2500 cycles a second.
    EXPECT_NEAR(log.take(), 5000, 1);
}

// The first two programs are back at word 0 every two cycles, so a returning pc alone must not
// pass for waiting. The third uses the ROM that does fall asleep in the Sleeping tests; the held
// key makes the difference.
INSTANTIATE_TEST_SUITE_P(
    Runner, StaysAwake,
    ::testing::Values(BusyCase{"counting",
                               Rom().at(0, {testapp::arith(13, testapp::fieldWord), testapp::jump(0)})},
                      BusyCase{"flashing", Rom().at(0, {testapp::displayToggle, testapp::jump(0)})},
                      // waits for the release of a key in a loop of two cycles
                      BusyCase{"keyHeld", testapp::keyEchoRom(), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Waking, ASwitchASpeedOrAChangeFromOutsideWakesTheCalculator) {
    const std::pair<const char*, std::function<void(MicrocodeCalculator&)>> changes[] = {
        {"mode switch", [](MicrocodeCalculator& c) { c.setModeSwitch(false); }},
        {"speed", [](MicrocodeCalculator& c) { c.setSpeed(Speed::fast); }},
        {"power",
         [](MicrocodeCalculator& c) {
             c.setPower(false);
             c.setPower(true);
         }},
        {"wake", [](MicrocodeCalculator& c) { c.wake(); }},
        {"runCycles", [](MicrocodeCalculator& c) { c.runCycles(1); }},
    };
    for (const auto& [name, change] : changes) {
        FakeClock clock;
        MicrocodeCalculator calculator(CalculatorModel::hp34c(), optionsWith(testapp::keyEchoRom(), &clock));
        calculator.setActive(true);
        for (int i = 0; i < 10; ++i) {
            clock.advance(1.0s / 60);
            calculator.tick();
        }
        ASSERT_TRUE(calculator.isSleeping()) << name;
        change(calculator);
        EXPECT_FALSE(calculator.isSleeping()) << name;
        // Attached after the change, so the cycle that runCycles(1) executes does not count and
        // the tick alone has to supply the one expected.
        CycleLog log;
        log.attach(calculator);
        clock.advance(1.0s / 60);
        calculator.tick();
        EXPECT_GE(log.cycles, 1) << name << ": the tick runs again";
    }
}

struct SpeedCase {
    const char* name;
    Speed speed;
    std::chrono::microseconds stepPerRead; // the clock moves on by this at every reading
    long long perTick;                     // cycles a tick of 1/60 s runs (about)
    long long afterStall;                  // cycles the tick after a 10 s stall runs
};

class SpeedRates : public ::testing::TestWithParam<SpeedCase> {};

// A tick owes 2500 / 60 = 41.67 cycles at real and 25000 / 60 = 416.67 at fast. After the 10 s
// stall both are capped at one second's worth. At fastest the time between ticks does not matter,
// only the budget within one, so both figures are 49152.
TEST_P(SpeedRates, RunTheirRate) {
    const SpeedCase& c = GetParam();
    FakeClock clock;
    CalculatorOptions options = optionsWith(Rom());
    options.clock = [&clock, step = c.stepPerRead] {
        clock.advance(step);
        return clock.now;
    };
    MicrocodeCalculator calculator(CalculatorModel::hp34c(), options);
    calculator.setSpeed(c.speed);
    EXPECT_EQ(calculator.speed(), c.speed);
    calculator.setActive(true);
    CycleLog log;
    log.attach(calculator);
    for (int i = 0; i < 10; ++i) {
        clock.advance(1.0s / 60);
        calculator.tick();
        EXPECT_NEAR(log.take(), c.perTick, 1) << "tick " << i;
    }
    clock.advance(10s);
    calculator.tick();
    EXPECT_EQ(log.take(), c.afterStall);
}

INSTANTIATE_TEST_SUITE_P(
    Runner, SpeedRates,
    ::testing::Values(SpeedCase{"real", Speed::real, 0us, 42, 2500},
                      SpeedCase{"fast", Speed::fast, 0us, 417, 25000},
                      // 12 readings of 1 ms until the budget of 12 ms is spent, 4096 cycles after each
                      SpeedCase{"fastest", Speed::fastest, 1000us, 12 * 4096, 12 * 4096}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Speeds, AtFastestAClockThatDoesNotMoveStillEndsTheTick) {
    FakeClock clock;
    MicrocodeCalculator calculator(CalculatorModel::hp34c(), optionsWith(Rom(), &clock));
    calculator.setSpeed(Speed::fastest);
    calculator.setActive(true);
    CycleLog log;
    log.attach(calculator);
    // With a clock that stands still the time budget is never used up, so the cycle limit is what
    // ends the tick; without it this call would not return.
    calculator.tick();
    EXPECT_EQ(log.take(), MicrocodeCalculator::fastestMaxCyclesPerTick);
}
