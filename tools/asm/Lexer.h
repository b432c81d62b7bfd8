#pragma once
// Lexer: cuts one source line of the microcode language into tokens.
//
//     "loop: a = a + c [m]   ; add"  ->  loop  :  a  =  a  +  c  [  m  ]
//
// Names may hold letters, digits, '_' and '.', and start with a letter, '_' or '.'.
// Numbers: 12, 0x1F, 0o17, 0b101. Strings: "text" (for .include, .error, .assert).
// Operators are taken longest first: <-> -> << >> <= >= == != && ||.
// The comment (from ';' outside a string) is dropped.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvasm {

struct Token {
    enum class Kind { name, number, string, op };
    Kind kind;
    std::string text;       // the spelling (for strings: the content without quotes)
    std::int64_t value = 0; // numbers only
    int column = 0;

    bool is(std::string_view op) const { return kind == Kind::op && text == op; }
    bool isName() const { return kind == Kind::name; }
};

struct LexResult {
    std::vector<Token> tokens;
    std::string error; // empty when the line was understood
};

LexResult tokenize(std::string_view line);

// Case-insensitive comparison of ASCII words, for mnemonic words.
bool sameWord(std::string_view a, std::string_view b);

// Parses 12, 0x1F, 0o17, 0b101; nullopt when the text is not such a number.
std::optional<std::int64_t> parseNumber(std::string_view text);

} // namespace orvasm
