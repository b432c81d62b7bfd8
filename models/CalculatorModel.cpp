/*
 * Builds the single table of calculator descriptions, along with the front-label and letter-key
 * tables it is assembled from. The first call of all() runs buildModels(), which copies those
 * tables into the models that use them; later calls return the same vector. The named accessors
 * pick entries by index and so depend on the order of the push_back calls, while with() searches
 * by id and falls back to the HP-34C. Nothing changes the tables once they are built, so
 * references handed out here stay valid until the statics are destroyed at program exit.
 */
#include "CalculatorModel.h"

using namespace Qt::StringLiterals;

// Non-ASCII characters are written as escapes so that look-alikes cannot creep in:
// U+207B U+00B9 superscript minus one, U+02E3 superscript x, U+0302 combining circumflex,
// U+0304 combining macron, U+0177 y with circumflex, U+21C4 exchange arrows, U+2C7C subscript j,
// U+2080 subscript zero, U+2212 minus sign, U+2192 right arrow, U+2193 down arrow.

const std::map<int, QString>& CalculatorModel::hp32eLabels() {
    // Built on the first call and shared from then on. Positions 3 and 4 are absent because the f
    // and g shift keys sit there and carry no second legend. The same legends fill the g column of
    // hp32eKeys in KeyLegends.cpp, so a correction belongs in both places.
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
    // Serves both the HP-33E and the HP-33C, so an edit changes the two models together. The texts
    // correspond to the g column of hp33Keys in KeyLegends.cpp.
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
    // These are the h legends, not the g ones: on this model g is printed above the key and h
    // takes the front. Position 14 is missing along with 3 and 4, because three shift keys leave
    // 27 of the 30 keys with a front text.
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
    // Used by the HP-38E and the HP-38C. The gap is at 13 and 14, where these models have f and g,
    // while positions 3 and 4 are ordinary keys with texts of their own.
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
    // On the HP-32E, for example, s at 12 is STO, r at 13 is RCL and e at 22 is EEX. An entry for
    // c, a digit or an operator would have no effect, as KeyMap::position() settles those
    // characters before it looks in this table.
    static const std::map<QChar, int> letters = {{u'f', 3},  {u'g', 4},  {u'x', 10}, {u'd', 11},
                                                 {u's', 12}, {u'r', 13}, {u'e', 22}};
    return letters;
}

const std::map<QChar, int>& CalculatorModel::financialLetters() {
    // Holds the letters on which the HP-37E and the two HP-38 models agree: STO at 10, RCL at 11
    // and the x-y exchange at 22. The f key is at 14 on the HP-37E but at 13 on the others, so
    // each model adds its own f through plus().
    static const std::map<QChar, int> letters = {{u's', 10}, {u'r', 11}, {u'x', 22}};
    return letters;
}

namespace {

// The shared table is taken by value, so the insertion works on a copy and the static table stays
// as it was.
std::map<QChar, int> plus(std::map<QChar, int> letters,
                          std::initializer_list<std::pair<const QChar, int>> more) {
    // insert() skips a letter that is already present instead of replacing it: plus(sci, {{'f',
    // 14}}) would still give f at 3. A model that needs another position for a shared letter must
    // spell out its whole table.
    letters.insert(more);
    return letters;
}

// Members left out keep their defaults: the mode switch starts right, no front labels, dark
// keys, no continuous memory, no program memory.
std::vector<CalculatorModel> buildModels() {
    using M = CalculatorModel;
    const auto& sci = M::scientificLetters();
    const auto& fin = M::financialLetters();
    std::vector<CalculatorModel> models;
    // The letters are listed in full because f is at 14 here and there is no g key, and plus() can
    // neither move nor remove a letter. With no modeKnob given, hasModeSwitch() is false. The
    // power knob's left edge moves from 77 to 88, a travel of 11 photo units.
    models.push_back(
        {.id = u"31e"_s,
         .name = u"HP-31E"_s,
         .romFile = u"HP31E"_s,
         .image = u"hp31e"_s,
         .powerKnob = {.image = u"knob31e"_s, .left = 77, .right = 88, .y = 150.5, .width = 21, .height = 12},
         .letterKeys = {{u'f', 14}, {u'x', 10}, {u'd', 11}, {u's', 12}, {u'r', 13}, {u'e', 22}},
         .ramRegisters = 32});
    models.push_back(
        {.id = u"32e"_s,
         .name = u"HP-32E"_s,
         .romFile = u"HP32E"_s,
         .image = u"hp32e"_s,
         .powerKnob =
             {.image = u"knob32e"_s, .left = 77.5, .right = 90.5, .y = 149.5, .width = 19.5, .height = 12.5},
         .frontLabels = M::hp32eLabels(),
         .letterKeys = sci,
         .ramRegisters = 32});
    // The model stores the address of the ProgramMemory object, not a copy, so that object must
    // outlive the table. The added letters make t press GTO at 2 and the space bar R/S at 63.
    models.push_back(
        {.id = u"33e"_s,
         .name = u"HP-33E"_s,
         .romFile = u"HP33E"_s,
         .image = u"hp33e"_s,
         .powerKnob =
             {.image = u"knob33e"_s, .left = 77, .right = 87.5, .y = 151, .width = 21, .height = 12.5},
         .modeKnob =
             SwitchKnob{
                 .image = u"knob33em"_s, .left = 179, .right = 192, .y = 151, .width = 20, .height = 12.5},
         .modeSwitchLabels = M::ModeSwitchLabels{.left = u"PRGM"_s, .right = u"RUN"_s},
         .frontLabels = M::hp33Labels(),
         .letterKeys = plus(sci, {{u't', 2}, {u' ', 63}}),
         .ramRegisters = 32,
         .programMemory = &ProgramMemory::hp33()});
    // Shares labels, letters and program memory with the HP-33E; the ROM, the pictures, the knob
    // geometry and continuousMemory differ.
    models.push_back(
        {.id = u"33c"_s,
         .name = u"HP-33C"_s,
         .romFile = u"HP33C"_s,
         .image = u"hp33c"_s,
         .powerKnob =
             {.image = u"knob33c"_s, .left = 78, .right = 90, .y = 149.5, .width = 19, .height = 12.5},
         .modeKnob =
             SwitchKnob{
                 .image = u"knob33cm"_s, .left = 180, .right = 188, .y = 149.5, .width = 24, .height = 12.5},
         .modeSwitchLabels = M::ModeSwitchLabels{.left = u"PRGM"_s, .right = u"RUN"_s},
         .frontLabels = M::hp33Labels(),
         .letterKeys = plus(sci, {{u't', 2}, {u' ', 63}}),
         .ramRegisters = 32,
         .continuousMemory = true,
         .programMemory = &ProgramMemory::hp33()});
    // The shared letters do not fit this keyboard: position 11, which d would press, is GTO here,
    // so t takes it and d is left out. The letters a and b press the keys A and B at 0 and 1, and
    // h the third shift key at 14.
    models.push_back(
        {.id = u"34c"_s,
         .name = u"HP-34C"_s,
         .romFile = u"HP34C"_s,
         .image = u"hp34c"_s,
         .powerKnob =
             {.image = u"knob34c"_s, .left = 78.5, .right = 88.5, .y = 156, .width = 20, .height = 11},
         .modeKnob =
             SwitchKnob{
                 .image = u"knob34cm"_s, .left = 181, .right = 192.5, .y = 156, .width = 20.5, .height = 11},
         .modeSwitchLabels = M::ModeSwitchLabels{.left = u"PRGM"_s, .right = u"RUN"_s},
         .frontLabels = M::hp34cLabels(),
         .lightKeys = true,
         .letterKeys = {{u'f', 3},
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
         .ramRegisters = 64,
         .continuousMemory = true,
         .programMemory = &ProgramMemory::hp34()});
    // Has a mode switch but no program memory, so hasModeSwitch() and hasProgramFiles() give
    // different answers and one cannot stand in for the other. The switch starts on the right,
    // which is END.
    models.push_back(
        {.id = u"37e"_s,
         .name = u"HP-37E"_s,
         .romFile = u"HP37E"_s,
         .image = u"hp37e"_s,
         .powerKnob =
             {.image = u"knob37e"_s, .left = 76.5, .right = 86, .y = 150.5, .width = 22.5, .height = 13},
         .modeKnob =
             SwitchKnob{
                 .image = u"knob37em"_s, .left = 179, .right = 188, .y = 150.5, .width = 24, .height = 13},
         .modeSwitchLabels = M::ModeSwitchLabels{.left = u"BEGIN"_s, .right = u"END"_s},
         .letterKeys = plus(fin, {{u'f', 14}}),
         .ramRegisters = 48});
    models.push_back(
        {.id = u"38e"_s,
         .name = u"HP-38E"_s,
         .romFile = u"HP38E"_s,
         .image = u"hp38e"_s,
         .powerKnob =
             {.image = u"knob38e"_s, .left = 75.5, .right = 87.5, .y = 152, .width = 22, .height = 11.5},
         .modeKnob = SwitchKnob{.image = u"knob38em"_s,
                                .left = 180,
                                .right = 192.5,
                                .y = 152,
                                .width = 20.5,
                                .height = 11.5},
         .modeSwitchLabels = M::ModeSwitchLabels{.left = u"D.MY BEGIN"_s, .right = u"M.DY END"_s},
         .frontLabels = M::hp38Labels(),
         .letterKeys = plus(fin, {{u'f', 13}, {u'g', 14}, {u' ', 63}}),
         .ramRegisters = 48,
         .programMemory = &ProgramMemory::hp38e()});
    // Unlike the HP-33 pair, the two HP-38 models point to different program memories, hp38e() and
    // hp38c().
    models.push_back(
        {.id = u"38c"_s,
         .name = u"HP-38C"_s,
         .romFile = u"HP38C"_s,
         .image = u"hp38c"_s,
         .powerKnob =
             {.image = u"knob38c"_s, .left = 75.5, .right = 87.5, .y = 150.5, .width = 21.5, .height = 12},
         .modeKnob = SwitchKnob{.image = u"knob38cm"_s,
                                .left = 179.5,
                                .right = 192,
                                .y = 150.5,
                                .width = 20.5,
                                .height = 12},
         .modeSwitchLabels = M::ModeSwitchLabels{.left = u"D.MY BEGIN"_s, .right = u"M.DY END"_s},
         .frontLabels = M::hp38Labels(),
         .letterKeys = plus(fin, {{u'f', 13}, {u'g', 14}, {u' ', 63}}),
         .ramRegisters = 48,
         .continuousMemory = true,
         .programMemory = &ProgramMemory::hp38c()});
    return models;
}

} // namespace

const std::vector<CalculatorModel>& CalculatorModel::all() {
    // The initialisation runs once, and other threads arriving meanwhile wait for it.
    // buildModels() must not call all(), with() or a named accessor, as that would re-enter the
    // unfinished initialisation.
    static const std::vector<CalculatorModel> models = buildModels();
    return models;
}

const CalculatorModel& CalculatorModel::with(const QString& id) {
    // The comparison is case-sensitive: "33c" finds the HP-33C, whereas "33C" or an empty id runs
    // through the loop and ends at the HP-34C.
    for (const CalculatorModel& model : all()) {
        if (model.id == id) {
            return model;
        }
    }
    return hp34c();
}

// The indices in these accessors repeat the push_back order of buildModels(). Inserting or moving
// a model there means renumbering them, and operator[] does not check its range.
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
