// orvane-cli run: a calculator on the command line. Powers a model on, runs it, optionally
// loads a program from a listing, presses keys and prints the display (and the processor).
//
//     orvane-cli run --model 34c 2 ENTER 3 +          " 5.0000" after the last key
//     orvane-cli run --rom HP34C.obj --cycles 3000 --dump
//
// With --rom and none of --model, --prgm, --load, --settle or a KEY, the processor runs alone:
// ACT(rom, --ram (default 32), --continuous), memory cleared, --cycles cycles (default 3000)
// with no key held and no status bit forced.
//     orvane-cli run --model 38c --load HP38CLoans.txt:2 14 33 --dump
//
// A KEY is a key code as program listings print it (row and column counted from 1: 11..15,
// 21..25, 31..34, ... 71..74), a digit key as listings print it (00..09) or as one digit, one of
// ENTER CHS CLX + - * / . (the same place on every model), f, g, h for the shift keys the
// model's letter keys name, or a legend printed on the model's keys (KeyLegends: √x or sqrt,
// x⇄y or x<>y, SIN); a shifted legend presses its shift key first. Each key is held for 300
// cycles and then released for --settle cycles. Nothing is read from or written to the saved
// continuous memory.

#include "Commands.h"

#include "ACT.h"
#include "CalculatorModel.h"
#include "KeyLegends.h"
#include "KeyPosition.h"
#include "MicrocodeCalculator.h"
#include "OrvaneDisplay.h"
#include "ProgramLibrary.h"
#include "ROMLoader.h"
#include "ResourcePlaces.h"
#include "SymbolFile.h"
#include "Trace.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// The Given members record what was typed, as opposed to what a default supplied. processorAlone
// needs to know that --model or --settle was present even if it repeated the default value, and a
// plain value could not show that.
struct RunOptions {
    QString modelId = QStringLiteral("34c");
    bool modelGiven = false;
    bool settleGiven = false;
    // Kept beside cycles because the two kinds of run have different defaults: runProcessor falls
    // back to 3000 when this is empty, while a model run reads cycles, which starts at 25000.
    std::optional<long long> cyclesGiven;
    QString romFile;
    std::optional<int> ramSize;
    bool continuous = false;
    bool prgm = false;
    QString listing;
    // Empty means the first program of the listing. A number written after the file name is
    // matched against the program's own number, not its place in the file.
    std::optional<int> programNumber;
    long long cycles = 25000;
    long long settle = 25000;
    bool dump = false;
    bool trace = false;
    bool printListing = false;
    // Empty means the option was not given. Zero is a given value: no extra cycle runs, and the
    // result is reported as still running after 0 cycles.
    std::optional<long long> runUntilStop;
    QString symbols;
    QStringList keys;
};

// Printed on standard output for --help and added to the error text for an unknown option. The
// defaults quoted here are plain text, so a change to RunOptions or to the fallbacks in
// runProcessor has to be repeated here.
constexpr const char* runUsage =
    "usage: orvane-cli run [--model ID] [--rom FILE] [--ram N] [--continuous] [--prgm]\n"
    "                      [--load LISTING[:NUMBER]] [--cycles N] [--settle N] [--dump]\n"
    "                      [--trace] [--symbols FILE] [--listing] [--run-until-stop N]\n"
    "                      [KEY ...]\n"
    "\n"
    "  --model ID       31e 32e 33e 33c 34c 37e 38e 38c (default 34c): ROM, RAM size,\n"
    "                   continuous memory and mode switch of that model\n"
    "  --rom FILE       this ROM image instead of the model's; alone (no --model, --prgm,\n"
    "                   --load, --settle or KEY) the processor runs by itself: RAM 32,\n"
    "                   --cycles default 3000, no key held, no status bit forced\n"
    "  --ram N          N data registers instead of the model's\n"
    "  --continuous     continuous memory (the clear-registers instruction keeps the RAM)\n"
    "  --prgm           start with the mode switch left (PRGM, BEGIN, D.MY BEGIN)\n"
    "  --load L[:N]     load program N (default: the first) of listing L before the keys\n"
    "  --cycles N       cycles to run after power-on (default 25000)\n"
    "  --settle N       cycles to run after each key is released (default 25000)\n"
    "  --dump           print the processor's registers and RAM at the end\n"
    "  --trace          print a line for every executed cycle (address, word, source,\n"
    "                   changed state) before the display line\n"
    "  --symbols FILE   label names for --trace (the .sym file the assembler writes)\n"
    "  --listing        after the keys, print the calculator's program as the listing text\n"
    "                   that Save program writes\n"
    "  --run-until-stop N\n"
    "                   after the last key, run until the firmware waits for a key (a\n"
    "                   program has stopped), at most N cycles; the cycles taken go to stderr\n"
    "\n"
    "KEY: a listing key code (11..74, digits 00..09), a digit 0..9, ENTER CHS CLX + - * / .,\n"
    "f g h, or a legend on the model's keys as printed (√x SIN x⇄y) or in ASCII (sqrt x<>y\n"
    "x2 pi Rdn Rup Dpct, _ for a space: CLEAR_REG); a shifted legend presses its shift key\n"
    "first. Each key is held for 300 cycles, then released for --settle cycles.\n"
    "Switch tokens, each followed by --settle cycles: PRGM and RUN move the mode switch of the\n"
    "HP-33E/C and HP-34C; BEGIN and END (or D.MY and M.DY) move the HP-37E and HP-38E/C\n"
    "switch; OFF and ON switch the power (continuous memory keeps its RAM, the E models lose\n"
    "it). P/R is simply its key on the HP-38 (its key code, 41).\n";

// Returns the exit code 2 so that a command can report and leave in one statement. readRom ignores
// the result, because its callers return 2 themselves.
int fail(const std::string& message) {
    std::fprintf(stderr, "orvane-cli run: %s\n", message.c_str());
    return 2;
}

// Index 0 holds the rightmost digit, so the loop runs downwards: with count 3 and r[0]=4, r[1]=3,
// r[2]=0 the text is "034". The count must not exceed the digits the register has.
std::string hexDigits(const ACT::Digits& r, int count) {
    std::string text;
    for (int i = count - 1; i >= 0; --i) {
        // The mask keeps the index inside the 16 characters of the literal, whatever the upper
        // bits of the element hold.
        text += "0123456789ABCDEF"[r[i] & 0x0F];
    }
    return text;
}

// Byte 6 is printed first, to match the order of the trace lines. Seven bytes give 14 hex digits,
// and the fifteenth character of the buffer is for the terminator.
std::string hexPacked(const ACT::Packed& r) {
    char text[15];
    for (int i = 0; i < 7; ++i) {
        // The size 3 covers two digits and a terminator. Each pass overwrites the terminator of
        // the one before, and the last pass leaves its own at index 14.
        std::snprintf(text + 2 * i, 3, "%02X", r[6 - i]);
    }
    return text;
}

// Shows a, b and c with all 16 digits, two more than a trace line gives. It also prints state that
// the trace leaves out or words differently, such as prevCarry and pc.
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
    // The register number is decimal and padded to two places, so with --ram above 100 the names
    // simply grow to three digits, as in r100.
    for (int i = 0; i < act.ramSize; ++i) {
        std::printf("r%02d=%s\n", i, hexPacked(act.ram[static_cast<std::size_t>(i)]).c_str());
    }
}

// Both bounds are inclusive. Empty text, trailing letters and a value too large for long long make
// the conversion fail, so they give nothing, just as a value out of range does.
std::optional<long long> number(const QString& text, long long min, long long max) {
    bool ok = false;
    const long long value = text.toLongLong(&ok);
    if (!ok || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// The comparison is exact and case-sensitive, so "34C" does not find an id written "34c". The
// result is null for an unknown id, and runCommand turns that into an error.
const CalculatorModel* modelWithId(const QString& id) {
    for (const CalculatorModel& model : CalculatorModel::all()) {
        if (model.id == id) {
            return &model;
        }
    }
    return nullptr;
}

// The key position a KEY token names on a model, or none; legend names are not looked at.
std::optional<int> keyPosition(const QString& token, const CalculatorModel& model) {
    if (token.size() == 1 && token[0].isDigit()) {
        return KeyPosition::digit(token[0].digitValue());
    }
    if (token.size() == 2 && token[0].isDigit() && token[1].isDigit()) {
        const int first = token[0].digitValue();
        const int second = token[1].digitValue();
        // Listings print digit keys with a leading zero, so "07" means the digit key 7 and not a
        // row and column.
        if (first == 0) {
            return KeyPosition::digit(second);
        }
        // Listing codes count rows and columns from 1, while positions count both from 0 with ten
        // to a row: "34" becomes 2 * 10 + 3 = 23 and "71" becomes 60.
        const int position = (first - 1) * 10 + (second - 1);
        // Column 0 has to be refused before the lookup: "30" would compute 20 - 1 = 19, a position
        // belonging to the row above. actCode then tells whether a key exists at that position.
        if (second >= 1 && KeyPosition::actCode(position)) {
            return position;
        }
        return std::nullopt;
    }
    // Only the named keys below ignore case, so "enter" works like "ENTER". The shift letters are
    // compared with the token as typed.
    const QString upper = token.toUpper();
    static const std::pair<const char*, int> named[] = {
        {"ENTER", KeyPosition::enter}, {"CHS", KeyPosition::chs}, {"CLX", KeyPosition::clx},
        {"+", KeyPosition::plus},      {"-", KeyPosition::minus}, {"*", KeyPosition::times},
        {"/", KeyPosition::divide},    {".", KeyPosition::point},
    };
    for (const auto& [name, position] : named) {
        if (upper == QLatin1String(name)) {
            return position;
        }
    }
    // Where the shift keys sit depends on the model, so they come from its own table. A letter the
    // model lacks falls through to nothing, and runCommand then tries the token as a legend.
    if (token == "f" || token == "g" || token == "h") {
        const auto letter = model.letterKeys.find(token[0]);
        if (letter != model.letterKeys.end()) {
            return letter->second;
        }
    }
    return std::nullopt;
}

// Splits LISTING[:NUMBER]; the number is taken only when the text after the last colon is a
// plain decimal number.
void splitListing(const QString& text, RunOptions& options) {
    // Searching from the end keeps colons inside a path intact: "C:\a.txt:2" splits into
    // "C:\a.txt" and 2, while in "C:\a.txt" the tail is no number and the whole text stays the
    // path.
    const qsizetype colon = text.lastIndexOf(u':');
    // This excludes both a missing colon (-1) and a leading one (0), which would leave no file
    // name.
    if (colon > 0) {
        bool ok = false;
        const QString tail = text.mid(colon + 1);
        const int value = tail.toInt(&ok);
        // toInt also accepts a sign, so the first character is tested as well. With "a.txt:-1" the
        // whole text is taken as the file name.
        if (ok && !tail.isEmpty() && tail.front().isDigit()) {
            options.listing = text.left(colon);
            options.programNumber = value;
            return;
        }
    }
    options.listing = text;
}

// Parses the arguments; an error message, or nothing when they are good.
std::optional<std::string> parseArguments(const QStringList& args, RunOptions& options, bool& help) {
    // Options with a value advance i themselves through args[++i], so hasValue has to be tested
    // first. An option whose value is missing matches none of those branches and ends in the "--"
    // branch as unknown or incomplete.
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // Help ends the parsing at once, so mistakes further along the line are not reported, but
        // an error before it is returned first.
        if (arg == "--help" || arg == "-h") {
            help = true;
            return std::nullopt;
        } else if (arg == "--model" && hasValue) {
            options.modelId = args[++i];
            options.modelGiven = true;
        } else if (arg == "--rom" && hasValue) {
            options.romFile = args[++i];
        } else if (arg == "--ram" && hasValue) {
            const auto value = number(args[++i], 0, 256);
            if (!value) {
                return "--ram takes a register count from 0 to 256";
            }
            options.ramSize = static_cast<int>(*value);
        } else if ((arg == "--cycles" || arg == "--settle") && hasValue) {
            const auto value = number(args[++i], 0, 1'000'000'000'000LL);
            if (!value) {
                return arg.toStdString() + " takes a non-negative number";
            }
            (arg == "--cycles" ? options.cycles : options.settle) = *value;
            // Both options share the range check above, but each leaves a different mark. --cycles
            // keeps its value for runProcessor, while --settle only needs to be known as present,
            // since it rules out running the processor alone.
            if (arg == "--cycles") {
                options.cyclesGiven = *value;
            } else {
                options.settleGiven = true;
            }
        } else if (arg == "--load" && hasValue) {
            splitListing(args[++i], options);
        } else if (arg == "--symbols" && hasValue) {
            options.symbols = args[++i];
        } else if (arg == "--continuous") {
            options.continuous = true;
        } else if (arg == "--prgm") {
            options.prgm = true;
        } else if (arg == "--dump") {
            options.dump = true;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--listing") {
            options.printListing = true;
        } else if (arg == "--run-until-stop" && hasValue) {
            const auto value = number(args[++i], 0, 1'000'000'000'000LL);
            if (!value) {
                return "--run-until-stop takes a non-negative number of cycles";
            }
            // Stored without looking for the label keywait. That needs the model and the ROM,
            // which are known only after all arguments are read.
            options.runUntilStop = *value;
        } else if (arg.startsWith("--")) {
            return "unknown or incomplete option '" + arg.toStdString() + "'\n" + runUsage;
        } else {
            // A single dash must get through here, because "-" is the minus key. A mistyped option
            // such as "-x" therefore also lands among the keys and is refused later as an unknown
            // key.
            options.keys << arg;
        }
    }
    return std::nullopt;
}

// The program to load: the one with the number, else the first; an error message otherwise.
std::optional<std::string> loadListing(MicrocodeCalculator& calculator, const RunOptions& options) {
    // The checks go from the model to the file and then to the chosen program, and the calculator
    // is changed only by loadProgram at the end. Each refusal before that leaves the simulated
    // machine as it was.
    const CalculatorModel& model = calculator.model();
    const std::string listing = options.listing.toStdString();
    if (!model.programMemory) {
        return "the " + model.name.toStdString() + " has no program memory to load '" + listing + "' into";
    }
    QFile file(options.listing);
    if (!file.open(QIODevice::ReadOnly)) {
        return "cannot read '" + listing + "': " + file.errorString().toStdString();
    }
    // The step codes depend on the model's program memory, so the listing is parsed against the
    // model being run. Latin-1 maps each byte to one character, so decoding cannot fail.
    const std::vector<CalculatorProgram> programs =
        ProgramLibrary::parse(QString::fromLatin1(file.readAll()), *model.programMemory);
    const CalculatorProgram* chosen = nullptr;
    for (const CalculatorProgram& program : programs) {
        // Without a number the first program matches at once. If two programs carry the same
        // number, the earlier one is taken.
        if (!options.programNumber || program.number == *options.programNumber) {
            chosen = &program;
            break;
        }
    }
    if (!chosen) {
        return options.programNumber
                   ? "'" + listing + "' has no program " + std::to_string(*options.programNumber)
                   : "'" + listing + "' holds no program";
    }
    const std::string which = "program " + chosen->title().toStdString();
    if (chosen->error) {
        return which + " carries an error and is not loaded";
    }
    // This limit comes from the description of the model's program memory, which --ram does not
    // alter. Whether the steps fit the registers really present is left to loadProgram, so both
    // checks are needed.
    if (chosen->steps.size() > static_cast<std::size_t>(model.programMemory->steps)) {
        return which + " has " + std::to_string(chosen->steps.size()) + " steps; the " +
               model.name.toStdString() + " holds " + std::to_string(model.programMemory->steps);
    }
    if (!calculator.loadProgram(*chosen)) {
        return which + " does not fit the calculator's RAM";
    }
    return std::nullopt;
}

// The ROM image of --rom; none, with the reason on standard error, when it cannot be used.
std::optional<std::vector<std::uint16_t>> readRom(const QString& path) {
    // Reports the reason itself, so a caller that gets nothing only has to return 2. The reading
    // is not const, because its words are moved out on success.
    ROMLoader::FileReading reading = ROMLoader::readFile(path);
    std::string name = path.toStdString();
    name.insert(name.begin(), '\'');
    name.push_back('\'');
    switch (reading.status) {
    case ROMLoader::FileReading::Status::loaded:
        // The move is written out because a member of a local variable is not moved automatically
        // on return; without it the image would be copied.
        return std::move(reading.rom);
    case ROMLoader::FileReading::Status::missing:
        fail("cannot read " + name + ": no such file");
        break;
    case ROMLoader::FileReading::Status::unreadable:
        fail("cannot read " + name + ": " + reading.reason.toStdString());
        break;
    case ROMLoader::FileReading::Status::noWords:
        fail("no ROM words in " + name);
        break;
    }
    return std::nullopt;
}

// The processor alone on a ROM image: no model, no keys, no status bits.
int runProcessor(const RunOptions& options, const orvasm::SymbolTable* symbols) {
    const std::optional<std::vector<std::uint16_t>> rom = readRom(options.romFile);
    if (!rom) {
        return 2;
    }
    // value_or replaces only a missing option, so an explicit --ram 0 really gives a processor
    // with no registers.
    ACT act(*rom, options.ramSize.value_or(32), options.continuous);
    act.clearMemory();
    Tracer tracer(symbols);
    // Reads cyclesGiven and not cycles, because cycles already holds the default of a model run.
    const long long cycles = options.cyclesGiven.value_or(3000);
    for (long long i = 0; i < cycles; ++i) {
        if (options.trace) {
            // before and after must enclose exactly one cycle, because the line lists the
            // difference between the two states. Remembering the state once outside the loop would
            // pile up old changes in each line.
            tracer.before(act);
            act.executeCycle();
            std::puts(tracer.after(act).c_str());
        } else {
            act.executeCycle();
        }
    }
    std::printf("%s\n", OrvaneDisplay(act).line().c_str());
    if (options.dump) {
        printDump(act);
    }
    return 0;
}

// --ram, --continuous, --cycles, --dump, --trace and --symbols are not tested, as they work in
// both kinds of run. For example, "--rom X.obj --dump" runs the bare processor, and adding ENTER
// runs the default 34c with that ROM and 25000 cycles. A new option that needs a calculator must
// be added to this test.
bool processorAlone(const RunOptions& options) {
    return !options.romFile.isEmpty() && !options.modelGiven && !options.prgm && !options.settleGiven &&
           options.listing.isEmpty() && options.keys.isEmpty() && !options.printListing &&
           !options.runUntilStop;
}

// A step of the run: a key, or a switch moved.
struct RunStep {
    // A shifted legend is not a kind of its own: it becomes several key steps, each with its own
    // hold and settle time.
    enum class Kind { key, modeSwitch, power };
    Kind kind = Kind::key;
    int position = 0;   // key
    bool right = false; // mode switch right (RUN, END, M.DY) or power on
};

// The switch tokens: mode switch and power. Nothing when the token is no switch token; an
// error message when the model has no such switch.
std::optional<RunStep> switchStep(const QString& token, const CalculatorModel& model, std::string& error) {
    // Tokens match exactly, so "run" in lower case is not a switch token and goes on to the key
    // lookup.
    static const std::pair<const char*, bool> modes[] = {{"PRGM", false}, {"RUN", true},   {"BEGIN", false},
                                                         {"END", true},   {"D.MY", false}, {"M.DY", true}};
    // Models with a mode switch fall into two groups: these ids take PRGM and RUN, the others
    // BEGIN and END or the date names. A new model with a PRGM switch has to be listed here.
    const bool scientific = model.id == QStringLiteral("33e") || model.id == QStringLiteral("33c") ||
                            model.id == QStringLiteral("34c");
    for (const auto& [name, right] : modes) {
        if (token == QLatin1String(name)) {
            const bool programSwitch = token == "PRGM" || token == "RUN";
            // The second test is true when token and model belong to different groups: RUN on a
            // 38c compares true with false, and BEGIN on a 34c compares false with true.
            if (!model.hasModeSwitch() || programSwitch != scientific) {
                error = "the " + model.name.toStdString() + " has no " + name + " switch position";
            }
            // A step is returned even when error has been set, so the caller must look at error
            // before using it. An empty result means only that the token is no switch token.
            return RunStep{RunStep::Kind::modeSwitch, 0, right};
        }
    }
    if (token == "OFF" || token == "ON") {
        return RunStep{RunStep::Kind::power, 0, token == "ON"};
    }
    return std::nullopt;
}

// Runs until the firmware is about to execute `keywait` (after at least one cycle), at most
// `limit` cycles; the cycles run, or nothing when the limit ran out first.
std::optional<long long> runUntilKeyWait(MicrocodeCalculator& calculator, int keyWait, long long limit) {
    // Cycles run one at a time because the stop is visible only in the state between two cycles; a
    // larger batch could run past it. The count starts at 1, so the returned number includes the
    // cycle that reached the wait.
    for (long long cycles = 1; cycles <= limit; ++cycles) {
        calculator.runCycles(1);
        const ACT* act = calculator.processor();
        // The address alone is not enough, since the other bank has a different word at the same
        // address. processor() is asked again after each cycle, and a cycle that yields null still
        // counts towards the limit.
        if (act && act->pc == keyWait && act->bank == 0 && !act->delRomPending) {
            return cycles;
        }
    }
    return std::nullopt;
}

// The address of `keywait`: from --symbols, else from the symbol file beside the ROM the run
// uses (--rom, or the model's ROM where the application finds it).
std::optional<int> keyWaitAddress(const CalculatorModel& model, const RunOptions& options) {
    QString path = options.symbols;
    if (path.isEmpty()) {
        QStringList roms{options.romFile};
        if (options.romFile.isEmpty()) {
            roms = ResourcePlaces::candidates(model.romFile + QStringLiteral(".obj"));
        }
        for (const QString& rom : roms) {
            // The first ROM that exists settles the choice, even if it has no symbol file beside
            // it. Taking symbols from a later folder could pair the label with a different ROM
            // image.
            if (QFile::exists(rom)) {
                // "HP34C.obj" gives "HP34C.sym". A name with another ending keeps it, so "rom.bin"
                // gives "rom.bin.sym".
                path = (rom.endsWith(QStringLiteral(".obj")) ? rom.chopped(4) : rom) + QStringLiteral(".sym");
                break;
            }
        }
    }
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const auto symbols = orvasm::SymbolTable::read(path.toStdString());
    if (!symbols) {
        return std::nullopt;
    }
    const auto symbol = symbols->find("keywait");
    // runUntilKeyWait compares addresses in bank 0 only, so a label in the other bank could never
    // match.
    if (!symbol || symbol->bank != 0) {
        return std::nullopt;
    }
    return symbol->address;
}

// An empty result has two meanings, and failed tells them apart: no --symbols was given, which is
// fine, or the named file could not be read, which ends the run.
std::optional<orvasm::SymbolTable> readSymbols(const RunOptions& options, bool& failed) {
    failed = false;
    if (options.symbols.isEmpty()) {
        return std::nullopt;
    }
    auto symbols = orvasm::SymbolTable::read(options.symbols.toStdString());
    failed = !symbols;
    return symbols;
}

} // namespace

// The whole command line is checked, and the label and the ROM are found, before the first cycle
// of a model run. A mistyped last key therefore costs no simulation time and prints no half
// result.
int runCommand(const QStringList& args) {
    RunOptions options;
    bool help = false;
    if (const auto error = parseArguments(args, options, help)) {
        return fail(*error);
    }
    if (help) {
        std::fputs(runUsage, stdout);
        return 0;
    }
    bool symbolsFailed = false;
    // Tracer keeps only a pointer to this table, so the table has to live in this function until
    // the last traced cycle has run.
    const std::optional<orvasm::SymbolTable> symbols = readSymbols(options, symbolsFailed);
    if (symbolsFailed) {
        return fail("cannot read the symbol file '" + options.symbols.toStdString() + "'");
    }
    // This has to come before the model lookup. modelId holds a default, so past this point there
    // is always a model in play.
    if (processorAlone(options)) {
        return runProcessor(options, symbols ? &*symbols : nullptr);
    }
    const CalculatorModel* known = modelWithId(options.modelId);
    if (!known) {
        return fail("unknown model '" + options.modelId.toStdString() +
                    "' (31e 32e 33e 33c 34c 37e 38e 38c)");
    }
    // A copy, so that --ram, --continuous and --prgm change this run only and not the model's
    // entry in the table.
    CalculatorModel model = *known;
    if (options.ramSize) {
        model.ramRegisters = *options.ramSize;
    }
    // The option can only add continuous memory; a model that has it keeps it without the option.
    model.continuousMemory = model.continuousMemory || options.continuous;
    model.modeSwitchStartsRight = !options.prgm;

    std::vector<RunStep> steps;
    const ModelLegends* legends = KeyLegends::of(model.id.toStdString());
    for (const QString& key : options.keys) {
        std::string error;
        // Switch tokens are tried before keys, then key codes and fixed names, and legends last. A
        // legend spelled like an earlier kind is therefore never reached.
        if (const std::optional<RunStep> step = switchStep(key, model, error)) {
            if (!error.empty()) {
                return fail(error);
            }
            steps.push_back(*step);
            continue;
        }
        std::optional<std::vector<int>> keys;
        if (const std::optional<int> position = keyPosition(key, model)) {
            keys = std::vector<int>{*position};
        } else if (legends) {
            keys = legends->keysFor(key.toStdString());
        }
        // Legend positions are checked here too, so that each step added below names a position
        // the processor has a key code for.
        const bool known = keys && std::all_of(keys->begin(), keys->end(), [](int position) {
                               return KeyPosition::actCode(position).has_value();
                           });
        if (!known) {
            return fail("unknown key '" + key.toStdString() + "' for the " + model.name.toStdString());
        }
        for (const int position : *keys) {
            steps.push_back(RunStep{RunStep::Kind::key, position, false});
        }
    }
    std::optional<int> keyWait;
    // Looked up before the calculator is built, so a missing symbol file is reported at once and
    // not after the whole key sequence.
    if (options.runUntilStop) {
        keyWait = keyWaitAddress(model, options);
        if (!keyWait) {
            return fail("--run-until-stop needs the label keywait from the symbol file of " +
                        model.romFile.toStdString() + " (or --symbols FILE)");
        }
    }

    CalculatorOptions calculatorOptions;
    calculatorOptions.persistent = false;
    if (!options.romFile.isEmpty()) {
        const std::optional<std::vector<std::uint16_t>> rom = readRom(options.romFile);
        if (!rom) {
            return 2;
        }
        // The function ignores the name it is asked for and returns the image of --rom each time.
        // It captures the image by value, because the local variable ends with this block while
        // the calculator may still call it.
        calculatorOptions.rom = [rom](const QString&) { return rom; };
    }
    MicrocodeCalculator calculator(model, calculatorOptions);
    // No processor at this point means that no ROM image was found, and nothing below could run.
    if (!calculator.processor()) {
        return fail("no ROM image " + model.romFile.toStdString() + ".obj for the " +
                    model.name.toStdString() + " in the resource folders");
    }
    Tracer tracer(symbols ? &*symbols : nullptr);
    if (options.trace) {
        // The hooks are set before the first runCycles, so the power-on cycles are traced as well.
        // They hold the tracer by reference, so it must stay in scope while cycles run.
        calculator.setCycleHooks([&tracer](const ACT& act) { tracer.before(act); },
                                 [&tracer](const ACT& act) { std::puts(tracer.after(act).c_str()); });
    }

    // The firmware needs its power-on cycles before a program is put into RAM or a key is pressed.
    // With --cycles 0 the listing would be loaded before the firmware had executed anything.
    calculator.runCycles(options.cycles);
    if (!options.listing.isEmpty()) {
        if (const auto error = loadListing(calculator, options)) {
            return fail(*error);
        }
    }
    for (const RunStep& step : steps) {
        switch (step.kind) {
        case RunStep::Kind::key:
            calculator.keyDown(step.position);
            // The cycles between keyDown and keyUp are what lets the firmware notice the key;
            // released at once, it would never be down during a cycle.
            calculator.runCycles(MicrocodeCalculator::keyHoldCycles);
            calculator.keyUp();
            break;
        case RunStep::Kind::modeSwitch:
            calculator.setModeSwitch(step.right);
            break;
        case RunStep::Kind::power:
            calculator.setPower(step.right);
            break;
        }
        // Keys and switches alike get this time to finish. With the defaults each key costs 300 +
        // 25000 = 25300 cycles, so "2 ENTER 3 +" takes 25000 + 4 * 25300 = 126200 in all.
        calculator.runCycles(options.settle);
    }
    if (options.runUntilStop) {
        // The outcome goes to standard error, so standard output keeps only the trace, display,
        // listing and dump. Running out of cycles is not a failure, and the exit code stays 0.
        const std::optional<long long> cycles = runUntilKeyWait(calculator, *keyWait, *options.runUntilStop);
        if (cycles) {
            std::fprintf(stderr, "stopped after %lld cycles\n", *cycles);
        } else {
            std::fprintf(stderr, "still running after %lld cycles\n", *options.runUntilStop);
        }
    }
    std::printf("%s\n", calculator.display().line().c_str());
    if (options.printListing) {
        if (!model.programMemory) {
            return fail("the " + model.name.toStdString() + " has no program memory to list");
        }
        // Read after the keys and switches, so the listing shows the program as the run left it,
        // including steps keyed in during the run.
        const std::optional<std::vector<std::uint8_t>> program = calculator.readProgram();
        if (!program) {
            return fail("the " + model.name.toStdString() + " is off: no program to list");
        }
        // The bare step codes are wrapped as program 1 with a fixed title and no error, because
        // format takes a list of programs.
        const std::vector<CalculatorProgram> programs{
            CalculatorProgram{1, QStringLiteral("PROGRAM"), *program, std::nullopt}};
        // Latin-1 matches the decoding in loadListing, so the output can be given to --load again.
        // The temporary byte array lives until fputs has returned, which keeps the pointer valid.
        std::fputs(ProgramLibrary::format(programs, *model.programMemory).toLatin1().constData(), stdout);
    }
    if (options.dump) {
        printDump(*calculator.processor());
    }
    return 0;
}
