#pragma once
// SymbolFile: the label and constant table the assembler writes beside a ROM image, read back
// by the disassembler, the tracer, the firmware test harness and the firmware tests.
//
//     ; orvane-asm symbols: name bank address
//     reset 0 0x000
//     keywait 0 0x0a3
//     sin.loop 1 0x512
//     .equ KBLK 3
//     .equ REG4 -1
//
// One label per line, sorted by bank and address; `;` starts a comment line. Local labels are
// written with their scope ("sin.loop"). After the labels, one line per `.equ` constant (and
// per command-line define), sorted by name, its value in decimal; a reader that knows only
// labels skips these lines, since their second field is no number.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvasm {

struct Symbol {
    std::string name;
    int bank = 0;
    int address = 0;

    // ROM index of the label (block 0 always counts as bank 0).
    int index() const { return address < 0x400 ? address : bank * 4096 + address; }
};

class SymbolTable {
public:
    using Constants = std::map<std::string, std::int64_t, std::less<>>;

    SymbolTable() = default;
    explicit SymbolTable(std::vector<Symbol> symbols, Constants constants = {});

    const std::vector<Symbol>& symbols() const { return symbols_; }
    bool empty() const { return symbols_.empty(); }
    const Symbol* find(std::string_view name) const;
    // The first label (by name) at this ROM index, or nullptr.
    const Symbol* at(int index) const;
    const Constants& constants() const { return constants_; }
    // The value of a `.equ` constant, or nullopt when the file does not name it.
    std::optional<std::int64_t> constant(std::string_view name) const;

    std::string format() const;
    // Lines that are neither `name bank address` nor `.equ name value` are skipped.
    static SymbolTable parse(std::string_view text);
    // nullopt when the file cannot be read.
    static std::optional<SymbolTable> read(const std::string& path);

private:
    std::vector<Symbol> symbols_;
    Constants constants_;
    std::vector<int> byIndex_; // positions in symbols_ sorted by ROM index, then name
};

} // namespace orvasm
