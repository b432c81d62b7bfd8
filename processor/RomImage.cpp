/*
 * Converts between a map of ROM words and lines of octal text. Reading runs from read, which loads
 * a whole file, through parse, which cuts the text into lines, to parseLine, which checks one line
 * and stores its word in the map; format goes the other way. A line that does not parse is dropped
 * without a report, so a caller notices it only as a missing entry. No state is kept between
 * calls.
 */
#include "RomImage.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace RomImage {

namespace {

std::string_view trim(std::string_view s) {
    // 0xA0 is the no-break space in Latin-1. Without the cast it would not match where plain char
    // is signed, because the byte would compare as a negative number.
    auto isSpace = [](char ch) { return ch == ' ' || ch == '\t' || static_cast<unsigned char>(ch) == 0xA0; };
    while (!s.empty() && isSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Octal digits with an optional leading '+'; a '-' followed only by zeros reads as 0.
std::optional<long> octal(std::string_view s, long limit) {
    s = trim(s);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) {
        return std::nullopt;
    }
    long value = 0;
    for (char ch : s) {
        if (ch < '0' || ch > '7') {
            return std::nullopt;
        }
        value = value * 8 + (ch - '0');
        // Checking after every digit keeps value within limit before the next multiplication, so a
        // long run of digits cannot overflow: with a limit of 1 << 20 the largest intermediate
        // value is 1048576 * 8 + 7 = 8388615.
        if (value > limit) {
            return std::nullopt;
        }
    }
    if (negative && value != 0) {
        return std::nullopt;
    }
    return value;
}

// Example: "1-2001:1234 note" splits at the colon into "1-2001" and "1234 note"; bank 1 and octal
// address 2001 (1025) give index 4096 + 1025 = 5121, which receives octal 1234 (668). Any failed
// check returns before the map is touched.
void parseLine(std::string_view line, Words& words) {
    std::size_t start = 0;
    while (start < line.size() && line[start] == ':') {
        ++start;
    }
    const std::size_t colon = line.find(':', start);
    if (colon == std::string_view::npos || colon + 1 >= line.size()) {
        return;
    }
    const std::string_view left = line.substr(start, colon - start);
    const std::string_view right = line.substr(colon + 1);

    std::vector<std::string_view> pieces;
    // Empty pieces are dropped, so "0--12" reads like "0-12". At the end find returns npos, min
    // turns that into left.size(), and dash + 1 then ends the loop.
    for (std::size_t pos = 0; pos <= left.size();) {
        const std::size_t dash = std::min(left.find('-', pos), left.size());
        if (dash > pos) {
            pieces.push_back(left.substr(pos, dash - pos));
        }
        pos = dash + 1;
    }
    if (pieces.empty()) {
        return;
    }
    // The first piece is the bank and the last the address, so pieces between them are ignored; a
    // lone piece is an address in bank 0.
    const std::string_view bankText = pieces.size() >= 2 ? pieces.front() : std::string_view("0");
    const std::string_view addressText = pieces.back();

    std::string_view wordText;
    // Takes the first run of characters other than spaces; whatever follows the next space is
    // comment and is not checked.
    for (std::size_t pos = 0; pos < right.size();) {
        const std::size_t space = std::min(right.find(' ', pos), right.size());
        if (space > pos) {
            wordText = right.substr(pos, space - pos);
            break;
        }
        pos = space + 1;
    }
    if (wordText.empty()) {
        return;
    }
    const auto bank = octal(bankText, 1L << 20);
    const auto address = octal(addressText, 1L << 20);
    const auto word = octal(wordText, 0xFFFF);
    // octal never returns a negative number, so upper bounds are enough. The address limit 07777
    // (4095) keeps bank 0 below index 4096, where bank 1 begins; the 1 << 20 passed above only
    // bounds the digit loop.
    if (!bank || !address || !word || *bank > 1 || *address > 07777) {
        return;
    }
    words[static_cast<int>(*bank * 4096 + *address)] = static_cast<std::uint16_t>(*word);
}

} // namespace

std::string format(const Words& words) {
    std::string out;
    // A line with a four-digit word takes 12 characters including the newline. The reservation is
    // only a size hint: a word such as 177777 makes a line of 14, and the string grows if it has
    // to.
    out.reserve(words.size() * 13);
    char buffer[32];
    // std::map iterates in ascending key order, which is what sorts the lines by ROM index.
    for (const auto& [index, word] : words) {
        std::snprintf(buffer, sizeof buffer, "%d-%04o:%04o\n", index / 4096, index % 4096,
                      static_cast<unsigned>(word));
        out += buffer;
    }
    return out;
}

Words parse(std::string_view text) {
    Words words;
    std::size_t begin = 0;
    auto isBreak = [](unsigned char ch) {
        return ch == 0x0A || ch == 0x0B || ch == 0x0C || ch == 0x0D || ch == 0x85;
    };
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // The end of the text counts as a break, so a last line without a newline is still parsed;
        // testing it first also keeps text[i] within bounds.
        if (i == text.size() || isBreak(static_cast<unsigned char>(text[i]))) {
            // Skips empty lines, including the empty stretch between the CR and LF of a Windows
            // line end.
            if (i > begin) {
                parseLine(text.substr(begin, i - begin), words);
            }
            begin = i + 1;
        }
    }
    return words;
}

std::optional<Words> read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream buffer;
    // An empty file sets the fail bit of buffer here, but str() still returns an empty string, so
    // the result is an empty map and not nullopt.
    buffer << in.rdbuf();
    return parse(buffer.str());
}

} // namespace RomImage
