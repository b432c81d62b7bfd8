#pragma once

// The dialog that asks for a program's name when a program is saved: a message (what is being
// saved), the naming rule, a 320 x 24 point name field filtered by NameFilter, and the buttons
// Save (default) and Cancel. Save with an empty or all-space name beeps and keeps the dialog
// open with its text; otherwise the name comes back with its spaces tidied.
//
//     std::optional<QString> name = NameDialog::ask(parent, Strings::saveNewTitle(), QString());
#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class NameDialog : public QDialog {
    Q_OBJECT

public:
    NameDialog(const QString& title, const QString& initial, QWidget* parent = nullptr);

    // Runs the dialog application-modal; no name when the user cancels.
    static std::optional<QString> ask(QWidget* parent, const QString& title, const QString& initial);

    // Leading and trailing spaces removed, runs of spaces made one (only U+0020 counts).
    static QString normalized(const QString& text);

    QLineEdit* field() const { return field_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }
    // The accepted name; empty until Save succeeded.
    QString name() const { return name_; }

    void accept() override;

private:
    QLineEdit* field_;
    QPushButton* save_;
    QPushButton* cancel_;
    QString name_;
};
