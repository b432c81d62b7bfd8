#pragma once
// StackCheck: walks the call graph of an assembled ROM and reports every chain of three nested
// calls. The ACT keeps two return addresses in a ring; a third nested call overwrites the
// oldest, and the outermost return then goes astray without any sign.
//
// A routine is the code reachable from a call target until its returns. Its depth is the
// deepest nesting of calls it makes (0 for a leaf). An entry point (entered with an empty
// return stack) that reaches a call chain c1 -> c2 -> c3 is reported at c3. Calls marked as
// intended deep calls are left out of chains; their targets are checked as entry points.

#include "Diagnostics.h"
#include "InstructionSet.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvasm {

struct FlowWord {
    bool placed = false;
    std::uint16_t word = 0;
    isa::Flow flow = isa::Flow::next;
    int target = -1;            // ROM index of the call, jump or test target
    bool unconditional = false; // a goto: control never falls through
    bool deepCall = false;      // .deepcall
    int computedPage = -1;      // page of a jump key / jump a (ROM index of its first word)
    bool hasTargets = false;    // .targets given: only `targets`
    std::vector<int> targets;
};

struct EntryPoint {
    int index;
    std::string name;
};

// `words` has 8192 entries (ROM index). `where` names the source of a ROM index.
void checkReturnStack(const std::vector<FlowWord>& words, const std::vector<EntryPoint>& entries,
                      const std::function<SourceLoc(int)>& where, Diagnostics& diagnostics);

// ROM index of the word after `index` in execution order (12-bit wrap, block 0 shared).
int nextIndex(int index);

} // namespace orvasm
