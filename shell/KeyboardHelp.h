#pragma once

// The keyboard help window (F1, and Help > Keyboard help): for the current model, a table of
// every calculator key with its printed functions and the computer keys that press it, made from
// the legend table and the same key map the calculator view uses (KeyFunctions), followed by how
// the shifted functions are reached and how to show the front labels. It follows the chosen
// model and the language while it is open.
//
//     auto* help = new KeyboardHelp(AppSettings::shared());
//     help->show();
#include <QDialog>

class AppSettings;
class QLabel;
class QTableWidget;

class KeyboardHelp : public QDialog {
    Q_OBJECT

public:
    explicit KeyboardHelp(AppSettings& settings, QWidget* parent = nullptr);

    QTableWidget* table() const { return table_; }
    QLabel* notes() const { return notes_; }

    // Fills the table for the chosen model in the language in force.
    void rebuild();

private:
    AppSettings& settings_;
    QTableWidget* table_;
    QLabel* notes_;
};
