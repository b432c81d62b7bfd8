// orvane-cli run: load a ROM image, run the processor, print the display (and its state).

#include "Commands.h"

#include "ACT.h"
#include "OrvaneDisplay.h"
#include "ROMLoader.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

struct RunOptions {
    QString romFile;
    int ramSize = 32;
    bool continuous = false;
    long long cycles = 3000;
    bool dump = false;
};

constexpr const char* runUsage =
    "usage: orvane-cli run --rom FILE [--ram N] [--continuous] [--cycles N] [--dump]\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "orvane-cli run: %s\n", message.c_str());
    return 2;
}

std::string hexDigits(const ACT::Digits& r, int count) {
    std::string text;
    for (int i = count - 1; i >= 0; --i) {
        text += "0123456789ABCDEF"[r[i] & 0x0F];
    }
    return text;
}

std::string hexPacked(const ACT::Packed& r) {
    char text[15];
    for (int i = 0; i < 7; ++i) {
        std::snprintf(text + 2 * i, 3, "%02X", r[6 - i]);
    }
    return text;
}

void printDump(const ACT& act) {
    std::printf("a=%s b=%s c=%s\n", hexDigits(act.a, 16).c_str(), hexDigits(act.b, 16).c_str(),
                hexDigits(act.c, 16).c_str());
    std::printf("y=%s z=%s t=%s m=%s n=%s\n", hexPacked(act.y).c_str(), hexPacked(act.z).c_str(),
                hexPacked(act.t).c_str(), hexPacked(act.m).c_str(), hexPacked(act.n).c_str());
    std::printf("s=%04X p=%d f=%X pc=%03X carry=%d prevCarry=%d base=%d ramAddr=%02X sp=%d stack=%03X,%03X "
                "bank=%d display=%d delRom=%X delRomPending=%d keyBuf=%02X selftest=%d crc=%03X\n",
                act.s, act.p, act.f, act.pc, act.carry, act.prevCarry, act.base, act.ramAddr, act.sp,
                act.stack[0], act.stack[1], act.bank, act.displayOn, act.delRom, act.delRomPending,
                act.keyBuf, act.selftest, act.crc);
    for (int i = 0; i < act.ramSize; ++i) {
        std::printf("r%02d=%s\n", i, hexPacked(act.ram[static_cast<std::size_t>(i)]).c_str());
    }
}

std::optional<long long> number(const QString& text, long long min, long long max) {
    bool ok = false;
    const long long value = text.toLongLong(&ok);
    if (!ok || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

} // namespace

int runCommand(const QStringList& args) {
    RunOptions options;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            std::fputs(runUsage, stdout);
            return 0;
        } else if (arg == "--rom" && hasValue) {
            options.romFile = args[++i];
        } else if (arg == "--ram" && hasValue) {
            const auto value = number(args[++i], 0, 256);
            if (!value) {
                return fail("--ram takes a register count from 0 to 256");
            }
            options.ramSize = static_cast<int>(*value);
        } else if (arg == "--cycles" && hasValue) {
            const auto value = number(args[++i], 0, 1'000'000'000'000LL);
            if (!value) {
                return fail("--cycles takes a non-negative number");
            }
            options.cycles = *value;
        } else if (arg == "--continuous") {
            options.continuous = true;
        } else if (arg == "--dump") {
            options.dump = true;
        } else {
            return fail("unknown or incomplete option '" + arg.toStdString() + "'\n" + runUsage);
        }
    }
    if (options.romFile.isEmpty()) {
        return fail(std::string("a ROM file is needed\n") + runUsage);
    }
    const auto rom = ROMLoader::loadFile(options.romFile);
    if (!rom) {
        return fail("no ROM words in '" + options.romFile.toStdString() + "'");
    }
    ACT act(*rom, options.ramSize, options.continuous);
    act.clearMemory();
    for (long long i = 0; i < options.cycles; ++i) {
        act.executeCycle();
    }
    std::printf("%s\n", OrvaneDisplay(act).line().c_str());
    if (options.dump) {
        printDump(act);
    }
    return 0;
}
