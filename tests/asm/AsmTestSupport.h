/*
 * Gives the assembler tests a short way to assemble a source text, to read its diagnostics and to
 * keep source files in a temporary directory. An Assembly is passed on to the diagnostic helpers,
 * whose results point into it, so it must outlive them.
 */
#pragma once
// Small helpers shared by the assembler tests.

#include "Assembler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace asmtest {

inline orvasm::Assembly assemble(const std::string& source, bool stackCheck = false,
                                 orvasm::AssemblerOptions options = {}) {
    // The parameter wins over a stackCheck already set in the options.
    options.stackCheck = stackCheck;
    return orvasm::assembleText(source, options);
}

inline std::string messages(const orvasm::Assembly& a) {
    std::string out;
    for (const auto& d : a.diagnostics.all()) {
        out += d.str() + "\n";
    }
    return out;
}

// The first error, or nullptr.
inline const orvasm::Diagnostic* firstError(const orvasm::Assembly& a) {
    for (const auto& d : a.diagnostics.all()) {
        if (d.severity == orvasm::Diagnostic::Severity::error) {
            return &d;
        }
    }
    return nullptr;
}

// A directory of its own under the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir() {
        static int counter = 0;
        // The process id separates test programs running at the same time, the counter several
        // directories within one.
        path_ = std::filesystem::temp_directory_path() /
                ("orvane-asm-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code, remove_all does not report a failed removal by throwing, which would
        // end the program in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same directory a second time.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string write(const std::string& name, const std::string& text) const {
        const auto file = path_ / name;
        // The name may contain folders, as in lib/common.asm.
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }

private:
    std::filesystem::path path_;
};

} // namespace asmtest
