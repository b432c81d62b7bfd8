/*
 * Checks the tables that translate between a step's byte code, its mnemonic and its key codes, in
 * both directions. The first tests go through the complete built-in tables and compare them with
 * the listings they belong to; later ones pin single rows, the spellings and aliases accepted as
 * input, and the fallback for codes without a step. The last test builds a table from a small
 * irregular listing to fix the parsing rules. The tests share only the built-in tables and do not
 * change them, so their order does not matter.
 */
#include "ListingText.h"
#include "ProgramCodeTable.h"
#include "TestPrinters.h"

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace {

// Table and listing are held by reference, so both must outlive the row. count and the size of
// absent add up to 256, for example 249 + 7 for hp33; a change to one needs a change to the other.
struct TableRow {
    const char* name;
    const ProgramCodeTable& table;
    const QString& listing;
    size_t count;
    std::set<int> absent;
};

std::vector<TableRow> tables() {
    return {
        {"hp33",
         ProgramCodeTable::hp33(),
         ProgramCodeTable::hp33Listing(),
         249,
         {0x8A, 0x8B, 0x8C, 0x9A, 0x9B, 0x9C, 0x9F}},
        {"hp34", ProgramCodeTable::hp34(), ProgramCodeTable::hp34Listing(), 255, {0x26}},
        {"hp38",
         ProgramCodeTable::hp38(),
         ProgramCodeTable::hp38Listing(),
         251,
         {0x8B, 0x9B, 0xAD, 0xBC, 0xEC}},
    };
}

TEST(CodeTable, BuiltInTablesHoldEveryCodeButTheAbsentOnes) {
    for (const TableRow& row : tables()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.table.mnemonics.size(), row.count);
        EXPECT_EQ(row.table.keyCodes.size(), row.count);
        // This map is keyed by the key code text, so an equal size also proves that no two codes
        // of a table share the same key codes.
        EXPECT_EQ(row.table.codesByKeyCode.size(), row.count);
        for (int code = 0; code < 256; ++code) {
            // Both sides are conditions: a code must be missing from the table exactly when it is
            // listed as absent, so an extra code fails as well as a lost one.
            EXPECT_EQ(row.table.mnemonics.count(uint8_t(code)) == 0, row.absent.count(code) == 1) << code;
        }
    }
}

// Each line is rebuilt from the parsed table: two upper-case hex digits, two spaces, key codes
// padded to 12 characters, then the mnemonic. Code 3D of hp33 reads "3D  23 51 03    STO + 3".
// Differences in spacing that the parser would forgive therefore fail here.
TEST(CodeTable, BuiltInListingsFollowTheLineFormat) {
    for (const TableRow& row : tables()) {
        SCOPED_TRACE(row.name);
        const QStringList lines = ListingText::lines(row.listing);
        EXPECT_EQ(size_t(lines.size()), row.count);
        for (const QString& line : lines) {
            const uint8_t code = *ListingText::hexByte(line.left(2));
            const QString expected = QString::asprintf("%02X  ", code) +
                                     row.table.keyCodes.at(code).leftJustified(12, u' ') +
                                     row.table.mnemonics.at(code);
            EXPECT_EQ(line, expected);
            EXPECT_FALSE(row.table.mnemonics.at(code).isEmpty()) << line.toStdString();
        }
    }
}

// A full round trip for each code. It also requires mnemonics to be unique within a table
// regardless of case, because of two equal ones the lookup could return just one code.
TEST(CodeTable, EveryMnemonicAndKeyCodeTextFindsItsCode) {
    for (const TableRow& row : tables()) {
        SCOPED_TRACE(row.name);
        for (const auto& [code, mnemonic] : row.table.mnemonics) {
            EXPECT_EQ(row.table.code(mnemonic), code) << mnemonic.toStdString();
            EXPECT_EQ(row.table.code(mnemonic.toLower()), code) << mnemonic.toStdString();
            EXPECT_EQ(row.table.codeForKeyCodes(row.table.keyCodes.at(code)), code);
            EXPECT_EQ(row.table.mnemonic(code), mnemonic);
        }
    }
}

// Expected texts are plain ASCII and are converted with fromLatin1 for the comparison.
struct EntryRow {
    const ProgramCodeTable& table;
    uint8_t code;
    const char* keyCodes;
    const char* mnemonic;
};

// One row of each family, at both ends of its range, plus rows of the remaining tables.
TEST(CodeTable, FamilyRowsExpandAsListed) {
    const auto& hp33 = ProgramCodeTable::hp33();
    const auto& hp34 = ProgramCodeTable::hp34();
    const auto& hp38 = ProgramCodeTable::hp38();
    // Step numbers appear as decimal digits in the hex code: on hp33, 0x49 is GTO 49, and adding
    // 0x50 gives 0x99, GSB 49. Code 0x50, where GSB 00 would fall, is RTN, so the ends of a range
    // are where an expansion goes wrong first.
    const EntryRow rows[] = {
        {hp33, 0x00, "13 00", "GTO 00"},
        {hp33, 0x49, "13 49", "GTO 49"},
        {hp33, 0x51, "12 01", "GSB 01"},
        {hp33, 0x99, "12 49", "GSB 49"},
        {hp33, 0x50, "15 12", "RTN"},
        {hp33, 0x7A, "24 07", "RCL 7"},
        {hp33, 0x0C, "23 41 00", "STO - 0"},
        {hp33, 0x3D, "23 51 03", "STO + 3"},
        {hp33, 0x7F, "23 71 07", "STO / 7"},
        {hp33, 0xA9, "09", "9"},
        {hp33, 0xD9, "14 13 09", "ENG 9"},
        {hp33, 0xE0, "14 12 00", "SCI 0"},
        {hp33, 0xF5, "14 11 05", "FIX 5"},
        {hp33, 0xFF, "15 34", "ABS"},
        {hp34, 0x0B, "25 13 12", "LBL B"},
        {hp34, 0x15, "14 73 12", "SOLVE B"},
        {hp34, 0x20, "14 72 00", "INTEG 0"},
        {hp34, 0x1B, "25 51 03", "SF 3"},
        {hp34, 0x3B, "25 71 03", "F? 3"},
        {hp34, 0x37, "14 13 07", "ENG 7"},
        {hp34, 0x59, "14 11 09", "FIX 9"},
        {hp34, 0x75, "24 .5", "RCL .5"},
        {hp34, 0x99, "23 .9", "STO .9"},
        {hp34, 0xDA, "23 71 24", "STO / (i)"},
        {hp34, 0xEB, "22 12", "GTO B"},
        {hp34, 0xF9, "13 09", "GSB 9"},
        {hp34, 0x9F, "09", "9"},
        {hp34, 0x6A, "24 14 24", "RCL (i)"},
        {hp34, 0xFF, "74", "R/S"},
        {hp38, 0x00, "25 07 00", "GTO 00"},
        {hp38, 0x99, "25 07 99", "GTO 99"},
        {hp38, 0x9C, "21 09", "STO 9"},
        {hp38, 0x3D, "24 03", "FIX 3"},
        {hp38, 0x5E, "22 05", "RCL 5"},
        {hp38, 0x0F, "00", "0"},
        {hp38, 0xD6, "21 71 06", "STO / 6"},
        {hp38, 0xE9, "21 73 09", "STO .9"},
        {hp38, 0xF0, "22 73 00", "RCL .0"},
        {hp38, 0xD8, "25 71", "/xw"},
        {hp38, 0xFF, "15", "FV"},
    };
    for (const EntryRow& row : rows) {
        EXPECT_EQ(row.table.mnemonic(row.code), QString::fromLatin1(row.mnemonic)) << row.mnemonic;
        EXPECT_EQ(row.table.keyCodeText(row.code), QString::fromLatin1(row.keyCodes)) << row.mnemonic;
    }
}

// An empty expected value means that the text must be refused, not mapped to some default code.
struct LookupRow {
    const char* name;
    const ProgramCodeTable& table;
    QString text;
    std::optional<uint8_t> expected;
};

// Typed text is matched regardless of case, with outer blanks ignored and inner runs of white
// space, Unicode ones included, counted as one space. Spaces are not supplied where they are
// missing, so "STO+3" fails while "sto   +   3" finds 0x3D.
TEST(CodeTable, CodeForText) {
    const auto& hp33 = ProgramCodeTable::hp33();
    const auto& hp34 = ProgramCodeTable::hp34();
    const auto& hp38 = ProgramCodeTable::hp38();
    // A hash code is taken as a number without consulting the table, so #26 works on hp34 although
    // no step has that code. Its value counts, not its length: #00FF is 0xFF, #100 is refused. An
    // alias works only where its target exists: pi is found on hp33 and hp34 but not on hp38.
    const LookupRow rows[] = {
        {"lower case, extra spaces", hp33, u"  sto   +   3 "_s, 0x3D},
        {"tab and no-break space", hp33, u"STO\t+\u00A03"_s, 0x3D},
        {"line separator counts as space", hp33, u"STO\u2028+ 3"_s, 0x3D},
        {"no spaces", hp33, u"STO+3"_s, std::nullopt},
        {"hash code", hp33, u"#1f"_s, 0x1F},
        {"hash code hp34", hp34, u"#1F"_s, 0x1F},
        {"hash code hp38", hp38, u"#1f"_s, 0x1F},
        {"hash of an absent code", hp34, u"#26"_s, 0x26},
        {"hash one digit", hp34, u"#7"_s, 0x07},
        {"hash with leading zeros", hp34, u"#00FF"_s, 0xFF},
        {"hash alone", hp34, u"#"_s, std::nullopt},
        {"hash with letters beyond F", hp34, u"#1G"_s, std::nullopt},
        {"hash above FF", hp34, u"#100"_s, std::nullopt},
        {"hash with a space", hp34, u"# 1F"_s, std::nullopt},
        {"hash with a sign", hp34, u"#-1"_s, std::nullopt},
        {"hash does not fall back to mnemonics", hp33, u"#RTN"_s, std::nullopt},
        {"alias x", hp33, u"x"_s, 0xAE},
        {"alias colon", hp38, u":"_s, 0xD9},
        {"alias R down", hp34, u"R\u2193"_s, 0xED},
        {"alias pi", hp33, u"\u03C0"_s, 0xCA},
        {"alias pi upper case", hp34, u"\u03A0"_s, 0x4A},
        {"alias pi absent target", hp38, u"\u03C0"_s, std::nullopt},
        {"alias x squared", hp34, u"x\u00B2"_s, 0x3D},
        {"alias sigma plus", hp38, u"\u03A3+"_s, 0xAC},
        {"alias square root", hp33, u"\u221Ax"_s, 0xB0},
        {"alias enter up", hp34, u"enter^"_s, 0xAB},
        {"alias two words", hp33, u"last   x"_s, 0xBA},
        {"alias test with question mark", hp34, u"x=0?"_s, 0xDD},
        {"alias y", hp33, u"y"_s, 0x9E},
        {"alias sum hp34", hp34, u"SUM 0"_s, 0x20},
        {"alias sum hp34 B", hp34, u"sum b"_s, 0x25},
        {"alias sum absent on hp33", hp33, u"SUM 0"_s, std::nullopt},
        {"alias F?0", hp34, u"F?0"_s, 0x38},
        {"alias F?0 absent on hp33", hp33, u"F?0"_s, std::nullopt},
        {"STO x register", hp33, u"STO x 7"_s, 0x7E},
        {"STO : register", hp33, u"sto : 0"_s, 0x0F},
        {"STO x beyond the hp33 registers", hp33, u"STO x 8"_s, std::nullopt},
        {"STO x indirect", hp34, u"STO x (i)"_s, 0xCA},
        {"STO x point register hp34", hp34, u"STO x .3"_s, std::nullopt},
        {"STO : point register hp34", hp34, u"STO : .3"_s, std::nullopt},
        {"STO x hp38", hp38, u"STO x 6"_s, 0xC6},
        {"hp38 own alias", hp38, u"INTGR"_s, 0xC8},
        {"hp38 CLSigma", hp38, u"CL\u03A3"_s, 0xDC},
        {"hp38 CFO", hp38, u"cfo"_s, 0xDB},
        {"hp38 SDEV", hp38, u"SDEV"_s, 0xAB},
        {"hp38 x,w", hp38, u"x,w"_s, 0xD8},
        {"hp38 alias absent on hp33", hp33, u"INTGR"_s, std::nullopt},
        {"empty", hp33, u""_s, std::nullopt},
        {"unknown", hp34, u"FOO"_s, std::nullopt},
    };
    // The case name is printed on failure because several rows look alike once their special
    // characters are shown in a terminal.
    for (const LookupRow& row : rows) {
        EXPECT_EQ(row.table.code(row.text), row.expected) << row.name;
    }
}

// Unlike code(), this lookup does no tidying: a doubled or leading space is enough to miss.
// Callers have to pass the tokens joined by single spaces.
TEST(CodeTable, CodeForKeyCodesIsExact) {
    const auto& hp33 = ProgramCodeTable::hp33();
    EXPECT_EQ(hp33.codeForKeyCodes(u"23 51 03"_s), 0x3D);
    EXPECT_EQ(hp33.codeForKeyCodes(u"23  51 03"_s), std::nullopt);
    EXPECT_EQ(hp33.codeForKeyCodes(u" 23 51 03"_s), std::nullopt);
    EXPECT_EQ(ProgramCodeTable::hp34().codeForKeyCodes(u"31"_s), 0xAB);
    EXPECT_EQ(ProgramCodeTable::hp34().codeForKeyCodes(u"24 .5"_s), 0x75);
    EXPECT_EQ(hp33.codeForKeyCodes(QString()), std::nullopt);
}

// An absent code is written as a hash code that code() reads back to the same value, so such a
// byte survives being printed and parsed again. It has no key codes, hence the empty text.
TEST(CodeTable, MnemonicOfAnAbsentCodeIsAHashCode) {
    const auto& hp34 = ProgramCodeTable::hp34();
    EXPECT_EQ(hp34.mnemonic(0x26), u"#26"_s);
    EXPECT_EQ(hp34.code(hp34.mnemonic(0x26)), 0x26);
    EXPECT_EQ(ProgramCodeTable::hp33().mnemonic(0x9F), u"#9F"_s);
    EXPECT_EQ(hp34.keyCodeText(0x26), QString());
}

TEST(CodeTable, KeyCodeTokens) {
    for (const QString& yes : {u"23"_s, u"00"_s, u".4"_s, u"99"_s}) {
        EXPECT_TRUE(ProgramCodeTable::isKeyCodeToken(yes)) << yes.toStdString();
    }
    // Tokens are two characters, a digit or a point followed by a digit. The full-width digits
    // U+FF11 and U+FF12 are digits to Unicode but must be refused.
    for (const QString& no :
         {u""_s, u"2"_s, u"234"_s, u"4."_s, u".."_s, u"a1"_s, u"1a"_s, u"\uFF11\uFF12"_s, u"-1"_s, u"#2"_s}) {
        EXPECT_FALSE(ProgramCodeTable::isKeyCodeToken(no)) << no.toStdString();
    }
}

TEST(CodeTable, BuildingFromOwnListing) {
    // Vertical tab, form feed, carriage return, U+0085 and U+2029 end a line just as a newline
    // does. Lines without a valid two-digit code, or with nothing behind it, are skipped. The
    // literals are split after \x0b so that the hex escape does not take in the digits of the next
    // code.
    const QString listing = u"not a step line\n"
                            "GG  11 FOO\n"
                            "05\n"
                            "\r\n"
                            "01  11 12    First\x0b"
                            "02  21       Second  word\f"
                            "03  31\u2029"
                            "01  11 13    Replaced\u0085"
                            "04  41       first\r"
                            "100  51      Too big\n"
                            "fe  99       Lower hex\n"
                            "07  41       Same keys\n"
                            "06  61       FIRST\n"_s;
    // The pairs are alias and target. They cover a usable alias, one that clashes with the real
    // mnemonic of code 02, and one whose target does not exist.
    const ProgramCodeTable table(
        listing, {{u"one"_s, u"REPLACED"_s}, {u"second word"_s, u"FIRST"_s}, {u"Gone"_s, u"Missing"_s}});
    // Kept are 01, 02, 03, 04, 06, 07 and FE; the second 01 line replaces the first and adds no
    // entry.
    EXPECT_EQ(table.mnemonics.size(), 7u);
    EXPECT_EQ(table.mnemonic(0x01), u"Replaced"_s);
    EXPECT_EQ(table.keyCodeText(0x01), u"11 13"_s);
    EXPECT_EQ(table.mnemonic(0x02), u"Second word"_s);
    // A line with key codes but no mnemonic still makes an entry, with an empty name.
    EXPECT_EQ(table.mnemonic(0x03), QString());
    EXPECT_EQ(table.keyCodeText(0x03), u"31"_s);
    EXPECT_EQ(table.mnemonic(0xFE), u"Lower hex"_s);
    // Replacing code 01 must also remove its old key codes from the reverse lookup, or "11 12"
    // would still lead to a step that no longer has them.
    EXPECT_EQ(table.codeForKeyCodes(u"11 12"_s), std::nullopt);
    EXPECT_EQ(table.codeForKeyCodes(u"11 13"_s), 0x01);
    // Mnemonics equal after upper-casing, and equal key codes: the lower code wins.
    EXPECT_EQ(table.code(u"FIRST"_s), 0x04);
    EXPECT_EQ(table.codeForKeyCodes(u"41"_s), 0x04);
    // Losing the reverse lookup to code 04 does not cost 06 its own entry: it still prints its
    // mnemonic as written.
    EXPECT_EQ(table.mnemonic(0x06), u"FIRST"_s);
    EXPECT_EQ(table.code(u"replaced"_s), 0x01);
    EXPECT_EQ(table.code(u"one"_s), 0x01);
    // An alias never replaces a real mnemonic, and one with an absent target is dropped.
    EXPECT_EQ(table.code(u"second word"_s), 0x02);
    EXPECT_EQ(table.code(u"gone"_s), std::nullopt);
}

} // namespace
