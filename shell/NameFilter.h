#pragma once

// Keeps a program name field to what a listing file can hold: letters (Unicode letter property),
// the digits 0-9 and spaces, every character within ISO 8859-1, at most 48 user-perceived
// characters. It runs after each edit by the user (typing, pasting, deleting); whatever it has
// to remove is removed at once, with a beep. A text set by the program (the proposed name) is
// left alone until the user edits it.
//
//     auto* field = new QLineEdit(initialName);
//     new NameFilter(field);       // owned by the field
//
//     NameFilter::filtered(u"Prog 1 – Test"_s)   // "Prog 1  Test"
#include <QObject>
#include <QString>

class QLineEdit;

class NameFilter : public QObject {
    Q_OBJECT

public:
    static constexpr int maxLength = 48;

    explicit NameFilter(QLineEdit* field);

    // The name that may stay of `text`: each user-perceived character with a code point above
    // U+00FF, or that is not a letter, a digit 0-9 or a space, dropped; then cut to maxLength.
    static QString filtered(const QString& text);

    // The filter's reaction to an edit of `sender`'s text; nothing when it is not a line edit.
    void controlTextDidChange(QObject* sender);

private:
    QLineEdit* field_;
};
