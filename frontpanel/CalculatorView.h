#pragma once

// The whole face of the calculator window: the photograph of the chosen model with its LED
// display, slide switches, clickable keys and key-help labels laid over it at the photo's own
// coordinates (photo units x Photo::scale(zoom) points). It routes every input to the running
// calculator of the chosen model and keeps only that calculator running.
//
// Layers, bottom to top (children are transparent widgets; the view paints 1 and 4):
//
//     1  one photo per model, opacity 1 for the shown model; the incoming model's photo above
//        it, fading in over 0.6 s when the model changes
//     2  the view itself: a left press on any free spot drags the window (startSystemMove, or
//        where the window system refuses that, the view follows the mouse itself)
//     3  LEDDisplay of the current calculator, at the layout's origin
//     4  each visible model's power and mode knobs, sliding in 0.12 s when a switch moves
//     5  6  ClickArea over the power and the mode switch (a click toggles)
//     7  8  PhotoKey per key position, drawing its pressed face and its key-help label
//
// Input. While the view is on screen it watches the application's events (an event filter on
// the QApplication) and takes, in its own window only:
//   - keys: KeyMap gives a key position; a press (not an auto-repeat) goes to the calculator,
//     which queues it behind a key it is still taking, and shows the key pressed; its release
//     lets go of that press. Keys pressed overlapping each reach the calculator, in order; the
//     highlight shows the last one pressed that is still down. A release is matched to its press
//     by the physical key (scan code) first, so Shift or another modifier changing meanwhile
//     does not strand it. Repeats are consumed. Events with Ctrl, Alt or Meta pass untouched,
//     and so does every key without a position.
//   - a press the calculator refuses (its queue is full) beeps.
//   - right presses, and left presses with Ctrl, anywhere in the window: the context menu, and
//     the press never reaches a key. Right releases and right drags are consumed.
// Alt held anywhere in the application shows every front label of the model (when key help is
// on); otherwise only the key under the pointer shows its label. Losing the active state hides
// them.
//
// Context menu hook. The menu lists every model (checked: the chosen one; choosing one sets
// AppSettings::modelID). Right after those entries the view emits
//
//     void contextMenuAboutToShow(QMenu* menu, const CalculatorModel& model);
//
// synchronously, with the menu being built and the current model; connect it directly (the
// default for objects of the main thread) and append entries:
//
//     connect(view, &CalculatorView::contextMenuAboutToShow, window,
//             [](QMenu* menu, const CalculatorModel& model) {
//                 ProgramActions::addItems(menu, model);
//                 menu->addSeparator();   // then the View choices, "Settings …", "Quit"
//             });
//
// The menu is built anew for every right click and deleted when it closes. createContextMenu()
// builds the same menu without showing it.
//
// Model change (AppSettings::modelIDChanged): the held computer key is forgotten, every
// calculator lets go of its key, only the new model's calculator stays active, the display, keys
// and labels follow at once, and the photo and knobs cross-fade; shapeChanged() follows 0.7 s
// later, for a window that refreshes its shadow.
//
// Repainting: a display change repaints only the LED display's rectangle, a key only its own,
// a knob only its track; nothing runs while nothing changes.
#include "CalculatorModel.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <map>
#include <optional>
#include <vector>

class AppSettings;
class ClickArea;
class DisplaySettings;
class LEDDisplay;
class MicrocodeBank;
class MicrocodeCalculator;
class PhotoKey;
class QMenu;
class QVariantAnimation;
struct SwitchKnob;

class CalculatorView : public QWidget {
    Q_OBJECT

public:
    static constexpr int crossfadeMilliseconds = 600;
    static constexpr int swapMilliseconds = 650; // the faded-in photo becomes the shown one
    static constexpr int knobSlideMilliseconds = 120;
    static constexpr int shapeChangeMilliseconds = 700; // after a model change

    // Over the shared bank and settings.
    explicit CalculatorView(QWidget* parent = nullptr);
    CalculatorView(MicrocodeBank& bank, AppSettings& settings, DisplaySettings& displaySettings,
                   QWidget* parent = nullptr);
    ~CalculatorView() override;

    // The photograph's size at the current zoom, rounded up to whole points.
    QSize sizeHint() const override;
    // Points per photo unit at the current zoom.
    double scale() const;

    const CalculatorModel& model() const;
    MicrocodeCalculator& currentCalculator() const;

    // The context menu as a right click shows it; the caller owns it.
    QMenu* createContextMenu(QWidget* parent = nullptr);

    LEDDisplay* ledDisplay() const { return led_; }
    // The key at a position, or null.
    PhotoKey* key(int position) const;
    const std::vector<PhotoKey*>& keys() const { return keys_; }
    ClickArea* powerSwitchArea() const { return powerArea_; }
    ClickArea* modeSwitchArea() const { return modeArea_; }

    std::optional<int> hoveredKey() const { return hoveredKey_; }
    bool optionDown() const { return optionDown_; }
    std::optional<int> keyboardKey() const { return keyboardKey_; }
    QString shownModelID() const { return shownModelID_; }
    std::optional<QString> incomingModelID() const { return incomingModelID_; }
    double incomingOpacity() const { return incomingOpacity_; }
    // How opaque the model's photo and knobs are drawn now.
    double opacity(const CalculatorModel& model) const;
    // Where the model's knob is drawn now (left edge, photo units).
    double knobX(const CalculatorModel& model, bool modeKnob) const;

signals:
    void contextMenuAboutToShow(QMenu* menu, const CalculatorModel& model);
    // 0.7 s after a model change, when the new photo is fully shown: the window's outline
    // (its transparent parts, and with them the shadow a platform draws) may have changed.
    void shapeChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct KnobSlide {
        double x = 0;
        QVariantAnimation* animation = nullptr;
    };

    void build();
    void connectSources();
    void relayout();
    void placeDisplay();
    void modelChanged();
    void updateActiveCalculator();
    void crossfade(const QString& id);
    void updateKeys();
    void updateLabels();
    void setKeyboardKey(std::optional<int> position);
    void releaseKeyboardPress(std::size_t index);
    void setOptionDown(bool down);
    void setHoveredKey(std::optional<int> position);
    void slideKnob(const CalculatorModel& model, bool modeKnob, bool right);
    QRect knobTrack(const SwitchKnob& knob) const;
    void drawKnob(QPainter& painter, const SwitchKnob& knob, double x) const;
    void showContextMenu(QPoint globalPosition);

    bool inCalculatorWindow(QObject* object) const;
    bool filterKey(QObject* watched, QKeyEvent* event);
    bool filterMouse(QObject* watched, QMouseEvent* event);

    MicrocodeBank& bank_;
    AppSettings& settings_;
    DisplaySettings& displaySettings_;
    bool monitoring_ = false;
    std::optional<int> hoveredKey_;
    bool optionDown_ = false;
    std::optional<int> keyboardKey_;
    struct KeyboardPress {
        quint32 scanCode = 0; // the physical key, when known
        int position = 0;
    };
    std::vector<KeyboardPress> keyboardPresses_; // computer keys down, in the order pressed
    std::optional<QPoint> dragOffset_;           // pointer minus window position while moving it by hand
    QString shownModelID_;
    std::optional<QString> incomingModelID_;
    double incomingOpacity_ = 0;

    LEDDisplay* led_ = nullptr;
    std::vector<PhotoKey*> keys_;
    ClickArea* powerArea_ = nullptr;
    ClickArea* modeArea_ = nullptr;
    QVariantAnimation* fade_ = nullptr;
    std::map<QString, KnobSlide> knobs_; // by model id, then ":power" / ":mode"
};
