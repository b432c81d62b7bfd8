/*
 * Answers two questions about a key position: what is printed on it, from the legend table, and
 * which computer keys reach it, by running candidate key presses through KeyMap and keeping those
 * that land on the position. The tooltip is only a formatting of the first answer, so both always
 * agree.
 */
#include "KeyFunctions.h"

#include "KeyLegends.h"
#include "KeyMap.h"

#include <Qt>

using namespace Qt::StringLiterals;

namespace {

// A string_view need not end in a zero byte, so its length is passed along.
QString text(std::string_view legend) {
    return QString::fromUtf8(legend.data(), qsizetype(legend.size()));
}

struct NamedKey {
    int key;
    const char16_t* name;
    const char16_t* text;
};

constexpr NamedKey namedKeys[] = {
    {Qt::Key_Return, u"Return", u"\r"},       {Qt::Key_Enter, u"Enter (keypad)", u"\r"},
    {Qt::Key_Backspace, u"Backspace", u"\b"}, {Qt::Key_Delete, u"Delete", u"\x7f"},
    {Qt::Key_Space, u"Space", u" "},
};

} // namespace

namespace KeyFunctions {

std::vector<Function> of(const CalculatorModel& model, int position) {
    const ModelLegends* legends = KeyLegends::of(model.id.toStdString());
    const KeyLegend* legend = legends != nullptr ? legends->at(position) : nullptr;
    // A model without legends and a position without a key both end here, which also leaves the
    // tooltip empty.
    if (legend == nullptr) {
        return {};
    }
    std::vector<Function> functions{{QString(), text(legend->top)}};
    // The key top is already in the list, even if blank; shifted legends are added only where
    // something is printed.
    for (const auto& [shift, printed] :
         {std::pair{u"f"_s, legend->f}, {u"g"_s, legend->g}, {u"h"_s, legend->h}}) {
        if (!printed.empty()) {
            functions.push_back({shift, text(printed)});
        }
    }
    return functions;
}

QString tooltip(const CalculatorModel& model, int position) {
    QStringList lines;
    for (const Function& function : of(model, position)) {
        lines << (function.shift.isEmpty() ? function.legend : function.shift + u": "_s + function.legend);
    }
    return lines.join(u'\n');
}

QStringList computerKeys(const CalculatorModel& model, int position) {
    QStringList keys;
    for (const NamedKey& named : namedKeys) {
        if (KeyMap::position({named.key, QString::fromUtf16(named.text)}, model) == position) {
            keys << QString::fromUtf16(named.name);
        }
    }
    // Starts after the space, which the named keys cover. Both 'a' and 'A' are asked with key code
    // 0x41, so only the text tells them apart.
    for (char16_t c = u'!'; c <= u'~'; ++c) {
        const QString character(QChar{c});
        // The Qt key code of a printable ASCII character is its upper-case code.
        if (KeyMap::position({QChar(c).toUpper().unicode(), character}, model) == position) {
            keys << character;
        }
    }
    return keys;
}

} // namespace KeyFunctions
