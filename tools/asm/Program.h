#pragma once
// Program: the source after includes, conditions and macros are resolved, as a list of
// statements in source order. The reader builds it; the layout passes place it.

#include "Diagnostics.h"
#include "Expression.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orvasm {

enum class StmtKind {
    none,          // labels and comments only
    instruction,   // one instruction (a call or goto may grow by an inserted delayed page)
    loadConstants, // load c d d d ...
    words,         // .word
    org,           // .org N
    page,          // .page N
    bank,          // .bank B
    checksum,      // .checksum
    entry,         // .entry L, ...
    assertion,     // .assert expr, "text"
};

struct Stmt {
    SourceLoc loc;
    std::string text;                // the source line as written
    std::vector<std::string> labels; // labels defined on this line (qualified)
    StmtKind kind = StmtKind::none;

    int form = -1;              // instruction: index into isa::forms
    int field = 0;              // arithmetic field code
    ExprPtr operand;            // {n} / {p}
    ExprPtr target;             // {L}
    bool jnc = false;           // spelled `jnc` (a goto may not follow an add/subtract)
    bool deepCall = false;      // marked by .deepcall
    std::vector<ExprPtr> exprs; // .word values, load digits, .entry and .targets names, .assert
    bool hasTargets = false;    // .targets follows this computed jump
    std::string message;        // .assert text
};

struct Program {
    std::vector<Stmt> stmts;
    std::map<std::string, std::int64_t> constants;
    std::map<std::string, SourceLoc> labelDefinitions;
    std::vector<std::string> files; // every file read, for the depfile
    bool stackCheck = true;         // .nostackcheck turns it off
};

struct ReaderOptions {
    std::vector<std::string> includeDirs;
    std::map<std::string, std::int64_t> defines;
};

// Reads a source file with everything it includes. Errors go to `diagnostics`.
Program readProgram(const std::string& path, const ReaderOptions& options, Diagnostics& diagnostics);
// Reads source text held in memory; includes are searched relative to `directory`.
Program readProgramText(const std::string& text, const std::string& name, const std::string& directory,
                        const ReaderOptions& options, Diagnostics& diagnostics);

} // namespace orvasm
