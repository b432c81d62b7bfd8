/*
 * Checks that a program name typed or pasted into a field is reduced to Latin-1 letters, digits
 * and spaces, at most 48 characters, with a beep when an edit loses something. The name dialog
 * builds on this: it tidies the spaces when the name is taken, refuses a name that is then empty,
 * and hands the result to its caller.
 */
#include "NameFilter.h"
#include "NameDialog.h"
#include "TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using TestSupport::BeepCounter;

namespace {

struct FilterCase {
    const char* name;
    QString typed;
    QString kept;
};

class NameFilterCases : public ::testing::TestWithParam<FilterCase> {};

// Each case is pasted into the field at once, as one edit.
TEST_P(NameFilterCases, KeepsWhatAListingCanHoldAndBeepsOnlyWhenItRemoves) {
    const FilterCase& c = GetParam();
    QLineEdit field;
    new NameFilter(&field);
    BeepCounter beeps;
    field.setFocus();
    field.insert(c.typed); // insert() is a user edit: it emits textEdited
    EXPECT_EQ(field.text(), c.kept);
    // One edit gives at most one beep, however much it loses: the case with punctuation and
    // symbols drops eight characters and still beeps once.
    EXPECT_EQ(beeps.count(), c.kept == c.typed ? 0 : 1);
    EXPECT_EQ(NameFilter::filtered(c.typed), c.kept);
}

// Some results are easy to get wrong. A letter followed by a combining accent goes as a whole, so
// "e", U+0301, "te" leaves "te" and not "ete". The superscript two and the one-half sign do not
// count as digits. The cut to 48 comes after the filtering: two hyphens and 50 letters leave 48
// letters, where cutting first would leave 46.
INSTANTIATE_TEST_SUITE_P(
    Names, NameFilterCases,
    ::testing::Values(
        FilterCase{"plain", u"Prog 1"_s, u"Prog 1"_s},
        FilterCase{"en_dash", u"Prog 1 \u2013 Test"_s, u"Prog 1  Test"_s},
        FilterCase{"latin1_letters", u"\u00C9t\u00E9 Stra\u00DFe \u00AA\u00B5"_s,
                   u"\u00C9t\u00E9 Stra\u00DFe \u00AA\u00B5"_s},
        FilterCase{"letter_outside_latin1", u"\u0141\u00F3d\u017A"_s, u"\u00F3d"_s},
        FilterCase{"punctuation_and_symbols", u"a.b,c-d_e!f\u00A7g\u00B2h\u00BDi"_s, u"abcdefghi"_s},
        FilterCase{"tabs_and_newlines", u"a\tb\nc\r\nd"_s, u"abcd"_s},
        FilterCase{"decomposed_accent", u"e\u0301te"_s, u"te"_s},
        FilterCase{"emoji", u"Zins \U0001F4B0"_s, u"Zins "_s},
        FilterCase{"forty_eight_letters", QString(48, u'x'), QString(48, u'x')},
        FilterCase{"sixty_letters", QString(60, u'x'), QString(48, u'x')},
        FilterCase{"cut_after_filtering", u"--"_s + QString(50, u'\u00E9'), QString(48, u'\u00E9')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NameFilterTest, EveryRejectedKeystrokeBeepsAndTheCursorStaysBehindTheTyping) {
    QLineEdit field;
    new NameFilter(&field);
    field.show();
    BeepCounter beeps;
    QTest::keyClicks(&field, u"ab-c"_s);
    EXPECT_EQ(field.text(), u"abc"_s);
    EXPECT_EQ(beeps.count(), 1);
    // From position 1 the "!" is removed and the cursor stays at 1; "x" then goes in there and
    // moves it to 2. Merely setting the filtered text again would send the cursor to the end and
    // give "abcx".
    field.setCursorPosition(1);
    QTest::keyClicks(&field, u"!x"_s);
    EXPECT_EQ(field.text(), u"axbc"_s);
    EXPECT_EQ(field.cursorPosition(), 2);
    EXPECT_EQ(beeps.count(), 2);
}

TEST(NameFilterTest, LeavesATextSetByTheProgramAlone) {
    QLineEdit field;
    new NameFilter(&field);
    BeepCounter beeps;
    // setText() emits textChanged but not textEdited, so a text set by the program keeps its dash.
    field.setText(u"Kurve \u2013 alt"_s);
    EXPECT_EQ(field.text(), u"Kurve \u2013 alt"_s);
    EXPECT_EQ(beeps.count(), 0);
}

TEST(NameFilterTest, IgnoresEditsOfWhatIsNoTextField) {
    QLineEdit field;
    NameFilter filter(&field);
    BeepCounter beeps;
    QObject other;
    filter.controlTextDidChange(&other);
    EXPECT_EQ(beeps.count(), 0);
}

TEST(NameDialogTest, TidiesSpacesAndRefusesAnEmptyName) {
    EXPECT_EQ(NameDialog::normalized(u"  Prog  1   Test "_s), u"Prog 1 Test"_s);
    EXPECT_EQ(NameDialog::normalized(u"   "_s), QString());
    EXPECT_EQ(NameDialog::normalized(u"a\u00A0 b"_s), u"a\u00A0 b"_s) << "only U+0020 counts as space";

    NameDialog dialog(u"Save new program"_s, QString());
    dialog.show();
    EXPECT_EQ(dialog.field()->size(), QSize(320, 24));
    EXPECT_TRUE(dialog.saveButton()->isDefault());
    BeepCounter beeps;
    // Spaces are allowed characters and make no beep, so the single beep counted below comes from
    // the refused Save.
    QTest::keyClicks(dialog.field(), u"   "_s);
    dialog.saveButton()->click();
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays";
    EXPECT_EQ(dialog.field()->text(), u"   "_s) << "and keeps its text";
    // The dash is removed with the second beep, which leaves three spaces, "Prog 1", two spaces
    // and "Test". The field keeps these spaces; name() returns them tidied.
    dialog.field()->insert(u"Prog 1 \u2013 Test"_s);
    EXPECT_EQ(beeps.count(), 2);
    QTest::keyClick(dialog.field(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.name(), u"Prog 1 Test"_s);
}

TEST(NameDialogTest, AskReturnsNothingOnCancelAndTheNameOnSave) {
    // The answer is set up before ask(), because ask() does not return until the dialog has
    // closed.
    TestSupport::whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<NameDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->field()->text(), u"Old"_s);
        // The field has the focus as soon as the window is active; on a busy machine the
        // activation can come a little after the dialog is shown.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->field()->hasFocus(); }, 2000))
            << "the user can type at once";
        dialog->cancelButton()->click();
    });
    EXPECT_EQ(NameDialog::ask(nullptr, u"Overwrite"_s, u"Old"_s), std::nullopt);

    TestSupport::whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<NameDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->saveButton()->click(); // the proposed name is used as it stands
    });
    EXPECT_EQ(NameDialog::ask(nullptr, u"Overwrite"_s, u"Old"_s), u"Old"_s);
}

} // namespace
