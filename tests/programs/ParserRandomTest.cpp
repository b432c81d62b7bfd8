// Malformed listings of every kind, generated from a fixed seed: the parser must neither crash nor
// hang, and what it returns must be consistent (ParserProperties.h). The default count keeps the
// suite fast under the sanitizers; ORVANE_PARSER_INPUTS=<n> runs n inputs per kind instead.
#include "Localization.h"
#include "ParserProperties.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <random>

using namespace Qt::StringLiterals;

namespace {

// A variable that is unset, not a number, zero or negative falls back to 500.
long long inputCount() {
    bool ok = false;
    const long long n = qEnvironmentVariable("ORVANE_PARSER_INPUTS").toLongLong(&ok);
    return ok && n > 0 ? n : 500;
}

// The test picks an entry with i % 3, so the divisor has to change together with the length of
// this list.
const ProgramMemory* memories[] = {&ProgramMemory::hp33(), &ProgramMemory::hp34(), &ProgramMemory::hp38c()};

// Makes the random texts for the parser. All methods draw from the one engine in random_, so an
// added or removed draw changes every input after it, even with the same seed.
class Generator {
public:
    explicit Generator(uint32_t seed) : random_(seed) {}

    // Gives 0 to n - 1, and 0 for n = 0, where the modulo would be undefined. Callers that need
    // negative values cast to int before subtracting.
    uint32_t below(uint32_t n) { return n == 0 ? 0 : random_() % n; }

    QString whitespace() {
        // The repeated plain space raises its share to 3 in 8; the others are tab and wide or
        // unusual Unicode spaces.
        static const char16_t spaces[] = {u' ', u' ', u' ', u'\t', 0x00A0, 0x2003, 0x3000, 0x1680};
        QString s;
        for (uint32_t i = 0, n = 1 + below(3); i < n; ++i) {
            s += QChar(spaces[below(std::size(spaces))]);
        }
        return s;
    }

    QString lineEnd() {
        // Repeated for weight as well: a plain line feed is drawn 3 times in 11. The last entry
        // adds a blank line.
        static const char16_t* ends[] = {u"\n", u"\n",     u"\n",     u"\r\n",   u"\r",  u"\v",
                                         u"\f", u"\u0085", u"\u2028", u"\u2029", u"\n\n"};
        return QString::fromUtf16(ends[below(std::size(ends))]);
    }

    // Three draws in eight are ordinary padded numbers from the default case plus two more that
    // fall through to it. The 20 digits of case 1 do not fit into 64 bits, and case 2 is the
    // smallest 32-bit integer.
    QString number() {
        switch (below(8)) {
        case 0:
            return QString::number(int(below(400)) - 200);
        case 1:
            return u"99999999999999999999"_s;
        case 2:
            return u"-2147483648"_s;
        case 3:
            return u"+"_s + QString::number(below(50));
        case 4:
            return u"00"_s + QString::number(below(300));
        default:
            return QString::asprintf("%0*u", int(1 + below(3)), below(260));
        }
    }

    QString token(const ProgramMemory& memory) {
        const ProgramCodeTable& table = *memory.codes;
        switch (below(14)) {
        case 0:
            return u"PROGRAM"_s;
        case 1:
            return u"name"_s;
        case 2:
            return u"End"_s;
        case 3:
        case 4:
            return number();
        case 5:
        case 6: {
            // The table must not be empty: below(0) gives 0, and the iterator would then be the
            // end.
            auto it = table.keyCodes.begin();
            std::advance(it, below(uint32_t(table.keyCodes.size())));
            // A code without keys gets 31 instead, so that the token is not empty.
            return it->second.isEmpty() ? u"31"_s : it->second;
        }
        case 7:
        case 8: {
            auto it = table.codes.begin();
            std::advance(it, below(uint32_t(table.codes.size())));
            return below(2) ? it->first : it->first.toLower();
        }
        case 9:
            // Reaches #12B, so some of the codes lie beyond the one byte that a step can hold.
            return QString::asprintf("#%X", below(300));
        case 10:
            return u"."_s + QString::number(below(10));
        default: {
            QString s;
            for (uint32_t i = 0, n = 1 + below(5); i < n; ++i) {
                // Two in three are visible ASCII, 0x21 to 0x7E. The rest run from 0xA1 to 0xFFFE
                // and can include lone surrogates and Unicode line ends.
                s += QChar(char16_t(below(3) ? 0x21 + below(0x5E) : 0xA1 + below(0xFFFF - 0xA1)));
            }
            return s;
        }
        }
    }

    // Lines of listing vocabulary, mostly shaped like real listings.
    QString structured(const ProgramMemory& memory) {
        QString text;
        int step = 1;
        for (uint32_t line = 0, lines = below(60); line < lines; ++line) {
            const uint32_t kind = below(10);
            if (kind == 0) {
                text += u"PROGRAM"_s + whitespace() + number();
                step = 1;
            } else if (kind == 1) {
                text += u"END"_s;
            } else if (kind == 2) {
                text += u"NAME"_s + whitespace() + token(memory);
            } else if (kind < 7) {
                // Nineteen lines in twenty carry the next number in sequence, so that the parser
                // gets past the first steps; the other draws 0 to 299 and usually causes a
                // stepExpected error.
                text += QString::asprintf("%0*d", memory.stepDigits(), below(20) ? step++ : int(below(300)));
                for (uint32_t t = 0, n = below(5); t < n; ++t) {
                    text += whitespace() + token(memory);
                }
            } else {
                for (uint32_t t = 0, n = below(5); t < n; ++t) {
                    text += token(memory) + whitespace();
                }
            }
            // One line in eight gets no line end and runs into the next.
            text += below(8) ? lineEnd() : whitespace();
        }
        return text;
    }

    // Raw bytes read as ISO Latin-1, as a listing file arrives.
    QString latin1Bytes() {
        QByteArray bytes;
        for (uint32_t i = 0, n = below(400); i < n; ++i) {
            // One byte in four comes from the listing characters. Index 24 is the zero that ends
            // the literal, so a zero byte can be drawn here too.
            bytes += char(below(4) ? below(256) : "PROGRAMEND \n0123456789#."[below(25)]);
        }
        return QString::fromLatin1(bytes);
    }

    // Any UTF-16 code units, lone surrogates included.
    QString codeUnits() {
        QString s;
        for (uint32_t i = 0, n = below(300); i < n; ++i) {
            s += QChar(char16_t(below(3) ? below(0x80) : below(0x10000)));
        }
        return s;
    }

    // A valid listing with a few characters replaced, dropped or inserted.
    QString mutated(const ProgramMemory& memory) {
        std::vector<CalculatorProgram> programs(1 + below(3));
        for (CalculatorProgram& p : programs) {
            p.number = int(below(20));
            // Up to two steps over the limit, so the listing can be too long even before it is
            // changed.
            p.steps.resize(below(uint32_t(memory.steps) + 3));
            for (uint8_t& s : p.steps) {
                s = uint8_t(below(256));
            }
        }
        QString text = ProgramLibrary::format(programs, memory);
        // Removing may use up the whole text; the loop then stops, since there is no position left
        // to change.
        for (uint32_t m = 0, n = 1 + below(8); m < n && !text.isEmpty(); ++m) {
            const qsizetype at = below(uint32_t(text.size()));
            switch (below(3)) {
            case 0:
                text[at] = QChar(char16_t(below(2) ? 0x20 + below(0x60) : below(0x10000)));
                break;
            case 1:
                text.remove(at, 1 + below(10));
                break;
            default:
                text.insert(at, token(memory));
                break;
            }
        }
        return text;
    }

private:
    std::mt19937 random_;
};

TEST(ParserRandomInput, StaysSoundOnEveryKindOfInput) {
    Localization::shared().setLanguage(Language::english);
    const long long count = inputCount();
    Generator generator(0x5EED);
    for (long long i = 0; i < count; ++i) {
        const ProgramMemory& memory = *memories[i % 3];
        // A braced list is evaluated from left to right, which fixes the order in which the four
        // calls draw from the generator.
        const QString inputs[] = {generator.structured(memory), generator.latin1Bytes(),
                                  generator.codeUnits(), generator.mutated(memory)};
        for (const QString& text : inputs) {
            const std::string fault = parserViolation(text, memory);
            ASSERT_EQ(fault, "") << "input " << i << ": " << text.toStdString();
        }
    }
    // Reached only if no input failed, as ASSERT_EQ leaves the test. Four texts per round make
    // 2000 with the default count.
    RecordProperty("inputs", std::to_string(count * 4));
}

} // namespace
