#include "CalculatorModel.h"

using namespace Qt::StringLiterals;

// Non-ASCII characters are written as escapes so that look-alikes cannot creep in:
// U+207B U+00B9 superscript minus one, U+02E3 superscript x, U+0302 combining circumflex,
// U+0304 combining macron, U+0177 y with circumflex, U+21C4 exchange arrows, U+2C7C subscript j,
// U+2080 subscript zero, U+2212 minus sign, U+2192 right arrow, U+2193 down arrow.

const std::map<int, QString>& CalculatorModel::hp32eLabels() {
    static const std::map<int, QString> labels = {
        {0, u"x\u00B2"_s},
        {1, u"\u03C0"_s},
        {2, u"LSTx"_s},
        {10, u"Q\u207B\u00B9"_s},
        {11, u"x\u0302"_s},
        {12, u"r"_s},
        {13, u"s"_s},
        {14, u"n!"_s},
        {20, u"MANT"_s},
        {21, u"RAD"_s},
        {22, u"GRD"_s},
        {23, u"DEG"_s},
        {30, u"\u2192mm"_s},
        {31, u"SIN\u207B\u00B9"_s},
        {32, u"COS\u207B\u00B9"_s},
        {33, u"TAN\u207B\u00B9"_s},
        {40, u"\u2192\u00B0C"_s},
        {41, u"\u2192P"_s},
        {42, u"\u2192DEG"_s},
        {43, u"\u2192H"_s},
        {50, u"\u2192kg"_s},
        {51, u"SINH\u207B\u00B9"_s},
        {52, u"COSH\u207B\u00B9"_s},
        {53, u"TANH\u207B\u00B9"_s},
        {60, u"\u2192ltr"_s},
        {61, u"e\u02E3"_s},
        {62, u"10\u02E3"_s},
        {63, u"\u0394%"_s},
    };
    return labels;
}

const std::map<int, QString>& CalculatorModel::hp33Labels() {
    static const std::map<int, QString> labels = {
        {0, u"BST"_s},
        {1, u"RTN"_s},
        {2, u"NOP"_s},
        {10, u"DEG"_s},
        {11, u"RAD"_s},
        {12, u"GRD"_s},
        {13, u"x\u0304"_s},
        {14, u"s"_s},
        {20, u"MANT"_s},
        {21, u"INT"_s},
        {22, u"FRAC"_s},
        {23, u"ABS"_s},
        {30, u"x<0"_s},
        {31, u"SIN\u207B\u00B9"_s},
        {32, u"COS\u207B\u00B9"_s},
        {33, u"TAN\u207B\u00B9"_s},
        {40, u"x>0"_s},
        {41, u"\u2192P"_s},
        {42, u"\u2192DEG"_s},
        {43, u"\u2192H"_s},
        {50, u"x\u22600"_s},
        {51, u"e\u02E3"_s},
        {52, u"10\u02E3"_s},
        {53, u"1/x"_s},
        {60, u"x=0"_s},
        {61, u"x\u00B2"_s},
        {62, u"\u03C0"_s},
        {63, u"%"_s},
    };
    return labels;
}

const std::map<int, QString>& CalculatorModel::hp34cLabels() {
    static const std::map<int, QString> labels = {
        {0, u"DSP I"_s},   {1, u"RTN"_s},     {2, u"LBL"_s},      {10, u"x\u21C4(i)"_s}, {11, u"DEL"_s},
        {12, u"BST"_s},    {13, u"SST"_s},    {20, u"MANT"_s},    {21, u"INT"_s},        {22, u"FRAC"_s},
        {23, u"ABS"_s},    {30, u"%"_s},      {31, u"\u0394%"_s}, {32, u"x\u0304"_s},    {33, u"s"_s},
        {40, u"SF"_s},     {41, u"\u0177"_s}, {42, u"r"_s},       {43, u"L.R."_s},       {50, u"CF"_s},
        {51, u"x!"_s},     {52, u"1/x"_s},    {53, u"y\u02E3"_s}, {60, u"F?"_s},         {61, u"LSTx"_s},
        {62, u"\u03C0"_s}, {63, u"PSE"_s},
    };
    return labels;
}

const std::map<int, QString>& CalculatorModel::hp38Labels() {
    static const std::map<int, QString> labels = {
        {0, u"12\u00D7"_s},  {1, u"12\u00F7"_s},   {2, u"CF\u2080"_s},  {3, u"CF\u2C7C"_s},
        {4, u"N\u2C7C"_s},   {10, u"y\u02E3"_s},   {11, u"e\u02E3"_s},  {12, u"LN"_s},
        {20, u"LAST x"_s},   {21, u"EEX"_s},       {22, u"R\u2193"_s},  {23, u"CLP"_s},
        {30, u"P/R"_s},      {31, u"GTO"_s},       {32, u"BST"_s},      {33, u"SST"_s},
        {40, u"MEM"_s},      {41, u"PSE"_s},       {42, u"x\u2264y"_s}, {43, u"x=0"_s},
        {50, u"FRAC"_s},     {51, u"x\u0302,r"_s}, {52, u"\u0177,r"_s}, {53, u"n!"_s},
        {60, u"x\u0304w"_s}, {61, u"x\u0304"_s},   {62, u"s"_s},        {63, u"\u03A3\u2212"_s},
    };
    return labels;
}

const std::map<QChar, int>& CalculatorModel::scientificLetters() {
    static const std::map<QChar, int> letters = {{u'f', 3},  {u'g', 4},  {u'x', 10}, {u'd', 11},
                                                 {u's', 12}, {u'r', 13}, {u'e', 22}};
    return letters;
}

const std::map<QChar, int>& CalculatorModel::financialLetters() {
    static const std::map<QChar, int> letters = {{u's', 10}, {u'r', 11}, {u'x', 22}};
    return letters;
}

namespace {

std::map<QChar, int> plus(std::map<QChar, int> letters,
                          std::initializer_list<std::pair<const QChar, int>> more) {
    letters.insert(more);
    return letters;
}

CalculatorModel::ModeSwitchLabels labels(const QString& left, const QString& right) {
    return {left, right};
}

std::vector<CalculatorModel> buildModels() {
    using M = CalculatorModel;
    const auto& sci = M::scientificLetters();
    const auto& fin = M::financialLetters();
    std::vector<CalculatorModel> models;
    models.push_back({u"31e"_s,
                      u"HP-31E"_s,
                      u"HP31E"_s,
                      u"hp31e"_s,
                      {u"knob31e"_s, 77, 88, 150.5, 21, 12},
                      std::nullopt,
                      std::nullopt,
                      true,
                      {},
                      false,
                      {{u'f', 14}, {u'x', 10}, {u'd', 11}, {u's', 12}, {u'r', 13}, {u'e', 22}},
                      32,
                      false,
                      nullptr});
    models.push_back({u"32e"_s,
                      u"HP-32E"_s,
                      u"HP32E"_s,
                      u"hp32e"_s,
                      {u"knob32e"_s, 77.5, 90.5, 149.5, 19.5, 12.5},
                      std::nullopt,
                      std::nullopt,
                      true,
                      M::hp32eLabels(),
                      false,
                      sci,
                      32,
                      false,
                      nullptr});
    models.push_back({u"33e"_s,
                      u"HP-33E"_s,
                      u"HP33E"_s,
                      u"hp33e"_s,
                      {u"knob33e"_s, 77, 87.5, 151, 21, 12.5},
                      SwitchKnob{u"knob33em"_s, 179, 192, 151, 20, 12.5},
                      labels(u"PRGM"_s, u"RUN"_s),
                      true,
                      M::hp33Labels(),
                      false,
                      plus(sci, {{u't', 2}, {u' ', 63}}),
                      32,
                      false,
                      &ProgramMemory::hp33()});
    models.push_back({u"33c"_s,
                      u"HP-33C"_s,
                      u"HP33C"_s,
                      u"hp33c"_s,
                      {u"knob33c"_s, 78, 90, 149.5, 19, 12.5},
                      SwitchKnob{u"knob33cm"_s, 180, 188, 149.5, 24, 12.5},
                      labels(u"PRGM"_s, u"RUN"_s),
                      true,
                      M::hp33Labels(),
                      false,
                      plus(sci, {{u't', 2}, {u' ', 63}}),
                      32,
                      true,
                      &ProgramMemory::hp33()});
    models.push_back({u"34c"_s,
                      u"HP-34C"_s,
                      u"HP34C"_s,
                      u"hp34c"_s,
                      {u"knob34c"_s, 78.5, 88.5, 156, 20, 11},
                      SwitchKnob{u"knob34cm"_s, 181, 192.5, 156, 20.5, 11},
                      labels(u"PRGM"_s, u"RUN"_s),
                      true,
                      M::hp34cLabels(),
                      true,
                      {{u'f', 3},
                       {u'g', 4},
                       {u'h', 14},
                       {u'a', 0},
                       {u'b', 1},
                       {u'x', 10},
                       {u't', 11},
                       {u's', 12},
                       {u'r', 13},
                       {u'e', 22},
                       {u' ', 63}},
                      64,
                      true,
                      &ProgramMemory::hp34()});
    models.push_back({u"37e"_s,
                      u"HP-37E"_s,
                      u"HP37E"_s,
                      u"hp37e"_s,
                      {u"knob37e"_s, 76.5, 86, 150.5, 22.5, 13},
                      SwitchKnob{u"knob37em"_s, 179, 188, 150.5, 24, 13},
                      labels(u"BEGIN"_s, u"END"_s),
                      true,
                      {},
                      false,
                      plus(fin, {{u'f', 14}}),
                      48,
                      false,
                      nullptr});
    models.push_back({u"38e"_s,
                      u"HP-38E"_s,
                      u"HP38E"_s,
                      u"hp38e"_s,
                      {u"knob38e"_s, 75.5, 87.5, 152, 22, 11.5},
                      SwitchKnob{u"knob38em"_s, 180, 192.5, 152, 20.5, 11.5},
                      labels(u"D.MY BEGIN"_s, u"M.DY END"_s),
                      true,
                      M::hp38Labels(),
                      false,
                      plus(fin, {{u'f', 13}, {u'g', 14}, {u' ', 63}}),
                      48,
                      false,
                      &ProgramMemory::hp38e()});
    models.push_back({u"38c"_s,
                      u"HP-38C"_s,
                      u"HP38C"_s,
                      u"hp38c"_s,
                      {u"knob38c"_s, 75.5, 87.5, 150.5, 21.5, 12},
                      SwitchKnob{u"knob38cm"_s, 179.5, 192, 150.5, 20.5, 12},
                      labels(u"D.MY BEGIN"_s, u"M.DY END"_s),
                      true,
                      M::hp38Labels(),
                      false,
                      plus(fin, {{u'f', 13}, {u'g', 14}, {u' ', 63}}),
                      48,
                      true,
                      &ProgramMemory::hp38c()});
    return models;
}

} // namespace

const std::vector<CalculatorModel>& CalculatorModel::all() {
    static const std::vector<CalculatorModel> models = buildModels();
    return models;
}

const CalculatorModel& CalculatorModel::with(const QString& id) {
    for (const CalculatorModel& model : all()) {
        if (model.id == id) {
            return model;
        }
    }
    return hp34c();
}

const CalculatorModel& CalculatorModel::hp31e() {
    return all()[0];
}
const CalculatorModel& CalculatorModel::hp32e() {
    return all()[1];
}
const CalculatorModel& CalculatorModel::hp33e() {
    return all()[2];
}
const CalculatorModel& CalculatorModel::hp33c() {
    return all()[3];
}
const CalculatorModel& CalculatorModel::hp34c() {
    return all()[4];
}
const CalculatorModel& CalculatorModel::hp37e() {
    return all()[5];
}
const CalculatorModel& CalculatorModel::hp38e() {
    return all()[6];
}
const CalculatorModel& CalculatorModel::hp38c() {
    return all()[7];
}
