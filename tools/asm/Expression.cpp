/*
 * Turns a span of tokens into a shared, immutable expression tree and computes a tree's value on
 * demand. The parser descends from the loosest operators to primaries, with one position and one
 * nesting counter shared by its methods. Evaluation walks the tree recursively and hands back a
 * value, an error text, or the name it stopped at, so a caller can tell a mistake from a label
 * that is not placed yet. Local names are qualified in a separate pass over the parsed tree.
 */
#include "Expression.h"

#include <array>

namespace orvasm {

namespace {

// Binary operators by precedence level, lowest first.
const std::array<std::vector<std::string>, 9> levels = {{
    {"||"},
    {"&&"},
    {"|"},
    {"^"},
    {"&"},
    {"==", "!="},
    {"<", "<=", ">", ">="},
    {"<<", ">>"},
    {"+", "-"},
}};
const std::vector<std::string> multiplicative = {"*", "/", "%"};

// Recursive descent over a borrowed span: the tokens must outlive the parser. A null result means
// failure, and the first message is kept for error().
class Parser {
public:
    explicit Parser(std::span<const Token> tokens) : tokens_(tokens) {}

    // Reads one left-associative chain of the operators at this level, with tighter levels as
    // operands. For `1 << 2 + 3` the shift is found at level 7 and its right side is parsed from
    // level 8, which takes `2 + 3`, so the value is 1 << 5 = 32. As in C, `a & b == c` groups as
    // `a & (b == c)`.
    ExprPtr parse(int level) {
        if (level == static_cast<int>(levels.size())) {
            return parseTerm();
        }
        ExprPtr left = parse(level + 1);
        while (left && pos_ < tokens_.size() && isOneOf(tokens_[pos_], levels[level])) {
            const std::string op = tokens_[pos_++].text;
            ExprPtr right = parse(level + 1);
            if (!right) {
                return nullptr;
            }
            // The result becomes the new left operand, so 10 - 3 - 2 groups as (10 - 3) - 2 = 5.
            left = binary(op, left, right);
        }
        return left;
    }

    ExprPtr parseTerm() {
        ExprPtr left = parseUnary();
        while (left && pos_ < tokens_.size() && isOneOf(tokens_[pos_], multiplicative)) {
            const std::string op = tokens_[pos_++].text;
            ExprPtr right = parseUnary();
            if (!right) {
                return nullptr;
            }
            left = binary(op, left, right);
        }
        return left;
    }

    ExprPtr parseUnary() {
        if (pos_ < tokens_.size() && (tokens_[pos_].is("-") || tokens_[pos_].is("~") ||
                                      tokens_[pos_].is("!") || tokens_[pos_].is("+"))) {
            const std::string op = tokens_[pos_++].text;
            // The depth counter is shared by prefix operators, parentheses and function calls; 64
            // open levels are accepted and the 65th fails.
            if (++depth_ > maxDepth) {
                return fail("expression nested too deeply");
            }
            ExprPtr operand = parseUnary();
            --depth_;
            if (!operand) {
                return nullptr;
            }
            auto e = std::make_shared<Expr>();
            e->kind = Expr::Kind::unary;
            e->text = op;
            e->args.push_back(operand);
            return e;
        }
        return parsePrimaryHere();
    }

    ExprPtr parsePrimaryHere() {
        if (pos_ >= tokens_.size()) {
            return fail("expression expected");
        }
        const Token& t = tokens_[pos_];
        auto e = std::make_shared<Expr>();
        if (t.kind == Token::Kind::number) {
            ++pos_;
            e->kind = Expr::Kind::number;
            e->value = t.value;
            return e;
        }
        if (t.is("$")) {
            ++pos_;
            e->kind = Expr::Kind::here;
            return e;
        }
        if (t.is("(")) {
            if (++depth_ > maxDepth) {
                return fail("expression nested too deeply");
            }
            ++pos_;
            // Parentheses leave no node behind: the inner tree itself is returned, so `(name)`
            // still counts as a sole name for bank().
            ExprPtr inner = parse(0);
            --depth_;
            if (!inner) {
                return nullptr;
            }
            if (pos_ >= tokens_.size() || !tokens_[pos_].is(")")) {
                return fail("')' expected");
            }
            ++pos_;
            return inner;
        }
        if (t.isName()) {
            ++pos_;
            // A name directly before '(' is a call with exactly one argument. The function name is
            // not checked here; evaluate reports an unknown one.
            if (pos_ < tokens_.size() && tokens_[pos_].is("(")) {
                if (++depth_ > maxDepth) {
                    return fail("expression nested too deeply");
                }
                ++pos_;
                ExprPtr arg = parse(0);
                --depth_;
                if (!arg) {
                    return nullptr;
                }
                if (pos_ >= tokens_.size() || !tokens_[pos_].is(")")) {
                    return fail("')' expected after the argument of " + t.text);
                }
                ++pos_;
                e->kind = Expr::Kind::function;
                e->text = t.text;
                e->args.push_back(arg);
                return e;
            }
            e->kind = Expr::Kind::name;
            e->text = t.text;
            return e;
        }
        return fail("unexpected '" + t.text + "' in an expression");
    }

    std::size_t position() const { return pos_; }
    const std::string& error() const { return error_; }

private:
    static bool isOneOf(const Token& t, const std::vector<std::string>& ops) {
        if (t.kind != Token::Kind::op) {
            return false;
        }
        for (const auto& op : ops) {
            if (t.text == op) {
                return true;
            }
        }
        return false;
    }
    static ExprPtr binary(const std::string& op, ExprPtr left, ExprPtr right) {
        auto e = std::make_shared<Expr>();
        e->kind = Expr::Kind::binary;
        e->text = op;
        e->args = {std::move(left), std::move(right)};
        return e;
    }
    ExprPtr fail(std::string message) {
        // Callers up the chain return null without a message of their own, so the innermost
        // failure is the one reported.
        if (error_.empty()) {
            error_ = std::move(message);
        }
        return nullptr;
    }

    // Bounds the recursion on hostile input.
    static constexpr int maxDepth = 64;

    std::span<const Token> tokens_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::string error_;
};

} // namespace

ParseResult parseExpression(std::span<const Token> tokens) {
    if (tokens.empty()) {
        return {nullptr, "expression expected"};
    }
    Parser parser(tokens);
    ExprPtr e = parser.parse(0);
    if (!e) {
        return {nullptr, parser.error()};
    }
    // A complete expression followed by more tokens is an error: `1 2` parses the 1 and stops at
    // position 1 of 2.
    if (parser.position() != tokens.size()) {
        return {nullptr, "unexpected '" + tokens[parser.position()].text + "' after the expression"};
    }
    return {e, {}};
}

ParseResult parsePrimary(std::span<const Token> tokens, std::size_t& used) {
    Parser parser(tokens);
    ExprPtr e = parser.parsePrimaryHere();
    used = parser.position();
    if (!e) {
        return {nullptr, parser.error()};
    }
    return {e, {}};
}

// Works bottom-up and passes the first operand that has no value straight back, left before right.
// A missing callback acts like an unknown name.
EvalResult evaluate(const Expr& expr, const EvalContext& context) {
    switch (expr.kind) {
    case Expr::Kind::number:
        return {expr.value, {}, {}};
    case Expr::Kind::here:
        return {context.here, {}, {}};
    case Expr::Kind::name: {
        auto v = context.lookup ? context.lookup(expr.text) : std::nullopt;
        if (!v) {
            return {std::nullopt, {}, expr.text};
        }
        return {v, {}, {}};
    }
    case Expr::Kind::unary: {
        EvalResult r = evaluate(*expr.args[0], context);
        if (!r.value) {
            return r;
        }
        const std::int64_t v = *r.value;
        if (expr.text == "-") {
            return {-v, {}, {}};
        }
        if (expr.text == "~") {
            return {~v, {}, {}};
        }
        if (expr.text == "!") {
            return {v == 0 ? 1 : 0, {}, {}};
        }
        return {v, {}, {}};
    }
    case Expr::Kind::function: {
        if (expr.text == "bank") {
            // bank() needs the label itself and not its address, so its argument is not evaluated;
            // `bank(a + 1)` has no sole name and is rejected.
            const std::string name = expr.args[0]->soleName();
            if (name.empty()) {
                return {std::nullopt, "bank() takes a label", {}};
            }
            auto b = context.bankOf ? context.bankOf(name) : std::nullopt;
            if (!b) {
                return {std::nullopt, {}, name};
            }
            return {b, {}, {}};
        }
        EvalResult r = evaluate(*expr.args[0], context);
        if (!r.value) {
            return r;
        }
        const std::int64_t v = *r.value;
        // An address splits into page, offset and block: 0x5A4 has page 5, offset 0xA4 and block
        // 1.
        if (expr.text == "page") {
            return {v >> 8, {}, {}};
        }
        if (expr.text == "offset") {
            return {v & 0xFF, {}, {}};
        }
        if (expr.text == "block") {
            return {v >> 10, {}, {}};
        }
        if (expr.text == "keycode") {
            // The keyboard matrix: rows 0 and 1 have five keys, rows 2..6 four.
            static constexpr int rowBase[7] = {0x34, 0x94, 0x73, 0xA3, 0x63, 0xD3, 0x43};
            // The tens digit is the row and the units digit the column, counted from 0: 12 gives
            // 0x94 - 2 = 0x92, while 24 is refused because row 2 ends at column 3. The range test
            // comes before the table lookup and keeps the index within 0..6.
            const std::int64_t row = v / 10;
            const std::int64_t column = v % 10;
            if (v < 0 || row > 6 || column > (row < 2 ? 4 : 3)) {
                return {std::nullopt, "keycode(" + std::to_string(v) + "): no key at that position", {}};
            }
            return {rowBase[row] - column, {}, {}};
        }
        return {std::nullopt, "unknown function '" + expr.text + "'", {}};
    }
    case Expr::Kind::binary: {
        EvalResult l = evaluate(*expr.args[0], context);
        if (!l.value) {
            return l;
        }
        EvalResult r = evaluate(*expr.args[1], context);
        if (!r.value) {
            return r;
        }
        const std::int64_t a = *l.value;
        const std::int64_t b = *r.value;
        const std::string& op = expr.text;
        // Zero divisors and negative shift counts are undefined in C++, so these tests must come
        // before the operators run.
        if ((op == "/" || op == "%") && b == 0) {
            return {std::nullopt, "division by zero", {}};
        }
        if ((op == "<<" || op == ">>") && (b < 0 || b > 62)) {
            return {std::nullopt, "shift count out of range", {}};
        }
        // Operands stay within 32 bits plus sign, so every result fits in 128 bits.
        __int128 v = 0;
        if (op == "+") {
            v = static_cast<__int128>(a) + b;
        } else if (op == "-") {
            v = static_cast<__int128>(a) - b;
        } else if (op == "*") {
            v = static_cast<__int128>(a) * b;
        } else if (op == "/") {
            v = a / b;
        } else if (op == "%") {
            v = a % b;
        } else if (op == "<<") {
            // Multiplying by a power of two in 128 bits keeps the high bits, so the range test
            // below sees an overflow instead of a wrapped value: 1 << 32 is refused, 1 << 31
            // passes.
            v = static_cast<__int128>(a) * (static_cast<__int128>(1) << b);
        } else if (op == ">>") {
            v = a >> b;
        } else if (op == "&") {
            v = a & b;
        } else if (op == "|") {
            v = a | b;
        } else if (op == "^") {
            v = a ^ b;
        } else if (op == "==") {
            v = a == b;
        } else if (op == "!=") {
            v = a != b;
        } else if (op == "<") {
            v = a < b;
        } else if (op == "<=") {
            v = a <= b;
        } else if (op == ">") {
            v = a > b;
        } else if (op == ">=") {
            v = a >= b;
        } else if (op == "&&") {
            // Both sides have been evaluated by now, so there is no short circuit: `0 && 1 / 0` is
            // a division by zero.
            v = (a != 0) && (b != 0);
        } else if (op == "||") {
            v = (a != 0) || (b != 0);
        }
        if (v > 0xFFFFFFFFLL || v < -0xFFFFFFFFLL) {
            return {std::nullopt, "value out of range", {}};
        }
        return {static_cast<std::int64_t>(v), {}, {}};
    }
    }
    return {std::nullopt, "bad expression", {}};
}

// Parsed trees are shared and const, so changed nodes are copied: with scope `loop`, `.x` becomes
// `loop.x`. A node with arguments is copied even when nothing below it changes; other leaves are
// returned as they are. Function and operator texts stay untouched because only name nodes are
// rewritten.
ExprPtr qualifyNames(const ExprPtr& expr, const std::string& scope) {
    if (!expr) {
        return expr;
    }
    if (expr->kind == Expr::Kind::name && !expr->text.empty() && expr->text[0] == '.') {
        auto e = std::make_shared<Expr>(*expr);
        e->text = scope + expr->text;
        return e;
    }
    if (expr->args.empty()) {
        return expr;
    }
    auto e = std::make_shared<Expr>(*expr);
    for (auto& arg : e->args) {
        arg = qualifyNames(arg, scope);
    }
    return e;
}

} // namespace orvasm
