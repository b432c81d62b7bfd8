/*
 * Cuts one line into tokens in a single left-to-right pass, and supplies word comparison and
 * number parsing. The tokenizer picks the token kind from the first character: quote, digit, name
 * start, and operators for the rest. It stops at the first error and returns the tokens read so
 * far together with the message, so callers must check the error before using the tokens.
 */
#include "Lexer.h"

#include <array>
#include <cctype>

namespace orvasm {

namespace {

bool isNameStart(char ch) {
    return std::isalpha(static_cast<unsigned char>(ch)) || ch == '_' || ch == '.';
}
bool isNameChar(char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '.';
}

// Tried before singleOps, so `->` is one token and not `-` followed by `>`.
constexpr std::array<std::string_view, 10> longOps = {
    "<->", "->", "<<", ">>", "<=", ">=", "==", "!=", "&&", "||"};
constexpr std::string_view singleOps = "=+-*/%&|^~!()[],:$<>@\\";

} // namespace

bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Without a known prefix the text is decimal, leading zeros included: `017` is 17 and `0o17` is
// 15. A bare `0x` falls through to the decimal path and fails at the x.
std::optional<std::int64_t> parseNumber(std::string_view text) {
    int base = 10;
    std::size_t i = 0;
    if (text.size() > 2 && text[0] == '0' && std::isalpha(static_cast<unsigned char>(text[1]))) {
        const char prefix = static_cast<char>(std::tolower(static_cast<unsigned char>(text[1])));
        base = prefix == 'x' ? 16 : prefix == 'o' ? 8 : prefix == 'b' ? 2 : 0;
        if (base == 0) {
            return std::nullopt;
        }
        i = 2;
    }
    if (i >= text.size()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        int digit;
        if (ch >= '0' && ch <= '9') {
            digit = ch - '0';
        } else if (ch >= 'a' && ch <= 'f') {
            digit = ch - 'a' + 10;
        } else {
            return std::nullopt;
        }
        if (digit >= base) {
            return std::nullopt;
        }
        value = value * base + digit;
        // Testing after each digit holds the result to 32 bits and stops the multiplication above
        // from overflowing on long input.
        if (value > 0xFFFFFFFFLL) {
            return std::nullopt;
        }
    }
    return value;
}

LexResult tokenize(std::string_view line) {
    LexResult result;
    std::size_t i = 0;
    while (i < line.size()) {
        const char ch = line[i];
        if (ch == ';') {
            break;
        }
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\f' || ch == '\v') {
            ++i;
            continue;
        }
        // Columns count from 1; the reader subtracts 1 to cut macro arguments out of the raw line.
        Token token{Token::Kind::op, {}, 0, static_cast<int>(i) + 1};
        if (ch == '"') {
            // There are no escapes: the string runs to the next quote, and a ';' inside it is
            // skipped along with the rest.
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) {
                result.error = "string without closing quote";
                return result;
            }
            token.kind = Token::Kind::string;
            token.text = std::string(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (std::isdigit(static_cast<unsigned char>(ch))) {
            std::size_t j = i;
            // Letters are taken too, for prefixes and hex digits, so `12ab` is reported as one bad
            // number rather than split into 12 and ab.
            while (j < line.size() && std::isalnum(static_cast<unsigned char>(line[j]))) {
                ++j;
            }
            token.kind = Token::Kind::number;
            token.text = std::string(line.substr(i, j - i));
            const auto value = parseNumber(token.text);
            if (!value) {
                result.error = "bad number '" + token.text + "'";
                return result;
            }
            token.value = *value;
            i = j;
        } else if (isNameStart(ch)) {
            std::size_t j = i;
            while (j < line.size() && isNameChar(line[j])) {
                ++j;
            }
            token.kind = Token::Kind::name;
            token.text = std::string(line.substr(i, j - i));
            i = j;
        } else {
            bool found = false;
            for (std::string_view op : longOps) {
                if (line.substr(i, op.size()) == op) {
                    token.text = std::string(op);
                    i += op.size();
                    found = true;
                    break;
                }
            }
            if (!found) {
                if (singleOps.find(ch) == std::string_view::npos) {
                    result.error = std::string("unexpected character '") + ch + "'";
                    return result;
                }
                token.text = std::string(1, ch);
                ++i;
            }
        }
        result.tokens.push_back(std::move(token));
    }
    return result;
}

} // namespace orvasm
