// The return-stack check: chains of three nested calls are errors at the third call, unless
// marked; control flow is followed through jumps, tests, tail jumps and key dispatch pages.

#include "AsmTestSupport.h"

namespace {

struct Case {
    // Becomes the last part of the test's name through the lambda that closes the suite, so it
    // must be unique here and made of letters and digits.
    const char* name;
    const char* source;
    int errorLine; // 0: no error
};

class ReturnStack : public ::testing::TestWithParam<Case> {};

TEST_P(ReturnStack, ReportsThirdNestedCalls) {
    const auto& c = GetParam();
    // The second argument turns the check on; with false a chain of three calls assembles, as
    // OptionTurnsItOff shows.
    const auto result = asmtest::assemble(c.source, true);
    // Zero asks only for a result without errors. A warning leaves ok() true, so one would go
    // unnoticed here.
    if (c.errorLine == 0) {
        EXPECT_TRUE(result.ok()) << asmtest::messages(result);
        return;
    }
    // The assertion has to end the test here, because the lines below read through the pointer
    // that firstError returns. Only that first error is looked at.
    ASSERT_FALSE(result.ok()) << "no error for " << c.name;
    const auto* e = asmtest::firstError(result);
    EXPECT_EQ(e->loc.line, c.errorLine) << e->str();
    // The line number alone could also fit a different error on the same line, so the wording is
    // checked too.
    EXPECT_NE(e->message.find("third nested call"), std::string::npos) << e->str();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(StackCheck, ReturnStack, ::testing::Values(
    Case{"TwoLevelsAreFine",
         "reset: call one\nidle: goto idle\none: call two\n return\ntwo: return\n", 0},
    Case{"ThreeLevels",
         "reset: call one\nidle: goto idle\none: call two\n return\ntwo: call three\n return\nthree: return\n", 5},
    Case{"DeepcallMarksIntent",
         "reset: call one\nidle: goto idle\none: call two\n return\ntwo:\n.deepcall\n call three\n return\nthree: return\n", 0},
    Case{"DeepcallTargetIsStillChecked",
         "reset: call one\nidle: goto idle\none:\n.deepcall\n call two\n return\n"
         "two: call a\n return\na: call b\n return\nb: call c\n return\nc: return\n", 11},
    Case{"TailJumpBelongsToTheCaller",
         "reset: call one\nidle: goto idle\none: call two\n return\ntwo: goto tail\ntail: call three\n return\nthree: return\n", 6},
    Case{"BothWaysOfATest",
         "reset: call one\nidle: goto idle\none: if s3 = 1 goto .deep\n return\n.deep: call two\n return\n"
         "two: call three\n return\nthree: return\n", 7},
    Case{"GotoDoesNotFallThrough",
         "reset: call one\nidle: goto idle\none: goto .out\n call two\n.out: return\ntwo: call three\n return\nthree: return\n", 0},
    Case{"JncMayFallThrough",
         "reset: call one\nidle: goto idle\none: a = a + 1 [w]\n jnc .out\n call two\n.out: return\n"
         "two: call three\n return\nthree: return\n", 7},
    Case{"RecursionNeverEnds",
         "reset: call loop\nidle: goto idle\nloop: call loop\n return\n", 3},
    Case{"EntryPointsAreWalkedToo",
         ".entry isr\nreset: goto reset\nisr: call one\n return\none: call two\n return\ntwo: call three\n return\nthree: return\n", 7},
    Case{"UnreachedCodeIsNotWalked",
         "reset: goto reset\nisr: call one\n return\none: call two\n return\ntwo: call three\n return\nthree: return\n", 0},
    Case{"KeyDispatchReachesEveryWordOfItsPage",
         "reset: delayed page 2\n jump key\n.org 0x253\n goto handler\n.org 0x300\n"
         "handler: call one\nidle: goto idle\none: call two\n return\ntwo: call three\n return\nthree: return\n", 10},
    Case{"TargetsNarrowAComputedJump",
         "reset: delayed page 2\n jump key\n.targets quiet\n.org 0x253\n goto handler\nquiet: goto quiet\n.org 0x300\n"
         "handler: call one\nidle: goto idle\none: call two\n return\ntwo: call three\n return\nthree: return\n", 0},
    Case{"NoStackCheckDirective",
         ".nostackcheck\nreset: call one\nidle: goto idle\none: call two\n return\ntwo: call three\n return\nthree: return\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(StackCheck, ChainNamesEveryCallSite) {
    const auto result = asmtest::assemble(
        "reset: call one\nidle: goto idle\none: call two\n return\ntwo: call three\n return\nthree: return\n",
        true);
    ASSERT_FALSE(result.ok());
    const std::string m = asmtest::firstError(result)->message;
    EXPECT_NE(m.find("input.asm:1"), std::string::npos) << m;
    EXPECT_NE(m.find("input.asm:3"), std::string::npos) << m;
    EXPECT_NE(m.find("'reset'"), std::string::npos) << m;
}

// A return lands in the bank selected when it runs, whatever bank the call was made in.
struct BankCase {
    const char* name;
    // Code that follows a toggle is placed in the other bank at the next address, because
    // execution goes on there: in BankZeroCallReturnedInBankOne the toggle is at 0x600 in bank 0
    // and the return at 0x601 in bank 1.
    const char* source;
    int errorLine; // 0: no error
};

class ReturnBank : public ::testing::TestWithParam<BankCase> {};

TEST_P(ReturnBank, ReturnsComeBackInTheCallersBank) {
    const auto& c = GetParam();
    const auto result = asmtest::assemble(c.source, true);
    if (c.errorLine == 0) {
        EXPECT_TRUE(result.ok()) << asmtest::messages(result);
        return;
    }
    ASSERT_FALSE(result.ok()) << "no error for " << c.name;
    const auto* e = asmtest::firstError(result);
    EXPECT_EQ(e->loc.line, c.errorLine) << e->str();
    // Bank 1 is the caller's bank in BlockZeroReturnToBankOne and the return's bank in
    // BankZeroCallReturnedInBankOne, so one search text serves both. A new error case must involve
    // bank 1 as well.
    EXPECT_NE(e->message.find("bank 1"), std::string::npos) << e->str();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(StackCheck, ReturnBank, ::testing::Values(
    BankCase{"BlockZeroReturnToBankOne",
             "reset: goto reset\n.entry far\n.bank 1\n.org 0x500\nfar: call stub\nidle: goto idle\n"
             ".bank 0\n.org 0x100\nstub: return\n", 9},
    BankCase{"BankZeroWorkReturnsThroughBankOne",
             "reset: goto reset\n.entry far\n.bank 1\n.org 0x500\nfar: call stub\nidle: goto idle\n"
             ".bank 0\n.org 0x100\nstub: call work\n goto back\n.org 0x600\nwork: return\n"
             "back: toggle bank\n.bank 1\n.org 0x602\n return\n", 0},
    BankCase{"BankZeroCallReturnedInBankOne",
             "reset: call stub\nidle: goto idle\nstub: goto back\n.org 0x600\n"
             "back: toggle bank\n.bank 1\n.org 0x601\n return\n", 8},
    BankCase{"SameBankCallsAreFine",
             "reset: goto reset\n.entry far\n.bank 1\n.org 0x500\nfar: call near\nidle: goto idle\nnear: return\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(StackCheck, ReturnWithEmptyStackIsAWarning) {
    const auto result = asmtest::assemble("reset: s1 = 1\n return\n", true);
    EXPECT_TRUE(result.ok());
    // The exact count also rules out a second report for the same return, and the assertion guards
    // the index used below.
    ASSERT_EQ(result.diagnostics.all().size(), 1u);
    EXPECT_EQ(result.diagnostics.all()[0].severity, orvasm::Diagnostic::Severity::warning);
    EXPECT_EQ(result.diagnostics.all()[0].loc.line, 2);
}

TEST(StackCheck, OptionTurnsItOff) {
    // Both runs get the same text, so the flag alone decides the outcome.
    const char* deep =
        "reset: call one\nidle: goto idle\none: call two\n return\ntwo: call three\n return\nthree: return\n";
    EXPECT_FALSE(asmtest::assemble(deep, true).ok());
    EXPECT_TRUE(asmtest::assemble(deep, false).ok());
}

} // namespace
