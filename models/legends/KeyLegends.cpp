/*
 * Stores what is printed on the keys of the eight models and turns a function name into the key
 * presses that reach it. keysFor() converts the name to its printed form with
 * KeyLegends::legendFor(), looks for that text on the key tops and then in the shifted columns,
 * where it puts the shift key in front. The tables are constexpr, so the lookups keep no state and
 * may run in any order. Callers get a model's table through of() or all().
 */
#include "KeyLegends.h"

#include <algorithm>

namespace {

// Columns: position, key top, f, g, h.

// HP-31E: a single gold f shift key, at position 14; no front legends.
constexpr std::array<KeyLegend, 30> hp31eKeys{{
    {0, "√x", "x²", "", ""},
    {1, "yˣ", "π", "", ""},
    {2, "1/x", "→RAD", "", ""},
    {3, "LN", "eˣ", "", ""},
    {4, "LOG", "10ˣ", "", ""},
    {10, "x⇄y", "→P", "", ""},
    {11, "R↓", "→R", "", ""},
    {12, "STO", "→H.MS", "", ""},
    {13, "RCL", "→H", "", ""},
    {14, "f", "", "", ""},
    {20, "ENTER↑", "CLEAR ALL", "", ""},
    {21, "CHS", "FIX", "", ""},
    {22, "EEX", "SCI", "", ""},
    {23, "CLx", "ENG", "", ""},
    {30, "−", "→mm", "", ""},
    {31, "7", "SIN", "", ""},
    {32, "8", "COS", "", ""},
    {33, "9", "TAN", "", ""},
    {40, "+", "→in", "", ""},
    {41, "4", "SIN⁻¹", "", ""},
    {42, "5", "COS⁻¹", "", ""},
    {43, "6", "TAN⁻¹", "", ""},
    {50, "×", "→kg", "", ""},
    {51, "1", "DEG", "", ""},
    {52, "2", "RAD", "", ""},
    {53, "3", "GRD", "", ""},
    {60, "÷", "→lbm", "", ""},
    {61, "0", "→°C", "", ""},
    {62, ".", "→°F", "", ""},
    {63, "%", "→DEG", "", ""},
}};

// HP-32E: gold f and blue g at positions 3 and 4.
constexpr std::array<KeyLegend, 30> hp32eKeys{{
    {0, "√x", "CLEAR Σ", "x²", ""},
    {1, "yˣ", "CLEAR REG", "π", ""},
    {2, "1/x", "CLEAR STK", "LSTx", ""},
    {3, "f", "", "", ""},
    {4, "g", "", "", ""},
    {10, "x⇄y", "Q", "Q⁻¹", ""},
    {11, "R↓", "ŷ", "x̂", ""},
    {12, "STO", "L.R.", "r", ""},
    {13, "RCL", "x̄", "s", ""},
    {14, "Σ+", "Σ−", "n!", ""},
    {20, "ENTER↑", "CLEAR PREFIX", "MANT", ""},
    {21, "CHS", "FIX", "RAD", ""},
    {22, "EEX", "SCI", "GRD", ""},
    {23, "CLx", "ENG", "DEG", ""},
    {30, "−", "→in", "→mm", ""},
    {31, "7", "SIN", "SIN⁻¹", ""},
    {32, "8", "COS", "COS⁻¹", ""},
    {33, "9", "TAN", "TAN⁻¹", ""},
    {40, "+", "→°F", "→°C", ""},
    {41, "4", "→R", "→P", ""},
    {42, "5", "→RAD", "→DEG", ""},
    {43, "6", "→H.MS", "→H", ""},
    {50, "×", "→lbm", "→kg", ""},
    {51, "1", "SINH", "SINH⁻¹", ""},
    {52, "2", "COSH", "COSH⁻¹", ""},
    {53, "3", "TANH", "TANH⁻¹", ""},
    {60, "÷", "→gal", "→ltr", ""},
    {61, "0", "LN", "eˣ", ""},
    {62, ".", "LOG", "10ˣ", ""},
    {63, "%", "", "Δ%", ""},
}};

// HP-33E and HP-33C: gold f and blue g at positions 3 and 4; CLEAR group over row 2.
constexpr std::array<KeyLegend, 30> hp33Keys{{
    {0, "SST", "FIX", "BST", ""},
    {1, "GSB", "SCI", "RTN", ""},
    {2, "GTO", "ENG", "NOP", ""},
    {3, "f", "", "", ""},
    {4, "g", "", "", ""},
    {10, "x⇄y", "x̂", "DEG", ""},
    {11, "R↓", "ŷ", "RAD", ""},
    {12, "STO", "r", "GRD", ""},
    {13, "RCL", "L.R.", "x̄", ""},
    {14, "Σ+", "Σ−", "s", ""},
    {20, "ENTER↑", "CLEAR PREFIX", "MANT", ""},
    {21, "CHS", "CLEAR PRGM", "INT", ""},
    {22, "EEX", "CLEAR REG", "FRAC", ""},
    {23, "CLx", "CLEAR STK", "ABS", ""},
    {30, "−", "x≤y", "x<0", ""},
    {31, "7", "SIN", "SIN⁻¹", ""},
    {32, "8", "COS", "COS⁻¹", ""},
    {33, "9", "TAN", "TAN⁻¹", ""},
    {40, "+", "x>y", "x>0", ""},
    {41, "4", "→R", "→P", ""},
    {42, "5", "→RAD", "→DEG", ""},
    {43, "6", "→H.MS", "→H", ""},
    {50, "×", "x≠y", "x≠0", ""},
    {51, "1", "LN", "eˣ", ""},
    {52, "2", "LOG", "10ˣ", ""},
    {53, "3", "yˣ", "1/x", ""},
    {60, "÷", "x=y", "x=0", ""},
    {61, "0", "√x", "x²", ""},
    {62, ".", "LAST x", "π", ""},
    {63, "R/S", "PAUSE", "%", ""},
}};

// HP-34C: f and g above the key, black h on the key front; f, g, h at positions 3, 4 and 14.
constexpr std::array<KeyLegend, 30> hp34cKeys{{
    {0, "A", "FIX", "DEG", "DSP I"},
    {1, "B", "SCI", "RAD", "RTN"},
    {2, "GSB", "ENG", "GRD", "LBL"},
    {3, "f", "", "", ""},
    {4, "g", "", "", ""},
    {10, "x⇄y", "x⇄I", "", "x⇄(i)"},
    {11, "GTO", "R↑", "R↓", "DEL"},
    {12, "STO", "I", "DSE", "BST"},
    {13, "RCL", "(i)", "ISG", "SST"},
    {14, "h", "", "", ""},
    {20, "ENTER↑", "CLEAR PREFIX", "", "MANT"},
    {21, "CHS", "CLEAR PRGM", "", "INT"},
    {22, "EEX", "CLEAR REG", "", "FRAC"},
    {23, "CLx", "CLEAR Σ", "", "ABS"},
    {30, "−", "x≤y", "x<0", "%"},
    {31, "7", "SIN", "SIN⁻¹", "Δ%"},
    {32, "8", "COS", "COS⁻¹", "x̄"},
    {33, "9", "TAN", "TAN⁻¹", "s"},
    {40, "+", "x>y", "x>0", "SF"},
    {41, "4", "→R", "→P", "ŷ"},
    {42, "5", "→DEG", "→RAD", "r"},
    {43, "6", "→H.MS", "→H", "L.R."},
    {50, "×", "x≠y", "x≠0", "CF"},
    {51, "1", "LN", "eˣ", "x!"},
    {52, "2", "LOG", "10ˣ", "1/x"},
    {53, "3", "√x", "x²", "yˣ"},
    {60, "÷", "x=y", "x=0", "F?"},
    {61, "0", "∫", "", "LSTx"},
    {62, ".", "SOLVE", "", "π"},
    {63, "R/S", "Σ+", "Σ−", "PSE"},
}};

// HP-37E: a single gold f shift key, at position 14; no front legends.
constexpr std::array<KeyLegend, 30> hp37eKeys{{
    {0, "n", "12×", "", ""},
    {1, "i", "12÷", "", ""},
    {2, "PV", "AMORT", "", ""},
    {3, "PMT", "INT", "", ""},
    {4, "FV", "CLEAR FIN", "", ""},
    {10, "STO", "yˣ", "", ""},
    {11, "RCL", "eˣ", "", ""},
    {12, "%", "Δ%", "", ""},
    {13, "Σ+", "Σ−", "", ""},
    {14, "f", "", "", ""},
    {20, "ENTER↑", "LAST x", "", ""},
    {21, "CHS", "EEX", "", ""},
    {22, "x⇄y", "CLEAR Σ", "", ""},
    {23, "CLx", "CLEAR ALL", "", ""},
    {30, "−", "√x", "", ""},
    {31, "7", "", "", ""},
    {32, "8", "", "", ""},
    {33, "9", "", "", ""},
    {40, "+", "LN", "", ""},
    {41, "4", "", "", ""},
    {42, "5", "", "", ""},
    {43, "6", "", "", ""},
    {50, "×", "%T", "", ""},
    {51, "1", "x̂", "", ""},
    {52, "2", "ŷ", "", ""},
    {53, "3", "n!", "", ""},
    {60, "÷", "1/x", "", ""},
    {61, "0", "x̄", "", ""},
    {62, ".", "s", "", ""},
    {63, "R↓", "FRAC", "", ""},
}};

// HP-38E and HP-38C: gold f at 13, blue g at 14. f followed by a digit sets FIX (no legend).
constexpr std::array<KeyLegend, 30> hp38Keys{{
    {0, "n", "AMORT", "12×", ""},
    {1, "i", "INT", "12÷", ""},
    {2, "PV", "NPV", "CF₀", ""},
    {3, "PMT", "RND", "CFⱼ", ""},
    {4, "FV", "IRR", "Nⱼ", ""},
    {10, "STO", "√x", "yˣ", ""},
    {11, "RCL", "%T", "eˣ", ""},
    {12, "%", "Δ%", "LN", ""},
    {13, "f", "", "", ""},
    {14, "g", "", "", ""},
    {20, "ENTER↑", "CLEAR ALL", "LAST x", ""},
    {21, "CHS", "CLEAR FIN", "EEX", ""},
    {22, "x⇄y", "CLEAR Σ", "R↓", ""},
    {23, "CLx", "CLEAR PRGM", "CLP", ""},
    {30, "−", "ΔDAYS", "P/R", ""},
    {31, "7", "", "GTO", ""},
    {32, "8", "", "BST", ""},
    {33, "9", "", "SST", ""},
    {40, "+", "DATE", "MEM", ""},
    {41, "4", "", "PSE", ""},
    {42, "5", "", "x≤y", ""},
    {43, "6", "", "x=0", ""},
    {50, "×", "INTG", "FRAC", ""},
    {51, "1", "", "x̂,r", ""},
    {52, "2", "", "ŷ,r", ""},
    {53, "3", "", "n!", ""},
    {60, "÷", "1/x", "x̄w", ""},
    {61, "0", "", "x̄", ""},
    {62, ".", "", "s", ""},
    {63, "R/S", "Σ+", "Σ−", ""},
}};

// The ids and their order are those of CalculatorModel::all(), and of() compares them exactly, so
// an id changed in one place must change in the other. Only the HP-34C has shiftsAboveKey set,
// because it prints both f and g above the key.
constexpr std::array<ModelLegends, 8> models{{
    {"31e", false, hp31eKeys},
    {"32e", false, hp32eKeys},
    {"33e", false, hp33Keys},
    {"33c", false, hp33Keys},
    {"34c", true, hp34cKeys},
    {"37e", false, hp37eKeys},
    {"38e", false, hp38Keys},
    {"38c", false, hp38Keys},
}};

} // namespace

// Searches by the position value, not by array index: position 10 sits at index 5, since the
// numbering jumps from 4 to 10. A number that belongs to no key, such as 24, gives nullptr.
const KeyLegend* ModelLegends::at(int position) const {
    auto found = std::find_if(keys.begin(), keys.end(),
                              [position](const KeyLegend& key) { return key.position == position; });
    return found == keys.end() ? nullptr : &*found;
}

// For position 0 this gives DSP I, the h legend, on the HP-34C and BST, the g legend, on the
// HP-33E. An empty result can mean a shift key, a key without front text or a position that is not
// a key.
std::string_view ModelLegends::front(int position) const {
    const KeyLegend* key = at(position);
    if (key == nullptr) {
        return {};
    }
    return shiftsAboveKey ? key->h : key->g;
}

// Returns the position of the first key whose chosen column equals the legend, or -1. Position 0
// is a real key, so callers must test for >= 0 and not for non-zero. A shift other than f, g or h,
// such as the '\0' passed by keysFor(), selects the key top.
int ModelLegends::find(std::string_view legend, char shift) const {
    for (const KeyLegend& key : keys) {
        const std::string_view text = shift == 'f'   ? key.f
                                      : shift == 'g' ? key.g
                                      : shift == 'h' ? key.h
                                                     : key.top;
        // Without the test for blank cells an empty legend would match the first of them, for
        // instance position 3 in the f column of the HP-32E.
        if (!text.empty() && text == legend) {
            return key.position;
        }
    }
    return -1;
}

// Prefers a single key press and otherwise returns the shift key followed by the key. For Rdn,
// which stands for R↓, the HP-33E gives {11}, the HP-34C {4, 11} and the HP-38E {14, 22}. The
// result is nullopt when the model has no such legend.
std::optional<std::vector<int>> ModelLegends::keysFor(std::string_view name) const {
    const std::string legend = KeyLegends::legendFor(name);
    if (const int position = find(legend, '\0'); position >= 0) {
        return std::vector<int>{position};
    }
    for (const char shift : {'f', 'g', 'h'}) {
        // The shift key is found by its own key top, which gives 14 for f on the HP-31E and 3 on
        // the HP-32E. The view needs the explicit length 1 because shift is a single char without
        // a terminator.
        const int shiftKey = find(std::string_view(&shift, 1), '\0');
        const int position = find(legend, shift);
        // On a model without this shift key, such as the HP-31E for g and h, shiftKey is -1 and
        // the column is passed over.
        if (shiftKey >= 0 && position >= 0) {
            return std::vector<int>{shiftKey, position};
        }
    }
    return std::nullopt;
}

namespace KeyLegends {

std::span<const ModelLegends> all() {
    return models;
}

// Unlike CalculatorModel::with(), an unknown id gives nullptr and not the HP-34C, so the caller
// must check the result.
const ModelLegends* of(std::string_view modelId) {
    for (const ModelLegends& model : models) {
        if (model.modelId == modelId) {
            return &model;
        }
    }
    return nullptr;
}

// Translates a name written in plain ASCII into the text used by the key tables. The result owns
// its characters because the fallback text is built here; a caller must keep it alive while it
// passes views of it on.
std::string legendFor(std::string_view name) {
    // Whole names are compared, so the slash in R/S or 1/x stays as it is. CLEAR_E needs its own
    // row, since the underscore rule below would turn it into CLEAR E and not CLEAR Σ.
    static constexpr std::pair<std::string_view, std::string_view> standIns[] = {
        {"ENTER", "ENTER↑"}, {"-", "−"},     {"*", "×"},   {"/", "÷"},   {"x<>y", "x⇄y"},
        {"xy", "x⇄y"},       {"sqrt", "√x"}, {"x2", "x²"}, {"pi", "π"},  {"Rdn", "R↓"},
        {"Rup", "R↑"},       {"Dpct", "Δ%"}, {"E+", "Σ+"}, {"E-", "Σ−"}, {"CLEAR_E", "CLEAR Σ"},
    };
    for (const auto& [standIn, legend] : standIns) {
        if (name == standIn) {
            return std::string(legend);
        }
    }
    std::string legend(name);
    std::replace(legend.begin(), legend.end(), '_', ' ');
    return legend;
}

} // namespace KeyLegends
