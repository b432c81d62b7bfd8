#pragma once
// Expression: the operand expressions of the microcode language, parsed once and evaluated in
// every layout pass (labels may move between passes).
//
//     page(table) << 8 | (KEY_BASE + 3)
//
// Names are resolved through a callback, so the same tree serves constants (known while the
// source is read) and labels (known after layout). `$` is the address of the current word.

#include "Lexer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvasm {

struct Expr {
    enum class Kind { number, name, here, unary, binary, function };
    Kind kind = Kind::number;
    std::int64_t value = 0;
    std::string text; // name, operator or function name
    std::vector<std::shared_ptr<const Expr>> args;

    // The label name when the whole expression is one name, else empty.
    std::string soleName() const { return kind == Kind::name ? text : std::string(); }
};
using ExprPtr = std::shared_ptr<const Expr>;

struct ParseResult {
    ExprPtr expr;
    std::string error;
};

// Parses all of `tokens` as one expression.
ParseResult parseExpression(std::span<const Token> tokens);

// One primary (number, name, `$`, function call or parenthesised expression) from the front of
// `tokens`; `used` is the number of tokens it took.
ParseResult parsePrimary(std::span<const Token> tokens, std::size_t& used);

struct EvalContext {
    // The value of a name, or nullopt when it is unknown (yet).
    std::function<std::optional<std::int64_t>(const std::string&)> lookup;
    // The bank of a label (for bank()), or nullopt.
    std::function<std::optional<std::int64_t>(const std::string&)> bankOf;
    std::int64_t here = 0;
};

struct EvalResult {
    std::optional<std::int64_t> value;
    std::string error;       // a real error (division by zero, unknown function)
    std::string unknownName; // set when evaluation stopped at an unknown name
};

EvalResult evaluate(const Expr& expr, const EvalContext& context);

// Rewrites local names (".x") to "scope.x"; used while the source is read.
ExprPtr qualifyNames(const ExprPtr& expr, const std::string& scope);

} // namespace orvasm
