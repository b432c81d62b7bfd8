// The assembler: what it places where, what it refuses (with the place named), and the files
// it writes.

#include "AsmTestSupport.h"

#include "ACT.h"
#include "RomImage.h"

#include <map>

namespace {

using asmtest::assemble;
using asmtest::messages;
using Words = std::map<int, std::uint16_t>;

// The page number stands above the low six bits: page 3 gives 0xC0 | 0x34 = 0x0F4. Nothing is
// masked, so n has to be 0 to 15.
constexpr std::uint16_t delayedPage(int n) {
    return static_cast<std::uint16_t>(n << 6 | 0x34);
}
// The offset within the page, 0 to 255, stands above the two low bits, which are 01 for a call.
// Offset 0x24 gives 0x90 | 1 = 0x091.
constexpr std::uint16_t call(int offset) {
    return static_cast<std::uint16_t>(offset << 2 | 1);
}
// Laid out like a call, but with 11 in the low bits: offset 0xF0 gives 0x3C3. goto and jnc both
// produce this word.
constexpr std::uint16_t jump(int offset) {
    return static_cast<std::uint16_t>(offset << 2 | 3);
}
constexpr std::uint16_t ret = 0x210;
constexpr std::uint16_t nop = 0x000;

struct PlacementCase {
    const char* name;
    const char* source;
    // The key is the word's index in the whole ROM, bank * 0x1000 + address, so address 0x400 of
    // bank 1 appears as 0x1400.
    Words words;
};

// Two cases show how a page is chosen. A call at 0x1FF reaches 0x200 without a page word, since
// the word after it already lies in page 2. In InsertionMovesLaterLabels the page word put at
// 0x1FE pushes the call to 0x1FF, the goto to 0x200 and its target to 0x201, so the goto ends up
// with offset 1. Labels can therefore be final only after all insertions.
class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, PlacesExactlyTheseWords) {
    const auto& c = GetParam();
    const auto result = assemble(c.source);
    ASSERT_TRUE(result.ok()) << messages(result);
    // Compares the whole map, so a word too many, such as a needless page select, fails as well as
    // a wrong or missing one.
    EXPECT_EQ(result.words, c.words);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Assembler, Placement, ::testing::Values(
    PlacementCase{"CallInPage", ".org 0x100\n call x\nx: return", {{0x100, call(1)}, {0x101, ret}}},
    PlacementCase{"CallToOtherPageGetsDelayedPageSelect", ".org 0x100\n call far\n.org 0x300\nfar: return",
                  {{0x100, delayedPage(3)}, {0x101, call(0)}, {0x300, ret}}},
    PlacementCase{"GotoToOtherPageGetsDelayedPageSelect", ".org 0x100\n goto far\n.org 0x7F0\nfar: return",
                  {{0x100, delayedPage(7)}, {0x101, jump(0xF0)}, {0x7F0, ret}}},
    PlacementCase{"CallAtPageEndReachesNextPage", ".org 0x1FF\n call next\nnext: return",
                  {{0x1FF, call(0)}, {0x200, ret}}},
    PlacementCase{"ExplicitDelayedPageIsNotDoubled", " delayed page page(far)\n call far\n.org 0x300\nfar: return",
                  {{0x000, delayedPage(3)}, {0x001, call(0)}, {0x300, ret}}},
    PlacementCase{"InsertionMovesLaterLabels",
                  ".org 0x1FE\n call far\n goto here\nhere: nop\n.org 0x300\nfar: return",
                  {{0x1FE, delayedPage(3)}, {0x1FF, call(0)}, {0x200, jump(1)}, {0x201, nop}, {0x300, ret}}},
    PlacementCase{"TestAndItsBranchWord", ".org 0x40A\nx: if c[w] = 0 goto x", {{0x40A, 0x2FA}, {0x40B, 0x00A}}},
    PlacementCase{"FieldMayStandAnywhere", " a[m] = a[m] + c[m]\n a = a + c [m]\n A = A + C [M]",
                  {{0, 0x156}, {1, 0x156}, {2, 0x156}}},
    PlacementCase{"Synonyms", " c = c + a [w]\n c = -c [m]\n b <-> a [x]\n jnc 0\n c = ram\n ram[3] = c",
                  {{0, 0x19A}, {1, 0x296}, {2, 0x04E}, {3, jump(0)}, {4, 0x038}, {5, 0x0E8}}},
    PlacementCase{"LoadSeveralDigits", ".equ K = 2\n p = 2\n load c 1 (K + 1) K",
                  {{0, 0x17C}, {1, 1 << 6 | 0x18}, {2, 3 << 6 | 0x18}, {3, 2 << 6 | 0x18}}},
    PlacementCase{"StatusBitByConstant", ".equ FLAG = 7\n s FLAG = 1\n if s FLAG = 0 goto 0",
                  {{0, 7 << 6 | 0x04}, {1, 7 << 6 | 0x1C}, {2, 0}}},
    PlacementCase{"PagesResumeWhereTheyLeftOff", ".page 3\n nop\n.page 4\n s1 = 1\n.page 3\n s2 = 1",
                  {{0x300, nop}, {0x400, 0x044}, {0x301, 0x084}}},
    PlacementCase{"BankOneHasItsOwnCounter", ".bank 1\n s1 = 1\n.bank 0\n s2 = 1\n.bank 1\n s3 = 1",
                  {{0x1400, 0x044}, {0x0000, 0x084}, {0x1401, 0x0C4}}},
    PlacementCase{"LabelTakesTheNextWord", "x:\n.org 0x50\n nop\n goto x", {{0x50, nop}, {0x51, jump(0x50)}}},
    PlacementCase{"HereIsTheCurrentWord", ".org 0x20\n goto $\n goto $ - 1", {{0x20, jump(0x20)}, {0x21, jump(0x20)}}},
    PlacementCase{"LocalLabels", ".l: goto .l\none:\n.l: goto .l\ntwo:\n.l: goto .l\n goto one.l\n goto input.l",
                  {{0, jump(0)}, {1, jump(1)}, {2, jump(2)}, {3, jump(1)}, {4, jump(0)}}},
    PlacementCase{"MacroWithParameterAndUniqueLabels",
                  ".macro inc2 r\n \\r = \\r + 1 [w]\n \\r = \\r + 1 [w]\n.endm\n.macro spin\nl\\@: goto l\\@\n.endm\n"
                  " spin\n spin\n inc2 a\n inc2 c",
                  {{0, jump(0)}, {1, jump(1)}, {2, 0x1BA}, {3, 0x1BA}, {4, 0x1FA}, {5, 0x1FA}}},
    PlacementCase{"Conditions", ".equ M = 2\n.if M == 1\n s1 = 1\n.elif M == 2\n s2 = 1\n.else\n s3 = 1\n.endif\n"
                  ".ifdef M\n s4 = 1\n.endif\n.ifndef M\n s5 = 1\n.endif",
                  {{0, 0x084}, {1, 0x104}}},
    PlacementCase{"KeyCodeOfAPosition", ".word keycode(0), keycode(14), keycode(20), keycode(33), keycode(63)",
                  {{0x000, 0x34}, {0x001, 0x90}, {0x002, 0x73}, {0x003, 0xA0}, {0x004, 0x40}}},
    PlacementCase{"RawWords", ".org 0xFFE\n.word 0x3FF, 0xFFFF", {{0xFFE, 0x3FF}, {0xFFF, 0xFFFF}}},
    PlacementCase{"PointerValuesAreMapped", " p = 14\n p = 0\n if p = 2 goto 0\n if p != 13 goto 0",
                  {{0, 0x03C}, {1, 12 << 6 | 0x3C}, {2, 3 << 6 | 0x24}, {3, 0}, {4, 9 << 6 | 0x2C}, {5, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct ErrorCase {
    const char* name;
    const char* source;
    // Counted from 1 within the source string, where each \n starts a new line.
    int line;
    // Pieces of text that must all occur in the message, in whatever order.
    std::vector<const char*> mentions;
};

class Refusal : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Refusal, StopsWithFileLineAndReason) {
    const auto& c = GetParam();
    const auto result = assemble(c.source);
    ASSERT_FALSE(result.ok()) << "assembled: " << c.source;
    // Looks at the first error alone, so a case whose source causes several must expect the one
    // that is reported first.
    const auto* e = asmtest::firstError(result);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->loc.line, c.line) << e->str();
    // Source given as text goes by the file name input.asm in diagnostics.
    EXPECT_NE(e->str().find("input.asm:" + std::to_string(c.line) + ": error: "), std::string::npos)
        << e->str();
    for (const char* m : c.mentions) {
        EXPECT_NE(e->message.find(m), std::string::npos) << "'" << m << "' missing in: " << e->str();
    }
    // A refused program yields no words at all, even if some lines were good, like the nop that
    // opens the UnknownInstruction case.
    EXPECT_TRUE(result.words.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Assembler, Refusal, ::testing::Values(
    ErrorCase{"UnknownInstruction", " nop\n a = b + c [w]", 2, {"unknown instruction", "a = b + c [w]"}},
    ErrorCase{"FieldMissing", " a = a + c", 1, {"needs a field"}},
    ErrorCase{"FieldNotTaken", " c = m [w]", 1, {"takes no field"}},
    ErrorCase{"FieldsDisagree", " a[m] = a[w] + c[m]", 1, {"disagree"}},
    ErrorCase{"StatusBitRange", " s16 = 1", 1, {"status bit 16", "0..15"}},
    ErrorCase{"PointerRange", " p = 15", 1, {"pointer value 15"}},
    ErrorCase{"NoPointerTestFor14", "x: if p = 14 goto x", 1, {"no pointer test compares with 14"}},
    ErrorCase{"RamZeroRead", " ram[0] -> c", 1, {"ram[0] -> c", "ram -> c"}},
    ErrorCase{"DigitRange", " load c 16", 1, {"constant digit 16"}},
    ErrorCase{"LoadNothing", " load c", 1, {"at least one digit"}},
    ErrorCase{"FarJnc", ".org 0x100\n jnc far\n.org 0x300\nfar: nop", 2, {"'far'", "input.asm:4", "page 1"}},
    ErrorCase{"TestOutsideItsBlock", ".org 0x100\n if c[w] = 0 goto far\n.org 0x500\nfar: nop", 2,
              {"'far'", "input.asm:4", "block 0"}},
    ErrorCase{"DelayedPageMismatch", " delayed page 3\n call far\n.org 0x500\nfar: nop", 2, {"'far'", "page 3"}},
    ErrorCase{"CallAcrossBanks", ".bank 1\n.org 0x500\nhigh: nop\n.bank 0\n.org 0x600\n call high", 6,
              {"'high'", "input.asm:3", "crosses banks"}},
    ErrorCase{"CallFromBlockZeroIntoBankOne", ".bank 1\n.org 0x500\nhigh: nop\n.bank 0\n.org 0x100\n call high", 6,
              {"crosses banks"}},
    ErrorCase{"NoKeyAtPosition", " .word keycode(24)", 1, {"keycode(24)", "no key"}},
    ErrorCase{"NoRowSeven", " .word keycode(70)", 1, {"keycode(70)"}},
    ErrorCase{"Overlap", ".org 0x10\n nop\n.org 0x10\n nop", 4, {"two words", "0x010", "input.asm:2"}},
    ErrorCase{"BeyondTheRom", ".org 0xFFF\n nop\n nop", 3, {"beyond the end of the ROM"}},
    ErrorCase{"TestBranchWordBeyondTheRom", ".org 0xFFF\nx: if c[w] = 0 goto x", 2, {"beyond the end of the ROM"}},
    ErrorCase{"BankOneBlockZero", ".bank 1\n.org 0x100\n nop", 3, {"bank 1 has no words below 0x400"}},
    ErrorCase{"BankOneLowPage", ".bank 1\n.page 2", 2, {"bank 1 has no page 2"}},
    ErrorCase{"PageFull", ".org 0x2FE\n nop\n.page 2\n nop\n nop", 5, {"page 2 is full"}},
    ErrorCase{"GotoAfterAdd", " a = a + c [w]\n goto x\nx: nop", 2, {"jnc"}},
    ErrorCase{"UnknownName", " goto nowhere", 1, {"unknown name 'nowhere'"}},
    ErrorCase{"LocalLabelOfAnotherScope", "one: goto .x\ntwo:\n.x: nop", 1, {"'one.x'", "'two.x' is defined at input.asm:3"}},
    ErrorCase{"DuplicateLabel", "x: nop\nx: nop", 2, {"already defined at input.asm:1"}},
    ErrorCase{"ConstantRedefined", ".equ A = 1\n.equ A = 2", 2, {"redefined"}},
    ErrorCase{"ConstantFromLabel", "x: nop\n.equ A = x", 2, {"'x' is not a constant"}},
    ErrorCase{"IfWithoutEndif", ".if 1\n nop", 1, {".if without .endif"}},
    ErrorCase{"EndifWithoutIf", " nop\n.endif", 2, {".endif without .if"}},
    ErrorCase{"ElseTwice", ".if 0\n.else\n.else\n.endif", 3, {".else without .if"}},
    ErrorCase{"ErrorDirective", " nop\n.error \"not for this model\"", 2, {"not for this model"}},
    ErrorCase{"AssertFails", "x: nop\n.assert x == 1, \"x moved\"", 2, {"x moved"}},
    ErrorCase{"IncludeNotFound", ".include \"missing.asm\"", 1, {"'missing.asm' not found"}},
    ErrorCase{"MacroArgumentCount", ".macro twice a, b\n nop\n.endm\n twice 1", 4, {"takes 2 arguments, 1 given"}},
    ErrorCase{"MacroUnknownParameter", ".macro twice a\n load c \\b\n.endm\n twice 1", 2, {"'\\b' is not a parameter"}},
    ErrorCase{"MacroNamedLikeMnemonic", ".macro call x\n.endm", 1, {"mnemonic word"}},
    ErrorCase{"MacroWithoutEnd", ".macro twice\n nop", 1, {"no .endm"}},
    ErrorCase{"TwoFixUpsInOneRun", ".org 0x400\n.checksum\n.checksum", 2, {"second fix-up word", "input.asm:3"}},
    ErrorCase{"TargetsWithoutComputedJump", " nop\n.targets 0", 2, {".targets must follow"}},
    ErrorCase{"DeepcallBeforeNoCall", ".deepcall\n nop", 1, {".deepcall must stand before a call"}},
    ErrorCase{"BadNumber", " load c 09a", 1, {"bad number"}},
    ErrorCase{"UnknownDirective", ".orgg 5", 1, {"unknown directive"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(Assembler, ReportsEveryErrorNotJustTheFirst) {
    const auto syntax = assemble(" a = b\n load c\n nop\n c = m [w]");
    EXPECT_EQ(syntax.diagnostics.errorCount(), 3) << messages(syntax);
    // Here the lines have a known form but impossible values or an unknown name: s99, nowhere and
    // p = 20. Again the nop must not add to the count.
    const auto layout = assemble(" s99 = 1\n goto nowhere\n nop\n p = 20");
    EXPECT_EQ(layout.diagnostics.errorCount(), 3) << messages(layout);
}

TEST(Assembler, DeeplyNestedExpressionIsAnErrorNotACrash) {
    // Three ways to nest an expression: parentheses, a repeated minus sign and a function call.
    // Each needs to run into the depth limit.
    for (const std::string& open : {std::string("("), std::string("-"), std::string("page(")}) {
        std::string source = " p = ";
        // At 100000 levels, a recursive parser without a limit would use up the stack and take the
        // test program down with it.
        for (int i = 0; i < 100000; ++i) {
            source += open;
        }
        // The parentheses are never closed, so the depth error must be reported before the parser
        // can complain about a missing one.
        const auto result = assemble(source + "1");
        ASSERT_FALSE(result.ok());
        EXPECT_NE(asmtest::firstError(result)->message.find("nested too deeply"), std::string::npos);
    }
}

TEST(Assembler, ErrorInMacroNamesTheUse) {
    const auto result = assemble(".macro setp v\n p = \\v\n.endm\n nop\n setp 20");
    ASSERT_FALSE(result.ok());
    const std::string text = asmtest::firstError(result)->str();
    EXPECT_NE(text.find("input.asm:2: error: pointer value 20"), std::string::npos) << text;
    EXPECT_NE(text.find("expanded from input.asm:5 (macro setp)"), std::string::npos) << text;
}

TEST(Assembler, DefinesFromTheCommandLine) {
    orvasm::AssemblerOptions options;
    // Acts like a constant defined before the first line. Y stays undefined, so the nop under
    // .ifdef Y is dropped and one word remains: 5 << 6 | 0x18 = 0x158.
    options.defines["X"] = 5;
    const auto result = assemble(" load c X\n.ifdef Y\n nop\n.endif", false, options);
    ASSERT_TRUE(result.ok()) << messages(result);
    EXPECT_EQ(result.words, (Words{{0, 5 << 6 | 0x18}}));
}

TEST(Assembler, IncludesAreFoundBesideTheIncluderAndInIncludeDirectories) {
    asmtest::TempDir dir;
    // inner.asm lies beside common.asm and not beside top.asm, so the search must start from the
    // file that holds the .include.
    dir.write("lib/common.asm", ".equ BASE = 0x200\n.include \"inner.asm\"\n");
    dir.write("lib/inner.asm", "inner: return\n");
    dir.write("shared/extra.asm", "extra: nop\n");
    const std::string top =
        dir.write("top.asm", ".include \"lib/common.asm\"\n.org BASE\n call inner\n.include \"extra.asm\"\n");
    orvasm::AssemblerOptions options;
    options.stackCheck = false;
    // extra.asm is not in the directory of top.asm, so it can be found only through this list.
    options.includeDirs.push_back((dir.path() / "shared").string());
    const auto result = orvasm::assembleFile(top, options);
    ASSERT_TRUE(result.ok()) << messages(result);
    // The return of inner.asm lands at 0x000, since no .org comes before it. The call at 0x200
    // goes from page 2 to page 0 and gets a page word, which moves the nop to 0x202.
    EXPECT_EQ(result.words, (Words{{0x000, ret}, {0x200, delayedPage(0)}, {0x201, call(0)}, {0x202, nop}}));
    // The top file counts too: top, common, inner and extra.
    EXPECT_EQ(result.files.size(), 4u);
}

TEST(Assembler, IncludeCycleIsRefused) {
    asmtest::TempDir dir;
    dir.write("a.asm", ".include \"b.asm\"\n");
    dir.write("b.asm", " nop\n.include \"a.asm\"\n");
    const auto result = orvasm::assembleFile((dir.path() / "a.asm").string());
    ASSERT_FALSE(result.ok());
    const auto* e = asmtest::firstError(result);
    EXPECT_NE(e->message.find("includes itself"), std::string::npos) << e->str();
    EXPECT_NE(e->loc.file.find("b.asm"), std::string::npos);
    EXPECT_EQ(e->loc.line, 2);
}

TEST(Assembler, SymbolsListingAndUsage) {
    const auto result =
        assemble("start: clear regs\n.org 0x123\nsub: call .x\n.x: return\n.bank 1\nhigh: nop ; far\n");
    ASSERT_TRUE(result.ok()) << messages(result);
    const orvasm::SymbolTable table(result.symbols);
    const std::string symbols = table.format();
    // The local label .x is stored with the label before it, as sub.x. The first word of bank 1
    // has address 0x400, because that bank has nothing below it.
    EXPECT_EQ(
        symbols,
        "; orvane-asm symbols: name bank address\nstart 0 0x000\nsub 0 0x123\nsub.x 0 0x124\nhigh 1 0x400\n");
    // Lines that cannot be read are skipped without an error: the first added line has no valid
    // form and the second names bank 7, so four symbols remain.
    const auto parsed = orvasm::SymbolTable::parse(symbols + "garbage line here\nbad 7 0x1\n");
    ASSERT_EQ(parsed.symbols().size(), 4u);
    // index() joins bank and address: 0x1000 + 0x400 = 0x1400. at() below takes the same kind of
    // number.
    EXPECT_EQ(parsed.find("high")->index(), 0x1400);
    EXPECT_EQ(parsed.at(0x124)->name, "sub.x");
    EXPECT_EQ(parsed.at(0x125), nullptr);

    // Address in octal and hex, the word in octal and hex, the place, the source line.
    EXPECT_NE(result.listing.find("0-0443 123  000221 0091   input.asm:3"), std::string::npos)
        << result.listing;
    EXPECT_NE(result.listing.find("sub: call .x"), std::string::npos);
    EXPECT_NE(result.listing.find("1-2000 400  000000 0000   input.asm:6"), std::string::npos)
        << result.listing;

    // Bank 0 holds the words at 0x000, 0x123 and 0x124, the last two of them in page 1. Bank 1 has
    // 3072 words in total and not 4096, as its addresses start at 0x400.
    EXPECT_NE(result.usage.find("bank 0:     3 used,  4093 free of 4096"), std::string::npos) << result.usage;
    EXPECT_NE(result.usage.find("page  1  0x100-0x1FF    2 used  254 free"), std::string::npos)
        << result.usage;
    EXPECT_NE(result.usage.find("bank 1:     1 used,  3071 free of 3072"), std::string::npos) << result.usage;

    // One line per used word, with address and word in octal: 0x124 is 0444 and the return word
    // 0x210 is 1020. Unused addresses are left out.
    EXPECT_EQ(result.romImage(), "0-0000:0010\n0-0443:0221\n0-0444:1020\n1-2000:0000\n");
}

TEST(Assembler, SymbolFileCarriesConstants) {
    orvasm::AssemblerOptions options;
    // A constant from the options must reach the symbol file just like those set with .equ in the
    // source.
    options.defines["MODEL"] = 34;
    options.stackCheck = false;
    const auto result = orvasm::assembleText(".equ KBLK = 3\n.equ R_X = 1\n.equ NONE = -1\n.equ BIG = 0x1ff\n"
                                             "start: nop\n",
                                             options);
    ASSERT_TRUE(result.ok()) << messages(result);
    const std::string text = orvasm::SymbolTable(result.symbols, result.constants).format();
    // Constants follow the symbols, ordered by name and not by their place in the source, and in
    // decimal: 0x1ff becomes 511.
    EXPECT_EQ(text, "; orvane-asm symbols: name bank address\nstart 0 0x000\n.equ BIG 511\n"
                    ".equ KBLK 3\n.equ MODEL 34\n.equ NONE -1\n.equ R_X 1\n");

    // Neither added line is a complete constant, one having no valid number and the other no
    // value. Both are dropped, so the count stays at five.
    const auto parsed = orvasm::SymbolTable::parse(text + ".equ BAD x1\n.equ SHORT\n");
    ASSERT_EQ(parsed.symbols().size(), 1u);
    EXPECT_EQ(parsed.find("start")->index(), 0);
    EXPECT_EQ(parsed.constant("KBLK"), 3);
    EXPECT_EQ(parsed.constant("NONE"), -1);
    EXPECT_EQ(parsed.constant("BIG"), 511);
    EXPECT_EQ(parsed.constant("MODEL"), 34);
    EXPECT_EQ(parsed.constants().size(), 5u);
    EXPECT_FALSE(parsed.constant("BAD"));
    // Labels and constants are looked up separately: start is a symbol, so asking for a constant
    // of that name finds nothing.
    EXPECT_FALSE(parsed.constant("start"));
}

TEST(Assembler, InsertedWordsAreMarkedInTheListing) {
    const auto result = assemble(" call far\n.org 0x300\nfar: return");
    ASSERT_TRUE(result.ok()) << messages(result);
    // The plus sign marks a word that the assembler added. It is listed at the source line of the
    // call that needed it, and its value 0x00F4 selects page 3.
    EXPECT_NE(result.listing.find("0-0000 000  000364 00F4+  input.asm:1"), std::string::npos)
        << result.listing;
    EXPECT_NE(result.listing.find("(delayed page 3)"), std::string::npos);
}

// ---- checksum fix-up, checked by the processor's own checksum run ----

// Runs the program from reset until `done` and returns the status word.
std::uint16_t runChecksum(const orvasm::Assembly& result, int done, std::uint16_t* crc = nullptr) {
    ACT act(result.rom(), 16, false);
    // The limit of 5000 cycles ends a program that never gets to done; the check after the loop
    // then reports where it stopped.
    for (int i = 0; i < 5000 && act.pc != done; ++i) {
        act.executeCycle();
    }
    EXPECT_EQ(act.pc, done);
    if (crc) {
        *crc = act.crc;
    }
    // Callers test bit 0x20 of the status word, which is set after a run that failed.
    return act.s;
}

// The block under test runs from 0x400 to 0x7FF. The text ends right after .org 0x7FF, so whatever
// a test appends fills the last word of the block. The call to sum leaves page 0 and takes two
// words, page select and call, which puts done at 2, the address the tests wait for.
const char* const checksumProgram = R"(
.org 0x000
    call sum
done: goto done
.org 0x400
sum: checksum
    a = a + c [w]
    load c 1 2 3
    s7 = 1
.org 0x5A0
    call 0x5B0
.org 0x7FF
)";

TEST(Checksum, FixUpWordMakesTheProcessorsRunEndAt078) {
    const auto plain = assemble(std::string(checksumProgram) + " nop\n");
    ASSERT_TRUE(plain.ok()) << messages(plain);
    // Makes sure that the block does not come out at 0x078 by chance, as the fix-up word would
    // then have nothing to prove.
    ASSERT_NE(orvasm::blockChecksum(plain.rom(), 0, 0x400), 0x078);
    std::uint16_t crc = 0;
    EXPECT_TRUE(runChecksum(plain, 2, &crc) & 0x20) << "a block without fix-up fails";
    // The simulated processor and the assembler compute the checksum independently, and both must
    // agree on a block that fails, too.
    EXPECT_EQ(crc, orvasm::blockChecksum(plain.rom(), 0, 0x400));

    const auto fixed = assemble(std::string(checksumProgram) + ".checksum\n");
    ASSERT_TRUE(fixed.ok()) << messages(fixed);
    // The last word alone differs from the first program: .checksum takes the place of the nop at
    // 0x7FF.
    EXPECT_EQ(orvasm::blockChecksum(fixed.rom(), 0, 0x400), 0x078);
    EXPECT_FALSE(runChecksum(fixed, 2) & 0x20);
}

TEST(Checksum, RunFollowsABankToggleInTheBlock) {
    // The run over bank 0 block 1 reads bank 1 after the toggle word at 0x410.
    const std::string source = std::string(checksumProgram) + " nop\n.org 0x410\n toggle bank\n"
                                                              ".bank 1\n.org 0x600\n s3 = 1\n.checksum 0\n";
    const auto result = assemble(source);
    ASSERT_TRUE(result.ok()) << messages(result);
    EXPECT_EQ(orvasm::blockChecksum(result.rom(), 0, 0x400), 0x078);
    EXPECT_FALSE(runChecksum(result, 2) & 0x20);

    // A fix-up word in bank 0 after the toggle is never read by that run.
    const auto unread =
        assemble(std::string(checksumProgram) + " nop\n.org 0x410\n toggle bank\n.org 0x600\n.checksum\n");
    ASSERT_FALSE(unread.ok());
    EXPECT_NE(asmtest::firstError(unread)->message.find("does not read the fix-up word"), std::string::npos);
}

TEST(Checksum, AllZeroBlockAlreadyPasses) {
    // 8192 words are two banks of 4096. A block of zeros already gives the wanted value, so it
    // needs no fix-up word.
    EXPECT_EQ(orvasm::blockChecksum(std::vector<std::uint16_t>(8192, 0), 0, 0x800), 0x078);
}

// ---- ROM image text (the one reader of the assembler, the disassembler and the ROM loader) ----

TEST(RomImage, EachLineStoresAWordOrIsSkipped) {
    struct Case {
        const char* line;
        // Indexes are decimal and the text is octal: 0123 is 83, and bank 1 adds 4096. An empty
        // map means that the line is skipped.
        std::map<int, std::uint16_t> words;
    };
    // The limits follow from the octal notation. 0128 is not an octal number, and 10000 is 4096,
    // one past the end of a bank. 177777 is 0xFFFF, the largest 16-bit word, so 200000 is skipped.
    // In 1-2-0123 the middle number has no effect on the index. A remark after the word is
    // accepted behind a space but not behind a tab, and -00 counts as zero while -01 is refused.
    const Case cases[] = {
        {"0123:0456", {{83, 0456}}},
        {"1-0123:0456", {{4096 + 83, 0456}}},
        {"1-2-0123:0456", {{4096 + 83, 0456}}},
        {"0123:0456 call display", {{83, 0456}}},
        {"0123:0456\tcomment", {}},
        {"0128:0456", {}},
        {"2-0123:0456", {}},
        {"10000:0456", {}},
        {" 1 - 0123 :  0456", {{4096 + 83, 0456}}},
        {"::0123:0456", {{83, 0456}}},
        {"0123:-00", {{83, 0}}},
        {"0123:-01", {}},
        {"0123:+177777", {{83, 0xFFFF}}},
        {"0123:200000", {}},
        {"; a comment", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RomImage::parse(c.line), c.words) << c.line;
    }
    // Both kinds of line ending are accepted, and the last line needs none. When an address occurs
    // twice the later line wins, so word 1 ends up as 2.
    EXPECT_EQ(RomImage::parse("0-0001:0001\r\n0-0001:0002\n0-0002:0003"), (Words{{1, 2}, {2, 3}}));
}

} // namespace
