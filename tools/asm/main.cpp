// orvane-asm: assembles microcode source into a ROM image file, or disassembles one.
// The language is described in tools/asm/LANGUAGE.md.

#include "Assembler.h"
#include "Disassembler.h"
#include "Lexer.h"
#include "RomImage.h"
#include "SymbolFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* const usageText =
    "usage: orvane-asm SOURCE -o OUT.obj [--listing FILE] [--symbols FILE] [--usage FILE]\n"
    "                  [--depfile FILE] [-I DIR]... [-D NAME[=VALUE]]... [--no-stack-check]\n"
    "       orvane-asm --disassemble FILE.obj [-o OUT.asm] [--symbols FILE]\n";

// Writes through a temporary file beside the target, so a reader never sees half a file.
bool writeFile(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    {
        // The inner block closes the stream before the rename, because some platforms refuse to
        // rename an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            std::cerr << "orvane-asm: cannot write '" << temp << "'\n";
            return false;
        }
        out << text;
        // Output is buffered, so a full disk may show up only at the flush. Without this test a
        // shortened file could replace a good one.
        if (!out.flush()) {
            std::cerr << "orvane-asm: cannot write '" << temp << "'\n";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::cerr << "orvane-asm: cannot write '" << path << "': " << ec.message() << "\n";
        // The message of the failed rename is already printed, so `ec` can be reused; a failure to
        // remove the temporary file is ignored.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::string escapeMake(const std::string& path) {
    std::string out;
    for (char ch : path) {
        if (ch == ' ' || ch == '#' || ch == '\\') {
            out += '\\';
        } else if (ch == '$') {
            out += '$';
        }
        out += ch;
    }
    return out;
}

// An empty string means the option was not given. `symbols` serves both modes: it is written when
// assembling and read when disassembling.
struct Arguments {
    std::string source;
    std::string output;
    std::string listing;
    std::string symbols;
    std::string usage;
    std::string depfile;
    bool disassemble = false;
    orvasm::AssemblerOptions options;
};

// Returns false after printing the reason, and main turns that into exit code 2. Options and the
// source may come in any order, as the check for a missing source waits until the loop is done.
bool parseArguments(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument whatever it looks like, so "-o --listing" names an output file
        // "--listing". It advances the loop's own `i`, which keeps the value from being read again
        // as an option or source.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                std::cerr << "orvane-asm: " << a << " needs a value\n";
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (a == "-o") {
            if (!value(args.output)) {
                return false;
            }
        } else if (a == "--listing") {
            if (!value(args.listing)) {
                return false;
            }
        } else if (a == "--symbols") {
            if (!value(args.symbols)) {
                return false;
            }
        } else if (a == "--usage") {
            if (!value(args.usage)) {
                return false;
            }
        } else if (a == "--depfile") {
            if (!value(args.depfile)) {
                return false;
            }
        } else if (a == "-I") {
            std::string dir;
            if (!value(dir)) {
                return false;
            }
            args.options.includeDirs.push_back(dir);
        } else if (a == "-D") {
            std::string def;
            if (!value(def)) {
                return false;
            }
            const auto eq = def.find('=');
            // Without a '=' `eq` is npos and substr returns the whole text, so "-D KBLK" defines
            // KBLK as 1.
            const std::string name = def.substr(0, eq);
            std::int64_t number = 1;
            if (eq != std::string::npos) {
                // Numbers as in the source: 12, 0x1F, 0o17, 0b101, with an optional minus.
                std::string text = def.substr(eq + 1);
                // The minus is handled here and the rest goes to parseNumber: "REG4=-1" gives the
                // text "-1", which is parsed as 1 and stored as -1.
                const bool negative = !text.empty() && text[0] == '-';
                const auto value = orvasm::parseNumber(negative ? text.substr(1) : text);
                if (!value) {
                    std::cerr << "orvane-asm: -D " << def << ": the value is not a number\n";
                    return false;
                }
                number = negative ? -*value : *value;
            }
            if (name.empty()) {
                std::cerr << "orvane-asm: -D needs a name\n";
                return false;
            }
            // Assignment, so the last -D for a name wins.
            args.options.defines[name] = number;
        } else if (a == "--no-stack-check") {
            args.options.stackCheck = false;
        } else if (a == "--disassemble") {
            args.disassemble = true;
        } else if (a == "-h" || a == "--help") {
            std::cout << usageText;
            // Help ends the process at once with code 0; arguments after it are not looked at.
            std::exit(0);
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "orvane-asm: unknown option " << a << "\n" << usageText;
            return false;
        } else if (args.source.empty()) {
            args.source = a;
        } else {
            std::cerr << "orvane-asm: more than one input file\n" << usageText;
            return false;
        }
    }
    // Also catches an empty string given as the source, since that leaves `source` empty.
    if (args.source.empty()) {
        std::cerr << usageText;
        return false;
    }
    return true;
}

int disassembleCommand(const Arguments& args) {
    const auto words = RomImage::read(args.source);
    if (!words) {
        std::cerr << "orvane-asm: cannot read '" << args.source << "'\n";
        return 1;
    }
    std::optional<orvasm::SymbolTable> symbols;
    // Symbols are optional, but a file that was asked for and cannot be read stops the command;
    // the disassembly is not made without its labels.
    if (!args.symbols.empty()) {
        symbols = orvasm::SymbolTable::read(args.symbols);
        if (!symbols) {
            std::cerr << "orvane-asm: cannot read '" << args.symbols << "'\n";
            return 1;
        }
    }
    // The pointer leads into the local `symbols`, which lives until the command returns; null
    // stands for no table.
    const orvasm::Disassembly d = orvasm::disassemble(*words, symbols ? &*symbols : nullptr);
    for (const auto& e : d.errors) {
        std::cerr << args.source << ": error: " << e << "\n";
    }
    // Errors are printed first and nothing is output after a failure, neither to the file nor to
    // standard output.
    if (!d.ok()) {
        return 1;
    }
    if (args.output.empty()) {
        std::cout << d.text;
        return 0;
    }
    return writeFile(args.output, d.text) ? 0 : 1;
}

// Assembles first and writes afterwards, so an error in the source leaves no new output besides
// the depfile. Returns 0 only when the requested listing, symbols, usage and ROM image were all
// written.
int assembleCommand(const Arguments& args) {
    if (args.output.empty()) {
        std::cerr << "orvane-asm: -o OUT.obj is required\n" << usageText;
        return 1;
    }
    const orvasm::Assembly result = orvasm::assembleFile(args.source, args.options);
    for (const auto& d : result.diagnostics.all()) {
        std::cerr << d.str() << "\n";
    }
    // Zero or negative when no more errors were counted than are kept; with 3 above maxKept the
    // line says 3 more.
    const int hidden = result.diagnostics.errorCount() - orvasm::Diagnostics::maxKept;
    if (hidden > 0) {
        std::cerr << "orvane-asm: " << hidden << " more errors not shown\n";
    }
    // The depfile names the sources even after an error, so fixing an include re-runs the build.
    if (!args.depfile.empty()) {
        // One rule with the ROM image as target and each source on its own continued line. The
        // target comes from -o, which is one reason the output name is checked before this point.
        std::string dep = escapeMake(args.output) + ":";
        for (const auto& f : result.files) {
            dep += " \\\n  " + escapeMake(f);
        }
        writeFile(args.depfile, dep + "\n");
    }
    if (!result.ok()) {
        std::error_code ec;
        // Results of an earlier run are removed as well, so a build cannot take them for the
        // output of the failed source. The depfile is kept on purpose of the next build, and a
        // path that does not exist is no error here.
        for (const auto* path : {&args.output, &args.listing, &args.symbols, &args.usage}) {
            if (!path->empty()) {
                std::filesystem::remove(*path, ec);
            }
        }
        std::cerr << "orvane-asm: " << result.diagnostics.errorCount() << " error(s), nothing written\n";
        return 1;
    }
    // In the lines below writeFile stands left of `&& ok`, so each side file is tried even after
    // another has failed. For the ROM image `ok` comes first, so it is not written once a side
    // file has failed.
    bool ok = true;
    if (!args.listing.empty()) {
        ok = writeFile(args.listing, result.listing) && ok;
    }
    if (!args.symbols.empty()) {
        ok = writeFile(args.symbols, orvasm::SymbolTable(result.symbols, result.constants).format()) && ok;
    }
    if (!args.usage.empty()) {
        ok = writeFile(args.usage, result.usage) && ok;
    }
    // The ROM image last: a build that sees it sees the other files too.
    ok = ok && writeFile(args.output, result.romImage());
    return ok ? 0 : 1;
}

} // namespace

// Exit code 2 means bad arguments; the commands themselves return 0 or 1.
int main(int argc, char** argv) {
    Arguments args;
    if (!parseArguments(argc, argv, args)) {
        return 2;
    }
    return args.disassemble ? disassembleCommand(args) : assembleCommand(args);
}
