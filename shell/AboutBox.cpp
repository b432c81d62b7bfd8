/*
 * Builds the About box as a rich-text message box from the ShellStrings texts and two build-time
 * macros.
 */
#include "AboutBox.h"

#include "ShellStrings.h"

#include <QApplication>
#include <QIcon>

namespace AboutBox {

QString version() {
    // The macro must expand to a string literal, since QStringLiteral builds its data at compile
    // time.
    return QStringLiteral(ORVANE_VERSION);
}

QString licence() {
    return QStringLiteral(ORVANE_LICENSE);
}

QMessageBox* create(QWidget* parent) {
    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("AboutBox"));
    box->setWindowTitle(ShellStrings::about());
    box->setTextFormat(Qt::RichText);
    box->setText(ShellStrings::aboutText(version(), licence()));
    box->setIconPixmap(QApplication::windowIcon().pixmap(96, 96));
    box->setStandardButtons(QMessageBox::Ok);
    box->setModal(false);
    return box;
}

} // namespace AboutBox
