/*
 * Cleans a line edit after each user edit. The textEdited signal leads to controlTextDidChange,
 * which rewrites the field only if filtered, judging each character with allowed, changes its
 * text.
 */
#include "NameFilter.h"

#include "Beeper.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>

namespace {

// One bad code point rejects the whole character: a precomposed é (U+00E9) passes, but e followed
// by U+0301 is dropped, base letter included.
bool allowed(QStringView character) {
    for (const char32_t code : character.toUcs4()) {
        if (code > 0xFF) {
            return false;
        }
    }
    for (const QChar c : character) {
        if (!(c.isLetter() || (c >= u'0' && c <= u'9') || c == u' ')) {
            return false;
        }
    }
    return true;
}

} // namespace

NameFilter::NameFilter(QLineEdit* field) : QObject(field), field_(field) {
    connect(field, &QLineEdit::textEdited, this, [this] { controlTextDidChange(field_); });
}

QString NameFilter::filtered(const QString& text) {
    QString result;
    int count = 0;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // Only kept characters count towards the limit, so dropped ones use up no room.
    for (qsizetype end = graphemes.toNextBoundary(); end != -1 && count < maxLength;
         end = graphemes.toNextBoundary()) {
        const QStringView character = QStringView(text).mid(start, end - start);
        start = end;
        if (allowed(character)) {
            result += character;
            ++count;
        }
    }
    return result;
}

void NameFilter::controlTextDidChange(QObject* sender) {
    auto* field = qobject_cast<QLineEdit*>(sender);
    if (field == nullptr) {
        return;
    }
    const QString text = field->text();
    const QString result = filtered(text);
    if (result == text) {
        return;
    }
    // Keep the cursor behind what the user typed: what stays of the text before it.
    const int cursor = static_cast<int>(filtered(text.left(field->cursorPosition())).size());
    // setText emits no textEdited, so the filter does not call itself. It also moves the cursor,
    // hence the earlier calculation: "AB-C" with the cursor at 3 becomes "ABC" with it at 2.
    field->setText(result);
    field->setCursorPosition(std::min(cursor, static_cast<int>(result.size())));
    Beeper::beep();
}
