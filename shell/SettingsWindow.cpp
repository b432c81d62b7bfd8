/*
 * Builds the settings dialog and ties its controls to the settings objects. A user's choice goes
 * to a setter; the object's change signal then comes back to showValues(), which writes the
 * current values into the controls. This does not loop, because the controls are connected by
 * clicked, idClicked and activated, which setting a value from code does not emit. A change of
 * language runs retranslate(), which ends in showValues(). Array positions, button ids and combo
 * box rows serve directly as indexes into the lists of choices, so these orders must agree.
 */
#include "SettingsWindow.h"

#include "AppSettings.h"
#include "DisplaySettings.h"
#include "KeyClick.h"
#include "Localization.h"
#include "ShellStrings.h"
#include "Strings.h"
#include "WindowZoom.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The result is at once a place in styles_, a button id and an index into DisplayStyles::all,
// which must therefore hold the large style second.
int indexOf(DisplayStyle style) {
    return style == DisplayStyle::large ? 1 : 0;
}

} // namespace

SettingsWindow::SettingsWindow(DisplaySettings& display, Localization& localization, QWidget* parent)
    : SettingsWindow(display, localization, AppSettings::shared(), parent) {}

SettingsWindow::SettingsWindow(DisplaySettings& display, Localization& localization, AppSettings& app,
                               QWidget* parent)
    : QDialog(parent), display_(display), app_(app), localization_(localization) {
    setModal(false);
    setWindowModality(Qt::NonModal);
    setFixedWidth(formWidth);

    auto* form = new QFormLayout;
    form->setContentsMargins(formMargin, formMargin, formMargin, formMargin);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    styleLabel_ = new QLabel(this);
    // The radio buttons all have this dialog as parent; without a group for each set, choosing a
    // speed would uncheck the style and the language.
    styleGroup_ = new QButtonGroup(this);
    auto* styleRow = new QHBoxLayout;
    for (const DisplayStyle style : DisplayStyles::all) {
        auto* button = new QRadioButton(this);
        styles_[indexOf(style)] = button;
        styleGroup_->addButton(button, indexOf(style));
        styleRow->addWidget(button);
    }
    styleRow->addStretch();
    form->addRow(styleLabel_, styleRow);

    sizeLabel_ = new QLabel(this);
    // The entries are added by retranslate(), since their texts depend on the language.
    size_ = new QComboBox(this);
    form->addRow(sizeLabel_, size_);

    // The box carries no text: a QCheckBox does not wrap its caption, so a label beside it shows
    // the words.
    keyHelp_ = new QCheckBox(this);
    keyHelpText_ = new QLabel(this);
    keyHelpText_->setWordWrap(true);
    keyHelpText_->installEventFilter(this);
    auto* keyHelpRow = new QHBoxLayout;
    keyHelpRow->addWidget(keyHelp_, 0, Qt::AlignTop);
    keyHelpRow->addWidget(keyHelpText_, 1);
    form->addRow(keyHelpRow);

    speedLabel_ = new QLabel(this);
    speedGroup_ = new QButtonGroup(this);
    auto* speedRow = new QHBoxLayout;
    // speeds_ has three places and retranslate() names exactly three, so a fourth speed needs
    // changes there too.
    for (std::size_t i = 0; i < Speeds::all.size(); ++i) {
        auto* button = new QRadioButton(this);
        speeds_[i] = button;
        speedGroup_->addButton(button, static_cast<int>(i));
        speedRow->addWidget(button);
    }
    speedRow->addStretch();
    form->addRow(speedLabel_, speedRow);
    keyClick_ = new QCheckBox(this);
    form->addRow(keyClick_);

    languageLabel_ = new QLabel(this);
    languageGroup_ = new QButtonGroup(this);
    auto* languageColumn = new QVBoxLayout;
    for (size_t i = 0; i < allLanguages.size(); ++i) {
        auto* button = new QRadioButton(this);
        languages_[i] = button;
        languageGroup_->addButton(button, static_cast<int>(i));
        languageColumn->addWidget(button);
    }
    form->addRow(languageLabel_, languageColumn);
    setLayout(form);

    connect(styleGroup_, &QButtonGroup::idClicked, this,
            [this](int id) { display_.setStyle(DisplayStyles::all[static_cast<size_t>(id)]); });
    // Rows are added in the order of WindowZoom::steps, so the row number finds the zoom.
    connect(size_, &QComboBox::activated, this,
            [this](int index) { display_.setZoom(WindowZoom::steps[static_cast<size_t>(index)]); });
    connect(keyHelp_, &QCheckBox::clicked, this, [this](bool on) { display_.setShowKeyLabels(on); });
    connect(speedGroup_, &QButtonGroup::idClicked, this,
            [this](int id) { app_.setSpeed(Speeds::all[static_cast<std::size_t>(id)]); });
    connect(&app_, &AppSettings::speedChanged, this, &SettingsWindow::showValues);
    connect(keyClick_, &QCheckBox::clicked, this, [](bool on) { KeyClick::shared().setEnabled(on); });
    connect(&KeyClick::shared(), &KeyClick::enabledChanged, this, &SettingsWindow::showValues);
    connect(languageGroup_, &QButtonGroup::idClicked, this,
            [this](int id) { localization_.setLanguage(allLanguages[static_cast<size_t>(id)]); });

    connect(&display_, &DisplaySettings::styleChanged, this, &SettingsWindow::showValues);
    connect(&display_, &DisplaySettings::zoomChanged, this, &SettingsWindow::showValues);
    connect(&display_, &DisplaySettings::showKeyLabelsChanged, this, &SettingsWindow::showValues);
    connect(&localization_, &Localization::languageChanged, this, &SettingsWindow::retranslate);
    // Needed once here: until then the controls have no texts, the size box has no rows and
    // nothing is checked.
    retranslate();
}

QRadioButton* SettingsWindow::styleButton(DisplayStyle style) const {
    return styles_[indexOf(style)];
}

QRadioButton* SettingsWindow::languageButton(Language language) const {
    for (size_t i = 0; i < allLanguages.size(); ++i) {
        if (allLanguages[i] == language) {
            return languages_[i];
        }
    }
    // Null for a language that is not offered; showValues() checks for it.
    return nullptr;
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    // The key-help text belongs to its checkbox: a click on it toggles the box.
    if (watched == keyHelpText_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // click() emits clicked as a press on the box itself does, so the change reaches display_;
        // setChecked() would alter the box alone.
        keyHelp_->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SettingsWindow::retranslate() {
    setWindowTitle(ShellStrings::settingsTitle());
    styleLabel_->setText(Strings::displayStyle());
    styles_[0]->setText(Strings::originalStyleName());
    styles_[1]->setText(Strings::largeStyleName());
    sizeLabel_->setText(Strings::windowSizeLabel());
    // Rebuilding the rows loses the choice, and the first row added becomes current; showValues()
    // below selects the right one again.
    size_->clear();
    for (const int zoom : WindowZoom::steps) {
        size_->addItem(Strings::percent(zoom), zoom);
    }
    size_->setAccessibleName(Strings::windowSizeLabel());
    keyHelpText_->setText(Strings::keyHelp());
    // The box has no caption of its own, so assistive tools need a name.
    keyHelp_->setAccessibleName(Strings::keyHelp());
    speedLabel_->setText(Strings::speedLabel());
    speeds_[0]->setText(Strings::speedReal());
    speeds_[1]->setText(Strings::speedFast());
    speeds_[2]->setText(Strings::speedFastest());
    keyClick_->setText(ShellStrings::keyClick());
    languageLabel_->setText(Strings::languageMenu());
    for (size_t i = 0; i < allLanguages.size(); ++i) {
        languages_[i]->setText(Strings::name(allLanguages[i]));
    }
    showValues();
}

void SettingsWindow::showValues() {
    styles_[indexOf(display_.style())]->setChecked(true);
    // A zoom that is not among the rows, say 55, makes findData() return -1, and index -1 shows no
    // entry.
    size_->setCurrentIndex(size_->findData(display_.zoom()));
    keyHelp_->setChecked(display_.showKeyLabels());
    for (std::size_t i = 0; i < Speeds::all.size(); ++i) {
        if (Speeds::all[i] == app_.speed()) {
            speeds_[i]->setChecked(true);
        }
    }
    keyClick_->setChecked(KeyClick::shared().enabled());
    if (QRadioButton* button = languageButton(localization_.language())) {
        button->setChecked(true);
    }
}
