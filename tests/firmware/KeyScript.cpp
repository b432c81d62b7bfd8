/*
 * Turns a script of key names into key positions and presses them on the firmware harness. The
 * script is split at white space and read token by token, and a pending shift decides which legend
 * the next name is looked up in. Translation finishes before the first press, so a script with an
 * unknown name presses nothing and leaves its reason in the error text.
 */
#include "KeyScript.h"

#include "KeyPosition.h"

#include <cctype>
#include <sstream>

namespace {

bool isNumber(const std::string& token) {
    if (token.empty()) {
        return false;
    }
    for (char ch : token) {
        if (!std::isdigit(static_cast<unsigned char>(ch)) && ch != '.') {
            return false;
        }
    }
    return true;
}

} // namespace

KeyScript::KeyScript(const CalculatorModel& model, FirmwareHarness::Options options)
    : model_(&model), legends_(KeyLegends::of(model.id.toStdString())), harness_(model, options) {}

void KeyScript::freshStart() {
    harness_.powerOn();
    if (harness_.display() == " Pr Error") {
        harness_.press(KeyPosition::clx);
    }
}

int KeyScript::find(const std::string& name, char shift) const {
    if (legends_ == nullptr) {
        return -1;
    }
    // Models print this legend in different ways, so each spelling is tried under the same shift
    // and the first match wins.
    if (name == "LASTx") {
        for (const char* legend : {"LAST x", "LSTx"}) {
            if (int position = find(legend, shift); position >= 0) {
                return position;
            }
        }
        return -1;
    }
    return legends_->find(name, shift);
}

std::vector<int> KeyScript::positions(const std::string& script) {
    std::vector<int> out;
    error_.clear();
    std::istringstream in(script);
    std::string token;
    char shift = '\0';
    while (in >> token) {
        const std::string name = KeyLegends::legendFor(token);
        if (name == "f" || name == "g" || name == "h") {
            const int position = find(name, '\0');
            if (position < 0) {
                error_ = model_->name.toStdString() + " has no " + name + " key";
                return {};
            }
            out.push_back(position);
            // The shift holds for one token; a second shift key replaces it, though both are
            // pressed.
            shift = name[0];
            continue;
        }
        int position = shift == '\0' ? -1 : find(name, shift);
        // A legend under the shift comes before the digit: "f 4" presses f and 4 only if no f
        // legend reads 4, and "f 12" without such a legend is an error.
        if (position < 0 && isNumber(token) && (shift == '\0' || token.size() == 1)) {
            // A number; after a shift a single digit without a legend of its own (f digit).
            for (char ch : token) {
                out.push_back(ch == '.' ? KeyPosition::point : KeyPosition::digit(ch - '0'));
            }
            shift = '\0';
            continue;
        }
        if (shift == '\0') {
            position = find(name, '\0');
        }
        if (position < 0) {
            error_ = model_->name.toStdString() + " has no key '" + token + "'" +
                     (shift ? std::string(" after ") + shift : std::string());
            return {};
        }
        out.push_back(position);
        shift = '\0';
    }
    return out;
}

bool KeyScript::run(const std::string& script) {
    const std::vector<int> keys = positions(script);
    // An empty script also yields no positions, so the error text, not the list, tells failure.
    if (!error_.empty()) {
        return false;
    }
    for (int position : keys) {
        harness_.press(position);
    }
    return true;
}
