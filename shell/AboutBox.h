#pragma once

// The About box: the application's icon, its version, what it is and that the microcode, the
// pictures and the program collections are our own work, and the licence. Non-modal; one at a
// time (OrvaneApp keeps it).
#include <QMessageBox>

namespace AboutBox {

// The version the build was made from ("0.1.0").
QString version();
// The licence, as an SPDX identifier ("MIT").
QString licence();

// A new About box with the texts of the language in force; the caller owns it.
QMessageBox* create(QWidget* parent = nullptr);

} // namespace AboutBox
