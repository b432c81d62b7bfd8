/*
 * Turns labels and constants into the text table and back. format writes the sorted labels and
 * then the constants; parse reads such text line by line and builds the table through the
 * constructor, which sorts, so label lines may come in another order. read loads a file and hands
 * its text to parse.
 */
#include "SymbolFile.h"

#include "Lexer.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace orvasm {

namespace {

// Splits off a leading minus so that parseNumber gets only what follows it: "-1" is parsed as 1
// and then negated.
std::optional<std::int64_t> signedNumber(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    auto value = parseNumber(negative ? text.substr(1) : text);
    if (!value) {
        return std::nullopt;
    }
    return negative ? -*value : *value;
}

} // namespace

SymbolTable::SymbolTable(std::vector<Symbol> symbols, Constants constants)
    : symbols_(std::move(symbols)), constants_(std::move(constants)) {
    std::sort(symbols_.begin(), symbols_.end(), [](const Symbol& a, const Symbol& b) {
        if (a.bank != b.bank) {
            return a.bank < b.bank;
        }
        if (a.address != b.address) {
            return a.address < b.address;
        }
        return a.name < b.name;
    });
    byIndex_.resize(symbols_.size());
    for (std::size_t i = 0; i < symbols_.size(); ++i) {
        byIndex_[i] = static_cast<int>(i);
    }
    // Holds positions, not pointers, so they stay right when the table is copied. The orders
    // differ for bank 1 labels in block 0: bank 1, address 0x010 has index 16 and comes before
    // bank 0, address 0x500 here, but after it in symbols_.
    std::sort(byIndex_.begin(), byIndex_.end(), [this](int a, int b) {
        const Symbol& x = symbols_[a];
        const Symbol& y = symbols_[b];
        return x.index() != y.index() ? x.index() < y.index() : x.name < y.name;
    });
}

// A linear search, since symbols_ is not ordered by name. The pointer leads into the table and is
// valid only as long as the table is.
const Symbol* SymbolTable::find(std::string_view name) const {
    for (const auto& s : symbols_) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

const Symbol* SymbolTable::at(int index) const {
    auto it = std::lower_bound(byIndex_.begin(), byIndex_.end(), index,
                               [this](int pos, int value) { return symbols_[pos].index() < value; });
    if (it == byIndex_.end() || symbols_[*it].index() != index) {
        return nullptr;
    }
    return &symbols_[*it];
}

std::optional<std::int64_t> SymbolTable::constant(std::string_view name) const {
    auto it = constants_.find(name);
    if (it == constants_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::string SymbolTable::format() const {
    std::string out = "; orvane-asm symbols: name bank address\n";
    char buffer[32];
    for (const auto& s : symbols_) {
        std::snprintf(buffer, sizeof buffer, " %d 0x%03x\n", s.bank, s.address);
        out += s.name + buffer;
    }
    for (const auto& [name, value] : constants_) {
        out += ".equ " + name + " " + std::to_string(value) + "\n";
    }
    return out;
}

SymbolTable SymbolTable::parse(std::string_view text) {
    std::vector<Symbol> symbols;
    Constants constants;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string name, bank, address, extra;
        // The three fields are read first, so name[0] exists when it is tested. A fourth field
        // rejects the line; a trailing carriage return counts as white space and does no harm.
        if (!(fields >> name >> bank >> address) || name[0] == ';' || (fields >> extra)) {
            continue;
        }
        // In these lines `bank` holds the constant's name and `address` its value. A later line
        // for the same name replaces the earlier one.
        if (name == ".equ") {
            if (auto value = signedNumber(address)) {
                constants[bank] = *value;
            }
            continue;
        }
        const auto b = parseNumber(bank);
        const auto a = parseNumber(address);
        if (!b || !a || *b > 1 || *a > 0xFFF) {
            continue;
        }
        symbols.push_back({name, static_cast<int>(*b), static_cast<int>(*a)});
    }
    return SymbolTable(std::move(symbols), std::move(constants));
}

std::optional<SymbolTable> SymbolTable::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parse(buffer.str());
}

} // namespace orvasm
