#pragma once
// FirmwareHarness: drives a model's firmware the way a person does, without a window or a
// clock. It powers the model on with its assembled ROM, presses keys, lets the firmware run
// until it waits for the next key, and reads the decoded display as text. The calculator it
// drives is the application's runner (MicrocodeCalculator, never activated, no settings), so
// keys reach the firmware through the runner's key queue and status bits.
//
//     FirmwareHarness hp(CalculatorModel::hp34c());     // ROM from ORVANE_RESOURCE_DIR
//     ASSERT_TRUE(hp.ok()) << hp.error();
//     hp.powerOn();
//     hp.keys("05 21 23");                               // by listing key-code tokens
//     hp.press(KeyPosition::enter);                      // or by key position
//     EXPECT_EQ(hp.display(), " 5.0000");
//     EXPECT_LT(hp.last().cycles, 2500);                 // cycles the key took
//
// "Waiting for the next key" is the global label `keywait` of the firmware's symbol file
// (<romFile>.sym beside the ROM): the firmware reaches it once all work for a key is done and
// the key is up (tools/asm/LANGUAGE.md). A key is done at the first cycle after its release that
// is about to execute the word at `keywait`, or when the cycle limit runs out (`settled` false).
// Without a symbol file or without the label, every key runs to the cycle limit.
//
// A key press: the key goes down (MicrocodeCalculator::keyDown), the runner runs `holdCycles`
// cycles, the key goes up, and the firmware runs on until the runner has ended the press (it holds
// a press at least minimumHoldCycles and until the firmware took it) and the firmware is at
// `keywait`. A press made before the runner has seen the firmware wait again is queued by it and
// delivered once it has; its cycles count from the press. Status bit 3 is forced while the mode
// switch is right (models with a mode switch). Power off keeps the RAM of a continuous-memory model
// for the next power on, and nothing else.
//
// Key-code tokens: "rc" with r = 1..7 the row and c = 1..5 the column counted from 1 (the
// handbooks' key codes, "23" = position 12); "0d" = digit key d; ".d" = the point key, then
// digit d.

#include "ACT.h"
#include "CalculatorModel.h"
#include "CalculatorProgram.h"
#include "MicrocodeCalculator.h"
#include "OrvaneDisplay.h"
#include "SymbolFile.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FirmwareHarness {
public:
    struct Options {
        std::string romPath;              // empty: $ORVANE_RESOURCE_DIR/<romFile>.obj
        std::string symbolPath;           // empty: the ROM path with ".sym" in place of ".obj"
        int holdCycles = 100;             // cycles a key is held down (40 ms)
        long long cycleLimit = 2'000'000; // per key and for power-on (800 s of calculator time)
        bool modeSwitchRight = true;
    };

    struct KeyResult {
        std::string key;      // the position or token pressed
        long long cycles = 0; // from the press (or power-on) until `keywait`, or the limit
        bool settled = false; // reached `keywait` within the limit
    };

    explicit FirmwareHarness(const CalculatorModel& model);
    FirmwareHarness(const CalculatorModel& model, Options options);
    ~FirmwareHarness();

    // False when the ROM could not be read; error() says why. Nothing else works then.
    bool ok() const { return !rom_.empty(); }
    const std::string& error() const { return error_; }
    // Address of `keywait` (ROM index), or nullopt when the symbol file does not name it.
    std::optional<int> keyWaitIndex() const { return keyWait_; }
    const orvasm::SymbolTable& symbols() const { return symbols_; }
    // The RAM register of a kernel-block register constant of the firmware ("R_X" is stack X):
    // KBLK * 16 plus the constant, both read from the symbol file. Throws std::out_of_range
    // naming what is missing when the symbol file lacks either.
    int kernelRegister(std::string_view name) const;

    // A new processor (RAM kept on continuous memory), run until `keywait`.
    KeyResult powerOn();
    void powerOff();
    bool isOn() const { return act() != nullptr; }

    // Presses one key by position (KeyPosition); a position without a key code is skipped.
    KeyResult press(int position);
    // Presses the keys of one key-code token.
    KeyResult pressToken(const std::string& token);
    // Presses the keys of tokens separated by spaces; returns one result per token.
    std::vector<KeyResult> keys(const std::string& tokens);
    // The result of the most recent key (or power-on).
    const KeyResult& last() const { return last_; }

    // Runs the firmware without a key until `keywait` (after at least one cycle) or the limit.
    KeyResult runUntilKeyWait();
    // Runs exactly `cycles` cycles with no key held.
    void run(long long cycles);
    // Loads a program as the application does (the family's load keys, then the steps and
    // their bookkeeping written into RAM) and runs until `keywait`; false when the calculator
    // refuses it (no program memory, too many steps, a program with an error).
    bool loadProgram(const CalculatorProgram& program);

    void setModeSwitch(bool right);

    // The decoded display, and as one line of text (" 5.0000"; OrvaneDisplay::line()).
    OrvaneDisplay decoded() const;
    std::string display() const;

    // The processor while on (nullptr while off), for checks of registers and RAM.
    ACT* act() { return calculator_ ? calculator_->processor() : nullptr; }
    const ACT* act() const { return calculator_ ? calculator_->processor() : nullptr; }
    const CalculatorModel& model() const { return *model_; }
    // The calculator the harness drives (program transfer: loadSteps, readProgram).
    MicrocodeCalculator& calculator() { return *calculator_; }

    // Positions of a key-code token ("23" -> {12}, "05" -> {digit 5}, ".4" -> {point, digit 4});
    // empty when the token names no key.
    static std::vector<int> positionsOfToken(const std::string& token);

private:
    bool atKeyWait(const ACT& act) const;
    KeyResult settle(std::string key, long long already);

    const CalculatorModel* model_;
    Options options_;
    std::vector<std::uint16_t> rom_;
    orvasm::SymbolTable symbols_;
    std::optional<int> keyWait_;
    std::string error_;
    std::unique_ptr<MicrocodeCalculator> calculator_;
    KeyResult last_;
};
