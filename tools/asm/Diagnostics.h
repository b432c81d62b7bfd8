#pragma once
// Source places and messages of the assembler.
//
// Every message names the file and line it concerns, in the form compilers use, so editors
// and the build log can jump to it:
//
//     firmware/keys.asm:12: error: call to 'digit' (firmware/entry.asm:40, bank 1) crosses banks
//
// A line produced by a macro also names the line that used the macro.

#include <string>
#include <vector>

namespace orvasm {

struct SourceLoc {
    std::string file;
    int line = 0;
    // Macro uses that produced this line, innermost first: "file:line (macro NAME)".
    std::vector<std::string> expansion;

    std::string str() const;
};

struct Diagnostic {
    enum class Severity { error, warning };
    Severity severity = Severity::error;
    SourceLoc loc;
    std::string message;

    std::string str() const;
};

class Diagnostics {
public:
    void error(const SourceLoc& loc, std::string message);
    void warning(const SourceLoc& loc, std::string message);

    bool hasErrors() const { return errorCount_ > 0; }
    int errorCount() const { return errorCount_; }
    const std::vector<Diagnostic>& all() const { return list_; }
    void append(const Diagnostics& other);

    // Past this many errors the rest are counted but not kept.
    static constexpr int maxKept = 200;

private:
    std::vector<Diagnostic> list_;
    int errorCount_ = 0;
};

} // namespace orvasm
