/*
 * Turns listing text into four lookup maps and answers questions from them. The constructor first
 * fills the two maps keyed by step code, then derives the reverse maps from these, and adds the
 * aliases last, since an alias is resolved through the mnemonics already entered. The lookups only
 * read the maps. Each built-in table is made once, on the first call of its function, from its
 * listing and the common aliases extended for its registers.
 */
#include "ProgramCodeTable.h"

#include "ListingText.h"

using namespace Qt::StringLiterals;

ProgramCodeTable::ProgramCodeTable(const QString& listing, const AliasMap& aliases) {
    for (const QString& line : ListingText::lines(listing)) {
        const QStringList tokens = ListingText::tokens(line);
        if (tokens.size() < 2) {
            continue;
        }
        const std::optional<uint8_t> code = ListingText::hexByte(tokens[0]);
        if (!code) {
            continue;
        }
        // Key codes run from the second token up to the first that does not look like one. For "0C
        // 23 41 00 STO - 0" end stops at 4, leaving "23 41 00" as key codes and "STO - 0" as
        // mnemonic.
        qsizetype end = 1;
        while (end < tokens.size() && isKeyCodeToken(tokens[end])) {
            ++end;
        }
        mnemonics[*code] = ListingText::join(tokens, end);
        keyCodes[*code] = ListingText::join(tokens, 1, end);
    }
    // The reverse maps wait until all lines are read, so that a replaced line leaves no entry
    // behind. The codes come in ascending order and emplace keeps the first entry, so the lowest
    // code wins when two share a mnemonic or key codes.
    for (const auto& [code, mnemonic] : mnemonics) {
        codes.emplace(mnemonic.toUpper(), code);
        codesByKeyCode.emplace(keyCodes[code], code);
    }
    for (const auto& [alias, target] : aliases) {
        const auto found = codes.find(target.toUpper());
        if (found != codes.end()) {
            // emplace lets a mnemonic of the listing win over an alias spelt the same.
            codes.emplace(alias.toUpper(), found->second);
        }
    }
}

bool ProgramCodeTable::isKeyCodeToken(const QString& token) {
    if (token.size() != 2) {
        return false;
    }
    const char16_t first = token[0].unicode();
    const char16_t second = token[1].unicode();
    return ((first >= u'0' && first <= u'9') || first == u'.') && second >= u'0' && second <= u'9';
}

QString ProgramCodeTable::mnemonic(uint8_t code) const {
    const auto found = mnemonics.find(code);
    if (found != mnemonics.end()) {
        return found->second;
    }
    return QString::asprintf("#%02X", unsigned(code));
}

std::optional<uint8_t> ProgramCodeTable::code(const QString& text) const {
    // Brings the text into the form of the map's keys: "sto  +  3" becomes "STO + 3".
    const QString normalised = ListingText::join(ListingText::tokens(text), 0).toUpper();
    // The "#" form bypasses the map, so it also yields codes the table lacks; a bare "#" or "#100"
    // gives nullopt.
    if (normalised.startsWith(u'#')) {
        return ListingText::hexByte(normalised.mid(1));
    }
    const auto found = codes.find(normalised);
    if (found == codes.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<uint8_t> ProgramCodeTable::codeForKeyCodes(const QString& keyCodeText) const {
    const auto found = codesByKeyCode.find(keyCodeText);
    if (found == codesByKeyCode.end()) {
        return std::nullopt;
    }
    return found->second;
}

QString ProgramCodeTable::keyCodeText(uint8_t code) const {
    const auto found = keyCodes.find(code);
    return found == keyCodes.end() ? QString() : found->second;
}

const ProgramCodeTable::AliasMap& ProgramCodeTable::commonAliases() {
    static const AliasMap map = {
        {u"x"_s, u"*"_s},           {u":"_s, u"/"_s},           {u"ENT"_s, u"ENTER"_s},
        {u"ENTER^"_s, u"ENTER"_s},  {u"LSTX"_s, u"LASTX"_s},    {u"LAST X"_s, u"LASTX"_s},
        {u"PSE"_s, u"PAUSE"_s},     {u"CLRG"_s, u"CLREG"_s},    {u"FRC"_s, u"FRAC"_s},
        {u"->HMS"_s, u"->H.MS"_s},  {u"X<->Y"_s, u"X<>Y"_s},    {u"R\u2193"_s, u"ROLL"_s},
        {u"RDN"_s, u"ROLL"_s},      {u"x<=y?"_s, u"x<=y"_s},    {u"x>y?"_s, u"x>y"_s},
        {u"x!=y?"_s, u"x!=y"_s},    {u"x=y?"_s, u"x=y"_s},      {u"x<0?"_s, u"x<0"_s},
        {u"x>0?"_s, u"x>0"_s},      {u"x!=0?"_s, u"x!=0"_s},    {u"x=0?"_s, u"x=0"_s},
        {u"\u221Ax"_s, u"SQRT"_s},  {u"\u03C0"_s, u"PI"_s},     {u"\u03A3+"_s, u"E+"_s},
        {u"\u03A3-"_s, u"E-"_s},    {u"x\u00B2"_s, u"x^2"_s},   {u"CL REG"_s, u"CLREG"_s},
        {u"CLR E"_s, u"CLE"_s},     {u"^x"_s, u"x^"_s},         {u"^y"_s, u"y^"_s},
        {u"y"_s, u"y^"_s},          {u"ROLL UP"_s, u"R^"_s},    {u"R->D"_s, u"->DEG"_s},
        {u"D->R"_s, u"->RAD"_s},    {u"F?0"_s, u"F? 0"_s},      {u"F?1"_s, u"F? 1"_s},
        {u"F?2"_s, u"F? 2"_s},      {u"F?3"_s, u"F? 3"_s},      {u"SUM 0"_s, u"INTEG 0"_s},
        {u"SUM 1"_s, u"INTEG 1"_s}, {u"SUM 2"_s, u"INTEG 2"_s}, {u"SUM 3"_s, u"INTEG 3"_s},
        {u"SUM A"_s, u"INTEG A"_s}, {u"SUM B"_s, u"INTEG B"_s},
    };
    return map;
}

// For register ".4" this adds "STO x .4" for "STO * .4" and "STO : .4" for "STO / .4". The common
// map is copied first, so the additions do not reach the other tables.
ProgramCodeTable::AliasMap ProgramCodeTable::aliases(const QStringList& registers) {
    AliasMap map = commonAliases();
    for (const QString& r : registers) {
        map[u"STO x "_s + r] = u"STO * "_s + r;
        map[u"STO : "_s + r] = u"STO / "_s + r;
    }
    return map;
}

namespace {

QStringList digitRegisters(bool withPointRegisters) {
    QStringList names;
    for (int r = 0; r <= 9; ++r) {
        names.append(QString::number(r));
    }
    if (withPointRegisters) {
        for (int r = 0; r <= 9; ++r) {
            names.append(u"."_s + QString::number(r));
        }
    }
    return names;
}

} // namespace

const ProgramCodeTable& ProgramCodeTable::hp33() {
    static const ProgramCodeTable table(
        hp33Listing(), aliases({u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s}));
    return table;
}

const ProgramCodeTable& ProgramCodeTable::hp34() {
    static const ProgramCodeTable table(hp34Listing(), aliases(digitRegisters(true) << u"(i)"_s));
    return table;
}

const ProgramCodeTable& ProgramCodeTable::hp38() {
    // The lambda runs once, as part of initialising the static table.
    static const ProgramCodeTable table(hp38Listing(), [] {
        AliasMap map = aliases(digitRegisters(false));
        map[u"INTGR"_s] = u"INTG"_s;
        map[u"12:"_s] = u"12/"_s;
        map[u"CL FIN"_s] = u"CLFIN"_s;
        map[u"CL E"_s] = u"CLE"_s;
        map[u"CL\u03A3"_s] = u"CLE"_s;
        map[u"CFO"_s] = u"CF0"_s;
        map[u"SDEV"_s] = u"s"_s;
        map[u"x,w"_s] = u"/xw"_s;
        return map;
    }());
    return table;
}
