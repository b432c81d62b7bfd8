// The reader: files, includes, conditions, macros, labels and the parsing of instructions
// against the patterns of the instruction table.

#include "InstructionSet.h"
#include "Program.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace orvasm {

namespace fs = std::filesystem;

namespace {

// ---- instruction patterns ----

struct Pattern {
    int form = -1;
    // The form's text held [{f}]: a source line must then name a field, and must not name one
    // otherwise.
    bool field = false;
    bool jnc = false;
    // Stays true while the pattern has no placeholder; such patterns are tried first.
    bool literalOnly = true;
    std::vector<std::string> tokens;
};

bool isPlaceholder(const std::string& t) {
    return t.size() == 3 && t[0] == '{' && t[2] == '}';
}

// Searching resumes behind the inserted text, so a replacement that contains the searched text is
// not expanded again. `from` must not be empty, since an empty string is found everywhere.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (std::size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size())) {
        s.replace(pos, from.size(), to);
    }
}

// Turns a form's text into the token list that matchPattern walks. A text like `s{n} = 1` becomes
// the pieces s, {n}, =, 1, which is the shape splitStatusName gives a source line. The field
// marker is cut out and remembered as a flag, because instruction() likewise removes the field
// from the line before matching.
Pattern makePattern(int form, std::string text) {
    Pattern p;
    p.form = form;
    if (text.find("[{f}]") != std::string::npos) {
        p.field = true;
        replaceAll(text, "[{f}]", " ");
    }
    // Placeholders become names the lexer keeps whole; the pattern is then cut like a line.
    replaceAll(text, "s{n}", "s {n}");
    replaceAll(text, "{n}", " __n__ ");
    replaceAll(text, "{p}", " __p__ ");
    replaceAll(text, "{L}", " __L__ ");
    for (const Token& t : tokenize(text).tokens) {
        std::string piece = t.text;
        if (piece == "__n__" || piece == "__p__" || piece == "__L__") {
            piece = "{" + piece.substr(2, 1) + "}";
            p.literalOnly = false;
        }
        p.tokens.push_back(piece);
    }
    return p;
}

// Built once on first use from the instruction table and its synonyms. The list must not change
// afterwards, because patternsStartingWith keeps pointers into it.
const std::vector<Pattern>& patterns() {
    static const std::vector<Pattern> list = [] {
        std::vector<Pattern> all;
        for (int f = 0; f < isa::formCount; ++f) {
            if (isa::forms[f].text != nullptr) {
                all.push_back(makePattern(f, isa::forms[f].text));
            }
        }
        for (const auto& syn : isa::synonyms) {
            Pattern p = makePattern(isa::findForm(syn.canonical), syn.text);
            p.jnc = std::string_view(syn.text).starts_with("jnc");
            all.push_back(p);
        }
        // All-literal patterns go first, so a fixed spelling wins over one whose placeholder would
        // accept the same tokens. The partition is stable, which keeps the table order within each
        // group.
        std::stable_partition(all.begin(), all.end(), [](const Pattern& p) { return p.literalOnly; });
        return all;
    }();
    return list;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& ch : out) {
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return out;
}

// The patterns whose first word is `word`, in matching order (every pattern starts with a word).
const std::vector<const Pattern*>& patternsStartingWith(const std::string& word) {
    // Grouping by the lowered first word keeps the order of patterns() inside each group, so the
    // literal-first rule still holds.
    static const std::map<std::string, std::vector<const Pattern*>> byFirst = [] {
        std::map<std::string, std::vector<const Pattern*>> map;
        for (const auto& p : patterns()) {
            map[lowered(p.tokens.front())].push_back(&p);
        }
        return map;
    }();
    static const std::vector<const Pattern*> none;
    auto it = byFirst.find(lowered(word));
    return it == byFirst.end() ? none : it->second;
}

// First words of every pattern: a macro may not take one of these names.
bool isMnemonicWord(const std::string& name) {
    for (const auto& p : patterns()) {
        if (sameWord(p.tokens.front(), name)) {
            return true;
        }
    }
    // instruction() sends `load c` lines to loadConstants before the table is consulted, so the
    // word is reserved here whatever the patterns hold.
    return sameWord(name, "load");
}

// Words compare without regard to case, operators and numbers by their spelling. A pattern with
// the digit 0 therefore matches `0` but not `0x0`.
bool literalMatches(const Token& t, const std::string& literal) {
    switch (t.kind) {
    case Token::Kind::name:
        return sameWord(t.text, literal);
    case Token::Kind::op:
    case Token::Kind::number:
        return t.text == literal;
    case Token::Kind::string:
        return false;
    }
    return false;
}

using Captures = std::map<std::string, std::pair<std::size_t, std::size_t>>;

// Matches the whole line or fails. A placeholder takes the tokens up to the next literal of the
// pattern outside parentheses, and the last one takes the rest; there is no backtracking. With the
// pieces s {n} = 1 and the line `s (K + 2) = 1`, {n} is captured as {1, 6}, the five tokens from
// `(` to `)`. Captures are half-open index ranges into the line.
bool matchPattern(const Pattern& p, const std::vector<Token>& line, Captures& captures) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < p.tokens.size(); ++k) {
        const std::string& pt = p.tokens[k];
        if (isPlaceholder(pt)) {
            std::size_t end = line.size();
            if (k + 1 < p.tokens.size()) {
                int depth = 0;
                end = std::string::npos;
                for (std::size_t j = i; j < line.size(); ++j) {
                    if (line[j].is("(")) {
                        ++depth;
                    } else if (line[j].is(")")) {
                        --depth;
                    } else if (depth == 0 && j > i && literalMatches(line[j], p.tokens[k + 1])) {
                        // At least one token has been passed, so an operand may itself begin with
                        // the text of the next literal.
                        end = j;
                        break;
                    }
                }
                if (end == std::string::npos) {
                    return false;
                }
            }
            if (end <= i) {
                return false;
            }
            captures[pt] = {i, end};
            i = end;
        } else {
            if (i >= line.size() || !literalMatches(line[i], pt)) {
                return false;
            }
            ++i;
        }
    }
    return i == line.size();
}

int fieldCode(const std::string& name) {
    for (int f = 0; f < 8; ++f) {
        if (sameWord(name, isa::fields[f].name)) {
            return f;
        }
    }
    return -1;
}

bool isStatusName(const Token& t) {
    if (!t.isName() || t.text.size() < 2 || (t.text[0] != 's' && t.text[0] != 'S')) {
        return false;
    }
    return std::all_of(t.text.begin() + 1, t.text.end(),
                       [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
}

// Cuts `s12` into the tokens s and 12 so that the number can fill a {n} placeholder. Any other
// token, or an index past the end, leaves the line as it is.
void splitStatusName(std::vector<Token>& tokens, std::size_t at) {
    if (at < tokens.size() && isStatusName(tokens[at])) {
        Token number{Token::Kind::number, tokens[at].text.substr(1), 0, tokens[at].column + 1};
        number.value = std::stoll(number.text);
        tokens[at].text = "s";
        tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(at) + 1, number);
    }
}

// ---- the reader ----

struct Macro {
    std::string name;
    std::vector<std::string> params;
    // Body lines as raw text with their own locations; parameters are put in before the text is
    // cut into tokens.
    std::vector<std::pair<std::string, SourceLoc>> lines;
    SourceLoc loc;
};

// One open .if. `active` says whether lines are read now, `taken` whether a branch has already
// been chosen, and `parentActive` whether the surrounding text is read at all. For .if 0, .elif 1,
// .elif 1, .else the active flag goes false, true, false, false.
struct Condition {
    bool parentActive;
    bool active;
    bool taken;
    bool sawElse;
    SourceLoc loc;
};

// Builds the Program line by line. readText feeds processLine, which routes each line to macro
// capture, conditions, labels, directives, macro expansion or instructions. Includes and
// expansions call back into readText and processLine, so the members describe the innermost place
// being read. One reader serves one program: finish() moves the result out.
class Reader {
public:
    // Defines become constants before the first line is read, so .ifdef sees them and a later .equ
    // of the same name must give the same value.
    Reader(const ReaderOptions& options, Diagnostics& diagnostics) : options_(options), diag_(diagnostics) {
        for (const auto& [name, value] : options.defines) {
            program_.constants[name] = value;
        }
    }

    // includeSite is null for the top file; otherwise errors are placed at the .include line that
    // asked for it.
    void readFile(const std::string& path, const SourceLoc* includeSite) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            diag_.error(includeSite ? *includeSite : SourceLoc{path, 0, {}}, "cannot read '" + path + "'");
            return;
        }
        std::stringstream buffer;
        buffer << in.rdbuf();
        readText(buffer.str(), path, includeSite);
    }

    // Reads one file's text between a push and a pop of the per-file state. Only files still open
    // count as self-inclusion, so including the same file twice in a row reads it twice.
    void readText(const std::string& text, const std::string& path, const SourceLoc* includeSite) {
        const std::string canonical = canonicalPath(path);
        if (std::find(includeStack_.begin(), includeStack_.end(), canonical) != includeStack_.end()) {
            diag_.error(includeSite ? *includeSite : SourceLoc{path, 0, {}},
                        "'" + path + "' includes itself");
            return;
        }
        // Tested before the push: with 33 files open, the next one is refused.
        if (includeStack_.size() > 32) {
            diag_.error(includeSite ? *includeSite : SourceLoc{path, 0, {}}, "includes nested too deeply");
            return;
        }
        if (std::find(program_.files.begin(), program_.files.end(), path) == program_.files.end()) {
            program_.files.push_back(path);
        }
        includeStack_.push_back(canonical);
        // The includer's scope comes back at the end, so its local labels after the .include still
        // belong to its own last global label.
        const std::string savedScope = scope_;
        const std::size_t conditionDepth = conditions_.size();
        scope_ = fileScope(path);
        std::istringstream in(text);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            processLine(line, SourceLoc{path, number, {}});
        }
        // A macro has to end in the file that started it; dropping the capture keeps the
        // includer's next lines out of its body.
        if (capturing_) {
            diag_.error(capturing_->loc, "macro '" + capturing_->name + "' has no .endm");
            capturing_.reset();
        }
        // Conditions opened in this file are reported and closed here, so they cannot switch off
        // lines of the includer.
        while (conditions_.size() > conditionDepth) {
            diag_.error(conditions_.back().loc, ".if without .endif");
            conditions_.pop_back();
        }
        scope_ = savedScope;
        includeStack_.pop_back();
    }

    // Ends the reading; the reader is used up afterwards because its program is moved out. A
    // .deepcall still waiting had no instruction after it.
    Program finish() {
        if (pendingDeep_) {
            diag_.error(*pendingDeep_, ".deepcall must stand before a call");
        }
        return std::move(program_);
    }

private:
    // Local labels before the first global label of a file belong to the file.
    static std::string fileScope(const std::string& path) {
        std::string stem = fs::path(path).stem().string();
        for (char& ch : stem) {
            if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') {
                ch = '_';
            }
        }
        // The scope becomes the front of qualified names, and a token starting with a digit would
        // be lexed as a number: `34c.asm` gives `_34c`, so `.x` is stored as `_34c.x`.
        if (stem.empty() || std::isdigit(static_cast<unsigned char>(stem[0]))) {
            stem = "_" + stem;
        }
        return stem;
    }

    static std::string canonicalPath(const std::string& path) {
        std::error_code ec;
        // Works for paths that do not exist, as with source text held in memory; on an error the
        // path is compared as written.
        auto p = fs::weakly_canonical(fs::path(path), ec);
        return ec ? path : p.string();
    }

    bool active() const { return conditions_.empty() || conditions_.back().active; }

    // The order of the steps matters. Capture comes first because macro bodies are stored raw, and
    // conditions come before the active() test so that nested .if and .endif are counted inside
    // skipped text.
    void processLine(const std::string& line, const SourceLoc& loc) {
        if (capturing_) {
            captureMacroLine(line, loc);
            return;
        }
        LexResult lex = tokenize(line);
        if (!lex.error.empty()) {
            if (active()) {
                diag_.error(loc, lex.error);
            }
            return;
        }
        std::vector<Token>& tokens = lex.tokens;
        if (handleCondition(tokens, loc)) {
            return;
        }
        if (!active()) {
            return;
        }
        Stmt stmt;
        stmt.loc = loc;
        stmt.text = line;
        std::size_t start = 0;
        // At most one label is taken from a line. When it is rejected, the rest of the line is
        // dropped with it.
        if (tokens.size() >= 2 && tokens[0].isName() && tokens[1].is(":")) {
            if (!defineLabel(tokens[0].text, loc, stmt)) {
                return;
            }
            start = 2;
        }
        std::vector<Token> rest(tokens.begin() + static_cast<std::ptrdiff_t>(start), tokens.end());
        if (rest.empty()) {
            // A line with only a comment is kept as a statement of kind none, so its text
            // survives.
            if (stmt.labels.empty() && line.find(';') == std::string::npos) {
                return; // a blank line
            }
            program_.stmts.push_back(std::move(stmt));
            return;
        }
        const std::string& head = rest[0].text;
        if (rest[0].isName() && head[0] == '.') {
            directive(rest, line, loc, stmt);
            return;
        }
        if (rest[0].isName() && macros_.count(head)) {
            // The labels get a statement of their own ahead of the expansion, so they mark the
            // place of its first word.
            if (!stmt.labels.empty()) {
                Stmt labels = stmt;
                labels.kind = StmtKind::none;
                program_.stmts.push_back(std::move(labels));
            }
            // Macro arguments are passed as raw text, so the lexer only locates their start. With
            // `swap a, b` at the left margin the second token has column 6, and substr(5) gives
            // `a, b`; without arguments the text is empty.
            const std::size_t column =
                rest.size() > 1 ? static_cast<std::size_t>(rest[1].column - 1) : line.size();
            expandMacro(macros_.at(head), line.substr(std::min(column, line.size())), loc);
            return;
        }
        instruction(rest, stmt);
    }

    // ---- labels ----

    bool defineLabel(const std::string& raw, const SourceLoc& loc, Stmt& stmt) {
        std::string name = raw;
        // Names starting with '.' are joined to the scope, so `.x` under `loop` is stored as
        // `loop.x`. A global label opens a new scope for the names after it.
        if (name[0] == '.') {
            name = scope_ + raw;
        } else {
            scope_ = name;
        }
        if (program_.constants.count(name)) {
            diag_.error(loc, "'" + name + "' is already a constant");
            return false;
        }
        auto [it, inserted] = program_.labelDefinitions.emplace(name, loc);
        if (!inserted) {
            diag_.error(loc, "label '" + name + "' is already defined at " + it->second.str());
            return false;
        }
        stmt.labels.push_back(name);
        return true;
    }

    // ---- expressions ----

    ExprPtr expression(std::span<const Token> tokens, const SourceLoc& loc, const std::string& what) {
        ParseResult r = parseExpression(tokens);
        if (!r.expr) {
            diag_.error(loc, what + ": " + r.error);
            return nullptr;
        }
        // Done now because scope_ moves on with the next global label, while the tree may be
        // evaluated after the source is read.
        return qualifyNames(r.expr, scope_);
    }

    // Evaluates at once with the constants known so far. Labels are not offered to the lookup, so
    // an expression that needs one is reported and gives nullopt.
    std::optional<std::int64_t> constantValue(std::span<const Token> tokens, const SourceLoc& loc) {
        ExprPtr e = expression(tokens, loc, "constant expression");
        if (!e) {
            return std::nullopt;
        }
        EvalContext context;
        context.lookup = [this](const std::string& name) -> std::optional<std::int64_t> {
            auto it = program_.constants.find(name);
            return it == program_.constants.end() ? std::nullopt : std::optional(it->second);
        };
        EvalResult r = evaluate(*e, context);
        if (!r.value) {
            diag_.error(loc, r.error.empty()
                                 ? "'" + r.unknownName + "' is not a constant defined before this line"
                                 : r.error);
        }
        return r.value;
    }

    // Splits tokens at top-level commas.
    static std::vector<std::span<const Token>> splitCommas(std::span<const Token> tokens) {
        std::vector<std::span<const Token>> parts;
        int depth = 0;
        std::size_t begin = 0;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i].is("(")) {
                ++depth;
            } else if (tokens[i].is(")")) {
                --depth;
            } else if (depth == 0 && tokens[i].is(",")) {
                parts.push_back(tokens.subspan(begin, i - begin));
                begin = i + 1;
            }
        }
        // There is at least one part: no tokens give a single empty span, and `1,,2` gives three
        // with an empty middle. parseExpression reports an empty part as a missing expression.
        parts.push_back(tokens.subspan(begin));
        return parts;
    }

    // ---- conditions ----

    bool handleCondition(const std::vector<Token>& tokens, const SourceLoc& loc) {
        // Returns true for a line that was a condition directive, including a faulty one, so the
        // caller reads no further.
        if (tokens.empty() || !tokens[0].isName()) {
            return false;
        }
        const std::string& d = tokens[0].text;
        std::span<const Token> args(tokens.data() + 1, tokens.size() - 1);
        if (sameWord(d, ".if") || sameWord(d, ".ifdef") || sameWord(d, ".ifndef")) {
            // In skipped text the expression is not evaluated, so names unknown there cause no
            // error. The entry is pushed all the same to pair with its .endif.
            const bool parent = active();
            bool value = false;
            if (parent) {
                value = conditionValue(d, args, loc);
            }
            conditions_.push_back({parent, parent && value, value, false, loc});
            return true;
        }
        if (sameWord(d, ".elif")) {
            if (conditions_.empty() || conditions_.back().sawElse) {
                diag_.error(loc, ".elif without .if");
                return true;
            }
            Condition& c = conditions_.back();
            if (c.parentActive && !c.taken) {
                const bool value = conditionValue(".if", args, loc);
                c.active = value;
                c.taken = value;
            } else {
                c.active = false;
            }
            return true;
        }
        if (sameWord(d, ".else")) {
            if (conditions_.empty() || conditions_.back().sawElse) {
                diag_.error(loc, ".else without .if");
                return true;
            }
            Condition& c = conditions_.back();
            c.sawElse = true;
            c.active = c.parentActive && !c.taken;
            c.taken = true;
            return true;
        }
        if (sameWord(d, ".endif")) {
            if (conditions_.empty()) {
                diag_.error(loc, ".endif without .if");
            } else {
                conditions_.pop_back();
            }
            return true;
        }
        return false;
    }

    bool conditionValue(const std::string& directive, std::span<const Token> args, const SourceLoc& loc) {
        if (sameWord(directive, ".if")) {
            auto v = constantValue(args, loc);
            return v && *v != 0;
        }
        if (args.size() != 1 || !args[0].isName()) {
            diag_.error(loc, directive + " takes one name");
            return false;
        }
        // Looks at constants alone: labels and macros do not count as defined.
        const bool defined = program_.constants.count(args[0].text) > 0;
        return sameWord(directive, ".ifdef") ? defined : !defined;
    }

    // ---- macros ----

    void captureMacroLine(const std::string& line, const SourceLoc& loc) {
        // The line is cut only to recognise .endm and a nested .macro. One that does not lex is
        // stored as well, and its error appears when the expansion is read.
        LexResult lex = tokenize(line);
        if (lex.error.empty() && !lex.tokens.empty() && lex.tokens[0].isName()) {
            if (sameWord(lex.tokens[0].text, ".endm")) {
                // std::move is just a cast here, so the name is intact while the map entry is
                // looked up. An entry of the same name is replaced.
                macros_[capturing_->name] = std::move(*capturing_);
                capturing_.reset();
                return;
            }
            if (sameWord(lex.tokens[0].text, ".macro")) {
                diag_.error(loc, "a macro cannot be defined inside another macro");
                return;
            }
        }
        capturing_->lines.emplace_back(line, loc);
    }

    void defineMacro(std::span<const Token> args, const SourceLoc& loc) {
        if (args.empty() || !args[0].isName() || args[0].text[0] == '.') {
            diag_.error(loc, ".macro needs a name");
            return;
        }
        Macro m;
        m.name = args[0].text;
        m.loc = loc;
        // These two errors do not stop the capture; otherwise the body would be read as ordinary
        // lines.
        if (isMnemonicWord(m.name)) {
            diag_.error(loc, "macro name '" + m.name + "' is a mnemonic word");
        } else if (macros_.count(m.name)) {
            diag_.error(loc, "macro '" + m.name + "' is already defined at " + macros_.at(m.name).loc.str());
        }
        if (args.size() > 1) {
            for (auto part : splitCommas(args.subspan(1))) {
                if (part.size() != 1 || !part[0].isName()) {
                    diag_.error(loc, "macro parameters are names separated by commas");
                    return;
                }
                m.params.push_back(part[0].text);
            }
        }
        capturing_ = std::move(m);
    }

    // Splits raw text at commas outside quotes and parentheses and trims blanks. `a, (b, c),
    // "x,y"` gives three arguments, with the quotes kept.
    static std::vector<std::string> splitArguments(const std::string& text) {
        std::vector<std::string> args;
        std::string current;
        int depth = 0;
        bool inString = false;
        for (char ch : text) {
            if (ch == ';' && !inString) {
                break;
            }
            if (ch == '"') {
                inString = !inString;
            } else if (!inString && ch == '(') {
                ++depth;
            } else if (!inString && ch == ')') {
                --depth;
            } else if (!inString && depth == 0 && ch == ',') {
                args.push_back(current);
                current.clear();
                continue;
            }
            current += ch;
        }
        args.push_back(current);
        for (auto& a : args) {
            const auto first = a.find_first_not_of(" \t");
            const auto last = a.find_last_not_of(" \t");
            a = first == std::string::npos ? std::string() : a.substr(first, last - first + 1);
        }
        // Blank text means no arguments, which lets a macro without parameters be called by its
        // bare name. A lone comma still gives two empty ones.
        if (args.size() == 1 && args[0].empty()) {
            args.clear();
        }
        return args;
    }

    // Puts the arguments into each body line as text and sends the result through processLine, so
    // a body may hold labels, conditions, directives and other macro calls. The reference m stays
    // valid if the body adds macros, because std::map does not move its entries.
    void expandMacro(const Macro& m, const std::string& argText, const SourceLoc& use) {
        const std::vector<std::string> args = splitArguments(argText);
        if (args.size() != m.params.size()) {
            diag_.error(use, "macro '" + m.name + "' takes " + std::to_string(m.params.size()) +
                                 " arguments, " + std::to_string(args.size()) + " given");
            return;
        }
        // Stops a macro that uses itself: 16 expansions may be open at once.
        if (expansionDepth_ >= 16) {
            diag_.error(use, "macros nested too deeply (does '" + m.name + "' use itself?)");
            return;
        }
        // Taken before the body is read, so nested expansions get numbers of their own and
        // `wait\@` differs from one use to the next; the first expansion yields `wait1`.
        const int unique = ++expansionCount_;
        ++expansionDepth_;
        for (const auto& [body, bodyLoc] : m.lines) {
            std::string out;
            bool ok = true;
            for (std::size_t i = 0; i < body.size(); ++i) {
                // Substitution runs on characters, so strings and comments in the body take part
                // too.
                if (body[i] != '\\') {
                    out += body[i];
                    continue;
                }
                if (i + 1 < body.size() && body[i + 1] == '@') {
                    out += std::to_string(unique);
                    ++i;
                    continue;
                }
                std::size_t j = i + 1;
                // The longest run of letters, digits and '_' is the parameter name: `\p_x` asks
                // for p_x, while `\p.x` is p followed by .x.
                while (j < body.size() &&
                       (std::isalnum(static_cast<unsigned char>(body[j])) || body[j] == '_')) {
                    ++j;
                }
                const std::string param = body.substr(i + 1, j - i - 1);
                auto it = std::find(m.params.begin(), m.params.end(), param);
                if (it == m.params.end()) {
                    diag_.error(bodyLoc, "'\\" + param + "' is not a parameter of macro '" + m.name + "'");
                    ok = false;
                    break;
                }
                out += args[static_cast<std::size_t>(it - m.params.begin())];
                i = j - 1;
            }
            if (!ok) {
                continue;
            }
            // The location stays that of the body line, and the chain of uses is added innermost
            // first. An .include in a body is therefore searched from the file that defines the
            // macro.
            SourceLoc loc = bodyLoc;
            loc.expansion.push_back(use.str() + " (macro " + m.name + ")");
            loc.expansion.insert(loc.expansion.end(), use.expansion.begin(), use.expansion.end());
            processLine(out, loc);
        }
        --expansionDepth_;
    }

    // ---- directives ----

    void directive(const std::vector<Token>& rest, const std::string& line, const SourceLoc& loc,
                   Stmt& stmt) {
        const std::string d = rest[0].text;
        std::span<const Token> args(rest.data() + 1, rest.size() - 1);
        auto is = [&](const char* name) { return sameWord(d, name); };
        auto needLabelsFree = [&]() {
            if (!stmt.labels.empty()) {
                diag_.error(loc, "a label cannot stand on a " + d + " line");
                return false;
            }
            return true;
        };
        auto single = [&](StmtKind kind) {
            stmt.kind = kind;
            if (auto e = expression(args, loc, d)) {
                stmt.exprs.push_back(e);
                program_.stmts.push_back(std::move(stmt));
            }
        };

        if (is(".include")) {
            if (!needLabelsFree()) {
                return;
            }
            if (args.size() != 1 || args[0].kind != Token::Kind::string) {
                diag_.error(loc, ".include takes a file name in quotes");
                return;
            }
            const std::string path = resolveInclude(args[0].text, loc.file);
            if (path.empty()) {
                diag_.error(loc, "include file '" + args[0].text + "' not found");
                return;
            }
            program_.stmts.push_back(std::move(stmt));
            readFile(path, &loc);
        } else if (is(".equ")) {
            if (!needLabelsFree()) {
                return;
            }
            if (args.size() < 3 || !args[0].isName() || !(args[1].is("=") || args[1].is(","))) {
                diag_.error(loc, ".equ takes NAME = expression");
                return;
            }
            const std::string name = args[0].text;
            if (name[0] == '.') {
                diag_.error(loc, "a constant name cannot start with '.'");
                return;
            }
            // Evaluated on the spot, so the names it uses must be defined further up.
            auto value = constantValue(args.subspan(2), loc);
            if (!value) {
                return;
            }
            if (program_.labelDefinitions.count(name)) {
                diag_.error(loc, "'" + name + "' is already a label");
                return;
            }
            // Repeating a constant with the same value is allowed, so a file of constants can be
            // included more than once.
            auto it = program_.constants.find(name);
            if (it != program_.constants.end() && it->second != *value) {
                diag_.error(loc, "constant '" + name + "' redefined with another value (" +
                                     std::to_string(it->second) + " before, " + std::to_string(*value) +
                                     " now)");
                return;
            }
            program_.constants[name] = *value;
            program_.stmts.push_back(std::move(stmt));
        } else if (is(".macro")) {
            if (!needLabelsFree()) {
                return;
            }
            defineMacro(args, loc);
        } else if (is(".endm")) {
            diag_.error(loc, ".endm without .macro");
        } else if (is(".error")) {
            diag_.error(loc, args.size() == 1 && args[0].kind == Token::Kind::string ? args[0].text : line);
        } else if (is(".assert")) {
            auto parts = splitCommas(args);
            stmt.kind = StmtKind::assertion;
            if (parts.size() == 2 && parts[1].size() == 1 && parts[1][0].kind == Token::Kind::string) {
                stmt.message = parts[1][0].text;
            } else if (parts.size() != 1) {
                diag_.error(loc, ".assert takes an expression and an optional message in quotes");
                return;
            } else {
                stmt.message = "assertion failed";
            }
            if (auto e = expression(parts[0], loc, ".assert")) {
                stmt.exprs.push_back(e);
                program_.stmts.push_back(std::move(stmt));
            }
        } else if (is(".bank")) {
            single(StmtKind::bank);
        } else if (is(".org")) {
            single(StmtKind::org);
        } else if (is(".page")) {
            single(StmtKind::page);
        } else if (is(".word")) {
            stmt.kind = StmtKind::words;
            for (auto part : splitCommas(args)) {
                auto e = expression(part, loc, ".word");
                if (!e) {
                    return;
                }
                stmt.exprs.push_back(e);
            }
            program_.stmts.push_back(std::move(stmt));
        } else if (is(".checksum")) {
            stmt.kind = StmtKind::checksum;
            if (!args.empty()) {
                auto e = expression(args, loc, ".checksum");
                if (!e) {
                    return;
                }
                stmt.exprs.push_back(e);
            }
            program_.stmts.push_back(std::move(stmt));
        } else if (is(".entry") || is(".targets")) {
            std::vector<ExprPtr> names;
            for (auto part : splitCommas(args)) {
                auto e = expression(part, loc, d);
                if (!e) {
                    return;
                }
                names.push_back(e);
            }
            if (is(".entry")) {
                stmt.kind = StmtKind::entry;
                stmt.exprs = std::move(names);
                program_.stmts.push_back(std::move(stmt));
            } else {
                // The names are added to an earlier jump statement and the directive leaves none
                // of its own, except to carry a label.
                attachTargets(std::move(names), loc);
                if (!stmt.labels.empty()) {
                    program_.stmts.push_back(std::move(stmt));
                }
            }
        } else if (is(".deepcall")) {
            if (!needLabelsFree()) {
                return;
            }
            if (!args.empty()) {
                diag_.error(loc, ".deepcall takes no operand");
                return;
            }
            // Waits for the next instruction, across blank lines, comments and other directives.
            pendingDeep_ = loc;
        } else if (is(".nostackcheck")) {
            program_.stackCheck = false;
        } else {
            diag_.error(loc, "unknown directive '" + d + "'");
        }
    }

    void attachTargets(std::vector<ExprPtr> names, const SourceLoc& loc) {
        // Walks back over statements without content to the last real one, which has to be the
        // computed jump. Names are appended, so several .targets lines in a row add up.
        for (auto it = program_.stmts.rbegin(); it != program_.stmts.rend(); ++it) {
            if (it->kind == StmtKind::none) {
                continue;
            }
            if (it->kind == StmtKind::instruction && it->form >= 0) {
                const auto flow = isa::forms[it->form].flow;
                if (flow == isa::Flow::jumpKey || flow == isa::Flow::jumpA) {
                    it->hasTargets = true;
                    it->exprs.insert(it->exprs.end(), names.begin(), names.end());
                    return;
                }
            }
            break;
        }
        diag_.error(loc, ".targets must follow a 'jump key' or 'jump a'");
    }

    // Tries the directory of the including file first, then the include directories in their given
    // order, and returns an empty string when none has the file. The error_code overload makes a
    // failed lookup a plain miss instead of an exception.
    std::string resolveInclude(const std::string& name, const std::string& from) {
        std::vector<fs::path> candidates;
        fs::path given(name);
        if (given.is_absolute()) {
            candidates.push_back(given);
        } else {
            candidates.push_back(fs::path(from).parent_path() / given);
            for (const auto& dir : options_.includeDirs) {
                candidates.push_back(fs::path(dir) / given);
            }
        }
        for (const auto& c : candidates) {
            std::error_code ec;
            if (fs::is_regular_file(c, ec)) {
                return c.lexically_normal().string();
            }
        }
        return {};
    }

    // ---- instructions ----

    void instruction(std::vector<Token> tokens, Stmt& stmt) {
        // The steps build on each other: the field is removed first, then status names are split,
        // and what remains is matched against the patterns for its first word.
        const SourceLoc& loc = stmt.loc;
        stmt.kind = StmtKind::instruction;
        if (tokens.size() >= 2 && sameWord(tokens[0].text, "load") && tokens[0].isName() &&
            sameWord(tokens[1].text, "c")) {
            loadConstants(tokens, stmt);
            return;
        }
        // The word-select field may stand anywhere; all of its spellings must agree.
        int field = -1;
        for (std::size_t i = 0; i + 2 < tokens.size();) {
            const bool bracket = tokens[i].is("[") && tokens[i + 2].is("]") && tokens[i + 1].isName();
            const bool ram = i > 0 && tokens[i - 1].isName() && sameWord(tokens[i - 1].text, "ram");
            // Brackets after `ram` belong to the operand and stay for the pattern; brackets around
            // an unknown name stay too. `a[w] = a[w] + c` becomes `a = a + c` with the code of w.
            const int code = bracket && !ram ? fieldCode(tokens[i + 1].text) : -1;
            if (code < 0) {
                ++i;
                continue;
            }
            if (field >= 0 && field != code) {
                diag_.error(loc, "the fields of this instruction disagree ([" +
                                     std::string(isa::fields[field].name) + "] and [" + tokens[i + 1].text +
                                     "])");
                return;
            }
            field = code;
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i),
                         tokens.begin() + static_cast<std::ptrdiff_t>(i) + 3);
        }
        splitStatusName(tokens, 0);
        // Just these places are split, so a label named s3 after goto stays a name.
        if (!tokens.empty() && tokens[0].isName() && sameWord(tokens[0].text, "if")) {
            splitStatusName(tokens, 1);
        }

        const Pattern* found = nullptr;
        const Pattern* withoutField = nullptr;
        Captures captures;
        const std::vector<const Pattern*>& candidates =
            patternsStartingWith(tokens.empty() ? std::string() : tokens.front().text);
        for (const Pattern* p : candidates) {
            Captures c;
            if (!matchPattern(*p, tokens, c)) {
                continue;
            }
            // With the field gone, a form with a field and one without can match the same tokens,
            // so its presence decides. The first match of the wrong sort is kept for a better
            // error message.
            if (p->field != (field >= 0)) {
                if (!withoutField) {
                    withoutField = p;
                }
                continue;
            }
            found = p;
            captures = std::move(c);
            break;
        }
        if (!found) {
            if (withoutField) {
                diag_.error(loc, withoutField->field ? "this instruction needs a field such as [w] or [m]"
                                                     : "this instruction takes no field");
            } else {
                diag_.error(loc, "unknown instruction '" + trimmed(stmt.text) + "'");
            }
            return;
        }
        stmt.form = found->form;
        // The -1 for no field must not reach the statement, so it becomes 0.
        stmt.field = std::max(field, 0);
        stmt.jnc = found->jnc;
        std::span<const Token> all(tokens);
        for (const auto& [name, range] : captures) {
            auto e = expression(all.subspan(range.first, range.second - range.first), loc, "operand");
            if (!e) {
                return;
            }
            (name == "{L}" ? stmt.target : stmt.operand) = e;
        }
        if (pendingDeep_) {
            if (isa::forms[stmt.form].flow != isa::Flow::call) {
                diag_.error(*pendingDeep_, ".deepcall must stand before a call");
            }
            stmt.deepCall = true;
            pendingDeep_.reset();
        }
        program_.stmts.push_back(std::move(stmt));
    }

    // Each digit is a single primary, with commas optional: `load c 1 2 (K + 1)` stores three
    // expressions, and a sum needs parentheses. A name before '(' reads as a function call, so `K,
    // (2)` needs its comma.
    void loadConstants(const std::vector<Token>& tokens, Stmt& stmt) {
        stmt.kind = StmtKind::loadConstants;
        stmt.form = isa::findForm("load c {n}");
        std::span<const Token> rest(tokens.data() + 2, tokens.size() - 2);
        while (!rest.empty()) {
            if (rest[0].is(",")) {
                rest = rest.subspan(1);
                continue;
            }
            std::size_t used = 0;
            ParseResult r = parsePrimary(rest, used);
            if (!r.expr) {
                diag_.error(stmt.loc, "load c: " + r.error);
                return;
            }
            stmt.exprs.push_back(qualifyNames(r.expr, scope_));
            rest = rest.subspan(used);
        }
        if (stmt.exprs.empty()) {
            diag_.error(stmt.loc, "load c needs at least one digit");
            return;
        }
        if (pendingDeep_) {
            diag_.error(*pendingDeep_, ".deepcall must stand before a call");
            pendingDeep_.reset();
        }
        program_.stmts.push_back(std::move(stmt));
    }

    static std::string trimmed(const std::string& s) {
        std::string t = s.substr(0, s.find(';'));
        const auto first = t.find_first_not_of(" \t");
        const auto last = t.find_last_not_of(" \t");
        return first == std::string::npos ? std::string() : t.substr(first, last - first + 1);
    }

    // Held by reference: both must outlive the reader.
    const ReaderOptions& options_;
    Diagnostics& diag_;
    Program program_;
    std::vector<std::string> includeStack_;
    std::vector<Condition> conditions_;
    std::map<std::string, Macro> macros_;
    // Set between .macro and .endm; while it is set, processLine stores lines instead of reading
    // them.
    std::optional<Macro> capturing_;
    std::optional<SourceLoc> pendingDeep_;
    // Last global label, or the file's own name before the first one; the prefix of local names.
    std::string scope_;
    int expansionCount_ = 0;
    int expansionDepth_ = 0;
};

} // namespace

Program readProgram(const std::string& path, const ReaderOptions& options, Diagnostics& diagnostics) {
    Reader reader(options, diagnostics);
    reader.readFile(path, nullptr);
    return reader.finish();
}

// The joined path needs no file behind it: its directory is where includes are searched first, and
// its stem gives the first scope.
Program readProgramText(const std::string& text, const std::string& name, const std::string& directory,
                        const ReaderOptions& options, Diagnostics& diagnostics) {
    Reader reader(options, diagnostics);
    reader.readText(text, (fs::path(directory) / name).lexically_normal().string(), nullptr);
    return reader.finish();
}

} // namespace orvasm
