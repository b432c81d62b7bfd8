#pragma once
// RomImage: the text form of a ROM image, as the application's loader reads it.
//
//     0-0000:0010        bank 0, address 0, word 0x008   (all numbers octal)
//     1-2001:1234        bank 1, address 0x401
//
// The writer puts one line per placed word, sorted by ROM index, address with four octal
// digits and the word with at least four. The reader accepts what the loader accepts: the
// bank may be left out, a space may be followed by a comment, other lines are skipped, and a
// later line for the same place wins.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvasm {

using RomWords = std::map<int, std::uint16_t>; // ROM index (bank * 4096 + address) -> word

std::string formatRomImage(const RomWords& words);
RomWords parseRomImage(std::string_view text);
// nullopt when the file cannot be read.
std::optional<RomWords> readRomImage(const std::string& path);

} // namespace orvasm
