/*
 * Renders source places and messages as text, and collects errors and warnings in one list while
 * counting errors apart from it, so a capped list still reports failure.
 */
#include "Diagnostics.h"

#include <algorithm>

namespace orvasm {

std::string SourceLoc::str() const {
    std::string s = file.empty() ? std::string("<input>") : file;
    if (line > 0) {
        s += ":" + std::to_string(line);
    }
    return s;
}

std::string Diagnostic::str() const {
    std::string s = loc.str() + (severity == Severity::error ? ": error: " : ": warning: ") + message;
    for (const auto& use : loc.expansion) {
        s += "\n    expanded from " + use;
    }
    return s;
}

void Diagnostics::error(const SourceLoc& loc, std::string message) {
    ++errorCount_;
    if (errorCount_ <= maxKept) {
        list_.push_back({Diagnostic::Severity::error, loc, std::move(message)});
    }
}

// The cap covers errors and warnings together, but a full list never keeps an error out, since
// errors are limited by their own count.
void Diagnostics::warning(const SourceLoc& loc, std::string message) {
    if (list_.size() < 2 * maxKept) {
        list_.push_back({Diagnostic::Severity::warning, loc, std::move(message)});
    }
}

// With 250 errors counted and 200 kept in the other list, the loop counts 200 and the last step
// adds 50.
void Diagnostics::append(const Diagnostics& other) {
    for (const auto& d : other.list_) {
        if (d.severity == Diagnostic::Severity::error) {
            error(d.loc, d.message);
        } else {
            warning(d.loc, d.message);
        }
    }
    // Errors beyond the kept ones still count.
    errorCount_ +=
        other.errorCount_ -
        static_cast<int>(std::count_if(other.list_.begin(), other.list_.end(), [](const Diagnostic& d) {
            return d.severity == Diagnostic::Severity::error;
        }));
}

} // namespace orvasm
