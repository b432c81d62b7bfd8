// The live listing of a running calculator's program: text, current step, jumps, following.

#include "TestApp.h"

#include "CalculatorProgram.h"
#include "MicrocodeCalculator.h"
#include "ProgramLibrary.h"
#include "ProgramMemory.h"
#include "ProgramView.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using testapp::Rom;

namespace {

using Steps = std::vector<std::uint8_t>;

// Each of the 8192 ROM words only clears status bit 15, so nothing the processor runs changes the
// RAM and the bytes a test writes stay as written.
CalculatorOptions quietRom() {
    CalculatorOptions options;
    options.rom = [](const QString&) { return std::optional(Rom(testapp::clearStatus15).words); };
    options.persistent = false;
    return options;
}

// An unknown mnemonic fails the test but still returns 0, because gtest's ASSERT macros cannot be
// used in a function that returns a value. The caller then goes on with code 0, so the first
// failure reported is the one that counts.
std::uint8_t code(const CalculatorModel& model, const QString& mnemonic) {
    const std::optional<std::uint8_t> value = model.programMemory->codes->code(mnemonic);
    EXPECT_TRUE(value.has_value()) << mnemonic.toStdString() << " on the " << model.name.toStdString();
    return value.value_or(0);
}

// Writes past loadSteps, straight into the RAM, so the view can learn of the change only by
// reading again. The step counts from 0: step 1 is the second line of the listing.
void writeStep(MicrocodeCalculator& calculator, int step, std::uint8_t value) {
    const ProgramMemory::Location at = calculator.model().programMemory->location(step);
    calculator.processor()->ram[static_cast<std::size_t>(at.reg)][static_cast<std::size_t>(at.byte)] = value;
}

// HP-33E/C: the pointer lives in register 8, digits 12 (tens) and 11 (units).
void setHp33Pointer(MicrocodeCalculator& calculator, int step) {
    // A register packs two digits into a byte, so digit 12 is the low half of byte 6 and digit 11
    // the high half of byte 5. The masks keep the neighbouring digits. Step 23 puts 2 into the low
    // half of byte 6 and 3 into the high half of byte 5; a step must stay within 0 to 99.
    ACT::Packed& reg = calculator.processor()->ram[8];
    reg[6] = static_cast<std::uint8_t>((reg[6] & 0xF0) | (step / 10));
    reg[5] = static_cast<std::uint8_t>((reg[5] & 0x0F) | ((step % 10) << 4));
}

// QList::value gives an empty string for an index out of range, so a line number of -1 makes the
// comparison fail instead of stopping the test program.
QString line(const ProgramView& view, int index) {
    return view.text().split(u'\n').value(index);
}

} // namespace

TEST(ProgramView, ShowsTheLoadedProgramAsSaveWouldWriteIt) {
    for (const CalculatorModel* model :
         {&CalculatorModel::hp33e(), &CalculatorModel::hp33c(), &CalculatorModel::hp34c(),
          &CalculatorModel::hp38e(), &CalculatorModel::hp38c()}) {
        SCOPED_TRACE(model->id.toStdString());
        MicrocodeCalculator calculator(*model, quietRom());
        const Steps steps = {code(*model, u"ENTER"_qs), code(*model, u"+"_qs), code(*model, u"RCL 0"_qs)};
        ASSERT_TRUE(calculator.loadSteps(steps));
        ProgramView view;
        view.setCalculator(&calculator);
        ASSERT_TRUE(view.hasProgram());
        EXPECT_EQ(view.steps(), steps);
        // The expected text comes from the library's own formatter, given program number 1 and an
        // empty title, so the listing and a saved file cannot drift apart unnoticed.
        EXPECT_EQ(view.text(), ProgramLibrary::format({CalculatorProgram{1, QString(), steps, std::nullopt}},
                                                      *model->programMemory));
        // Steps count from 0 in the calls but from 1 in the text: step 0 is printed as 001 or 01,
        // depending on the model's number of step digits.
        EXPECT_TRUE(line(view, view.lineOfStep(0))
                        .startsWith(model->programMemory->stepDigits() == 3 ? u"001  " : u"01  "));
        EXPECT_TRUE(line(view, view.lineOfStep(2)).endsWith(model->programMemory->codes->mnemonic(steps[2])));
        EXPECT_EQ(view.lineOfStep(3), -1);
        EXPECT_EQ(view.stepOfLine(view.lineOfStep(2)), 2);
        EXPECT_EQ(view.stepOfLine(0), -1);
    }
}

TEST(ProgramView, NothingWithoutReadableProgramMemory) {
    MicrocodeCalculator off(CalculatorModel::hp34c(), quietRom());
    // The steps go in before the power goes off, so the empty view below is due to the power and
    // not to an empty memory.
    ASSERT_TRUE(off.loadSteps({1, 2}));
    off.setPower(false);
    MicrocodeCalculator none(CalculatorModel::hp32e(), quietRom());
    // The cast gives the list one element type, since nullptr alone would not let the compiler
    // deduce it. A view without a calculator must answer like one that has nothing to read.
    for (MicrocodeCalculator* calculator : {&off, &none, static_cast<MicrocodeCalculator*>(nullptr)}) {
        ProgramView view;
        view.setCalculator(calculator);
        EXPECT_FALSE(view.hasProgram());
        EXPECT_TRUE(view.text().isEmpty());
        EXPECT_EQ(view.currentLine(), -1);
    }
}

TEST(ProgramView, ReadsAgainOnlyWhatChanged) {
    const CalculatorModel& model = CalculatorModel::hp34c();
    MicrocodeCalculator calculator(model, quietRom());
    ASSERT_TRUE(calculator.loadSteps({code(model, u"ENTER"_qs), code(model, u"+"_qs)}));
    ProgramView view;
    view.setCalculator(&calculator);
    // setCalculator has already read the program, so the spy, created after it, counts only what
    // later refreshes report.
    QSignalSpy texts(&view, &ProgramView::textChanged);
    EXPECT_FALSE(view.refresh()) << "the same bytes";
    EXPECT_EQ(texts.count(), 0);

    // Replaces the second step in place. The number of steps stays at two, so a refresh that
    // compared only the length would miss it.
    writeStep(calculator, 1, code(model, u"SIN"_qs));
    EXPECT_TRUE(view.refresh());
    EXPECT_EQ(texts.count(), 1);
    EXPECT_TRUE(line(view, view.lineOfStep(1)).endsWith(u"SIN"));

    // Losing the program counts as a change too: refresh returns true and textChanged comes a
    // second time, now for an empty text.
    calculator.setPower(false);
    EXPECT_TRUE(view.refresh());
    EXPECT_FALSE(view.hasProgram());
    EXPECT_EQ(texts.count(), 2);
}

TEST(ProgramView, FollowsTheCalculatorOnlyWhileFollowing) {
    const CalculatorModel& model = CalculatorModel::hp33c();
    MicrocodeCalculator calculator(model, quietRom());
    ASSERT_TRUE(calculator.loadSteps({code(model, u"ENTER"_qs)}));
    ProgramView view;
    view.setCalculator(&calculator);
    // Until following starts the view owns no timer at all, so a view nobody watches costs
    // nothing.
    EXPECT_TRUE(view.findChildren<QTimer*>().empty());

    view.setFollowing(true);
    // Writing behind the single loaded step lengthens the program to two. No refresh is called
    // here; qWaitFor runs the event loop so that the view's timer can find it.
    writeStep(calculator, 1, code(model, u"+"_qs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.steps().size() == 2; }, 2000)) << "seen by the poll";
    // The pointer counts from 1 and the view's steps from 0, so pointer 2 marks step 1.
    setHp33Pointer(calculator, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.currentLine() == view.lineOfStep(1); }, 2000));

    view.setFollowing(false);
    EXPECT_TRUE(view.findChildren<QTimer*>().empty());
    writeStep(calculator, 2, code(model, u"-"_qs));
    // Three poll intervals would be enough for a timer still running to pick up the third step.
    QTest::qWait(3 * ProgramView::pollMilliseconds);
    EXPECT_EQ(view.steps().size(), 2U) << "not read while not following";
}

TEST(ProgramView, CurrentLineFollowsTheHp33Pointer) {
    const CalculatorModel& model = CalculatorModel::hp33e();
    MicrocodeCalculator calculator(model, quietRom());
    ASSERT_TRUE(calculator.loadSteps({code(model, u"1"_qs), code(model, u"2"_qs), code(model, u"+"_qs)}));
    ProgramView view;
    view.setCalculator(&calculator);
    QSignalSpy moves(&view, &ProgramView::currentLineChanged);
    struct Case {
        int pointer;
        int step; // -1: no current line
    };
    // With three steps loaded, pointers 1 to 3 mean steps 0 to 2, while 0 and 4 have no line. The
    // order matters for the count below: the line goes to step 0, to step 2, to none, stays at
    // none for pointer 4, then goes to step 1, which makes four signals for five cases.
    for (const Case c : {Case{1, 0}, Case{3, 2}, Case{0, -1}, Case{4, -1}, Case{2, 1}}) {
        setHp33Pointer(calculator, c.pointer);
        view.refresh();
        EXPECT_EQ(ProgramView::pointer(calculator), c.pointer);
        EXPECT_EQ(view.currentLine(), c.step < 0 ? -1 : view.lineOfStep(c.step)) << c.pointer;
    }
    EXPECT_EQ(moves.count(), 4) << "00 and behind the program are both no line";

    // The low half of byte 6 becomes 10, which is no decimal digit, so the pointer is unknown
    // rather than a step above 99.
    calculator.processor()->ram[8][6] = 0x0A; // not BCD
    EXPECT_EQ(ProgramView::pointer(calculator), std::nullopt);
}

TEST(ProgramView, NoCurrentLineWhereThePointerIsNotKnown) {
    for (const CalculatorModel* model : {&CalculatorModel::hp34c(), &CalculatorModel::hp38c()}) {
        MicrocodeCalculator calculator(*model, quietRom());
        ASSERT_TRUE(calculator.loadSteps({code(*model, u"ENTER"_qs), code(*model, u"ENTER"_qs)}));
        for (ACT::Packed& reg : calculator.processor()->ram) {
            // Registers are told apart by address, as two may hold equal contents. Outside
            // register 31 a zero first byte becomes 1 and other values stay, so the missing
            // pointer is not just the result of empty memory.
            if (&reg != &calculator.processor()->ram[31]) {
                reg[0] = reg[0] == 0 ? 1 : reg[0];
            }
        }
        ProgramView view;
        view.setCalculator(&calculator);
        EXPECT_EQ(ProgramView::pointer(calculator), std::nullopt);
        EXPECT_EQ(view.currentLine(), -1);
    }
}

TEST(ProgramView, JumpsLeadToTheirLabelOrStep) {
    const CalculatorModel& hp34 = CalculatorModel::hp34c();
    MicrocodeCalculator scientific(hp34, quietRom());
    ASSERT_TRUE(
        scientific.loadSteps({code(hp34, u"GTO A"_qs), code(hp34, u"GSB B"_qs), code(hp34, u"GTO I"_qs),
                              code(hp34, u"LBL A"_qs), code(hp34, u"RTN"_qs)}));
    ProgramView view;
    view.setCalculator(&scientific);
    // A label jump is resolved by searching the program: GTO A at step 0 finds LBL A at step 3. A
    // missing label, an indirect jump and a step that is no jump give -1.
    EXPECT_EQ(view.targetOfLine(view.lineOfStep(0)), view.lineOfStep(3));
    EXPECT_EQ(view.targetOfLine(view.lineOfStep(1)), -1) << "no LBL B";
    EXPECT_EQ(view.targetOfLine(view.lineOfStep(2)), -1) << "indirect";
    EXPECT_EQ(view.targetOfLine(view.lineOfStep(4)), -1);
    EXPECT_TRUE(view.isTarget(view.lineOfStep(3)));
    EXPECT_FALSE(view.isTarget(view.lineOfStep(0)));
    EXPECT_EQ(view.targetOfLine(0), -1) << "the header";

    const CalculatorModel& hp33 = CalculatorModel::hp33e();
    MicrocodeCalculator numbered(hp33, quietRom());
    ASSERT_TRUE(
        numbered.loadSteps({code(hp33, u"ENTER"_qs), code(hp33, u"GSB 03"_qs), code(hp33, u"GTO 01"_qs),
                            code(hp33, u"GTO 00"_qs), code(hp33, u"GTO 09"_qs)}));
    // The same view changes calculators, so targets worked out for the first program must not
    // survive into the second.
    view.setCalculator(&numbered);
    // Numbered jumps count from 1: GSB 03 leads to step 2 and GTO 01 to step 0. GTO 09 lies beyond
    // the five steps and leads nowhere.
    EXPECT_EQ(view.targetOfLine(view.lineOfStep(1)), view.lineOfStep(2));
    EXPECT_EQ(view.targetOfLine(view.lineOfStep(2)), view.lineOfStep(0));
    EXPECT_EQ(view.targetOfLine(view.lineOfStep(3)), view.lineOfStep(0)) << "00 runs on from step 01";
    EXPECT_EQ(view.targetOfLine(view.lineOfStep(4)), -1) << "behind the program";
    EXPECT_TRUE(view.isTarget(view.lineOfStep(0)));
    EXPECT_TRUE(view.isTarget(view.lineOfStep(2)));
    EXPECT_FALSE(view.isTarget(view.lineOfStep(1)));
}

TEST(ProgramView, RestsWhileTheCalculatorSleepsAndReadsAgainWhenItWakes) {
    using namespace std::chrono_literals;
    // The options keep a reference to this clock, so it is declared before the calculator and
    // outlives it.
    testapp::FakeClock clock;
    CalculatorOptions options;
    options.rom = [](const QString&) { return std::optional(testapp::keyEchoRom().words); };
    options.clock = [&clock] { return clock.now; };
    options.persistent = false;
    const CalculatorModel& model = CalculatorModel::hp34c();
    MicrocodeCalculator calculator(model, options);
    calculator.setActive(true);
    // Allows up to 240 ticks of a sixtieth of a second, four seconds on the fake clock, for the
    // calculator to fall asleep, and stops as soon as it does.
    for (int i = 0; i < 240 && !calculator.isSleeping(); ++i) {
        clock.advance(1.0s / 60);
        calculator.tick();
    }
    ASSERT_TRUE(calculator.isSleeping());

    ProgramView view;
    view.setCalculator(&calculator);
    view.setFollowing(true);
    QTimer* poll = nullptr;
    // The view may own single-shot timers as well; the repeating one is the poll.
    for (QTimer* timer : view.findChildren<QTimer*>()) {
        poll = timer->isSingleShot() ? poll : timer;
    }
    ASSERT_NE(poll, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !poll->isActive(); }, 2000)) << "nothing to read while asleep";

    ASSERT_TRUE(calculator.loadSteps({code(model, u"ENTER"_qs)})); // wakes it
    // Checked before the event loop runs again, so waking must restart the timer directly and not
    // at some later poll.
    EXPECT_TRUE(poll->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.steps().size() == 1; }, 2000));
}
