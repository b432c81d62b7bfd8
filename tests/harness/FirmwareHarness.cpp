/*
 * Builds a calculator around a ROM and its symbols, then steps it by explicit cycle counts until
 * the firmware waits for a key again. The constructor loads the files and leaves the power off, so
 * powerOn() has to come before any key. Tokens break down into single presses, and each press ends
 * in settle(), which finds the wait and counts the cycles. If the ROM cannot be loaded,
 * calculator_ stays null and isOn() stays false, so key presses return unsettled results.
 */
#include "FirmwareHarness.h"

#include "KeyPosition.h"
#include "ROMLoader.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace {

std::string defaultRomPath(const CalculatorModel& model) {
    const char* dir = std::getenv("ORVANE_RESOURCE_DIR");
    // A variable that is set but empty counts as unset and selects the build directory.
    std::string base = dir && *dir ? dir : ORVANE_BUILD_RESOURCE_DIR;
    return base + "/" + model.romFile.toStdString() + ".obj";
}

std::string symbolPathFor(const std::string& romPath) {
    const std::string suffix = ".obj";
    // The length is tested first because the subtraction is unsigned: for a path shorter than the
    // suffix it would wrap, and compare() would throw. A path with another ending keeps it, so
    // "a.rom" gives "a.rom.sym".
    if (romPath.size() >= suffix.size() &&
        romPath.compare(romPath.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return romPath.substr(0, romPath.size() - suffix.size()) + ".sym";
    }
    return romPath + ".sym";
}

} // namespace

FirmwareHarness::FirmwareHarness(const CalculatorModel& model) : FirmwareHarness(model, Options{}) {}

// Only the model's address is kept, so the model must outlive the harness.
FirmwareHarness::FirmwareHarness(const CalculatorModel& model, Options options)
    : model_(&model), options_(std::move(options)) {
    if (options_.romPath.empty()) {
        options_.romPath = defaultRomPath(model);
    }
    if (options_.symbolPath.empty()) {
        options_.symbolPath = symbolPathFor(options_.romPath);
    }
    auto rom = ROMLoader::loadFile(QString::fromStdString(options_.romPath));
    if (!rom) {
        error_ = "no ROM in '" + options_.romPath + "'";
        return;
    }
    rom_ = std::move(*rom);
    // Symbols are optional: without the file or the label, keyWait_ stays empty and settle()
    // spends the whole cycle limit on every key.
    if (auto symbols = orvasm::SymbolTable::read(options_.symbolPath)) {
        symbols_ = std::move(*symbols);
        if (const orvasm::Symbol* s = symbols_.find("keywait")) {
            keyWait_ = s->index();
        }
    }
    CalculatorOptions runner;
    // Time stands still for the runner, so the firmware advances only by the cycles asked for here
    // and results do not depend on the machine's speed.
    runner.clock = [] { return CalculatorOptions::TimePoint{}; };
    // The callback holds this, which stays valid because the harness can be neither copied nor
    // moved and owns the calculator. Each call returns a copy of rom_.
    runner.rom = [this](const QString&) { return std::optional<std::vector<std::uint16_t>>(rom_); };
    runner.persistent = false;
    runner.sleepWhenIdle = false;
    calculator_ = std::make_unique<MicrocodeCalculator>(model, std::move(runner));
    calculator_->setPower(false); // off until powerOn(), with a fresh memory
    calculator_->setModeSwitch(options_.modeSwitchRight);
}

FirmwareHarness::~FirmwareHarness() = default;

void FirmwareHarness::setModeSwitch(bool right) {
    options_.modeSwitchRight = right;
    if (calculator_) {
        calculator_->setModeSwitch(right);
    }
}

int FirmwareHarness::kernelRegister(std::string_view name) const {
    const auto block = symbols_.constant("KBLK");
    const auto offset = symbols_.constant(name);
    if (!block || !offset) {
        throw std::out_of_range("the symbol file '" + options_.symbolPath + "' names no " +
                                (block ? std::string(name) : std::string("KBLK")));
    }
    // With KBLK at 3 and an offset of 5 this is register 53.
    return static_cast<int>(*block * 16 + *offset);
}

FirmwareHarness::KeyResult FirmwareHarness::powerOn() {
    if (!ok()) {
        return last_ = {"power on", 0, false};
    }
    powerOff(); // switching on again keeps what power-off keeps
    calculator_->setPower(true);
    last_ = settle("power on", 0);
    return last_;
}

void FirmwareHarness::powerOff() {
    if (calculator_) {
        calculator_->setPower(false); // keeps the RAM of a continuous-memory model
    }
}

// Waiting for the next key: the runner has no press left to deliver and the firmware is about to
// execute `keywait`.
bool FirmwareHarness::atKeyWait(const ACT& act) const {
    const int pc = act.pc & 0xFFF;
    // With the bank set, addresses above 0x3FF lie 0x1000 further on in the ROM: 0x400 becomes
    // 0x1400, while 0x200 is the same word in either bank.
    const int index = act.bank && pc > 0x3FF ? pc + 0x1000 : pc;
    // During a checksum run the pc walks through every word of a block without executing it.
    return index == *keyWait_ && !act.selftest && !calculator_->deliveredKey() &&
           calculator_->queuedKeys() == 0;
}

FirmwareHarness::KeyResult FirmwareHarness::settle(std::string key, long long already) {
    KeyResult result{std::move(key), already, false};
    // Cycles already spent holding the key count against the limit: 100 of 2,000,000 leave
    // 1,999,900.
    const long long limit = std::max(options_.cycleLimit - already, 0LL);
    if (!keyWait_) {
        calculator_->runCycles(limit);
        result.cycles += limit;
        return result;
    }
    const MicrocodeCalculator::Stop waiting{*keyWait_, [this](const ACT& act) { return atKeyWait(act); }};
    const long long ran = calculator_->runCyclesUntil(limit, waiting);
    result.cycles += ran;
    // The run also ends when the limit runs out, so the state is checked again. With no cycle run
    // the key is unsettled, even if the firmware already stands at the label.
    result.settled = ran > 0 && atKeyWait(*act());
    return result;
}

FirmwareHarness::KeyResult FirmwareHarness::press(int position) {
    const std::string name = "position " + std::to_string(position);
    if (!isOn()) {
        return last_ = {name, 0, false};
    }
    if (!KeyPosition::actCode(position)) {
        // Settled although nothing ran, so that a skipped position does not spoil the total of a
        // token.
        return last_ = {name, 0, true};
    }
    calculator_->keyDown(position);
    // The hold is capped so that a small limit covers the whole press.
    const long long hold = std::min<long long>(options_.holdCycles, options_.cycleLimit);
    calculator_->runCycles(hold);
    // The release must precede settle(), which waits for the press to end.
    calculator_->keyUp(position);
    return last_ = settle(name, hold);
}

FirmwareHarness::KeyResult FirmwareHarness::pressToken(const std::string& token) {
    const std::vector<int> positions = positionsOfToken(token);
    if (positions.empty() || !isOn()) {
        return last_ = {token, 0, false};
    }
    KeyResult total{token, 0, true};
    for (int position : positions) {
        const KeyResult r = press(position);
        total.cycles += r.cycles;
        total.settled = total.settled && r.settled;
    }
    // Each press() has overwritten last_, so the total is put back here; for ".4" it covers two
    // presses.
    return last_ = total;
}

std::vector<FirmwareHarness::KeyResult> FirmwareHarness::keys(const std::string& tokens) {
    std::vector<KeyResult> results;
    std::istringstream in(tokens);
    for (std::string token; in >> token;) {
        results.push_back(pressToken(token));
    }
    return results;
}

FirmwareHarness::KeyResult FirmwareHarness::runUntilKeyWait() {
    if (!isOn()) {
        return last_ = {"run", 0, false};
    }
    return last_ = settle("run", 0);
}

bool FirmwareHarness::loadProgram(const CalculatorProgram& program) {
    if (!isOn() || !calculator_->loadProgram(program)) {
        return false;
    }
    // The outcome of this run is found in last(); the true returned below says only that the
    // program was accepted.
    runUntilKeyWait();
    return true;
}

void FirmwareHarness::run(long long cycles) {
    if (isOn()) {
        calculator_->runCycles(cycles);
    }
}

OrvaneDisplay FirmwareHarness::decoded() const {
    const ACT* processor = act();
    return processor ? OrvaneDisplay(*processor) : OrvaneDisplay::blank();
}

std::string FirmwareHarness::display() const {
    return decoded().line();
}

std::vector<int> FirmwareHarness::positionsOfToken(const std::string& token) {
    if (token.size() != 2 || token[1] < '0' || token[1] > '9') {
        return {};
    }
    const int second = token[1] - '0';
    if (token[0] == '.') {
        return {KeyPosition::point, KeyPosition::digit(second)};
    }
    // Tested before the row range, since a leading 0 marks a digit key and not a row.
    if (token[0] == '0') {
        return {KeyPosition::digit(second)};
    }
    if (token[0] < '1' || token[0] > '7' || second < 1 || second > 5) {
        return {};
    }
    const int position = (token[0] - '1') * 10 + (second - 1);
    // The range test lets through five columns in every row; this lookup drops those without a
    // key.
    if (!KeyPosition::actCode(position)) {
        return {};
    }
    return {position};
}
