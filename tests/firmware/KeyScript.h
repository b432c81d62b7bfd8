#pragma once
// KeyScript: drives a model's firmware by the names printed on its keys, as a person reads
// them off the keyboard. The names come from the legend table the artwork draws
// (models/legends), so every script also checks the firmware's key tables against it.
//
//     KeyScript hp(CalculatorModel::hp34c());
//     hp.run("2 ENTER 3 +");          // -> " 5.0000"
//     hp.run("f FIX 9");              // f, then the key whose gold legend reads FIX, then 9
//     hp.run("1.5 EEX 12 CHS");       // a number presses its digits and points
//
// A token names a key top; right after f, g or h it names that shift's legend instead. Tokens
// may use the ASCII stand-ins of KeyLegends::legendFor (sqrt, x<>y, "f CLEAR_REG" ...), and
// "LASTx" names the model's LAST x legend.

#include "CalculatorModel.h"
#include "FirmwareHarness.h"
#include "KeyLegends.h"

#include <string>
#include <vector>

class KeyScript {
public:
    explicit KeyScript(const CalculatorModel& model, FirmwareHarness::Options options = {});

    // Powers on; a continuous-memory model that shows "Pr Error" gets a key to clear it.
    void freshStart();
    // Presses the keys of a script; returns false (and error() says why) when a name
    // matches no key of the model.
    bool run(const std::string& script);
    // The key positions a script presses.
    std::vector<int> positions(const std::string& script);

    std::string display() const { return harness_.display(); }
    const std::string& error() const { return error_; }
    FirmwareHarness& harness() { return harness_; }
    const CalculatorModel& model() const { return *model_; }

    // The position of a key by its name in the given shift ('\0' for the key top, 'f', 'g',
    // 'h'); -1 when the model has no such key.
    int find(const std::string& name, char shift) const;

private:
    const CalculatorModel* model_;
    const ModelLegends* legends_;
    FirmwareHarness harness_;
    std::string error_;
};
