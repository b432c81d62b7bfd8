/*
 * Turns a parsed program into ROM words for a two-bank memory, together with symbols, a listing
 * and a usage table. The two public entry functions read the source and hand it to assemble, which
 * lays out the whole program repeatedly until label addresses stand still, then once more with
 * errors reported. The passes share the insertion flags and the labels found by the pass before.
 * Checksum fix-up words are solved straight after the layout, because the return stack check and
 * the listing read the finished words. An error at any stage leaves the result without words.
 */
#include "Assembler.h"

#include "InstructionSet.h"
#include "Program.h"
#include "RomImage.h"
#include "StackCheck.h"

#include <array>
#include <cstdio>
#include <optional>

namespace orvasm {

namespace {

// A ROM index is bank * 4096 + address, so its low twelve bits are the address and bit 12 is the
// bank. Tables over both banks need 8192 entries, although indexes 4096 to 5119 stay empty because
// block 0 exists only once.
constexpr int bankSize = 4096;

// The equality operator lets assemble compare the label maps of two passes; a change of address or
// of bank alone counts as movement.
struct Label {
    int address = 0;
    int bank = 0;
    bool operator==(const Label&) const = default;
};

// Everything the later stages need to know about one ROM word. `stmt` indexes Program::stmts, and
// `pendingPage` is -1 when no delayed page is known to apply.
struct PlacedWord {
    std::uint16_t word = 0;
    int stmt = -1;
    bool inserted = false; // put in by the assembler (delayed page before a far call or goto)
    int pendingPage = -1;  // the delayed page in force for this word, as far as source order tells
    bool unconditional = false;
    bool deepCall = false;
};

// `index` is where the fix-up word lies and `bank` is where the checksum run starts. They may name
// different banks, since a bank toggle can lead the run across to the word.
struct ChecksumSite {
    int index;
    int stmt;
    int bank;
};

std::string hex3(int v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%03X", v);
    return buffer;
}

std::string placeName(int bank, int address) {
    return "bank " + std::to_string(bank) + " " + hex3(address);
}

// Block 0, the addresses below 0x400, is common to both banks and is stored under bank 0. So 0x3FF
// in bank 1 gives index 0x3FF, while 0x400 in bank 1 gives 0x1400.
int romIndex(int address, int bank) {
    return address < 0x400 ? address : bank * bankSize + address;
}

// Feeds the low ten bits of a word, lowest bit first, into a ten-bit shift register; higher bits
// of the word are ignored. With crc and word both 0x3FF, the compared bits agree in all ten
// rounds, so only shifts happen and the result is 0.
std::uint16_t checksumStep(std::uint16_t crc, std::uint16_t word) {
    for (int i = 0; i < 10; ++i) {
        if (((crc ^ (word >> i)) & 1) != 0) {
            crc = static_cast<std::uint16_t>((crc >> 1) ^ 0x331);
        } else {
            crc = static_cast<std::uint16_t>(crc >> 1);
        }
    }
    return crc;
}

// ROM indexes the checksum run reads for the block of `address`, starting in `bank`.
std::vector<int> checksumPath(const std::vector<std::uint16_t>& rom, int bank, int address) {
    std::vector<int> path;
    path.reserve(1024);
    // `upper` tells whether the next word is read from bank 1. The rom must have 8192 entries,
    // because indexes up to 0x1FFF can be reached.
    bool upper = bank == 1 && address >= 0x400;
    const int start = address & 0xC00;
    for (int a = start; a < start + 0x400; ++a) {
        int index = a;
        if (upper) {
            if (a > 0x3FF) {
                index = a + bankSize;
            } else {
                // A toggle read inside block 0 has no lasting effect on the path, since both banks
                // see the same words there.
                upper = false;
            }
        }
        path.push_back(index);
        // The toggle word itself is read from the old bank and the word after it from the other
        // one. A run from 0x400 in bank 0 with 0x230 at 0x410 continues at index 0x1411.
        if (rom[index] == 0x230) {
            upper = !upper;
        }
    }
    return path;
}

// One object serves one pass. It walks the statements in source order, keeping a cursor per bank,
// and collects placed words, labels and checksum sites. The insertion flags belong to the caller
// and outlive the pass; a flag goes from 0 to 1 here and is not taken back, so a jump that once
// needed a page select keeps it.
class Layout {
public:
    Layout(Program& program, std::vector<char>& insertFlags, Diagnostics& diag)
        : program_(program), insert_(insertFlags), diag_(diag) {}

    // One pass over the program. `known` holds the labels of the previous pass.
    void run(bool final, const std::map<std::string, Label>& known) {
        final_ = final;
        known_ = &known;
        for (int i = 0; i < static_cast<int>(program_.stmts.size()); ++i) {
            statement(i);
        }
        // Labels after the last word of the source have no word to attach to, so they take the
        // address where the next one would go.
        bindLabels();
    }

    bool insertChanged() const { return insertChanged_; }
    const std::map<std::string, Label>& labels() const { return labels_; }
    const std::map<int, PlacedWord>& placed() const { return placed_; }
    const std::vector<ChecksumSite>& checksums() const { return checksums_; }
    const std::vector<EntryPoint>& entries() const { return entries_; }
    const std::map<int, std::vector<int>>& targets() const { return targets_; }

private:
    // With `page` set, emit rejects words that run over the end of that page; org lifts the limit
    // by setting -1.
    struct Cursor {
        int address;
        int page; // -1 when not confined to a page
    };

    Stmt& stmt(int i) { return program_.stmts[static_cast<std::size_t>(i)]; }

    void error(int s, const std::string& message) {
        // Early passes meet forward labels that have no address yet, so their complaints would be
        // false. Only the final pass, with settled labels, reports.
        if (final_) {
            diag_.error(stmt(s).loc, message);
        }
    }

    // Backward references find the address from this pass; forward ones fall back on the previous
    // pass. In the first pass a forward label is therefore unknown, and callers must still place
    // their words so that later addresses come out right.
    std::optional<Label> findLabel(const std::string& name) const {
        auto it = labels_.find(name);
        if (it != labels_.end()) {
            return it->second;
        }
        auto k = known_->find(name);
        if (k != known_->end()) {
            return k->second;
        }
        return std::nullopt;
    }

    // Evaluates an operand; reports in the final pass, nullopt when unknown or wrong.
    std::optional<std::int64_t> eval(const ExprPtr& e, int s) {
        if (!e) {
            error(s, "operand missing");
            return std::nullopt;
        }
        EvalContext context;
        // The current address is taken at evaluation time, so in a statement with several words
        // each operand sees the address of its own word.
        context.here = cursor().address;
        context.lookup = [this](const std::string& name) -> std::optional<std::int64_t> {
            // Constants win over labels of the same name; target() keeps to the same order when it
            // decides whether a name has a bank.
            auto c = program_.constants.find(name);
            if (c != program_.constants.end()) {
                return c->second;
            }
            if (auto l = findLabel(name)) {
                return l->address;
            }
            return std::nullopt;
        };
        context.bankOf = [this](const std::string& name) -> std::optional<std::int64_t> {
            if (auto l = findLabel(name)) {
                return l->bank;
            }
            return std::nullopt;
        };
        EvalResult r = evaluate(*e, context);
        if (!r.value) {
            if (!r.error.empty()) {
                error(s, r.error);
            } else if (program_.labelDefinitions.count(r.unknownName)) {
                error(s, "label '" + r.unknownName + "' has no address (nothing is placed after it)");
            } else {
                error(s, "unknown name '" + r.unknownName + "'" + suggestion(r.unknownName));
            }
        }
        return r.value;
    }

    // A local label is looked up in the scope of the global label before it; name the label
    // of that local name in another scope, if there is one.
    std::string suggestion(const std::string& name) const {
        const auto dot = name.rfind('.');
        if (dot == std::string::npos || dot == 0) {
            return {};
        }
        const std::string local = name.substr(dot);
        // For an unknown "foo.loop" the local part is ".loop", so a defined "bar.loop" matches by
        // its ending and is named. The size test leaves out a label that consists of the local
        // part alone.
        for (const auto& [label, loc] : program_.labelDefinitions) {
            if (label.size() > local.size() &&
                label.compare(label.size() - local.size(), local.size(), local) == 0) {
                return " (local labels belong to the global label before them; '" + label +
                       "' is defined at " + loc.str() + ")";
            }
        }
        return {};
    }

    // The limits are checked on the 64-bit value before it is narrowed to int. Unknown and
    // out-of-range values both give nullopt, and the error has then already been raised.
    std::optional<int> evalRange(const ExprPtr& e, int s, int lo, int hi, const std::string& what) {
        auto v = eval(e, s);
        if (!v) {
            return std::nullopt;
        }
        if (*v < lo || *v > hi) {
            error(s, what + " " + std::to_string(*v) + " is out of range " + std::to_string(lo) + ".." +
                         std::to_string(hi));
            return std::nullopt;
        }
        return static_cast<int>(*v);
    }

    // Each bank keeps its own cursor, so returning to a bank continues where its last word was
    // placed.
    Cursor& cursor() { return cursors_[static_cast<std::size_t>(bank_)]; }

    // After org, page or bank the next word no longer follows the previous one in memory, so
    // neither a delayed page nor a carry may be assumed to reach it.
    void resetFlow() {
        pending_.reset();
        lastCarries_ = false;
    }

    // Labels wait until a word is placed, so one written before an org gets the address after the
    // move: "foo" followed by org 0x500 becomes 0x500. Below 0x400 the bank is recorded as 0,
    // which matches romIndex.
    void bindLabels() {
        const int address = cursor().address;
        for (const auto& name : pendingLabels_) {
            labels_[name] = {address, address < 0x400 ? 0 : bank_};
        }
        pendingLabels_.clear();
    }

    // Places one word at the cursor. Returns its ROM index, or -1 when it has no valid place.
    int emit(std::uint16_t word, int s, bool inserted = false) {
        bindLabels();
        Cursor& c = cursor();
        const int address = c.address;
        // The cursor advances even when the word is refused below, so one bad placement does not
        // shift the addresses of what follows.
        ++c.address;
        // Cleared for every word; instruction() sets it again after its own emit if the form
        // leaves a carry.
        lastCarries_ = false;
        if (address > 0xFFF) {
            // Reported once per pass, as every further word would otherwise repeat the message.
            if (!beyondReported_) {
                error(s, "beyond the end of the ROM (" + placeName(bank_, address) + ")");
                beyondReported_ = true;
            }
            return -1;
        }
        if (bank_ == 1 && address < 0x400) {
            error(s, "bank 1 has no words below 0x400 (block 0 is shared and belongs to bank 0)");
            return -1;
        }
        if (c.page >= 0 && (address >> 8) != c.page) {
            if (!pageFullReported_) {
                error(s, "page " + std::to_string(c.page) + " is full (" + placeName(bank_, address) +
                             " lies beyond it)");
                pageFullReported_ = true;
            }
            return -1;
        }
        const int index = romIndex(address, bank_);
        // The first word at an index stays; a second one is refused and the message names the
        // statement that got there first.
        auto [it, fresh] = placed_.emplace(index, PlacedWord{});
        if (!fresh) {
            error(s, "two words at " + placeName(index >= bankSize ? 1 : 0, address) +
                         ": this one and the one from " + stmt(it->second.stmt).loc.str());
            return -1;
        }
        it->second.word = word;
        it->second.stmt = s;
        it->second.inserted = inserted;
        // Records one past the highest offset used in the page, which is where a later page
        // statement resumes. Gaps left below it by org are not filled.
        auto& high = pageHigh_[static_cast<std::size_t>(bank_)][static_cast<std::size_t>(address >> 8)];
        high = std::max(high, (address & 0xFF) + 1);
        return index;
    }

    void statement(int s) {
        Stmt& st = stmt(s);
        // Labels are queued before the statement places anything, so they bind to its first word.
        for (const auto& name : st.labels) {
            pendingLabels_.push_back(name);
        }
        switch (st.kind) {
        case StmtKind::none:
            break;
        case StmtKind::instruction:
            instruction(s);
            break;
        case StmtKind::loadConstants:
            for (const auto& e : st.exprs) {
                auto v = evalRange(e, s, 0, 15, "constant digit");
                // An unknown or wrong digit is placed as 0, because the number of words must not
                // depend on whether the value is known yet.
                emit(isa::encode(st.form, v.value_or(0)), s);
            }
            break;
        case StmtKind::words:
            for (const auto& e : st.exprs) {
                auto v = evalRange(e, s, 0, 0xFFFF, "word");
                emit(static_cast<std::uint16_t>(v.value_or(0)), s);
            }
            break;
        case StmtKind::org: {
            auto v = evalRange(st.exprs[0], s, 0, 0xFFF, "address");
            if (v) {
                cursor() = {*v, -1};
            }
            pageFullReported_ = false;
            resetFlow();
            break;
        }
        case StmtKind::page: {
            auto v = evalRange(st.exprs[0], s, 0, 15, "page");
            if (v && bank_ == 1 && *v < 4) {
                error(s, "bank 1 has no page " + std::to_string(*v) +
                             " (block 0 is shared and belongs to bank 0)");
            } else if (v) {
                // Continues after the highest word already in the page: three words from 0x210
                // leave a mark of 0x13, so page 2 resumes at 0x213. In a full page the mark is
                // 256, the cursor lands in the next page, and emit reports the page as full at the
                // first word.
                cursor() = {
                    *v * 256 + pageHigh_[static_cast<std::size_t>(bank_)][static_cast<std::size_t>(*v)], *v};
            }
            pageFullReported_ = false;
            resetFlow();
            break;
        }
        case StmtKind::bank: {
            auto v = evalRange(st.exprs[0], s, 0, 1, "bank");
            if (v) {
                bank_ = *v;
            }
            pageFullReported_ = false;
            resetFlow();
            break;
        }
        case StmtKind::checksum: {
            // The run starts in the bank of the fix-up word unless the source names another.
            std::optional<int> runBank;
            if (!st.exprs.empty()) {
                runBank = evalRange(st.exprs[0], s, 0, 1, "bank");
            }
            // Zero holds the place until fixChecksums computes the real word, which needs the rest
            // of the block first.
            const int index = emit(0, s);
            if (index >= 0) {
                checksums_.push_back({index, s, runBank.value_or(index >= bankSize ? 1 : 0)});
            }
            break;
        }
        case StmtKind::entry:
            if (final_) {
                for (const auto& e : st.exprs) {
                    entryPoint(e, s);
                }
            }
            break;
        case StmtKind::assertion:
            if (final_) {
                // An expression that cannot be evaluated is reported by eval; the statement's own
                // message appears only for a value of 0.
                auto v = eval(st.exprs[0], s);
                if (v && *v == 0) {
                    error(s, st.message);
                }
            }
            break;
        }
    }

    void entryPoint(const ExprPtr& e, int s) {
        const std::string name = e->soleName();
        auto v = eval(e, s);
        if (!v) {
            return;
        }
        if (*v < 0 || *v > 0xFFF) {
            error(s, "entry point address out of range");
            return;
        }
        // A plain address says nothing about its bank, so the current bank is assumed. Only an
        // operand that is a single label name brings its own: a label at 0x500 in bank 1 becomes
        // index 0x1500.
        int bank = bank_;
        if (!name.empty()) {
            if (auto l = findLabel(name)) {
                bank = l->bank;
            }
        }
        entries_.push_back(
            {romIndex(static_cast<int>(*v), bank), name.empty() ? hex3(static_cast<int>(*v)) : name});
    }

    // The target of a call, goto or test: its address and, for a label, its bank.
    struct Target {
        int address;
        // Empty for constants and computed expressions, in which case checkBank has nothing to
        // compare and lets the target pass.
        std::optional<int> bank;
        std::string name;
    };

    std::optional<Target> target(int s) {
        Stmt& st = stmt(s);
        auto v = eval(st.target, s);
        if (!v) {
            return std::nullopt;
        }
        if (*v < 0 || *v > 0xFFF) {
            error(s, "target " + std::to_string(*v) + " is not an address (0..0xFFF)");
            return std::nullopt;
        }
        Target t{static_cast<int>(*v), std::nullopt, st.target->soleName()};
        if (!t.name.empty() && !program_.constants.count(t.name)) {
            if (auto l = findLabel(t.name)) {
                t.bank = l->bank;
            }
        }
        return t;
    }

    std::string describe(const Target& t) const {
        std::string s = t.name.empty() ? hex3(t.address) : "'" + t.name + "'";
        auto def = program_.labelDefinitions.find(t.name);
        if (def != program_.labelDefinitions.end()) {
            s += " (" + def->second.str() + ", " + placeName(t.bank.value_or(0), t.address) + ")";
        } else if (!t.name.empty()) {
            s += " (" + hex3(t.address) + ")";
        }
        return s;
    }

    // Code at `address` in the current bank reaches a target in block 0 or in its own bank.
    void checkBank(int s, int address, const Target& t, const char* what) {
        if (!t.bank || t.address < 0x400) {
            return;
        }
        const int codeBank = address < 0x400 ? 0 : bank_;
        if (*t.bank != codeBank) {
            error(s, std::string(what) + " " + describe(t) + " from " + placeName(codeBank, address) +
                         " crosses banks (only block 0 is common to both; switch banks with 'toggle bank')");
        }
    }

    void instruction(int s) {
        Stmt& st = stmt(s);
        const isa::Form& f = isa::forms[st.form];
        // Taken before anything is emitted. The page rules below use here + 1, since a jump
        // without a page select stays in the page of the word after it, not in its own.
        const int here = cursor().address;
        switch (f.flow) {
        case isa::Flow::call:
        case isa::Flow::jump:
            farJump(s, here);
            return;
        case isa::Flow::test:
            test(s, here);
            return;
        case isa::Flow::jumpKey:
        case isa::Flow::jumpA: {
            // A computed jump knows only its page, from the delayed select if there is one,
            // otherwise from the next word. At 0x2FF that is page 3, and the mask wraps 0xFFF
            // round to page 0.
            const int page = pending_.value_or(((here + 1) & 0xFFF) >> 8);
            pending_.reset();
            const int index = emit(f.base, s);
            if (index >= 0) {
                placed_[index].pendingPage = page;
                // The listed targets serve the return stack check alone, so they are gathered only
                // once the addresses are final.
                if (final_ && st.hasTargets) {
                    auto& list = targets_[index];
                    for (const auto& e : st.exprs) {
                        if (auto v = evalRange(e, s, 0, 0xFFF, "target")) {
                            int bank = bank_;
                            if (auto l = findLabel(e->soleName())) {
                                bank = l->bank;
                            }
                            list.push_back(romIndex(*v, bank));
                        }
                    }
                }
            }
            return;
        }
        default:
            break;
        }
        const auto operand = operandValue(s);
        // A missing operand is replaced by the lowest one the form allows, which keeps the word in
        // place while the error is pending.
        const int index = emit(isa::encode(st.form, operand.value_or(f.lo)), s);
        // Must follow emit, which clears the flag.
        lastCarries_ = f.carries;
        if (f.flow == isa::Flow::delayedPage) {
            // The page stays in force over ordinary words until a call, goto or computed jump uses
            // it up, or until org, page or bank drops it.
            pending_ = operand.value_or(0);
        }
        (void)index;
    }

    std::optional<int> operandValue(int s) {
        Stmt& st = stmt(s);
        const isa::Form& f = isa::forms[st.form];
        switch (f.operand) {
        case isa::Operand::none:
            return 0;
        case isa::Operand::field:
            return st.field;
        case isa::Operand::statusBit:
            return evalRange(st.operand, s, 0, 15, "status bit");
        case isa::Operand::digit:
            return evalRange(st.operand, s, 0, 15, "constant digit");
        case isa::Operand::page:
            return evalRange(st.operand, s, 0, 15, "page");
        case isa::Operand::ramRegister:
            // A form whose lowest operand is 1 cannot name register 0, so that value gets its own
            // explanation instead of a wrong encoding.
            if (f.lo == 1) {
                auto v = evalRange(st.operand, s, 0, 15, "register");
                if (v && *v == 0) {
                    error(s, "'ram[0] -> c' has no encoding (that word reads the current address): make "
                             "register 0 the current "
                             "address and use 'ram -> c'");
                    return std::nullopt;
                }
                return v;
            }
            return evalRange(st.operand, s, 0, 15, "register");
        case isa::Operand::pointerSet: {
            auto v = evalRange(st.operand, s, 0, 14, "pointer value");
            return v ? std::optional(isa::pointerSetOperand(*v)) : std::nullopt;
        }
        case isa::Operand::pointerTest: {
            auto v = evalRange(st.operand, s, 0, 14, "pointer value");
            if (!v) {
                return std::nullopt;
            }
            // Not every pointer value can be tested; a negative operand marks one without an
            // encoding.
            const int n = isa::pointerTestOperand(*v);
            if (n < 0) {
                error(s, "no pointer test compares with " + std::to_string(*v));
                return std::nullopt;
            }
            return n;
        }
        case isa::Operand::offset:
        case isa::Operand::unassigned:
            break;
        }
        return 0;
    }

    // Places a call or goto, which holds only the low eight bits of its target. If the target lies
    // in another page and the source gave no delayed page, one is inserted in front, and the
    // longer code makes another pass necessary.
    void farJump(int s, int here) {
        Stmt& st = stmt(s);
        const isa::Form& f = isa::forms[st.form];
        const bool isCall = f.flow == isa::Flow::call;
        const char* what = isCall ? "call to" : (st.jnc ? "jnc to" : "goto to");
        const std::optional<int> pending = pending_;
        // Used up here even if the target turns out to be unknown, so it cannot leak into the next
        // jump.
        pending_.reset();
        const auto t = target(s);
        bool insert = insert_[static_cast<std::size_t>(s)] != 0 && !pending;
        // A goto at 0x2FE to 0x310 compares page 3 with page 2 and needs a select. Once inserted,
        // that moves the goto to 0x2FF, whose next word is in page 3, but the flag stays set;
        // removing it would bring the original position back and the passes would alternate.
        if (t && !pending && !insert && (t->address >> 8) != (((here + 1) & 0xFFF) >> 8)) {
            if (st.jnc) {
                error(s, std::string(what) + " " + describe(*t) + " leaves the page of " +
                             placeName(bank_, here) + " (page " + std::to_string(((here + 1) & 0xFFF) >> 8) +
                             "); a jnc cannot get a delayed page select in front of it, since that word "
                             "would clear the carry");
            } else {
                insert_[static_cast<std::size_t>(s)] = 1;
                // Tells assemble that addresses after this statement have moved and the labels
                // need another pass.
                insertChanged_ = true;
                insert = true;
            }
        }
        if (t && pending && (t->address >> 8) != *pending) {
            error(s, std::string(what) + " " + describe(*t) + " lies outside page " +
                         std::to_string(*pending) + " chosen by the delayed page select before it");
        }
        const int page = t ? (t->address >> 8) : 0;
        if (insert) {
            // Waiting labels bind to this inserted word, so a jump to a label on the statement
            // also executes the page select.
            emit(isa::encode(isa::findForm("delayed page {n}"), page), s, true);
        }
        if (final_ && t) {
            checkBank(s, here, *t, what);
        }
        // Checked after the insertion on purpose: the inserted page select clears the carry, and
        // its emit clears lastCarries_, so a goto behind it is not reported.
        if (final_ && f.flow == isa::Flow::jump && !st.jnc && lastCarries_) {
            error(s, "goto right after an add or subtract is taken only when that left no carry: write 'jnc' "
                     "if that is meant");
        }
        const int offset = t ? (t->address & 0xFF) : 0;
        const int index = emit(isa::encode(st.form, offset), s);
        if (index >= 0) {
            PlacedWord& w = placed_[index];
            // Records the page that really applies, so that flowOf can rebuild the full target
            // from the eight-bit offset.
            w.pendingPage = insert ? page : pending.value_or(-1);
            w.unconditional = f.flow == isa::Flow::jump && !st.jnc;
            w.deepCall = st.deepCall;
        }
    }

    void test(int s, int here) {
        Stmt& st = stmt(s);
        const auto operand = operandValue(s);
        const auto t = target(s);
        // A test takes two words, and the second one, holding the branch address, decides the
        // block. A test at 0x3FF has that word at 0x400 and so branches within 0x400..0x7FF.
        const int branchAddress = (here + 1) & 0xFFF;
        if (final_ && t) {
            // When the second word would lie beyond 0xFFF the block comparison is skipped, since
            // emit already reports the placement.
            if ((t->address >> 10) != (branchAddress >> 10) && here + 1 <= 0xFFF) {
                error(s, "branch target " + describe(*t) + " lies outside block " +
                             std::to_string(branchAddress >> 10) + " (" + hex3(branchAddress & 0xC00) + ".." +
                             hex3((branchAddress & 0xC00) + 0x3FF) + ") of this test's branch address at " +
                             placeName(bank_, branchAddress));
            }
            checkBank(s, here, *t, "branch to");
        }
        emit(isa::encode(st.form, operand.value_or(0)), s);
        // Only the low ten bits are stored, so target 0x5A3 becomes 0x1A3 and the block comes from
        // the address of this word.
        emit(static_cast<std::uint16_t>(t ? (t->address & 0x3FF) : 0), s);
    }

    Program& program_;
    // Indexed by statement and owned by assemble, which passes the same vector to each Layout.
    std::vector<char>& insert_;
    Diagnostics& diag_;
    bool final_ = false;
    const std::map<std::string, Label>* known_ = nullptr;

    // Bank 1 starts at 0x400 because it has no words of its own below that.
    std::array<Cursor, 2> cursors_ = {{{0, -1}, {0x400, -1}}};
    int bank_ = 0;
    std::optional<int> pending_;
    bool lastCarries_ = false;
    bool insertChanged_ = false;
    bool beyondReported_ = false;
    bool pageFullReported_ = false;
    std::vector<std::string> pendingLabels_;
    // Indexed by bank, then page.
    std::array<std::array<int, 16>, 2> pageHigh_{};
    std::map<std::string, Label> labels_;
    std::map<int, PlacedWord> placed_;
    std::vector<ChecksumSite> checksums_;
    std::vector<EntryPoint> entries_;
    std::map<int, std::vector<int>> targets_;
};

// ---- after layout ----

FlowWord flowOf(const std::vector<std::uint16_t>& rom, const std::map<int, PlacedWord>& placed, int index,
                const PlacedWord& p) {
    FlowWord w;
    w.placed = true;
    w.word = p.word;
    const auto d = isa::decode(p.word);
    const isa::Form& f = isa::forms[d.form];
    w.flow = f.flow;
    const int address = index & 0xFFF;
    const int bank = index >> 12;
    const int nextPage = ((address + 1) & 0xFFF) >> 8;
    switch (f.flow) {
    case isa::Flow::call:
    case isa::Flow::jump: {
        // Without a recorded page the jump stays in the page of the following word, the same rule
        // farJump applies when it decides on an insertion.
        const int page = p.pendingPage >= 0 ? p.pendingPage : nextPage;
        w.target = romIndex((page << 8) | d.operand, bank);
        break;
    }
    case isa::Flow::test: {
        const int branch = nextIndex(index);
        if (placed.count(branch)) {
            // The branch word supplies ten bits and its own address the block. If that word was
            // not placed, the target is left at its default.
            w.target = romIndex((branch & 0xC00) | (rom[static_cast<std::size_t>(branch)] & 0x3FF), bank);
        }
        break;
    }
    case isa::Flow::jumpKey:
    case isa::Flow::jumpA:
        // Only the first index of the page is known, as the low eight bits of such a jump are
        // decided at run time.
        w.computedPage = romIndex((p.pendingPage >= 0 ? p.pendingPage : nextPage) << 8, bank);
        break;
    case isa::Flow::pageNow:
        // The new page applies from the next word on, while the offset runs on: page 7 selected at
        // 0x212 continues at 0x713.
        w.target = romIndex((d.operand << 8) | ((address + 1) & 0xFF), bank);
        break;
    case isa::Flow::bankToggle: {
        const int next = (address + 1) & 0xFFF;
        // Execution goes on at the next address in the other bank; code in block 0 is taken to run
        // in bank 0. From index 0x1500 the next word is 0x0501, from 0x3FF it is 0x1400, and
        // within block 0 nothing changes.
        const int otherBank = address < 0x400 ? 1 : 1 - bank;
        w.target = next < 0x400 ? next : otherBank * bankSize + next;
        break;
    }
    default:
        break;
    }
    w.unconditional = p.unconditional;
    w.deepCall = p.deepCall;
    return w;
}

// Finds for each site the word that brings the checksum of its run to 0x078, and writes it into
// `words`. The placed words in Layout keep their zero, so later stages must read `words`.
void fixChecksums(const Layout& layout, const Program& program, std::map<int, std::uint16_t>& words,
                  Diagnostics& diag) {
    const auto& sites = layout.checksums();
    if (sites.empty()) {
        return;
    }
    std::vector<std::uint16_t> rom(2 * bankSize, 0);
    for (const auto& [index, word] : words) {
        rom[static_cast<std::size_t>(index)] = word;
    }
    std::vector<std::vector<int>> paths;
    // The paths can be computed once, with zeros in the fix-up places, because no solved word may
    // be the bank toggle and so none can change a path.
    for (const auto& site : sites) {
        paths.push_back(checksumPath(rom, site.bank, site.index & 0xFFF));
    }
    for (std::size_t k = 0; k < sites.size(); ++k) {
        const auto& site = sites[k];
        const SourceLoc& loc = program.stmts[static_cast<std::size_t>(site.stmt)].loc;
        const auto& path = paths[k];
        auto pos = std::find(path.begin(), path.end(), site.index);
        if (pos == path.end()) {
            diag.error(loc, "the checksum run over this block does not read the fix-up word (a bank toggle "
                            "before it switches banks)");
            continue;
        }
        bool clash = false;
        // Another fix-up word on the same path would make the sum depend on the order of solving,
        // so it is refused. The sites that remain are independent of each other.
        for (std::size_t j = 0; j < sites.size(); ++j) {
            if (j != k && std::find(path.begin(), path.end(), sites[j].index) != path.end()) {
                diag.error(loc, "a second fix-up word in the same checksum run, at " +
                                    program.stmts[static_cast<std::size_t>(sites[j].stmt)].loc.str());
                clash = true;
                break;
            }
        }
        if (clash) {
            continue;
        }
        // The words before the fix-up do not depend on it, so their part of the checksum is
        // computed once and reused for all candidates.
        std::uint16_t prefix = 0x3FF;
        for (auto it = path.begin(); it != pos; ++it) {
            prefix = checksumStep(prefix, rom[static_cast<std::size_t>(*it)]);
        }
        std::optional<std::uint16_t> found;
        // Tries the ten-bit values in ascending order and takes the first that fits, running the
        // rest of the block through the checksum each time.
        for (std::uint16_t candidate = 0; candidate < 0x400 && !found; ++candidate) {
            if (candidate == 0x230) {
                continue; // a bank toggle would change the words read after it
            }
            std::uint16_t crc = checksumStep(prefix, candidate);
            for (auto it = pos + 1; it != path.end(); ++it) {
                crc = checksumStep(crc, rom[static_cast<std::size_t>(*it)]);
            }
            if (crc == 0x078) {
                found = candidate;
            }
        }
        if (!found) {
            diag.error(
                loc,
                "no fix-up word gives this block the checksum 0x078 here (the word would have to be the bank "
                "toggle 0x230); move the fix-up word");
            continue;
        }
        rom[static_cast<std::size_t>(site.index)] = *found;
        words[site.index] = *found;
    }
}

// B-AAAA XXX  OOOOOO WWWW+  file:line  source   (address octal and hex, word octal and hex)
std::string listingLine(int index, const PlacedWord* w, std::uint16_t word, const Stmt& st,
                        const std::string& text) {
    char buffer[64];
    if (w) {
        // Word 0x230 at index 0x1405 prints as "1-2005 405  001060 0230": bank, octal and hex
        // address, then octal and hex word.
        std::snprintf(buffer, sizeof buffer, "%d-%04o %03X  %06o %04X%c  ", index / bankSize,
                      index % bankSize, index % bankSize, static_cast<unsigned>(word),
                      static_cast<unsigned>(word), w->inserted ? '+' : ' ');
    } else {
        std::snprintf(buffer, sizeof buffer, "%32s", "");
    }
    std::string loc = st.loc.str();
    // For a statement from an expansion, the first word of its front entry is added in angle
    // brackets.
    if (!st.loc.expansion.empty()) {
        loc += "<" + st.loc.expansion.front().substr(0, st.loc.expansion.front().find(' ')) + ">";
    }
    if (loc.size() < 28) {
        loc.resize(28, ' ');
    }
    return buffer + loc + " " + text + "\n";
}

std::string makeListing(const Program& program, const std::map<int, PlacedWord>& placed,
                        const std::map<int, std::uint16_t>& words) {
    // Words are grouped by statement so that the listing follows the source order, even where org
    // or page makes the addresses jump about.
    std::vector<std::vector<int>> byStmt(program.stmts.size());
    for (const auto& [index, w] : placed) {
        byStmt[static_cast<std::size_t>(w.stmt)].push_back(index);
    }
    std::string out;
    for (std::size_t s = 0; s < program.stmts.size(); ++s) {
        const Stmt& st = program.stmts[s];
        auto& indices = byStmt[s];
        // Words of one statement in placement order (their addresses ascend, bank stays).
        std::sort(indices.begin(), indices.end());
        // Statements that place nothing still appear, with the columns for address and word left
        // blank.
        if (indices.empty()) {
            out += listingLine(0, nullptr, 0, st, st.text);
            continue;
        }
        bool textShown = false;
        for (int index : indices) {
            const PlacedWord& w = placed.at(index);
            // The inserted select precedes the jump it serves and gets a made-up text with its
            // page number, leaving the source text for the jump itself.
            if (w.inserted) {
                out += listingLine(index, &w, w.word, st,
                                   "    (delayed page " + std::to_string((w.word >> 6) & 15) + ")");
                continue;
            }
            // Read from `words` because solved fix-up words are found only there. The source text
            // stands on the first line of a statement that places several words.
            out += listingLine(index, &w, words.at(index), st, textShown ? std::string() : st.text);
            textShown = true;
        }
    }
    return out;
}

std::string makeUsage(const std::map<int, std::uint16_t>& words) {
    std::array<std::array<int, 16>, 2> used{};
    for (const auto& [index, word] : words) {
        (void)word;
        used[static_cast<std::size_t>(index / bankSize)][static_cast<std::size_t>((index % bankSize) >> 8)]++;
    }
    std::string out;
    char buffer[96];
    int total = 0;
    for (int bank = 0; bank < 2; ++bank) {
        // Pages 0 to 3 are counted under bank 0 only. That leaves 4096 words in bank 0 and 12 *
        // 256 = 3072 in bank 1, together the 7168 of the total line.
        const int firstPage = bank == 0 ? 0 : 4;
        int sum = 0;
        for (int page = firstPage; page < 16; ++page) {
            sum += used[static_cast<std::size_t>(bank)][static_cast<std::size_t>(page)];
        }
        const int size = (16 - firstPage) * 256;
        std::snprintf(buffer, sizeof buffer, "bank %d: %5d used, %5d free of %d\n", bank, sum, size - sum,
                      size);
        out += buffer;
        for (int page = firstPage; page < 16; ++page) {
            const int u = used[static_cast<std::size_t>(bank)][static_cast<std::size_t>(page)];
            std::snprintf(buffer, sizeof buffer, "  page %2d  0x%03X-0x%03X  %3d used  %3d free\n", page,
                          page * 256, page * 256 + 255, u, 256 - u);
            out += buffer;
        }
        total += sum;
    }
    std::snprintf(buffer, sizeof buffer, "total: %d used, %d free of %d\n", total, 7168 - total, 7168);
    out += buffer;
    return out;
}

Assembly assemble(Program program, Diagnostics readerDiagnostics, const AssemblerOptions& options) {
    Assembly result;
    result.diagnostics = std::move(readerDiagnostics);
    result.files = program.files;
    // A program the reader could not accept is not laid out; the caller gets the diagnostics and
    // the file list.
    if (result.diagnostics.hasErrors()) {
        return result;
    }
    std::vector<char> insertFlags(program.stmts.size(), 0);
    std::map<std::string, Label> known;
    Diagnostics scratch;
    // The number of passes is bounded, since labels might in principle keep moving. A program with
    // labels needs at least two, because the first starts with an empty map.
    for (int pass = 0; pass < 32; ++pass) {
        Layout layout(program, insertFlags, scratch);
        layout.run(false, known);
        // Both conditions are needed: a new insertion moves code even when no label follows it,
        // and moved labels may put another jump out of its page.
        const bool stable = !layout.insertChanged() && layout.labels() == known;
        known = layout.labels();
        if (stable) {
            break;
        }
    }
    Layout layout(program, insertFlags, result.diagnostics);
    layout.run(true, known);
    // The final pass should only repeat the last one. If it still inserts a word, addresses used
    // earlier in the pass may be wrong.
    if (layout.insertChanged()) {
        result.diagnostics.error(
            SourceLoc{program.files.empty() ? std::string() : program.files.front(), 0, {}},
            "the layout does not settle (labels keep moving between passes)");
    }
    if (result.diagnostics.hasErrors()) {
        return result;
    }
    for (const auto& [index, w] : layout.placed()) {
        result.words[index] = w.word;
    }
    fixChecksums(layout, program, result.words, result.diagnostics);

    for (const auto& [name, label] : layout.labels()) {
        result.symbols.push_back({name, label.bank, label.address});
    }
    result.symbols = SymbolTable(result.symbols).symbols();
    result.constants.insert(program.constants.begin(), program.constants.end());

    // The check runs only if both the caller's options and the program itself leave it on.
    if (options.stackCheck && program.stackCheck) {
        std::vector<std::uint16_t> rom = result.rom();
        std::vector<FlowWord> flow(2 * bankSize);
        for (const auto& [index, w] : layout.placed()) {
            PlacedWord p = w;
            // Takes the finished word, so a solved fix-up word is decoded as what it really is and
            // not as the zero placed by the layout.
            p.word = result.words[index];
            flow[static_cast<std::size_t>(index)] = flowOf(rom, layout.placed(), index, p);
        }
        for (const auto& [index, list] : layout.targets()) {
            flow[static_cast<std::size_t>(index)].hasTargets = true;
            flow[static_cast<std::size_t>(index)].targets = list;
        }
        std::vector<EntryPoint> entries;
        // Index 0 is treated as the start after reset, but only when the program places a word
        // there.
        if (layout.placed().count(0)) {
            entries.push_back({0, "reset"});
        }
        entries.insert(entries.end(), layout.entries().begin(), layout.entries().end());
        const auto& placed = layout.placed();
        checkReturnStack(
            flow, entries,
            [&](int index) {
                auto it = placed.find(index);
                return it == placed.end() ? SourceLoc{}
                                          : program.stmts[static_cast<std::size_t>(it->second.stmt)].loc;
            },
            result.diagnostics);
    }
    // Errors from the checksum or stack stage arrive after the tables were filled, so these are
    // emptied again and no partial result gets out.
    if (result.diagnostics.hasErrors()) {
        result.words.clear();
        result.symbols.clear();
        result.constants.clear();
        return result;
    }
    result.listing = makeListing(program, layout.placed(), result.words);
    result.usage = makeUsage(result.words);
    return result;
}

} // namespace

std::string Assembly::romImage() const {
    return RomImage::format(words);
}

std::vector<std::uint16_t> Assembly::rom() const {
    // Places without a word read as 0 here and cannot be told from a placed zero; `words` keeps
    // that difference.
    std::vector<std::uint16_t> rom(2 * bankSize, 0);
    for (const auto& [index, word] : words) {
        rom[static_cast<std::size_t>(index)] = word;
    }
    return rom;
}

std::uint16_t blockChecksum(const std::vector<std::uint16_t>& rom, int bank, int address) {
    // Uses the same start value, path and step as fixChecksums, so a block whose fix-up word was
    // solved gives 0x078 when the run starts in the same bank.
    std::uint16_t crc = 0x3FF;
    for (int index : checksumPath(rom, bank, address)) {
        crc = checksumStep(crc, rom[static_cast<std::size_t>(index)]);
    }
    return crc;
}

Assembly assembleFile(const std::string& path, const AssemblerOptions& options) {
    Diagnostics diag;
    // Reader errors collect in `diag` and travel on with the program, so assemble decides in one
    // place whether to stop.
    Program program = readProgram(path, {options.includeDirs, options.defines}, diag);
    return assemble(std::move(program), std::move(diag), options);
}

Assembly assembleText(const std::string& text, const AssemblerOptions& options, const std::string& name,
                      const std::string& directory) {
    Diagnostics diag;
    Program program = readProgramText(text, name, directory, {options.includeDirs, options.defines}, diag);
    return assemble(std::move(program), std::move(diag), options);
}

} // namespace orvasm
