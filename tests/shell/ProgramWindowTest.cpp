// The program window on its widgets (offscreen): the listing, the current step, jumps, copying,
// saving and what it remembers.

#include "ProgramWindow.h"
#include "ProgramLibrary.h"
#include "SettingsStore.h"
#include "ShellFixture.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Both the listing and the save menu draw on state the window reads for itself, so these tests
// prepare the calculator's memory or the listing file before they create the window.
class ProgramWindowTest : public ShellFixture {
protected:
    // ShellFixture redirects only the data folder and its own settings file, while the window
    // keeps its open state and place in the store that SettingsStore::open() returns. Both keys
    // are removed there, or a window left by an earlier test would decide where the next one
    // appears and what wasOpen() says.
    ProgramWindowTest() {
        auto store = SettingsStore::open();
        store->remove(QString::fromLatin1(ProgramWindow::openKey));
        store->remove(QString::fromLatin1(ProgramWindow::geometryKey));
        // loadIntoCalculator() fills the HP-34C by default, so the window has to show that model.
        settings->setModelID(u"34c"_s);
    }

    // The lookup is dereferenced unchecked: the model must have a program memory and the mnemonic
    // must be in its code table.
    static std::uint8_t code(const CalculatorModel& model, const QString& mnemonic) {
        return *model.programMemory->codes->code(mnemonic);
    }

    // Where a line of the listing is shown, in the coordinates of its viewport.
    static QPoint pointOfLine(const ProgramWindow& window, int line) {
        // cursorRect() answers in viewport coordinates, so a click at this point must be sent to
        // the viewport and not to the edit itself.
        QPlainTextEdit* edit = window.listing();
        return edit->cursorRect(QTextCursor(edit->document()->findBlockByNumber(line))).center();
    }
};

} // namespace

TEST_F(ProgramWindowTest, ShowsTheChosenModelsProgramAndFollowsTheModel) {
    const CalculatorModel& hp34 = CalculatorModel::hp34c();
    const std::vector<std::uint8_t> steps = {code(hp34, u"LBL A"_s), code(hp34, u"ENTER"_s),
                                             code(hp34, u"RTN"_s)};
    loadIntoCalculator(steps);
    ProgramWindow window(*settings, sources());
    window.showBeside(QRect(100, 100, 300, 600));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The expected text comes from the formatter that also writes listing files, with number 1 and
    // an empty name, so the window has to match that format to the letter.
    EXPECT_EQ(window.listing()->toPlainText(),
              ProgramLibrary::format({program(1, QString(), steps)}, ProgramMemory::hp34()));
    EXPECT_EQ(window.windowTitle(), u"Program \u2013 HP-34C"_s);

    // Nothing is called on the window between here and the checks, so it has to learn of the
    // change from the settings. The listing is headed by the family, HP33, the title by the model,
    // HP-33C.
    settings->setModelID(u"33c"_s);
    EXPECT_TRUE(window.listing()->toPlainText().startsWith(u"HP33\n"_s));
    EXPECT_EQ(window.windowTitle(), u"Program \u2013 HP-33C"_s);

    settings->setModelID(u"37e"_s);
    EXPECT_TRUE(window.listing()->toPlainText().isEmpty());
    EXPECT_FALSE(window.saveButton()->isEnabled());
}

TEST_F(ProgramWindowTest, HighlightsTheStepAtThePointerWhileShown) {
    settings->setModelID(u"33e"_s);
    const CalculatorModel& hp33 = CalculatorModel::hp33e();
    MicrocodeCalculator& calculator = (*bank)[hp33];
    ASSERT_TRUE(calculator.loadSteps({code(hp33, u"1"_s), code(hp33, u"+"_s), code(hp33, u"R/S"_s)}));
    ProgramWindow window(*settings, sources());
    window.showBeside(QRect());
    ASSERT_TRUE(window.view().isFollowing());
    EXPECT_TRUE(window.listing()->extraSelections().isEmpty()) << "the pointer stands at step 00";

    // The ROM holds no-operation words that never move the pointer, so the test writes it into RAM
    // directly.
    calculator.processor()->ram[8][5] = 0x20; // step 02
    // The highlight does not come with the write; qWaitFor() keeps the event loop running until
    // the window has noticed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.listing()->extraSelections().isEmpty(); }, 2000));
    const QList<QTextEdit::ExtraSelection> shown = window.listing()->extraSelections();
    ASSERT_EQ(shown.size(), 1);
    // lineOfStep() counts from 0 and the listing from 1, so the step printed as 02 is
    // lineOfStep(1).
    EXPECT_EQ(shown.front().cursor.blockNumber(), window.view().lineOfStep(1));
    EXPECT_TRUE(shown.front().cursor.block().text().startsWith(u"02  "_s));

    window.close();
    EXPECT_FALSE(window.view().isFollowing()) << "closed, it reads nothing";
}

TEST_F(ProgramWindowTest, AClickOnAJumpMarksItsTarget) {
    const CalculatorModel& hp34 = CalculatorModel::hp34c();
    loadIntoCalculator({code(hp34, u"GSB 1"_s), code(hp34, u"RTN"_s), code(hp34, u"LBL 1"_s),
                        code(hp34, u"SIN"_s), code(hp34, u"RTN"_s)});
    ProgramWindow window(*settings, sources());
    window.showBeside(QRect());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int jump = window.view().lineOfStep(0);
    QTest::mouseClick(window.listing()->viewport(), Qt::LeftButton, {}, pointOfLine(window, jump));
    // GSB 1 is step index 0 and its target LBL 1 is index 2; index 3, clicked next, is SIN.
    EXPECT_EQ(window.markedLine(), window.view().lineOfStep(2));

    QTest::mouseClick(window.listing()->viewport(), Qt::LeftButton, {},
                      pointOfLine(window, window.view().lineOfStep(3)));
    EXPECT_EQ(window.markedLine(), window.view().lineOfStep(2))
        << "a line that jumps nowhere changes nothing";
    // The argument is a line of the listing, not a step: step 0 is GSB 1 and would jump.
    EXPECT_FALSE(window.followJump(0));
}

TEST_F(ProgramWindowTest, CopiesTheSelectionOrTheWholeListing) {
    const CalculatorModel& hp34 = CalculatorModel::hp34c();
    loadIntoCalculator({code(hp34, u"ENTER"_s), code(hp34, u"+"_s)});
    ProgramWindow window(*settings, sources());
    window.showBeside(QRect());
    QApplication::clipboard()->clear();
    window.copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), window.view().text());
    EXPECT_EQ(ProgramLibrary::parse(QApplication::clipboard()->text(), ProgramMemory::hp34()).front().steps,
              window.view().steps())
        << "the copy reads back as a listing";

    // The selection runs from the start of step 001, one line down and on to that line's end, so
    // it covers two whole lines. KeepAnchor holds the start in place, and the edit sees the
    // selection only once setTextCursor() hands the cursor back.
    QTextCursor cursor(window.listing()->document()->findBlockByNumber(window.view().lineOfStep(0)));
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    window.listing()->setTextCursor(cursor);
    QTest::keyClick(window.listing(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), u"001  31       ENTER\n002  51       +"_s);
}

TEST_F(ProgramWindowTest, SaveOffersTheSaveProgramEntries) {
    writePrograms({program(1, u"FIRST"_s)});
    ProgramWindow window(*settings, sources());
    QMenu* menu = window.saveButton()->menu();
    ASSERT_NE(menu, nullptr);
    // The menu fills itself on this signal, and entries() sends it a second time, so the three
    // expected lines also show that refilling replaces the old entries.
    emit menu->aboutToShow();
    EXPECT_EQ(entries(menu), (QStringList{u"1  FIRST"_s, u"---"_s, u"New \u2026"_s}));
}

TEST_F(ProgramWindowTest, RemembersWhetherItWasOpenAndWhere) {
    EXPECT_FALSE(ProgramWindow::wasOpen());
    QPoint where;
    {
        ProgramWindow window(*settings, sources());
        window.showBeside(QRect(100, 80, 300, 600));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The calculator's frame starts at 100 and is 300 wide, so the first free column is 100 +
        // 300 = 400.
        EXPECT_GE(window.frameGeometry().left(), 400) << "beside the calculator";
        EXPECT_TRUE(ProgramWindow::wasOpen());
        // Moved off the default place, or the second window would land there even if nothing had
        // been remembered.
        window.move(window.pos() + QPoint(15, 25));
        where = window.pos();
        QEvent quit(QEvent::Quit); // quitting closes every window
        QCoreApplication::sendEvent(qApp, &quit);
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(ProgramWindow::wasOpen()) << "open again at the next launch";
    }
    ProgramWindow again(*settings, sources());
    again.showBeside(QRect(100, 80, 300, 600));
    EXPECT_EQ(again.pos(), where);
    // Closing the window by itself clears the open state, whereas closing it through the quit
    // event above keeps it.
    again.close();
    EXPECT_FALSE(ProgramWindow::wasOpen());
}
