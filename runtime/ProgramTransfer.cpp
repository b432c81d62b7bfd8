// Reading a program out of a running calculator's RAM and writing one into it.
//
// Reading is a plain copy of the step bytes. Writing first presses the family's load keys on
// the emulated keyboard, so that the firmware stands at the start of its program memory, then
// writes the steps and the family's bookkeeping bytes straight into RAM:
//
//   hp33  all 49 slots rewritten, unused ones 0; the length is not recorded
//   hp34  end mark in register 31 bytes 0 (register) and 1 (step 1..7), program pointer in
//         register 47 bytes 0..1 set to 0; the old and new program's registers are cleared
//   hp38  control register: byte 6 = step 0, byte 0 = 0, low nibble of byte 1 = lowest
//         register in use - 16; registers from the lower of the old and new lowest up to 29
//         are cleared

#include "MicrocodeCalculator.h"

#include "CalculatorProgram.h"
#include "KeyPosition.h"
#include "ProgramMemory.h"

#include <algorithm>

namespace {

using Layout = ProgramMemory::Layout;

std::uint8_t& byteAt(ACT& act, int reg, int byte) {
    return act.ram[static_cast<std::size_t>(reg)][static_cast<std::size_t>(byte)];
}

std::uint8_t byteAt(const ACT& act, int reg, int byte) {
    return act.ram[static_cast<std::size_t>(reg)][static_cast<std::size_t>(byte)];
}

// The highest RAM register a layout touches.
int highestRegister(const ProgramMemory& memory) {
    switch (memory.layout) {
    case Layout::hp33:
        return 15;
    case Layout::hp34:
        return ProgramMemory::hp34PointerRegister;
    case Layout::hp38:
        return std::max(29, memory.controlRegister);
    }
    return 0;
}

void clearRegister(ACT& act, int reg) {
    act.ram[static_cast<std::size_t>(reg)].fill(0);
}

} // namespace

// A processor with a RAM large enough for the model's program memory (a model table entry
// always has one; a RAM size set by hand may be too small).
bool MicrocodeCalculator::programFits() const {
    const ProgramMemory* memory = model_.programMemory;
    return act_ && memory && memory->controlRegister >= 0 && highestRegister(*memory) < act_->ramSize &&
           static_cast<int>(act_->ram.size()) == act_->ramSize;
}

std::optional<std::vector<std::uint8_t>> MicrocodeCalculator::readProgram() const {
    if (!programFits()) {
        return std::nullopt;
    }
    const ProgramMemory& memory = *model_.programMemory;
    const ACT& act = *act_;
    int count = memory.steps;
    if (memory.layout == Layout::hp34) {
        const int end = ProgramMemory::hp34EndRegister;
        count = std::min(count, ProgramMemory::hp34Steps(byteAt(act, end, 0), byteAt(act, end, 1)));
    } else if (memory.layout == Layout::hp38) {
        const int lowest = 16 + (byteAt(act, memory.controlRegister, 1) & 0x0F);
        count = std::max(0, std::min(count, ProgramMemory::hp38Steps(lowest)));
    }
    std::vector<std::uint8_t> steps;
    steps.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const ProgramMemory::Location at = memory.location(i);
        steps.push_back(byteAt(act, at.reg, at.byte));
    }
    if (memory.layout != Layout::hp34) {
        while (!steps.empty() && steps.back() == 0) {
            steps.pop_back();
        }
    }
    return steps;
}

bool MicrocodeCalculator::loadProgram(const CalculatorProgram& program) {
    return !program.error && loadSteps(program.steps);
}

bool MicrocodeCalculator::loadSteps(const std::vector<std::uint8_t>& steps) {
    if (!programFits() || steps.size() > static_cast<std::size_t>(model_.programMemory->steps)) {
        return false;
    }
    pressLoadKeys();
    writeProgram(steps);
    updateDisplay();
    // A loaded program is stored at once, not only at the next autosave.
    saveIfChanged();
    return true;
}

void MicrocodeCalculator::pressLoadKeys() {
    const ProgramMemory& memory = *model_.programMemory;
    wake();
    clearKeys();
    std::vector<int> keys =
        memory.layout == Layout::hp38 || modeSwitchRight_ ? memory.loadKeysRUN : memory.loadKeysPRGM;
    QString shown;
    for (const DisplayCell& cell : display_.cells) {
        shown += QChar::fromLatin1(cell.character);
    }
    if (shown.contains(QStringLiteral("Error"))) {
        keys.insert(keys.begin(), KeyPosition::clx);
    }
    for (int position : keys) {
        const std::optional<std::uint8_t> code = KeyPosition::actCode(position);
        if (!code) {
            continue;
        }
        act_->pressKey(*code);
        execute(keyHoldCycles, true);
        execute(keySettleCycles, false);
    }
}

void MicrocodeCalculator::writeProgram(const std::vector<std::uint8_t>& steps) {
    const ProgramMemory& memory = *model_.programMemory;
    ACT& act = *act_;
    const int n = static_cast<int>(steps.size());
    auto writeSteps = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const ProgramMemory::Location at = memory.location(i);
            byteAt(act, at.reg, at.byte) = i < n ? steps[static_cast<std::size_t>(i)] : 0;
        }
    };
    switch (memory.layout) {
    case Layout::hp33:
        writeSteps(memory.steps);
        break;
    case Layout::hp34: {
        const int end = ProgramMemory::hp34EndRegister;
        const int old = ProgramMemory::hp34Steps(byteAt(act, end, 0), byteAt(act, end, 1));
        const int used = std::max(n, old);
        // A hand-damaged end mark can claim more than the 30 step registers; never clear
        // beyond them.
        const int registers = std::min((used + 6) / 7, ProgramMemory::hp34FirstRegister);
        for (int k = 0; k < registers; ++k) {
            clearRegister(act, ProgramMemory::hp34FirstRegister - k);
        }
        writeSteps(n);
        const ProgramMemory::Hp34Mark mark = ProgramMemory::hp34Mark(n);
        byteAt(act, end, 0) = mark.reg;
        byteAt(act, end, 1) = mark.step;
        byteAt(act, ProgramMemory::hp34PointerRegister, 0) = 0;
        byteAt(act, ProgramMemory::hp34PointerRegister, 1) = 0;
        break;
    }
    case Layout::hp38: {
        const int control = memory.controlRegister;
        const int current = 16 + (byteAt(act, control, 1) & 0x0F);
        const int lowest = ProgramMemory::hp38LowestRegister(n);
        for (int reg = std::min(lowest, current); reg <= 29; ++reg) {
            clearRegister(act, reg);
        }
        byteAt(act, control, 6) = 0;
        writeSteps(n);
        byteAt(act, control, 0) = 0;
        byteAt(act, control, 1) =
            static_cast<std::uint8_t>((byteAt(act, control, 1) & 0xF0) | ((lowest - 16) & 0x0F));
        break;
    }
    }
}
