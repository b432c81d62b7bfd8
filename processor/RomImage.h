#pragma once
// RomImage: the text form of a ROM image, written by the assembler and read by the application's
// ROM loader and the disassembler.
//
//     0-0000:0010        bank 0, address 0, word 0x008   (all numbers octal)
//     1-2001:1234        bank 1, address 0x401
//
// The writer puts one line per placed word, sorted by ROM index, address with four octal
// digits and the word with at least four. The reader takes every line of the form
// [bank-]address:word[ comment] (bank 0 or 1, address up to 7777, word up to 177777, an
// optional + sign, leading colons ignored); other lines are skipped, and a later line for the
// same place wins.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace RomImage {

using Words = std::map<int, std::uint16_t>; // ROM index (bank * 4096 + address) -> word

std::string format(const Words& words);
Words parse(std::string_view text);
// nullopt when the file cannot be read.
std::optional<Words> read(const std::string& path);

} // namespace RomImage
