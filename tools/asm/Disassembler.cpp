/*
 * Turns ROM words back into assembler source, either one instruction at a time with its context
 * given by the caller or as a whole image. The whole-image path first finds where statements
 * start, then picks the symbols that can become labels there, and last writes the text bank by
 * bank. While writing, it carries the selected page and the carry state from one word to the next,
 * because both change how a later jump reads. Words that have no instruction text come out as raw
 * values with a reason beside them.
 */
#include "Disassembler.h"

#include "InstructionSet.h"

#include <cctype>
#include <cstdio>
#include <set>

namespace orvasm {

namespace {

constexpr int bankSize = 4096;

std::string hex(int value, int digits = 3) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, value);
    return buffer;
}

// Block 0 is shared, so address 0x123 gives index 0x123 in either bank, while 0x400 in bank 1
// gives 4096 + 1024 = 5120.
int romIndex(int address, int bank) {
    return address < 0x400 ? address : bank * bankSize + address;
}

// The canonical text of a form with its placeholders filled in.
std::string spell(int form, int operand, const std::string& target) {
    // The form must have text, because a string cannot be built from a null pointer. A placeholder
    // the text lacks is simply not filled.
    const isa::Form& f = isa::forms[form];
    std::string text = f.text;
    auto fill = [&](const std::string& key, const std::string& value) {
        const auto pos = text.find(key);
        if (pos != std::string::npos) {
            text.replace(pos, key.size(), value);
        }
    };
    if (f.operand == isa::Operand::field) {
        fill("{f}", isa::fields[operand].name);
    }
    if (f.operand == isa::Operand::pointerSet) {
        fill("{p}", std::to_string(isa::pSetMap[operand]));
    } else if (f.operand == isa::Operand::pointerTest) {
        fill("{p}", std::to_string(isa::pTestMap[operand]));
    } else {
        fill("{n}", std::to_string(operand));
    }
    fill("{L}", target);
    return text;
}

// The casts matter: the character tests are undefined for negative char values.
bool isValidName(const std::string& name) {
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) {
        return false;
    }
    for (char ch : name) {
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '.')) {
            return false;
        }
    }
    return true;
}

// Falls back to a hex address when no symbol fits. A null usable set accepts any symbol name;
// otherwise the name must be in the set, so that the text does not refer to a label it never
// defines.
std::string targetName(int address, int bank, const SymbolTable* symbols,
                       const std::set<std::string>* usable) {
    if (symbols) {
        if (const Symbol* s = symbols->at(romIndex(address, bank)); s && s->address == address) {
            if (!usable || usable->count(s->name)) {
                return s->name;
            }
        }
    }
    return hex(address);
}

// Why a word has no canonical spelling, for the comment after `.word`.
std::string wordComment(std::uint16_t word) {
    // The order of these checks matters: width, assignment and missing branch word are ruled out
    // first, which leaves a second encoding as the last reason.
    if (word > 0x3FF) {
        return "wider than 10 bits; runs as " + formatInstruction(word, {});
    }
    const auto d = isa::decode(word);
    if (!isa::isAssigned(d.form)) {
        return "unassigned, no operation";
    }
    const isa::Form& f = isa::forms[d.form];
    if (f.flow == isa::Flow::test) {
        return "test without a branch address word: " + spell(d.form, d.operand, "?");
    }
    return "second encoding of: " + spell(d.form, d.operand, "?");
}

} // namespace

// Works on a single word, so whatever depends on its neighbours (selected page, carry, branch
// word) must come in through the context.
std::string formatInstruction(std::uint16_t word, const InstructionContext& c) {
    const auto d = isa::decode(word);
    const isa::Form& f = isa::forms[d.form];
    if (!f.text) {
        return "nop (" + hex(word & 0x3FF) + ")";
    }
    // Without a selected page, the target lies in the page of the following address: at 0x2FF that
    // is page 3, so operand 0x45 gives 0x345.
    const int nextPage = ((c.address + 1) & 0xFFF) >> 8;
    std::string target;
    switch (f.flow) {
    case isa::Flow::call:
    case isa::Flow::jump: {
        const int page = c.pendingPage >= 0 ? c.pendingPage : nextPage;
        target = targetName((page << 8) | d.operand, c.bank, c.symbols, nullptr);
        break;
    }
    case isa::Flow::test:
        if (c.branchWord) {
            // The upper two address bits come from the branch word's own place, not the test's: a
            // test at 0x7FF has its branch word at 0x800, so the value 0x012 means 0x812.
            const int branch = (c.address + 1) & 0xFFF;
            target = targetName((branch & 0xC00) | (*c.branchWord & 0x3FF), c.bank, c.symbols, nullptr);
        } else {
            target = "?";
        }
        break;
    default:
        break;
    }
    std::string text = spell(d.form, d.operand, target);
    if (f.flow == isa::Flow::jump && c.previousCarries) {
        text.replace(0, 4, "jnc");
    }
    return text;
}

Disassembly disassemble(const RomImage::Words& words, const SymbolTable* symbols) {
    Disassembly result;
    std::string& out = result.text;
    out = "; disassembled by orvane-asm\n.nostackcheck\n";

    // Labels are written where a statement starts; a label inside a test (on its branch word)
    // cannot be, and is left out.
    std::set<int> starts;
    for (auto it = words.begin(); it != words.end(); ++it) {
        const int index = it->first;
        if (index >= bankSize && index < bankSize + 0x400) {
            continue;
        }
        starts.insert(index);
        const std::uint16_t word = it->second;
        auto next = std::next(it);
        const int address = index % bankSize;
        // A test and its branch word form one statement, so the iterator steps over the branch
        // word and it never enters the starts. The writing loop below pairs words by the same
        // rule, and the two must stay in step or a label could be accepted but never written.
        if (word <= 0x3FF && isa::hasCanonicalSpelling(word) &&
            isa::forms[isa::decode(word).form].flow == isa::Flow::test && next != words.end() &&
            next->first == index + 1 && address < 0xFFF && next->second <= 0x3FF) {
            it = next;
        }
    }
    std::set<std::string> usable;
    std::map<int, std::string> labelAt;
    if (symbols) {
        for (const auto& s : symbols->symbols()) {
            const int index = s.index();
            // The first symbol wins, both for a name and for an address; later ones get no label
            // line.
            if (!isValidName(s.name) || !starts.count(index) || usable.count(s.name) ||
                labelAt.count(index)) {
                continue;
            }
            usable.insert(s.name);
            labelAt[index] = s.name;
        }
    }

    for (int bank = 0; bank < 2; ++bank) {
        auto it = words.lower_bound(bank * bankSize);
        const auto end = words.lower_bound((bank + 1) * bankSize);
        if (it == end) {
            continue;
        }
        out += ".bank " + std::to_string(bank) + "\n";
        // No address equals -1, so the first word written in a bank always gets an .org line.
        int expected = -1;
        int pending = -1;
        bool previousCarries = false;
        while (it != end) {
            const int index = it->first;
            const int address = index % bankSize;
            const std::uint16_t word = it->second;
            if (bank == 1 && address < 0x400) {
                result.errors.push_back("bank 1 address " + hex(address) +
                                        " lies in block 0, which belongs to bank 0: "
                                        "no source can place it");
                ++it;
                continue;
            }
            // After a gap the previous word is not the one that ran before, so its page select and
            // carry must not affect this one.
            if (address != expected) {
                out += ".org " + hex(address) + "\n";
                pending = -1;
                previousCarries = false;
            }
            if (auto l = labelAt.find(index); l != labelAt.end()) {
                out += l->second + ":\n";
            }
            auto next = std::next(it);
            int consumed = 1;
            if (!isa::hasCanonicalSpelling(word)) {
                out += "    .word " + hex(word) + " ; " + wordComment(word) + "\n";
                previousCarries = false;
            } else {
                const auto d = isa::decode(word);
                const isa::Form& f = isa::forms[d.form];
                const int nextPage = ((address + 1) & 0xFFF) >> 8;
                std::string text;
                switch (f.flow) {
                case isa::Flow::test:
                    // When no branch word follows, the text stays empty and the word is written as
                    // .word further down.
                    if (next != end && next->first == index + 1 && address < 0xFFF && next->second <= 0x3FF) {
                        const int branch = (address + 1) & 0xC00;
                        text = spell(d.form, d.operand,
                                     targetName(branch | next->second, bank, symbols, &usable));
                        consumed = 2;
                    }
                    break;
                case isa::Flow::call:
                case isa::Flow::jump: {
                    // A selected page serves one transfer only: after a select of page 5, operand
                    // 0x20 gives 0x520, and the next call or jump uses its own following page
                    // again.
                    const int page = pending >= 0 ? pending : nextPage;
                    pending = -1;
                    text =
                        spell(d.form, d.operand, targetName((page << 8) | d.operand, bank, symbols, &usable));
                    if (f.flow == isa::Flow::jump && previousCarries) {
                        text.replace(0, 4, "jnc");
                    }
                    break;
                }
                // These jumps use up the selected page too, though their text names no target.
                case isa::Flow::jumpKey:
                case isa::Flow::jumpA:
                    pending = -1;
                    text = spell(d.form, d.operand, {});
                    break;
                default:
                    text = spell(d.form, d.operand, {});
                    break;
                }
                if (text.empty()) {
                    out += "    .word " + hex(word) + " ; " + wordComment(word) + "\n";
                    previousCarries = false;
                } else {
                    out += "    " + text + "\n";
                    previousCarries = f.carries;
                    if (f.flow == isa::Flow::delayedPage) {
                        pending = d.operand;
                    }
                }
            }
            // A test with its branch word covers two addresses, so a pair at 0x500 expects 0x502
            // next and no needless .org appears.
            expected = address + consumed;
            it = consumed == 2 ? std::next(next) : next;
        }
    }
    return result;
}

} // namespace orvasm
