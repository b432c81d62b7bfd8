/*
 * Pins the table of calculator models: identity, memory, switches, typed letters and front labels.
 * Most tests walk CalculatorModel::all() or look a model up by id and compare its fields with rows
 * written out here. Letters and labels are also checked against the printed key legends and the
 * valid key positions, so tables kept in different places cannot drift apart. Where two names must
 * mean the same object, the tests compare addresses, because comparing models looks at the id
 * alone.
 */
#include "CalculatorModel.h"
#include "KeyLegends.h"
#include "KeyPosition.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

struct IdentityRow {
    const char* id;
    const char* name;
    const char* romFile;
    const char* image;
    int ramRegisters;
    bool continuousMemory;
    bool lightKeys;
    // Compared as an address: the HP-33E and HP-33C must share one ProgramMemory object, and
    // nullptr marks a model without program memory.
    const ProgramMemory* programMemory;
};

TEST(ModelTable, IdentityAndResourcesInMenuOrder) {
    // The order of the rows is part of the test, since row i is compared with entry i of the
    // table.
    const IdentityRow rows[] = {
        {"31e", "HP-31E", "HP31E", "hp31e", 32, false, false, nullptr},
        {"32e", "HP-32E", "HP32E", "hp32e", 32, false, false, nullptr},
        {"33e", "HP-33E", "HP33E", "hp33e", 32, false, false, &ProgramMemory::hp33()},
        {"33c", "HP-33C", "HP33C", "hp33c", 32, true, false, &ProgramMemory::hp33()},
        {"34c", "HP-34C", "HP34C", "hp34c", 64, true, true, &ProgramMemory::hp34()},
        {"37e", "HP-37E", "HP37E", "hp37e", 48, false, false, nullptr},
        {"38e", "HP-38E", "HP38E", "hp38e", 48, false, false, &ProgramMemory::hp38e()},
        {"38c", "HP-38C", "HP38C", "hp38c", 48, true, false, &ProgramMemory::hp38c()},
    };
    const auto& all = CalculatorModel::all();
    // Has to stop the test on a mismatch, because the loop below uses the index of one list to
    // read the other.
    ASSERT_EQ(all.size(), std::size(rows));
    for (size_t i = 0; i < all.size(); ++i) {
        const CalculatorModel& m = all[i];
        const IdentityRow& row = rows[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(m.id, QString::fromLatin1(row.id));
        EXPECT_EQ(m.name, QString::fromLatin1(row.name));
        EXPECT_EQ(m.romFile, QString::fromLatin1(row.romFile));
        EXPECT_EQ(m.image, QString::fromLatin1(row.image));
        EXPECT_EQ(m.ramRegisters, row.ramRegisters);
        EXPECT_EQ(m.continuousMemory, row.continuousMemory);
        EXPECT_EQ(m.lightKeys, row.lightKeys);
        EXPECT_EQ(m.programMemory, row.programMemory);
        // Program files and program memory go together: a model has either both or neither.
        EXPECT_EQ(m.hasProgramFiles(), row.programMemory != nullptr);
        // Holds for the HP-31E and HP-32E too, although they have no mode switch.
        EXPECT_TRUE(m.modeSwitchStartsRight);
    }
}

TEST(ModelTable, NamedAccessorsPointIntoTheTable) {
    const auto& all = CalculatorModel::all();
    const CalculatorModel* named[] = {&CalculatorModel::hp31e(), &CalculatorModel::hp32e(),
                                      &CalculatorModel::hp33e(), &CalculatorModel::hp33c(),
                                      &CalculatorModel::hp34c(), &CalculatorModel::hp37e(),
                                      &CalculatorModel::hp38e(), &CalculatorModel::hp38c()};
    for (size_t i = 0; i < all.size(); ++i) {
        // Compares addresses because an equal copy would also pass a comparison by value. Callers
        // may therefore keep a pointer from an accessor and match it with one from all().
        EXPECT_EQ(named[i], &all[i]);
    }
}

struct SwitchRow {
    const char* id;
    SwitchKnob power;
    // Empty for a model without a second switch; hasModeSwitch must then be false.
    std::optional<SwitchKnob> mode;
    const char* leftLabel; // nullptr: no labels
    const char* rightLabel;
};

TEST(ModelTable, SwitchGeometryAndLabels) {
    // The first two numbers of a knob are its x for the two positions, as the test of SwitchKnob
    // below shows. The HP-37E has a mode switch although it has no program memory, so neither fact
    // may be derived from the other.
    const SwitchRow rows[] = {
        {"31e", {u"knob31e"_s, 77, 88, 150.5, 21, 12}, std::nullopt, nullptr, nullptr},
        {"32e", {u"knob32e"_s, 77.5, 90.5, 149.5, 19.5, 12.5}, std::nullopt, nullptr, nullptr},
        {"33e",
         {u"knob33e"_s, 77, 87.5, 151, 21, 12.5},
         SwitchKnob{u"knob33em"_s, 179, 192, 151, 20, 12.5},
         "PRGM",
         "RUN"},
        {"33c",
         {u"knob33c"_s, 78, 90, 149.5, 19, 12.5},
         SwitchKnob{u"knob33cm"_s, 180, 188, 149.5, 24, 12.5},
         "PRGM",
         "RUN"},
        {"34c",
         {u"knob34c"_s, 78.5, 88.5, 156, 20, 11},
         SwitchKnob{u"knob34cm"_s, 181, 192.5, 156, 20.5, 11},
         "PRGM",
         "RUN"},
        {"37e",
         {u"knob37e"_s, 76.5, 86, 150.5, 22.5, 13},
         SwitchKnob{u"knob37em"_s, 179, 188, 150.5, 24, 13},
         "BEGIN",
         "END"},
        {"38e",
         {u"knob38e"_s, 75.5, 87.5, 152, 22, 11.5},
         SwitchKnob{u"knob38em"_s, 180, 192.5, 152, 20.5, 11.5},
         "D.MY BEGIN",
         "M.DY END"},
        {"38c",
         {u"knob38c"_s, 75.5, 87.5, 150.5, 21.5, 12},
         SwitchKnob{u"knob38cm"_s, 179.5, 192, 150.5, 20.5, 12},
         "D.MY BEGIN",
         "M.DY END"},
    };
    for (const SwitchRow& row : rows) {
        SCOPED_TRACE(row.id);
        const CalculatorModel& m = CalculatorModel::with(QString::fromLatin1(row.id));
        // with() answers an unknown id with the HP-34C. Without this check a mistyped id in a row
        // would be compared with the wrong model and give confusing failures further down.
        ASSERT_EQ(m.id, QString::fromLatin1(row.id));
        EXPECT_EQ(m.powerKnob, row.power);
        EXPECT_EQ(m.modeKnob, row.mode);
        EXPECT_EQ(m.hasModeSwitch(), row.mode.has_value());
        if (row.leftLabel) {
            // Stops before the optional is dereferenced on the next lines.
            ASSERT_TRUE(m.modeSwitchLabels);
            EXPECT_EQ(m.modeSwitchLabels->left, QString::fromLatin1(row.leftLabel));
            EXPECT_EQ(m.modeSwitchLabels->right, QString::fromLatin1(row.rightLabel));
        } else {
            EXPECT_FALSE(m.modeSwitchLabels);
        }
    }
}

TEST(SwitchKnob, XFollowsThePosition) {
    const SwitchKnob& knob = CalculatorModel::hp34c().powerKnob;
    // false picks the first x of the knob and true the second, here 78.5 and 88.5.
    EXPECT_EQ(knob.x(false), 78.5);
    EXPECT_EQ(knob.x(true), 88.5);
}

TEST(ModelTable, WithFallsBackToTheHp34c) {
    // The id must match exactly: "34C" and " 34c" are as unknown as "99x". They reach the right
    // model only because the fallback is the HP-34C itself, so the same slips with another id
    // would give the wrong calculator.
    for (const QString& id : {u"34c"_s, u"99x"_s, QString(), u"34C"_s, u" 34c"_s}) {
        EXPECT_EQ(&CalculatorModel::with(id), &CalculatorModel::hp34c()) << id.toStdString();
    }
    // Shows that a known id is really looked up and does not just get the fallback.
    EXPECT_EQ(&CalculatorModel::with(u"38e"_s), &CalculatorModel::hp38e());
}

TEST(ModelTable, EqualityIsById) {
    // The copy keeps the id, so it stays equal even with another name and register count. A
    // comparison of two models therefore says nothing about their other fields.
    CalculatorModel copy = CalculatorModel::hp33e();
    copy.name = u"Renamed"_s;
    copy.ramRegisters = 1;
    EXPECT_EQ(copy, CalculatorModel::hp33e());
    EXPECT_NE(CalculatorModel::hp33e(), CalculatorModel::hp33c());
}

// The function each typed letter stands for, as printed on its key's top, and whether every
// keyboard with that key top has the letter (the shift keys, x⇄y, STO, RCL, EEX and R/S do).
struct LetterTop {
    // Refers to string literals, which live as long as the program, so the view stays valid.
    std::string_view top;
    bool everywhere;
};

const std::map<QChar, LetterTop>& letterTops() {
    // A letter missing here fails the test below as soon as a model lists it in letterKeys. The
    // letter c is such a case: KeyMapTest expects it to press 21, but it has no row here, so that
    // rule cannot come from letterKeys. The space stands for R/S.
    static const std::map<QChar, LetterTop> tops{
        {u'f', {"f", true}},   {u'g', {"g", true}},   {u'h', {"h", true}},   {u'x', {"x⇄y", true}},
        {u's', {"STO", true}}, {u'r', {"RCL", true}}, {u'e', {"EEX", true}}, {u' ', {"R/S", true}},
        {u'a', {"A", false}},  {u'b', {"B", false}},  {u'd', {"R↓", false}}, {u't', {"GTO", false}},
    };
    return tops;
}

// A letter presses the key whose top carries its function, on every model: the letters follow
// the printed keyboards rather than a copy of them.
TEST(ModelTable, LettersPressTheKeysTheyName) {
    for (const CalculatorModel& m : CalculatorModel::all()) {
        SCOPED_TRACE(m.id.toStdString());
        const ModelLegends* legends = KeyLegends::of(m.id.toStdString());
        ASSERT_NE(legends, nullptr);
        // First direction, from letter to key: the key at the letter's position must carry the
        // expected top. KeyMapTest has x at 10 on the HP-34C and at 22 on the HP-37E, and both
        // keys must read x⇄y.
        for (const auto& [letter, position] : m.letterKeys) {
            const std::string typed = QString(letter).toStdString();
            // Stops here for an unknown letter, since at() below would throw.
            ASSERT_TRUE(letterTops().count(letter)) << "letter '" << typed << "'";
            const KeyLegend* key = legends->at(position);
            ASSERT_NE(key, nullptr) << position;
            EXPECT_EQ(key->top, letterTops().at(letter).top) << "letter '" << typed << "'";
        }
        // Second direction, from key to letter: a printed top marked as everywhere must have its
        // letter in the model. A GTO key without the letter t passes, because t is not marked so.
        for (const KeyLegend& key : legends->keys) {
            for (const auto& [letter, meaning] : letterTops()) {
                if (meaning.everywhere && key.top == meaning.top) {
                    EXPECT_EQ(m.letterKeys.count(letter), 1u) << std::string(meaning.top) << " has no letter";
                }
            }
        }
    }
    // The shared tables are those of the scientific and the financial keyboards.
    EXPECT_EQ(CalculatorModel::hp32e().letterKeys, CalculatorModel::scientificLetters());
    // The HP-32E must match its shared table completely, but the HP-37E need only contain the
    // financial one and may have letters of its own. at() throws if a letter is missing, which
    // also fails the test.
    for (const auto& [letter, position] : CalculatorModel::financialLetters()) {
        EXPECT_EQ(CalculatorModel::hp37e().letterKeys.at(letter), position);
    }
}

TEST(ModelTable, FrontLabelTablesBelongToTheirModels) {
    EXPECT_TRUE(CalculatorModel::hp31e().frontLabels.empty());
    EXPECT_TRUE(CalculatorModel::hp37e().frontLabels.empty());
    EXPECT_EQ(CalculatorModel::hp32e().frontLabels, CalculatorModel::hp32eLabels());
    EXPECT_EQ(CalculatorModel::hp33e().frontLabels, CalculatorModel::hp33Labels());
    EXPECT_EQ(CalculatorModel::hp33c().frontLabels, CalculatorModel::hp33Labels());
    EXPECT_EQ(CalculatorModel::hp34c().frontLabels, CalculatorModel::hp34cLabels());
    EXPECT_EQ(CalculatorModel::hp38e().frontLabels, CalculatorModel::hp38Labels());
    EXPECT_EQ(CalculatorModel::hp38c().frontLabels, CalculatorModel::hp38Labels());
    // The counts catch a label that was added or lost. They are below 30, so some keys have no
    // front label, and code that looks one up must allow for that.
    EXPECT_EQ(CalculatorModel::hp32eLabels().size(), 28u);
    EXPECT_EQ(CalculatorModel::hp33Labels().size(), 28u);
    EXPECT_EQ(CalculatorModel::hp34cLabels().size(), 27u);
    EXPECT_EQ(CalculatorModel::hp38Labels().size(), 28u);
}

TEST(ModelTable, LabelsAndLettersUseRealKeyPositions) {
    for (const CalculatorModel& m : CalculatorModel::all()) {
        SCOPED_TRACE(m.id.toStdString());
        for (const auto& [position, label] : m.frontLabels) {
            // actCode has a value for the 30 real keys only, so a position that falls into a gap,
            // such as 24, is caught here.
            EXPECT_TRUE(KeyPosition::actCode(position)) << position;
            EXPECT_FALSE(label.isEmpty());
        }
        for (const auto& [letter, position] : m.letterKeys) {
            EXPECT_TRUE(KeyPosition::actCode(position)) << position;
            // Typed capitals such as X and C press nothing in KeyMapTest, so an upper-case entry
            // would contradict that rule. The space passes because it has no case.
            EXPECT_FALSE(letter.isUpper());
        }
    }
}

// The look-alike characters, spelled out code point by code point.
struct LabelRow {
    // A pointer to the accessor function, so each row can name its table and the test fetches it
    // when it gets there.
    const std::map<int, QString>& (*table)();
    int position;
    // Written as numbers because many of these characters look alike on screen. Each one fits into
    // a single char16_t.
    std::u16string codePoints;
};

TEST(ModelTable, LabelsAreExactUnicode) {
    using M = CalculatorModel;
    // The comparison is made unit by unit without normalising, so the composed form matters: x
    // with a hat is x followed by U+0302, while y with a hat is the single character U+0177. A y
    // followed by U+0302 would look the same and fail.
    const LabelRow rows[] = {
        {&M::hp32eLabels, 10, {u'Q', 0x207B, 0x00B9}},
        {&M::hp32eLabels, 11, {u'x', 0x0302}},
        {&M::hp32eLabels, 40, {0x2192, 0x00B0, u'C'}},
        {&M::hp32eLabels, 51, {u'S', u'I', u'N', u'H', 0x207B, 0x00B9}},
        {&M::hp32eLabels, 61, {u'e', 0x02E3}},
        {&M::hp32eLabels, 63, {0x0394, u'%'}},
        {&M::hp33Labels, 13, {u'x', 0x0304}},
        {&M::hp33Labels, 50, {u'x', 0x2260, u'0'}},
        {&M::hp33Labels, 61, {u'x', 0x00B2}},
        {&M::hp33Labels, 62, {0x03C0}},
        {&M::hp34cLabels, 10, {u'x', 0x21C4, u'(', u'i', u')'}},
        {&M::hp34cLabels, 41, {0x0177}},
        {&M::hp34cLabels, 53, {u'y', 0x02E3}},
        {&M::hp38Labels, 0, {u'1', u'2', 0x00D7}},
        {&M::hp38Labels, 1, {u'1', u'2', 0x00F7}},
        {&M::hp38Labels, 2, {u'C', u'F', 0x2080}},
        {&M::hp38Labels, 3, {u'C', u'F', 0x2C7C}},
        {&M::hp38Labels, 4, {u'N', 0x2C7C}},
        {&M::hp38Labels, 22, {u'R', 0x2193}},
        {&M::hp38Labels, 42, {u'x', 0x2264, u'y'}},
        {&M::hp38Labels, 51, {u'x', 0x0302, u',', u'r'}},
        {&M::hp38Labels, 52, {0x0177, u',', u'r'}},
        {&M::hp38Labels, 60, {u'x', 0x0304, u'w'}},
        {&M::hp38Labels, 63, {0x03A3, 0x2212}},
    };
    for (const LabelRow& row : rows) {
        const auto& table = row.table();
        // Checked first because at() throws for a missing position.
        ASSERT_TRUE(table.count(row.position)) << row.position;
        EXPECT_EQ(table.at(row.position), QString::fromStdU16String(row.codePoints)) << row.position;
    }
}

TEST(ModelTable, LabelsHaveNoAsciiLookalikes) {
    // The minus of "Σ−" and the superscript minus of the inverse functions are never a hyphen.
    for (const auto* table : {&CalculatorModel::hp32eLabels(), &CalculatorModel::hp33Labels(),
                              &CalculatorModel::hp34cLabels(), &CalculatorModel::hp38Labels()}) {
        for (const auto& [position, label] : *table) {
            EXPECT_FALSE(label.contains(u'-')) << position;
            // A caret is ruled out as well: a hat over a letter has to be the accent itself, and a
            // power has to use superscript characters, as in x followed by U+00B2.
            EXPECT_FALSE(label.contains(u"^"_s)) << position;
        }
    }
}

} // namespace
