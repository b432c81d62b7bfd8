#pragma once

// The code table of one calculator family: it translates a program step between its step
// code (the byte the calculator's firmware keeps in RAM), its mnemonic ("STO + 3") and its key
// codes ("23 51 03", one two-character number per key pressed: row and column counted from 1,
// digit keys written 00-09, point registers ".0"-".9").
//
// A table is built from listing text, one step per line:
//
//     0C  23 41 00    STO - 0
//     ^^  ^^^^^^^^    ^^^^^^^
//     |   key codes   mnemonic (the rest of the line)
//     step code, two hex digits
//
// plus an alias map (alias -> mnemonic) of other ways to write a mnemonic. Lookups by mnemonic
// ignore case and the amount of white space between words; "#" and two hex digits name any step
// code directly, so that every byte value survives a listing round trip:
//
//     const auto& table = ProgramCodeTable::hp34();
//     table.code(u"sto  +  3")        // 0xB3
//     table.mnemonic(0x26)            // "#26" (the HP-34C has no step 26)
//     table.codeForKeyCodes(u"31")    // 0xAB, ENTER
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>

class ProgramCodeTable {
public:
    using AliasMap = std::map<QString, QString>;

    // Builds a table from listing text; lines that are not step lines are skipped, a later line
    // for the same code replaces an earlier one, and an alias whose target the listing lacks is
    // dropped.
    explicit ProgramCodeTable(const QString& listing, const AliasMap& aliases = {});

    std::map<uint8_t, QString> mnemonics;      // step code -> mnemonic as written
    std::map<QString, uint8_t> codes;          // upper-cased mnemonic or alias -> step code
    std::map<uint8_t, QString> keyCodes;       // step code -> key-code text ("23 51 03")
    std::map<QString, uint8_t> codesByKeyCode; // key-code text -> step code

    // HP-33E and HP-33C (249 codes), HP-34C (255 codes), HP-38E and HP-38C (251 codes).
    static const ProgramCodeTable& hp33();
    static const ProgramCodeTable& hp34();
    static const ProgramCodeTable& hp38();

    // The built-in listing texts behind the three tables.
    static const QString& hp33Listing();
    static const QString& hp34Listing();
    static const QString& hp38Listing();

    // The aliases every table accepts, and those extended by "STO x r" and "STO : r" for every
    // register name r.
    static const AliasMap& commonAliases();
    static AliasMap aliases(const QStringList& registers);

    // Two characters: a digit or ".", then a digit ("23", "00", ".4").
    static bool isKeyCodeToken(const QString& token);

    // The mnemonic of a code, or "#" and two upper-case hex digits for a code the table lacks.
    QString mnemonic(uint8_t code) const;
    // The code of a mnemonic, an alias or "#hh"; case and white space between words do not count.
    std::optional<uint8_t> code(const QString& text) const;
    // The code of key-code tokens joined with single spaces, exactly as given.
    std::optional<uint8_t> codeForKeyCodes(const QString& keyCodes) const;
    // The key-code text of a code, empty when the table has none.
    QString keyCodeText(uint8_t code) const;
};
