/*
 * Asks for a program name and returns it tidied, or nothing on Cancel. The static ask runs a
 * temporary dialog; Save leads to the accept override, which lets the dialog close only with a
 * name that is not empty after normalized. The filter on the field handles forbidden characters
 * during editing, so accept deals with spaces alone.
 */
#include "NameDialog.h"

#include "Beeper.h"
#include "NameFilter.h"
#include "ShellStrings.h"
#include "Strings.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NameDialog::NameDialog(const QString& title, const QString& initial, QWidget* parent) : QDialog(parent) {
    setWindowTitle(ShellStrings::applicationName());
    setWindowModality(Qt::ApplicationModal);
    auto* message = new QLabel(title, this);
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    message->setWordWrap(true);
    auto* info = new QLabel(Strings::nameInfo(NameFilter::maxLength), this);
    info->setWordWrap(true);
    field_ = new QLineEdit(initial, this);
    field_->setFixedSize(320, 24);
    field_->setPlaceholderText(Strings::namePlaceholder());
    field_->setAccessibleName(Strings::namePlaceholder());
    new NameFilter(field_);
    auto* buttons = new QDialogButtonBox(this);
    save_ = buttons->addButton(Strings::save(), QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(Strings::cancel(), QDialogButtonBox::RejectRole);
    save_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &NameDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &NameDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addWidget(info);
    layout->addWidget(field_);
    layout->addWidget(buttons);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    field_->setFocus();
}

std::optional<QString> NameDialog::ask(QWidget* parent, const QString& title, const QString& initial) {
    NameDialog dialog(title, initial, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.name();
}

// Splitting at spaces and skipping empty parts does both jobs: "  Prog   1 " becomes "Prog 1", and
// a text of spaces becomes empty.
QString NameDialog::normalized(const QString& text) {
    return text.split(u' ', Qt::SkipEmptyParts).join(u' ');
}

void NameDialog::accept() {
    const QString name = normalized(field_->text());
    if (name.isEmpty()) {
        Beeper::beep();
        field_->setFocus();
        return;
    }
    // Stored before QDialog::accept ends exec, because ask reads name() right after.
    name_ = name;
    QDialog::accept();
}
