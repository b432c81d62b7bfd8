/*
 * Checks the table of legends printed on the keys against the model table and the keyboard layout,
 * so that the pictures and the key help cannot drift apart. One group of tests compares order,
 * positions and front labels with those other tables. The rest looks at the texts themselves:
 * which shift keys a model has, whether the legends are well-formed, and whether characters with
 * several possible spellings use the expected one. The tests only read the tables and share no
 * state.
 */
#include "KeyLegends.h"

#include "CalculatorModel.h"
#include "KeyPosition.h"

#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

QString text(std::string_view utf8) {
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

TEST(KeyLegends, OneFaceForEveryModelInTableOrder) {
    const auto& models = CalculatorModel::all();
    // The loop uses one index for both tables, so a difference in size has to stop the test here.
    ASSERT_EQ(KeyLegends::all().size(), models.size());
    for (size_t i = 0; i < models.size(); ++i) {
        EXPECT_EQ(text(KeyLegends::all()[i].modelId), models[i].id);
        // Compares addresses: of() must return the table's own entry and not merely an equal one.
        EXPECT_EQ(KeyLegends::of(models[i].id.toStdString()), &KeyLegends::all()[i]);
    }
    // The lookup is case-sensitive: 34c is a model id, 34C is not. An unknown or empty id gives a
    // null pointer.
    EXPECT_EQ(KeyLegends::of("34C"), nullptr);
    EXPECT_EQ(KeyLegends::of(""), nullptr);
}

TEST(KeyLegends, KeysInKeyboardOrder) {
    // The keyboard flattened row by row; keys[i] of each face must sit at positions[i].
    std::vector<int> positions;
    for (const auto& row : KeyPosition::rows()) {
        positions.insert(positions.end(), row.begin(), row.end());
    }
    for (const ModelLegends& face : KeyLegends::all()) {
        ASSERT_EQ(face.keys.size(), positions.size());
        for (size_t i = 0; i < positions.size(); ++i) {
            EXPECT_EQ(face.keys[i].position, positions[i]) << face.modelId;
            EXPECT_EQ(face.at(positions[i]), &face.keys[i]);
        }
        // No key has position 5. at() answers with a null pointer, while front() gives an empty
        // text, so it can be asked about a position without checking first.
        EXPECT_EQ(face.at(5), nullptr);
        EXPECT_EQ(face.front(5), "");
    }
}

// The key help shows the model table's front labels; the pictures print our legends. They must
// say the same, position by position, including where there is no label.
TEST(KeyLegends, FrontLegendsAreTheModelTablesFrontLabels) {
    for (const CalculatorModel& model : CalculatorModel::all()) {
        const ModelLegends* face = KeyLegends::of(model.id.toStdString());
        ASSERT_NE(face, nullptr) << model.id.toStdString();
        for (const KeyLegend& key : face->keys) {
            const auto label = model.frontLabels.find(key.position);
            // A position without an entry in the model table must have an empty front legend, so a
            // legend too many fails just like a wrong one.
            const QString expected = label == model.frontLabels.end() ? QString() : label->second;
            EXPECT_EQ(text(face->front(key.position)), expected)
                << model.id.toStdString() << " position " << key.position;
        }
        // The other direction: the loop above walks the keys of the face and would miss a label
        // whose position has no key there.
        for (const auto& [position, label] : model.frontLabels) {
            EXPECT_NE(face->at(position), nullptr)
                << model.id.toStdString() << " labels a missing key " << position;
        }
    }
}

TEST(KeyLegends, ShiftKeysWhereEachModelHasThem) {
    // For each model, the position of its shift keys and the text on top of them. A new model
    // needs a line here, because the lookup with at() throws for an id that is not listed.
    const std::map<std::string, std::map<int, std::string>> expected = {
        {"31e", {{14, "f"}}},
        {"32e", {{3, "f"}, {4, "g"}}},
        {"33e", {{3, "f"}, {4, "g"}}},
        {"33c", {{3, "f"}, {4, "g"}}},
        {"34c", {{3, "f"}, {4, "g"}, {14, "h"}}},
        {"37e", {{14, "f"}}},
        {"38e", {{13, "f"}, {14, "g"}}},
        {"38c", {{13, "f"}, {14, "g"}}},
    };
    for (const ModelLegends& face : KeyLegends::all()) {
        std::map<int, std::string> shifts;
        bool anyG = false;
        bool anyH = false;
        for (const KeyLegend& key : face.keys) {
            if (key.isShiftKey()) {
                shifts[key.position] = std::string(key.top);
                // A shift key has no shifted functions of its own.
                EXPECT_TRUE(key.f.empty() && key.g.empty() && key.h.empty())
                    << face.modelId << " " << key.position;
            }
            anyG = anyG || !key.g.empty();
            anyH = anyH || !key.h.empty();
        }
        // Comparing the whole map also catches a shift key too many, not just a missing or
        // misplaced one.
        EXPECT_EQ(shifts, expected.at(std::string(face.modelId))) << face.modelId;
        // A legend of a colour needs the shift key of that colour.
        EXPECT_EQ(anyG, face.modelId != "31e" && face.modelId != "37e") << face.modelId;
        // Legends of the h shift and the shiftsAboveKey layout must go together: a face has both
        // or neither.
        EXPECT_EQ(anyH, face.shiftsAboveKey) << face.modelId;
    }
}

TEST(KeyLegends, LegendsAreCleanText) {
    for (const ModelLegends& face : KeyLegends::all()) {
        for (const KeyLegend& key : face.keys) {
            EXPECT_FALSE(key.top.empty()) << face.modelId << " " << key.position;
            for (std::string_view legend : {key.top, key.f, key.g, key.h}) {
                const QString s = text(legend);
                // Round trip through UTF-16: valid UTF-8, nothing lost.
                EXPECT_EQ(s.toStdString(), std::string(legend));
                EXPECT_EQ(s, s.trimmed()) << legend;
                EXPECT_FALSE(s.contains(u'-')) << legend << ": minus is U+2212";
                EXPECT_FALSE(s.contains(u'*')) << legend;
                EXPECT_FALSE(s.contains(QStringLiteral("  "))) << legend;
            }
        }
    }
}

TEST(KeyLegends, CharactersThatAreEasyToGetWrong) {
    struct Case {
        const char* model;
        int position;
        // A pointer to a member lets each line of the table choose which legend of the key it
        // checks.
        std::string_view KeyLegend::*field;
        const char* expected;
    };
    const Case cases[] = {
        {"33e", 14, &KeyLegend::f, "\u03A3\u2212"},    // Σ− ends in the minus sign
        {"33e", 10, &KeyLegend::f, "x\u0302"},         // x̂: x with combining circumflex
        {"33e", 11, &KeyLegend::f, "\u0177"},          // ŷ: precomposed
        {"33e", 13, &KeyLegend::g, "x\u0304"},         // x̄: x with combining macron
        {"33e", 31, &KeyLegend::g, "SIN\u207B\u00B9"}, // superscript minus one
        {"33e", 51, &KeyLegend::g, "e\u02E3"},         {"34c", 10, &KeyLegend::h, "x\u21C4(i)"},
        {"34c", 61, &KeyLegend::f, "\u222B"},          {"38e", 3, &KeyLegend::g, "CF\u2C7C"},
        {"38e", 2, &KeyLegend::g, "CF\u2080"},         {"33e", 30, &KeyLegend::top, "\u2212"},
        {"32e", 20, &KeyLegend::top, "ENTER\u2191"},
    };
    for (const Case& c : cases) {
        const KeyLegend* key = KeyLegends::of(c.model)->at(c.position);
        ASSERT_NE(key, nullptr);
        // This compares bytes without Unicode normalisation. The single character U+0177 and a
        // plain y followed by a combining circumflex look alike but do not match.
        EXPECT_EQ(key->*c.field, c.expected) << c.model << " " << c.position;
    }
}

} // namespace
