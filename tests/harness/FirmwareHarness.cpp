#include "FirmwareHarness.h"

#include "KeyPosition.h"
#include "ROMLoader.h"
#include "StatusBits.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace {

std::string defaultRomPath(const CalculatorModel& model) {
    const char* dir = std::getenv("ORVANE_RESOURCE_DIR");
    std::string base = dir && *dir ? dir : ORVANE_BUILD_RESOURCE_DIR;
    return base + "/" + model.romFile.toStdString() + ".obj";
}

std::string symbolPathFor(const std::string& romPath) {
    const std::string suffix = ".obj";
    if (romPath.size() >= suffix.size() &&
        romPath.compare(romPath.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return romPath.substr(0, romPath.size() - suffix.size()) + ".sym";
    }
    return romPath + ".sym";
}

} // namespace

FirmwareHarness::FirmwareHarness(const CalculatorModel& model) : FirmwareHarness(model, Options{}) {}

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
    if (auto symbols = orvasm::SymbolTable::read(options_.symbolPath)) {
        symbols_ = std::move(*symbols);
        if (const orvasm::Symbol* s = symbols_.find("keywait")) {
            keyWait_ = s->index();
        }
    }
}

int FirmwareHarness::kernelRegister(std::string_view name) const {
    const auto block = symbols_.constant("KBLK");
    const auto offset = symbols_.constant(name);
    if (!block || !offset) {
        throw std::out_of_range("the symbol file '" + options_.symbolPath + "' names no " +
                                (block ? std::string(name) : std::string("KBLK")));
    }
    return static_cast<int>(*block * 16 + *offset);
}

FirmwareHarness::KeyResult FirmwareHarness::powerOn() {
    if (!ok()) {
        return last_ = {"power on", 0, false};
    }
    powerOff(); // switching on again keeps what power-off keeps
    act_ = std::make_unique<ACT>(rom_, model_->ramRegisters, model_->continuousMemory);
    if (model_->continuousMemory && savedRam_.size() == act_->ram.size()) {
        act_->ram = savedRam_;
    }
    last_ = settle("power on", 0);
    return last_;
}

void FirmwareHarness::powerOff() {
    if (act_ && model_->continuousMemory) {
        savedRam_ = act_->ram;
    }
    act_.reset();
}

void FirmwareHarness::cycle(bool held) {
    if (model_->hasModeSwitch() && options_.modeSwitchRight) {
        act_->s |= StatusBits::modeSwitchRight;
    }
    if (held) {
        act_->s |= StatusBits::keyDown;
    }
    act_->executeCycle();
}

bool FirmwareHarness::atKeyWait() const {
    // During a checksum run the pc walks through every word of a block without executing it.
    if (!keyWait_ || act_->selftest) {
        return false;
    }
    const int pc = act_->pc & 0xFFF;
    const int index = act_->bank && pc > 0x3FF ? pc + 0x1000 : pc;
    return index == *keyWait_;
}

FirmwareHarness::KeyResult FirmwareHarness::settle(std::string key, long long already) {
    KeyResult result{std::move(key), already, false};
    for (;;) {
        if (result.cycles > already && atKeyWait()) {
            result.settled = true;
            break;
        }
        if (result.cycles >= options_.cycleLimit) {
            break;
        }
        cycle(false);
        ++result.cycles;
    }
    return result;
}

FirmwareHarness::KeyResult FirmwareHarness::press(int position) {
    const std::string name = "position " + std::to_string(position);
    if (!act_) {
        return last_ = {name, 0, false};
    }
    const auto code = KeyPosition::actCode(position);
    if (!code) {
        return last_ = {name, 0, true};
    }
    act_->pressKey(*code);
    long long cycles = 0;
    for (; cycles < options_.holdCycles && cycles < options_.cycleLimit; ++cycles) {
        cycle(true);
    }
    return last_ = settle(name, cycles);
}

FirmwareHarness::KeyResult FirmwareHarness::pressToken(const std::string& token) {
    const std::vector<int> positions = positionsOfToken(token);
    if (positions.empty() || !act_) {
        return last_ = {token, 0, false};
    }
    KeyResult total{token, 0, true};
    for (int position : positions) {
        const KeyResult r = press(position);
        total.cycles += r.cycles;
        total.settled = total.settled && r.settled;
    }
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
    if (!act_) {
        return last_ = {"run", 0, false};
    }
    return last_ = settle("run", 0);
}

void FirmwareHarness::run(long long cycles) {
    for (long long i = 0; act_ && i < cycles; ++i) {
        cycle(false);
    }
}

OrvaneDisplay FirmwareHarness::decoded() const {
    return act_ ? OrvaneDisplay(*act_) : OrvaneDisplay::blank();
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
    if (token[0] == '0') {
        return {KeyPosition::digit(second)};
    }
    if (token[0] < '1' || token[0] > '7' || second < 1 || second > 5) {
        return {};
    }
    const int position = (token[0] - '1') * 10 + (second - 1);
    if (!KeyPosition::actCode(position)) {
        return {};
    }
    return {position};
}
