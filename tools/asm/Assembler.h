#pragma once
// Assembler: microcode source (tools/asm/LANGUAGE.md) in, ROM words, listing, symbols and usage
// report out.
//
//     orvasm::Assembly result = orvasm::assembleFile("firmware/hp34c.asm", {{"firmware"}, {}, true});
//     if (!result.ok()) { for (auto& d : result.diagnostics.all()) std::cerr << d.str() << '\n'; }
//     std::vector<std::uint16_t> rom = result.rom();      // 8192 words for ACT
//
// ROM index = bank * 4096 + address; bank 1 holds addresses 0x400..0xFFF only, since block 0
// (0x000..0x3FF) is common to both banks and belongs to bank 0.
//
// Layout runs in passes until every label keeps its address: a call or goto to another page
// grows by the delayed page select the assembler puts in front of it, which can move later
// labels. Once inserted, such a word stays, so the passes always come to rest.

#include "Diagnostics.h"
#include "SymbolFile.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orvasm {

struct AssemblerOptions {
    std::vector<std::string> includeDirs;
    std::map<std::string, std::int64_t> defines;
    bool stackCheck = true;
};

struct Assembly {
    Diagnostics diagnostics;
    std::map<int, std::uint16_t> words; // ROM index -> word, every word placed
    std::vector<Symbol> symbols;        // every label, sorted by bank and address
    SymbolTable::Constants constants;   // every `.equ` constant and define, by name
    std::string listing;
    std::string usage;
    std::vector<std::string> files; // every source file read

    bool ok() const { return !diagnostics.hasErrors(); }
    // The ROM image file text (one `bank-address:word` line per word, octal).
    std::string romImage() const;
    // All 8192 ROM words, unplaced ones 0.
    std::vector<std::uint16_t> rom() const;
};

Assembly assembleFile(const std::string& path, const AssemblerOptions& options = {});
// Source held in memory; includes are searched in `directory` and the include directories.
Assembly assembleText(const std::string& text, const AssemblerOptions& options = {},
                      const std::string& name = "input.asm", const std::string& directory = ".");

// The instructions the checksum run reads for the block that holds `address` when it starts
// in `bank`, following bank toggles as the processor does; returns the final checksum.
std::uint16_t blockChecksum(const std::vector<std::uint16_t>& rom, int bank, int address);

} // namespace orvasm
