#pragma once
// Disassembler: ROM words back to source that assembles to the same words.
//
//     orvasm::Disassembly d = orvasm::disassemble(*RomImage::read("HP34C.obj"));
//     // d.text: ".bank 0\n.org 0x000\n    clear regs\n    ..."
//
// Every word becomes one statement at its own address; a test and its branch address word
// become one `if ... goto` line. Targets are written as addresses, or as label names when a
// symbol table is given. Words without a canonical spelling (unassigned words, the second
// encodings of a pointer value, words wider than 10 bits, a test without a usable branch word)
// are written as `.word` with a comment. The output turns off the return-stack check, since a
// ROM image says nothing about its entry points.

#include "RomImage.h"
#include "SymbolFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvasm {

struct Disassembly {
    std::string text;
    std::vector<std::string> errors; // words that no source can place (bank 1 in block 0)
    bool ok() const { return errors.empty(); }
};

Disassembly disassemble(const RomImage::Words& words, const SymbolTable* symbols = nullptr);

// What one instruction word means at a place, for the tracer and the disassembler.
struct InstructionContext {
    int address = 0;                         // 12-bit address of the word
    int bank = 0;                            // bank it was fetched from
    int pendingPage = -1;                    // delayed page in force, -1 when none
    std::optional<std::uint16_t> branchWord; // the word after a test
    bool previousCarries = false;            // spell a class-3 word as `jnc`
    const SymbolTable* symbols = nullptr;    // target names
};

// The source spelling of `word` (low 10 bits) with its targets resolved, for example
// "if c[w] = 0 goto keywait" or "call 0x2A4". Unassigned words read "nop (0x040)".
std::string formatInstruction(std::uint16_t word, const InstructionContext& context);

} // namespace orvasm
