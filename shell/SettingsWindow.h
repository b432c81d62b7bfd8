#pragma once

// The settings window: display style, window size, key help, speed and language, each taking effect
// and stored the moment it is changed (no Apply, no Cancel). Not modal; it always shows the
// current values, also when they are changed from a menu meanwhile, and switches language with
// the rest of the application.
//
//   +-- Settings ------------------------------------------+   440 points wide,
//   |  Display:      (o) Original  ( ) Large digits         |   20 points margin
//   |  Size:         [ 100 %  v]                            |
//   |  [x] Key help: show the key front labels (g or h) …   |
//   |  Speed:        (o) Real  ( ) Fast (× 10)  ( ) Fastest  |
//   |  Sprache / Language:  (o) Automatic (system language) |
//   |                       ( ) Deutsch  ( ) English        |
//   +-------------------------------------------------------+
//
// A zoom that is not one of the offered sizes (such as 55, stored by hand) stays in force; the
// size choice then shows no entry until the user picks one.
#include "DisplayStyle.h"
#include "Language.h"

#include <QDialog>

#include <array>

class AppSettings;
class DisplaySettings;
class Localization;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

class SettingsWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr int formWidth = 440;
    static constexpr int formMargin = 20;

    // Over the shared AppSettings for the speed.
    SettingsWindow(DisplaySettings& display, Localization& localization, QWidget* parent = nullptr);
    SettingsWindow(DisplaySettings& display, Localization& localization, AppSettings& app,
                   QWidget* parent = nullptr);

    QRadioButton* styleButton(DisplayStyle style) const;
    QComboBox* sizeChoice() const { return size_; }
    QCheckBox* keyHelp() const { return keyHelp_; }
    QLabel* keyHelpText() const { return keyHelpText_; }
    QCheckBox* keyClick() const { return keyClick_; }
    QRadioButton* languageButton(Language language) const;
    QLabel* styleLabel() const { return styleLabel_; }
    QLabel* sizeLabel() const { return sizeLabel_; }
    QLabel* languageLabel() const { return languageLabel_; }
    // The speed choices, in the order real, fast, fastest.
    QRadioButton* speedButton(int index) const { return speeds_[static_cast<std::size_t>(index)]; }
    QLabel* speedLabel() const { return speedLabel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    void showValues();

    DisplaySettings& display_;
    AppSettings& app_;
    Localization& localization_;
    QLabel* styleLabel_;
    QLabel* sizeLabel_;
    QLabel* languageLabel_;
    QLabel* speedLabel_;
    std::array<QRadioButton*, 3> speeds_{};
    QButtonGroup* speedGroup_;
    QLabel* keyHelpText_;
    std::array<QRadioButton*, 2> styles_{};
    QComboBox* size_;
    QCheckBox* keyHelp_;
    QCheckBox* keyClick_;
    std::array<QRadioButton*, 3> languages_{};
    QButtonGroup* styleGroup_;
    QButtonGroup* languageGroup_;
};
