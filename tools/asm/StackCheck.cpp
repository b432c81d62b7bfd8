/*
 * Finds places where the two-entry return stack would lose an address, and returns that would land
 * in the wrong bank. checkReturnStack drives a worklist of entry points; for each one a Walker
 * follows the control flow word by word, records calls and returns, and caches the result per
 * start index. The cached depths prune the search, so only branches that can reach a third call
 * are opened. Targets of deep calls join the worklist as new entry points. The bank comparison
 * runs last because it needs the routines gathered by the whole worklist.
 */
#include "StackCheck.h"

#include <map>
#include <set>

namespace orvasm {

// Block 0 exists once, so a result below 0x400 drops the bank: 0x1FFF is bank 1, address 0xFFF,
// which wraps to 0 and gives index 0. From 0x1400 the result is 0x1401.
int nextIndex(int index) {
    const int bank = index >> 12;
    const int address = ((index & 0xFFF) + 1) & 0xFFF;
    return address < 0x400 ? address : bank * 4096 + address;
}

namespace {

// Nesting deeper than this is reported; the depth of a routine is capped here.
constexpr int reportDepth = 3;

// Cached result for one start index. Code reached from two starts is recorded in both routines, so
// one call site or return can appear in several of them.
struct Routine {
    int state = 0; // 0 not seen, 1 being walked, 2 done
    int depth = 0;
    std::vector<std::pair<int, int>> calls; // (call site, callee), deep calls left out
    std::vector<std::pair<int, int>> deepCalls;
    std::vector<int> returns;
};

class Walker {
public:
    Walker(const std::vector<FlowWord>& words) : words_(words) {}

    // Walks one routine with an explicit stack, then recurses into its callees for the depth.
    // State 1 is set before the walk so that a cycle of calls ends at the early return; without it
    // the recursion would not stop.
    Routine& analyse(int start) {
        Routine& r = routines_[start];
        if (r.state != 0) {
            return r;
        }
        r.state = 1;
        std::vector<char> visited(words_.size(), 0);
        std::vector<int> todo = {start};
        std::vector<int> next;
        while (!todo.empty()) {
            const int i = todo.back();
            todo.pop_back();
            // Successors are pushed unchecked, so the range test has to come before the two vector
            // accesses. Flow that leaves the ROM or meets an unplaced word simply ends here.
            if (i < 0 || i >= static_cast<int>(words_.size()) || !words_[i].placed || visited[i]) {
                continue;
            }
            visited[i] = 1;
            const FlowWord& w = words_[i];
            // The callee is noted but not entered: the walk goes on at the word after the call, so
            // the callee's returns do not count as this routine's.
            if (w.flow == isa::Flow::call && w.target >= 0) {
                if (w.deepCall) {
                    deepTargets_.insert(w.target);
                    r.deepCalls.emplace_back(i, w.target);
                } else {
                    r.calls.emplace_back(i, w.target);
                }
            }
            if (w.flow == isa::Flow::ret) {
                r.returns.push_back(i);
            }
            next.clear();
            successors(i, next);
            todo.insert(todo.end(), next.begin(), next.end());
        }
        int depth = 0;
        // Only ordinary calls add depth. A leaf has 0, a routine that calls a leaf has 1 + 0 = 1,
        // and a caller of that one has 2; the cap holds everything deeper, and recursion, at 3.
        for (const auto& [site, callee] : r.calls) {
            const Routine& c = analyse(callee);
            const int d = c.state == 1 ? reportDepth : 1 + c.depth; // a routine still being walked: recursion
            depth = std::max(depth, std::min(d, reportDepth));
        }
        // analyse() of the callees may have added routines; `r` stays valid in a std::map.
        r.depth = depth;
        r.state = 2;
        return r;
    }

    const std::set<int>& deepTargets() const { return deepTargets_; }

    // Every call site of the routines walked so far, with the returns of its callee.
    template <typename F> void forEachCall(F&& f) const {
        for (const auto& [start, r] : routines_) {
            for (const auto* list : {&r.calls, &r.deepCalls}) {
                for (const auto& [site, callee] : *list) {
                    // A lookup that does not insert: the target of a deep call is in the map only
                    // once it has been analysed in its own right.
                    const auto it = routines_.find(callee);
                    if (it != routines_.end()) {
                        f(site, it->second.returns);
                    }
                }
            }
        }
    }

private:
    void successors(int i, std::vector<int>& out) const {
        const FlowWord& w = words_[i];
        switch (w.flow) {
        case isa::Flow::next:
        case isa::Flow::delayedPage:
        case isa::Flow::call:
            out.push_back(nextIndex(i));
            break;
        case isa::Flow::jump:
            if (w.target >= 0) {
                out.push_back(w.target);
            }
            if (!w.unconditional) {
                out.push_back(nextIndex(i));
            }
            break;
        // The word after a test holds its branch, so the path not taken skips it: a test at 0x100
        // goes on at 0x102.
        case isa::Flow::test:
            if (w.target >= 0) {
                out.push_back(w.target);
            }
            out.push_back(nextIndex(nextIndex(i)));
            break;
        case isa::Flow::ret:
        case isa::Flow::checksum:
            break;
        // Listed targets replace the page. Without them each of the 256 words of the page counts
        // as reachable, and analyse drops those that are not placed; with neither, the path ends.
        case isa::Flow::jumpKey:
        case isa::Flow::jumpA:
            if (w.hasTargets) {
                out.insert(out.end(), w.targets.begin(), w.targets.end());
            } else if (w.computedPage >= 0) {
                for (int o = 0; o < 256; ++o) {
                    out.push_back(w.computedPage + o);
                }
            }
            break;
        case isa::Flow::pageNow:
        case isa::Flow::bankToggle:
            if (w.target >= 0) {
                out.push_back(w.target);
            }
            break;
        }
    }

    // A reference, so the vector must outlive the walker.
    const std::vector<FlowWord>& words_;
    std::map<int, Routine> routines_;
    std::set<int> deepTargets_;
};

} // namespace

void checkReturnStack(const std::vector<FlowWord>& words, const std::vector<EntryPoint>& entries,
                      const std::function<SourceLoc(int)>& where, Diagnostics& diagnostics) {
    Walker walker(words);
    std::set<int> secondCalls;
    int count = 0;
    constexpr int maxReports = 100;
    std::set<int> warnedReturns;
    std::vector<EntryPoint> todo = entries;
    std::set<int> done;
    auto place = [&](int index) { return where(index).str(); };

    for (std::size_t k = 0; k < todo.size(); ++k) {
        const EntryPoint entry = todo[k];
        if (!done.insert(entry.index).second) {
            continue;
        }
        const Routine& r0 = walker.analyse(entry.index);
        for (int ret : r0.returns) {
            if (warnedReturns.insert(ret).second) {
                diagnostics.warning(where(ret),
                                    "return with an empty return stack (reached from entry point '" +
                                        entry.name + "')");
            }
        }
        for (const auto& [c1, callee1] : r0.calls) {
            const Routine& r1 = walker.analyse(callee1);
            // This call counts as 1 and the callee's depth adds the rest: depth 1 makes a chain of
            // two calls and is skipped, depth 2 reaches a third.
            if (1 + r1.depth < reportDepth) {
                continue;
            }
            for (const auto& [c2, callee2] : r1.calls) {
                // A second call is expanded once, so its errors name the entry point and first
                // call that reached it earliest.
                const Routine& r2 = walker.analyse(callee2);
                // The third calls below a second call are the same whatever led to it.
                if (2 + r2.depth < reportDepth || !secondCalls.insert(c2).second) {
                    continue;
                }
                for (const auto& [c3, callee3] : r2.calls) {
                    (void)callee3;
                    // After 100 listed errors the next one prints the closing message and ends the
                    // whole check, so the bank comparison below is not run either.
                    if (++count > maxReports) {
                        diagnostics.error(where(c3), "more third nested calls not listed");
                        return;
                    }
                    diagnostics.error(where(c3), "third nested call: the return address of the call at " +
                                                     place(c1) + " is lost (entry point '" + entry.name +
                                                     "', calls at " + place(c1) + " -> " + place(c2) +
                                                     " -> here); mark it .deepcall if intended");
                }
            }
        }
        // The set also holds targets found inside callees. One that is queued twice is dropped by
        // `done` when its turn comes, which also ends the loop for deep calls that lead back to
        // each other.
        for (int t : walker.deepTargets()) {
            if (!done.count(t)) {
                todo.push_back({t, "target of a .deepcall at " + place(t)});
            }
        }
    }

    // A return goes to the popped address in the bank selected when it runs: a word in
    // block 0 or bank 0 returns into bank 0, a word of bank 1 into bank 1. A call made in
    // one bank must therefore come back through a return word of the same bank.
    std::set<std::pair<int, int>> reported;
    // A call at 0x1450 whose callee returns at 0x0200 has callBank 1 and retBank 0 and is an
    // error. `reported` keeps each pair to one message, since a site can belong to several
    // routines.
    walker.forEachCall([&](int site, const std::vector<int>& returns) {
        const int callBank = site >= 4096 ? 1 : 0;
        for (int ret : returns) {
            const int retBank = ret >= 4096 ? 1 : 0;
            if (retBank != callBank && reported.insert({site, ret}).second) {
                diagnostics.error(where(ret), "return runs in bank " + std::to_string(retBank) +
                                                  " but the call at " + place(site) + " was made in bank " +
                                                  std::to_string(callBank) + ": it would land in bank " +
                                                  std::to_string(retBank) +
                                                  " (come back through a return word of the caller's bank)");
            }
        }
    });
}

} // namespace orvasm
