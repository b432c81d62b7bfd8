/*
 * Turns a keyboard event into a calculator key position by tests in a fixed order: the key code,
 * then the first character of the text, and the model's own letter table last. Coming last, that
 * table cannot reassign a digit, an operator or c.
 */
#include "KeyMap.h"

#include "KeyPosition.h"

#include <QTextBoundaryFinder>
#include <Qt>

namespace KeyMap {

std::optional<int> position(const KeyEvent& event, const CalculatorModel& model) {
    if (event.key == Qt::Key_Return || event.key == Qt::Key_Enter) {
        return KeyPosition::enter;
    }
    if (event.key == Qt::Key_Backspace || event.key == Qt::Key_Delete) {
        return KeyPosition::clx;
    }
    if (event.text.isEmpty()) {
        return std::nullopt;
    }
    // A character followed by combining marks is one character to the user and matches nothing.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, event.text);
    const qsizetype end = finder.toNextBoundary();
    // The boundary is counted in UTF-16 units: x followed by U+0302 gives 2 and is refused, as is
    // a surrogate pair.
    if (end != 1) {
        return std::nullopt;
    }
    const QChar c = event.text[0];
    if (c >= u'0' && c <= u'9') {
        return KeyPosition::digit(c.unicode() - u'0');
    }
    switch (c.unicode()) {
    case u'.':
    case u',':
        return KeyPosition::point;
    case u'+':
        return KeyPosition::plus;
    case u'-':
        return KeyPosition::minus;
    case u'*':
        return KeyPosition::times;
    case u'/':
        return KeyPosition::divide;
    case u'c':
        return KeyPosition::chs;
    default:
        break;
    }
    const auto found = model.letterKeys.find(c);
    if (found == model.letterKeys.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace KeyMap
