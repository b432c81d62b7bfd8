/*
 * Builds the keyboard help dialog's widgets once and refills them from the chosen model's data.
 * The constructor makes the table and the note below it, then connects model and language changes
 * to rebuild, which does all the filling. For each key position, rebuild takes the first listed
 * function as the plain legend and the rest as shifted ones. The note's shift keys come from the
 * same function lists, searched by shiftKeysOf.
 */
#include "KeyboardHelp.h"

#include "AppSettings.h"
#include "KeyFunctions.h"
#include "KeyPosition.h"
#include "Localization.h"
#include "ShellStrings.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Stops at the first key whose plain legend equals the shift name. The result is empty both when
// the model has no such key and when no computer key presses it; rebuild leaves the shift out in
// either case.
QString shiftKeysOf(const CalculatorModel& model, const QString& shift) {
    for (const std::vector<int>& row : KeyPosition::rows()) {
        for (const int position : row) {
            const std::vector<KeyFunctions::Function> functions = KeyFunctions::of(model, position);
            if (!functions.empty() && functions.front().legend == shift) {
                const QStringList keys = KeyFunctions::computerKeys(model, position);
                return keys.isEmpty() ? QString() : keys.join(u", "_s);
            }
        }
    }
    return {};
}

} // namespace

KeyboardHelp::KeyboardHelp(AppSettings& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
    setModal(false);
    setObjectName(u"KeyboardHelp"_s);
    table_ = new QTableWidget(this);
    table_->setColumnCount(3);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    notes_ = new QLabel(this);
    notes_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addWidget(notes_);
    resize(560, 640);

    connect(&settings_, &AppSettings::modelIDChanged, this, &KeyboardHelp::rebuild);
    connect(&Localization::shared(), &Localization::languageChanged, this, &KeyboardHelp::rebuild);
    // The signals report only later changes, so the first filling is done here, once table_ and
    // notes_ exist.
    rebuild();
}

void KeyboardHelp::rebuild() {
    const CalculatorModel& model = settings_.model();
    setWindowTitle(ShellStrings::keyboardHelpTitle(model.name));
    // clear() also removes the header texts, so the labels are set again after it; the three
    // columns stay.
    table_->clear();
    table_->setHorizontalHeaderLabels(
        {ShellStrings::helpKey(), ShellStrings::helpFunctions(), ShellStrings::helpComputerKeys()});
    int row = 0;
    table_->setRowCount(0);
    for (const std::vector<int>& keys : KeyPosition::rows()) {
        for (const int position : keys) {
            const std::vector<KeyFunctions::Function> functions = KeyFunctions::of(model, position);
            // A position without functions gets no row, and front() below needs a non-empty list.
            // Since row advances only after an insertion, the table has no gaps.
            if (functions.empty()) {
                continue;
            }
            QStringList shifted;
            // Index 0 is the plain legend shown in the first column, so the shifted functions
            // start at 1.
            for (size_t i = 1; i < functions.size(); ++i) {
                shifted << functions[i].shift + u" "_s + functions[i].legend;
            }
            table_->insertRow(row);
            table_->setItem(row, 0, new QTableWidgetItem(functions.front().legend));
            table_->setItem(row, 1, new QTableWidgetItem(shifted.join(u"   "_s)));
            table_->setItem(row, 2,
                            new QTableWidgetItem(KeyFunctions::computerKeys(model, position).join(u"  "_s)));
            ++row;
        }
    }

    // How the shifted functions are reached: the shift key's computer key, then the key's.
    QStringList shifts;
    // A shift the model lacks adds nothing: with f on "F" and g on "G" and no h key, the note
    // receives "F/G".
    for (const QString& shift : {u"f"_s, u"g"_s, u"h"_s}) {
        const QString keys = shiftKeysOf(model, shift);
        if (!keys.isEmpty()) {
            shifts << keys;
        }
    }
    notes_->setText(ShellStrings::helpNotes(shifts.join(u"/"_s)));
}
