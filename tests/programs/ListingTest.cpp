/*
 * Checks the text listings of calculator programs in both directions: ProgramLibrary::format
 * writes them, and parse and read turn text back into programs. Fixed layouts pin down the writer,
 * round trips over step codes and random programs tie writer and reader together, and two tables
 * of rows feed the reader accepted and faulty text. The last tests cover the messages made from
 * recorded errors, in English and German. The language is shared state that some tests switch, so
 * the fixture sets it to English before each test.
 */
#include "Localization.h"
#include "ProgramLibrary.h"
#include "TestPrinters.h"

#include <gtest/gtest.h>

#include <random>

using namespace Qt::StringLiterals;

namespace {

class Listing : public ::testing::Test {
protected:
    // ErrorTexts, for example, ends in German and restores nothing; without this call the English
    // strings expected by a later test would depend on the order in which the tests run.
    void SetUp() override { Localization::shared().setLanguage(Language::english); }
};

using Steps = std::vector<uint8_t>;

TEST_F(Listing, FormatWritesTheDocumentedLayout) {
    // The three codes map to LBL A, ENTER and RTN on this model. Their key codes differ in length
    // (25 13 11, 31, 25 12), which shows that the column is padded so the mnemonics line up.
    const CalculatorProgram demo{1, u"DEMO"_s, {0x0A, 0xAB, 0x27}, std::nullopt};
    EXPECT_EQ(ProgramLibrary::format({demo}, ProgramMemory::hp34()), u"HP34\n"
                                                                     "\n"
                                                                     "PROGRAM 1\n"
                                                                     "NAME DEMO\n"
                                                                     "\n"
                                                                     "001  25 13 11 LBL A\n"
                                                                     "002  31       ENTER\n"
                                                                     "003  25 12    RTN\n"
                                                                     "\n"
                                                                     "END\n"_s);
}

TEST_F(Listing, FormatDetails) {
    // An empty name still gets its NAME line with the trailing space. 0x9F has neither key codes
    // nor a mnemonic here, so it is written as #9F under the mnemonics with the key code column
    // left blank. Step numbers have two digits on this model, against three in the layout above.
    const CalculatorProgram unnamed{12, QString(), {0x3D, 0x9F}, std::nullopt};
    // The error is not written to the listing. Without steps, the blank line before the step block
    // and the one after it stand next to each other.
    const CalculatorProgram empty{3, u"E"_s, {}, ProgramError::tooManySteps(49)};
    EXPECT_EQ(ProgramLibrary::format({unnamed, empty}, ProgramMemory::hp33()), u"HP33\n"
                                                                               "\n"
                                                                               "PROGRAM 12\n"
                                                                               "NAME \n"
                                                                               "\n"
                                                                               "01  23 51 03 STO + 3\n"
                                                                               "02           #9F\n"
                                                                               "\n"
                                                                               "END\n"
                                                                               "\n"
                                                                               "PROGRAM 3\n"
                                                                               "NAME E\n"
                                                                               "\n"
                                                                               "\n"
                                                                               "END\n"_s);
    // Without programs only the header remains, with no blank line after it; the header reads HP38
    // for hp38e.
    EXPECT_EQ(ProgramLibrary::format({}, ProgramMemory::hp38e()), u"HP38\n"_s);
}

TEST_F(Listing, NameWithLineBreaksCannotAddLines) {
    // Written out raw, this name would put END and PROGRAM 9 on lines of their own, and the reader
    // would see two programs. Each of the three kinds of line break has to come back as a single
    // space.
    const CalculatorProgram sneaky{1, u"A\nEND\nPROGRAM 9\rB\u2028C"_s, {0xAB}, std::nullopt};
    const QString text = ProgramLibrary::format({sneaky}, ProgramMemory::hp34());
    const auto programs = ProgramLibrary::parse(text, ProgramMemory::hp34());
    ASSERT_EQ(programs.size(), 1u);
    EXPECT_EQ(programs[0].number, 1);
    EXPECT_EQ(programs[0].name, u"A END PROGRAM 9 B C"_s);
    EXPECT_EQ(programs[0].steps, Steps{0xAB});
}

// Formatting and parsing back keeps numbers, names and every step code of every family.
TEST_F(Listing, RoundTripOfEveryByteInEveryFamily) {
    // The names cover accented letters, an empty name, and texts that would mean something at the
    // start of a line or as a step: END, PROGRAM and #26. After NAME they have to be read as plain
    // text.
    const QString names[] = {
        u"Gr\u00F6\u00DFe"_s, QString(), u"\u00C4hre \u00F1 \u00FF"_s, u"A1 b2 \u00E9\u00E8"_s, u"END"_s,
        u"PROGRAM"_s,         u"#26"_s};
    for (const ProgramMemory* memory :
         {&ProgramMemory::hp33(), &ProgramMemory::hp34(), &ProgramMemory::hp38c()}) {
        SCOPED_TRACE(memory->header.toStdString());
        std::vector<CalculatorProgram> programs;
        // Cuts the 256 codes into programs of at most memory->steps each, because a longer one
        // would come back with a tooManySteps error. With 49 steps the programs start at 0, 49,
        // 98, 147, 196 and 245, and the last holds the 11 codes up to 255.
        for (int code = 0; code < 256; code += memory->steps) {
            // Numbers run -3, 4, 11 and so on, so a negative program number is part of the round
            // trip. The names repeat from the start when there are more programs than names.
            CalculatorProgram program{
                int(programs.size()) * 7 - 3, names[programs.size() % std::size(names)], {}, std::nullopt};
            for (int c = code; c < std::min(256, code + memory->steps); ++c) {
                program.steps.push_back(uint8_t(c));
            }
            programs.push_back(program);
        }
        // Zero with no steps, and the largest 32-bit number with the same code twice, are the
        // remaining edge cases.
        programs.push_back({0, u"empty"_s, {}, std::nullopt});
        programs.push_back({2147483647, u"x"_s, {0x26, 0x26}, std::nullopt});
        const QString text = ProgramLibrary::format(programs, *memory);
        // As every code is in the text, this also shows that pi is not written as U+03C0, although
        // the reader accepts that character on hp34.
        for (QChar c : text) {
            ASSERT_LE(c.unicode(), 0xFF); // the listing stays writable in ISO Latin-1
        }
        EXPECT_EQ(ProgramLibrary::parse(text, *memory), programs);
    }
}

TEST_F(Listing, RoundTripOfRandomPrograms) {
    // The seed is fixed so that a failing round can be repeated.
    std::mt19937 random(20240611);
    // Holds no space on purpose: the reader squeezes runs of spaces and drops them at the ends, so
    // spaces go in singly between words below. The characters # . - and the digits are there
    // because they also occur in step lines.
    const QString letters = u"abcXYZ09\u00E4\u00F6\u00FC\u00DF\u00C9\u00FE#.-"_s;
    for (const ProgramMemory* memory :
         {&ProgramMemory::hp33(), &ProgramMemory::hp34(), &ProgramMemory::hp38e()}) {
        for (int round = 0; round < 100; ++round) {
            std::vector<CalculatorProgram> programs(random() % 4);
            for (CalculatorProgram& program : programs) {
                // Gives -1000 to 999. The cast has to come before the subtraction, since the
                // generator returns an unsigned value that would wrap below zero. Two programs may
                // get the same number, and both must survive.
                program.number = int(random() % 2000) - 1000;
                // Zero words leave the name empty.
                const int words = int(random() % 4);
                for (int w = 0; w < words; ++w) {
                    if (w > 0) {
                        program.name += u' ';
                    }
                    for (int i = 0, n = 1 + int(random() % 6); i < n; ++i) {
                        program.name += letters[random() % letters.size()];
                    }
                }
                // The + 1 makes a completely full program possible; one step more would be read
                // back with an error and break the comparison.
                program.steps.resize(random() % (memory->steps + 1));
                for (uint8_t& step : program.steps) {
                    step = uint8_t(random());
                }
            }
            ASSERT_EQ(ProgramLibrary::parse(ProgramLibrary::format(programs, *memory), *memory), programs);
        }
    }
}

// One case for the table tests: the text is parsed for the given memory and the result compared
// with the expected programs. The name only labels a failure. The memory is held by reference, so
// it must outlive the row.
struct ParseRow {
    const char* name;
    const ProgramMemory& memory;
    QString text;
    std::vector<CalculatorProgram> expected;
};

// Shortens the rows below; leaving out the error means that the program is expected to parse
// without one.
CalculatorProgram program(int number, const QString& name, Steps steps,
                          std::optional<ProgramError> error = std::nullopt) {
    return {number, name, std::move(steps), std::move(error)};
}

CalculatorProgram stray(CalculatorProgram program, std::vector<int> lines) {
    program.strayLines = std::move(lines);
    return program;
}

// A mnemonic outranks key codes on the same line: on hp34 "001 31" gives 0xAB, but "001 31 RTN"
// gives 0x27, the code of RTN. Only a program closed by END is returned, so a second PROGRAM line
// or the end of the text drops an open one.
TEST_F(Listing, ParseAcceptsWhatPeopleWrite) {
    const auto& hp33 = ProgramMemory::hp33();
    const auto& hp34 = ProgramMemory::hp34();
    const auto& hp38 = ProgramMemory::hp38c();
    // The row on odd line ends mixes two things: CR LF, CR, VT, FF, U+0085, U+2028 and U+2029 each
    // end a line, while tab, U+00A0 and U+2003 separate tokens. A line inside a program that has
    // no usable step number, or nothing after it, is skipped and noted as stray without disturbing
    // the step count.
    const ParseRow rows[] = {
        {"empty text", hp33, u""_s, {}},
        {"header only", hp33, u"HP33\n"_s, {}},
        {"no steps", hp33, u"PROGRAM 2\nEND\n"_s, {program(2, {}, {})}},
        {"keywords in any case", hp33, u"program 4\nName Sum\n01 RTN\nend"_s, {program(4, u"Sum"_s, {0x50})}},
        {"name spacing", hp33, u"PROGRAM 1\nNAME   a \t  b  \nEND"_s, {program(1, u"a b"_s, {})}},
        {"name replaced inside",
         hp33,
         u"PROGRAM 1\nNAME a\n01 RTN\nNAME b\nEND"_s,
         {program(1, u"b"_s, {0x50})}},
        {"name before program is reset", hp33, u"NAME x\nPROGRAM 1\nEND"_s, {program(1, {}, {})}},
        {"empty name", hp33, u"PROGRAM 1\nNAME\nEND"_s, {program(1, {}, {})}},
        {"key codes only", hp34, u"PROGRAM 1\n001 31\n002 24 .5\nEND"_s, {program(1, {}, {0xAB, 0x75})}},
        {"mnemonic decides over key codes", hp34, u"PROGRAM 1\n001 31 RTN\nEND"_s, {program(1, {}, {0x27})}},
        {"mnemonic without key codes",
         hp38,
         u"PROGRAM 1\n01 GTO 07\n02 x,w\nEND"_s,
         {program(1, {}, {0x07, 0xD8})}},
        {"aliases",
         hp34,
         u"PROGRAM 1\n001 sum a\n002 \u03C0\n003 STO x (i)\nEND"_s,
         {program(1, {}, {0x24, 0x4A, 0xCA})}},
        {"hash codes",
         hp34,
         u"PROGRAM 1\n001 #26\n002 #ff\n003 #0\nEND"_s,
         {program(1, {}, {0x26, 0xFF, 0x00})}},
        {"leading zeros and signs",
         hp33,
         u"PROGRAM 1\n1 RTN\n02 RTN\n003 RTN\n+4 RTN\nEND"_s,
         {program(1, {}, {0x50, 0x50, 0x50, 0x50})}},
        {"odd line ends and spaces",
         hp33,
         u"PROGRAM\u00A07\r\n01\t31\r02\u200323 51 03\u000B03 RTN\u000C04 RTN\u008505 RTN\u202806 RTN\u2029END"_s,
         {program(7, {}, {0xED, 0x3D, 0x50, 0x50, 0x50, 0x50})}},
        {"step line without second token is ignored",
         hp33,
         u"PROGRAM 1\n01\n01 RTN\nEND"_s,
         {stray(program(1, {}, {0x50}), {2})}},
        {"step line without a number is ignored",
         hp33,
         u"PROGRAM 1\nxx RTN\nHP33\n01 RTN\nEND"_s,
         {stray(program(1, {}, {0x50}), {2, 3})}},
        {"free text between programs",
         hp33,
         u"HP33\nhello world\n01 RTN\nPROGRAM 1\nEND\nmore 01\nPROGRAM 2\nEND"_s,
         {program(1, {}, {}), program(2, {}, {})}},
        {"same number twice",
         hp33,
         u"PROGRAM 5\nNAME a\nEND\nPROGRAM 5\nNAME b\nEND"_s,
         {program(5, u"a"_s, {}), program(5, u"b"_s, {})}},
        {"program line discards an unfinished program",
         hp33,
         u"PROGRAM 1\n01 RTN\nPROGRAM 2\n01 CLX\nEND"_s,
         {program(2, {}, {0xDF})}},
        {"program without number closes the program", hp33, u"PROGRAM 1\n01 RTN\nPROGRAM\n01 RTN\nEND"_s, {}},
        {"program with a bad number",
         hp33,
         u"PROGRAM one\nEND\nPROGRAM 99999999999\nEND\nPROGRAM 3\nEND"_s,
         {program(3, {}, {})}},
        {"end outside a program", hp33, u"END\nPROGRAM 1\nEND\nEND"_s, {program(1, {}, {})}},
        {"missing end drops the program",
         hp33,
         u"PROGRAM 1\nEND\nPROGRAM 2\n01 RTN\n"_s,
         {program(1, {}, {})}},
        {"exactly the step limit",
         hp33,
         [] {
             // Builds 49 lines, 01 to 49, the last length that is accepted on hp33. One more line
             // gives the tooManySteps case of the next test.
             QString text = u"PROGRAM 1\n"_s;
             for (int i = 1; i <= 49; ++i) {
                 text += QString::asprintf("%02d RTN\n", i);
             }
             return text + u"END"_s;
         }(),
         {program(1, {}, Steps(49, 0x50))}},
    };
    for (const ParseRow& row : rows) {
        EXPECT_EQ(ProgramLibrary::parse(row.text, row.memory), row.expected) << row.name;
    }
}

// The steps read before the error stay in the program, and the rest of its lines are ignored until
// END. With 01 followed by 03 the result is one step and stepExpected(2, 3), the expected number
// first and the found one second. The next program starts without an error.
TEST_F(Listing, ParseRecordsTheFirstErrorOfEachProgram) {
    const auto& hp33 = ProgramMemory::hp33();
    const auto& hp34 = ProgramMemory::hp34();
    // One line over the limit of hp33. The expected result keeps all 50 steps next to the error,
    // so the size of the step list shows the excess as well.
    QString fifty = u"PROGRAM 1\n"_s;
    for (int i = 1; i <= 50; ++i) {
        fifty += QString::asprintf("%02d 31\n", i);
    }
    fifty += u"END"_s;
    QString gap = fifty;
    // The line break in the pattern ties the match to the start of a line. The last line then has
    // the wrong number and is also one too many, and the row expects stepExpected(50, 60): the
    // number is checked before the limit.
    gap.replace(u"\n50 31"_s, u"\n60 31"_s);
    // The text in an error is the rest of the line with spaces squeezed and leading key codes
    // removed: "02 23 51 foo   bar" reports "foo bar". If only key codes are present, as in "99
    // 98", the error is unknownKeyCode instead. The same line can be good on one model and bad on
    // another: "24 .5" is 0x75 on hp34 and unknown on hp33.
    const ParseRow rows[] = {
        {"step skipped",
         hp33,
         u"PROGRAM 1\n01 31\n03 31\n04 31\nEND"_s,
         {program(1, {}, {0xED}, ProgramError::stepExpected(2, 3))}},
        {"step repeated",
         hp33,
         u"PROGRAM 1\n01 31\n01 31\nEND"_s,
         {program(1, {}, {0xED}, ProgramError::stepExpected(2, 1))}},
        {"first step zero",
         hp33,
         u"PROGRAM 1\n00 RTN\nEND"_s,
         {program(1, {}, {}, ProgramError::stepExpected(1, 0))}},
        {"negative step",
         hp33,
         u"PROGRAM 1\n-1 RTN\nEND"_s,
         {program(1, {}, {}, ProgramError::stepExpected(1, -1))}},
        {"unknown mnemonic",
         hp33,
         u"PROGRAM 1\n01 RTN\n02 23 51 foo   bar\nEND"_s,
         {program(1, {}, {0x50}, ProgramError::unknownMnemonic(2, u"foo bar"_s))}},
        {"mnemonic written without spaces",
         hp33,
         u"PROGRAM 1\n01 STO+3\nEND"_s,
         {program(1, {}, {}, ProgramError::unknownMnemonic(1, u"STO+3"_s))}},
        {"alias of an absent target",
         hp33,
         u"PROGRAM 1\n01 SUM 0\nEND"_s,
         {program(1, {}, {}, ProgramError::unknownMnemonic(1, u"SUM 0"_s))}},
        {"pi on hp38",
         ProgramMemory::hp38e(),
         u"PROGRAM 1\n01 \u03C0\nEND"_s,
         {program(1, {}, {}, ProgramError::unknownMnemonic(1, u"\u03C0"_s))}},
        {"STO x on a point register",
         hp34,
         u"PROGRAM 1\n001 STO x .3\nEND"_s,
         {program(1, {}, {}, ProgramError::unknownMnemonic(1, u"STO x .3"_s))}},
        {"hash alone",
         hp34,
         u"PROGRAM 1\n001 #\nEND"_s,
         {program(1, {}, {}, ProgramError::unknownMnemonic(1, u"#"_s))}},
        {"hash beyond FF",
         hp34,
         u"PROGRAM 1\n001 #100\nEND"_s,
         {program(1, {}, {}, ProgramError::unknownMnemonic(1, u"#100"_s))}},
        {"hash with a bad digit",
         hp34,
         u"PROGRAM 1\n001 #G1\nEND"_s,
         {program(1, {}, {}, ProgramError::unknownMnemonic(1, u"#G1"_s))}},
        {"unknown key code",
         hp33,
         u"PROGRAM 1\n01 99 98\nEND"_s,
         {program(1, {}, {}, ProgramError::unknownKeyCode(1, u"99 98"_s))}},
        {"key codes of another family",
         hp33,
         u"PROGRAM 1\n01 24 .5\nEND"_s,
         {program(1, {}, {}, ProgramError::unknownKeyCode(1, u"24 .5"_s))}},
        {"too many steps", hp33, fifty, {program(1, {}, Steps(50, 0xED), ProgramError::tooManySteps(49))}},
        {"step error at the fiftieth line",
         hp33,
         gap,
         {program(1, {}, Steps(49, 0xED), ProgramError::stepExpected(50, 60))}},
        {"later lines are ignored after an error",
         hp33,
         u"PROGRAM 1\n01 FOO\n02 BAR\n03 99\nEND"_s,
         {program(1, {}, {}, ProgramError::unknownMnemonic(1, u"FOO"_s))}},
        {"error stays with its program",
         hp33,
         u"PROGRAM 1\n01 FOO\nEND\nPROGRAM 2\n01 RTN\nEND"_s,
         {program(1, {}, {}, ProgramError::unknownMnemonic(1, u"FOO"_s)), program(2, {}, {0x50})}},
    };
    for (const ParseRow& row : rows) {
        EXPECT_EQ(ProgramLibrary::parse(row.text, row.memory), row.expected) << row.name;
    }
}

// Every line that the reader cannot place, with its line number; free text outside programs is
// none of them.
TEST_F(Listing, ReadListsTheLinesItCannotPlace) {
    using Kind = ListingProblem::Kind;
    const QString text = u"HP34\n"                         // 1
                         u"Notes: 001 is the first step\n" // 2 free text
                         u"PROGRAMM 1\n"                   // 3 misspelt
                         u"001 31\n"                       // 4 a step outside
                         u"ENDE\n"                         // 5 misspelt
                         u"PROGRAM 2\n"                    // 6
                         u"NAME BAD\n"                     // 7
                         u"001 31\n"                       // 8
                         u"this is no step\n"              // 9 stray
                         u"003  FOO\n"                     // 10 the program's error
                         u"END\n"                          // 11
                         u"PROGRAM one\n"                  // 12 no number
                         u"END\n"                          // 13 END outside
                         u"\x01\x02\xFF binary\n"          // 14 not text
                         u"PROGRAM 3\n"                    // 15 never ended
                         u"001 31"_s;                      // 16
    const ProgramLibrary::ListingLayout layout = ProgramLibrary::read(text, ProgramMemory::hp34());
    const std::vector<ListingProblem> expected = {
        {3, Kind::misspeltKeyword, u"PROGRAMM"_s},
        {4, Kind::stepOutside, {}},
        {5, Kind::misspeltKeyword, u"ENDE"_s},
        {9, Kind::strayText, u"2"_s},
        {10, Kind::programError, ProgramError::stepExpected(2, 3).text()},
        {12, Kind::noNumber, {}},
        {13, Kind::endOutside, {}},
        {14, Kind::notText, {}},
        {15, Kind::noEnd, u"3"_s},
    };
    EXPECT_EQ(layout.problems, expected);
    // Only program 2 was closed by END. The checks index into the list, so the test has to stop
    // here if the size is wrong.
    ASSERT_EQ(layout.programs.size(), 1u);
    EXPECT_EQ(layout.programs[0].strayLines, std::vector<int>{9});
    // The title shows the number, the name, the error and then the stray lines, each part set off
    // by two spaces.
    EXPECT_EQ(layout.programs[0].title(), u"2  BAD  (step 02 expected, found 03)  (stray text in line 9)"_s);
    EXPECT_EQ(layout.problems[3].text(), "stray text inside program 2, not a step");
    ASSERT_EQ(layout.places.size(), 1u);
    EXPECT_EQ(layout.places[0].line, 6);
    EXPECT_EQ(text.mid(layout.places[0].begin, layout.places[0].end - layout.places[0].begin),
              text.section(u'\n', 5, 10) + u'\n');

    // The header and the blank lines that the writer puts in must not count as text the reader
    // cannot place.
    EXPECT_TRUE(ProgramLibrary::read(
                    ProgramLibrary::format({program(1, u"A"_s, {0x01, 0x02})}, ProgramMemory::hp34()),
                    ProgramMemory::hp34())
                    .problems.empty())
        << "what format writes reads without a problem";
}

TEST_F(Listing, TitleShowsTheErrorInTheCurrentLanguage) {
    CalculatorProgram sum{3, u"SUM"_s, {}, std::nullopt};
    EXPECT_EQ(sum.title(), u"3  SUM"_s);
    // The error keeps numbers, not a finished message. The same object therefore gives a German
    // title once the language changes, without being parsed again.
    sum.error = ProgramError::stepExpected(5, 7);
    EXPECT_EQ(sum.title(), u"3  SUM  (step 05 expected, found 07)"_s);
    Localization::shared().setLanguage(Language::german);
    EXPECT_EQ(sum.title(), u"3  SUM  (Schritt 05 erwartet, 07 gefunden)"_s);
    // The two spaces after the number stay even when the name is empty. The extra parentheses keep
    // the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ((CalculatorProgram{4, {}, {}, std::nullopt}.title()), u"4  "_s);
}

// Step numbers are padded to two digits but not cut, so 2 shows as 02 and 100 stays 100. The limit
// in tooManySteps is shown as it is.
TEST_F(Listing, ErrorTexts) {
    const std::pair<ProgramError, QString> english[] = {
        {ProgramError::stepExpected(2, 3), u"step 02 expected, found 03"_s},
        {ProgramError::stepExpected(100, 123), u"step 100 expected, found 123"_s},
        {ProgramError::unknownMnemonic(7, u"FOO"_s), u"step 07: unknown \u201CFOO\u201D"_s},
        {ProgramError::tooManySteps(49), u"more than 49 steps"_s},
        {ProgramError::unknownKeyCode(12, u"99 98"_s), u"step 12: unknown key code \u201C99 98\u201D"_s},
    };
    for (const auto& [error, text] : english) {
        EXPECT_EQ(error.text(), text);
    }
    // The language has to change before the loop, because text() looks it up when called. German
    // also uses other quotation marks, U+201E and U+201C in place of U+201C and U+201D.
    Localization::shared().setLanguage(Language::german);
    const std::pair<ProgramError, QString> german[] = {
        {ProgramError::stepExpected(2, 3), u"Schritt 02 erwartet, 03 gefunden"_s},
        {ProgramError::unknownMnemonic(7, u"FOO"_s), u"Schritt 07: unbekannt \u201EFOO\u201C"_s},
        {ProgramError::tooManySteps(210), u"mehr als 210 Schritte"_s},
        {ProgramError::unknownKeyCode(12, u"99"_s), u"Schritt 12: Tastencode \u201E99\u201C unbekannt"_s},
    };
    for (const auto& [error, text] : german) {
        EXPECT_EQ(error.text(), text);
    }
}

TEST_F(Listing, TheErrorReportNamesEachProgramWithAnErrorAndParsingPrintsNothing) {
    // Programs 1 and 3 have errors and 2 has none. Program 4 has one too but lacks its END, so it
    // is dropped and must not show up in the report.
    const QString text = u"PROGRAM 1\nNAME Gr\u00FC\u00DFe\n01 FOO\nEND\n"
                         "PROGRAM 2\n01 RTN\nEND\n"
                         "PROGRAM 3\n02 RTN\nEND\n"
                         "PROGRAM 4\n01 FOO\n"_s;
    ::testing::internal::CaptureStderr();
    // Standard error is captured around this call alone, so any output found there comes from
    // parsing.
    const auto programs = ProgramLibrary::parse(text, ProgramMemory::hp33());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(programs.size(), 3u);
    // Each line is the word Program followed by the title. Program 3 has no name, which leaves
    // four spaces in a row: two before the empty name and two before the error.
    EXPECT_EQ(ProgramLibrary::errorReport(programs),
              u"Program 1  Gr\u00FC\u00DFe  (step 01: unknown \u201CFOO\u201D)\n"
              "Program 3    (step 01 expected, found 02)\n"_s);
    Localization::shared().setLanguage(Language::german);
    EXPECT_TRUE(
        ProgramLibrary::errorReport(programs).startsWith(u"Programm 1  Gr\u00FC\u00DFe  (Schritt 01"_s));
    Localization::shared().setLanguage(Language::english);
    // A list in which no program has an error gives an empty report, without any heading.
    EXPECT_EQ(ProgramLibrary::errorReport({programs[1]}), QString());
}

} // namespace
