/*
 * Shows the calculator as a photograph with live keys, switches and LED display, and passes input
 * on to the emulated calculator of the chosen model. Mouse presses arrive through the child
 * widgets; keyboard events and context-menu clicks are caught by an application-wide event filter
 * while the view is shown. Input changes a calculator or the settings, and their signals come back
 * to update the display, knobs and labels, so the view does not move a knob on its own. The
 * settings decide which calculator is current at once, while shownModelID_ and incomingModelID_
 * track the slower cross-fade of the pictures.
 */
#include "CalculatorView.h"

#include "KeyClick.h"
#include "KeyFunctions.h"

#include "AppSettings.h"
#include "ClickArea.h"
#include "DisplaySettings.h"
#include "KeyLegends.h"
#include "KeyMap.h"
#include "KeyPosition.h"
#include "LEDDisplay.h"
#include "MicrocodeBank.h"
#include "Photo.h"
#include "PhotoAssets.h"
#include "PhotoKey.h"

#include <QApplication>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <QWindow>

#include <cmath>

namespace {

// The platform's standard curves: ease-in-ease-out for the cross-fade, ease-out for the knobs.
QEasingCurve bezier(QPointF c1, QPointF c2) {
    // The curve starts at (0, 0) implicitly and must end at (1, 1), so one segment with two
    // control points describes it completely.
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}

// The Control key of a Control-click. Qt calls it Meta on macOS, where Ctrl stands for Command.
#ifdef Q_OS_MACOS
constexpr Qt::KeyboardModifier controlKey = Qt::MetaModifier;
#else
constexpr Qt::KeyboardModifier controlKey = Qt::ControlModifier;
#endif

// One map holds the knobs of all models, so the key joins model and switch: "38c" gives "38c:mode"
// or "38c:power".
QString knobKey(const QString& modelID, bool modeKnob) {
    return modelID + (modeKnob ? QStringLiteral(":mode") : QStringLiteral(":power"));
}

} // namespace

CalculatorView::CalculatorView(QWidget* parent)
    : CalculatorView(MicrocodeBank::shared(), AppSettings::shared(), DisplaySettings::shared(), parent) {}

CalculatorView::CalculatorView(MicrocodeBank& bank, AppSettings& settings, DisplaySettings& displaySettings,
                               QWidget* parent)
    : QWidget(parent), bank_(bank), settings_(settings), displaySettings_(displaySettings) {
    // Takes the id of the resolved model, not the stored text: an unknown stored id falls back to
    // the HP-34C, and opacity() needs an id that matches a real model to show a photo.
    shownModelID_ = settings_.model().id;
    // Qt does not erase the background before paintEvent(), which draws the photograph itself.
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleName(QStringLiteral("Calculator"));
    setFocusPolicy(Qt::StrongFocus);
    // build() comes first because the steps after it use the child widgets it creates. The display
    // is then fetched once by hand, as displayChanged reports later changes only.
    build();
    connectSources();
    relayout();
    updateKeys();
    led_->setDisplay(currentCalculator().display());
}

CalculatorView::~CalculatorView() {
    // hideEvent() normally removes the filter; this covers a view destroyed while it is still
    // monitoring.
    if (monitoring_) {
        qApp->removeEventFilter(this);
    }
}

void CalculatorView::build() {
    led_ = new LEDDisplay(this);
    powerArea_ = new ClickArea(this);
    powerArea_->setAccessibleName(QStringLiteral("Power switch"));
    modeArea_ = new ClickArea(this);
    modeArea_->setAccessibleName(QStringLiteral("Mode switch"));
    // The same key widgets serve all models. Their handlers capture just the position and look up
    // the current calculator when they run, so a change of model needs no reconnecting.
    for (const std::vector<int>& row : KeyPosition::rows()) {
        for (int position : row) {
            auto* key = new PhotoKey(position, this);
            connect(key, &PhotoKey::keyPressed, this, [this, position] {
                KeyClick::shared().play();
                currentCalculator().keyDown(position);
            });
            connect(key, &PhotoKey::keyReleased, this,
                    [this, position] { currentCalculator().keyUp(position); });
            connect(key, &PhotoKey::hoverChanged, this, [this, position](bool inside) {
                if (inside) {
                    // When the pointer moves straight to a neighbouring key, the new key's enter
                    // may be handled before the old key's leave. Clearing only a position that is
                    // still the hovered one keeps that late leave from wiping out the new hover.
                    setHoveredKey(position);
                } else if (hoveredKey_ == position) {
                    setHoveredKey(std::nullopt);
                }
            });
            keys_.push_back(key);
        }
    }

    fade_ = new QVariantAnimation(this);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    fade_->setDuration(crossfadeMilliseconds);
    fade_->setEasingCurve(bezier(QPointF(0.42, 0), QPointF(0.58, 1)));
    // Each step repaints the whole view, since the incoming photo covers all of it.
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        incomingOpacity_ = value.toDouble();
        update();
    });

    // Places each knob where its switch already stands, without a slide. The animations are made
    // later, by the first slideKnob() for that knob.
    for (MicrocodeCalculator* calculator : bank_.calculators()) {
        const CalculatorModel& m = calculator->model();
        knobs_[knobKey(m.id, false)].x = m.powerKnob.x(calculator->isOn());
        if (m.modeKnob) {
            knobs_[knobKey(m.id, true)].x = m.modeKnob->x(calculator->modeSwitchRight());
        }
    }
}

void CalculatorView::connectSources() {
    connect(powerArea_, &ClickArea::clicked, this, [this] {
        MicrocodeCalculator& calculator = currentCalculator();
        // Only the calculator's state changes here. The knob follows through powerChanged, so it
        // also moves when something other than a click switches the power.
        calculator.setPower(!calculator.isOn());
    });
    connect(modeArea_, &ClickArea::clicked, this, [this] {
        MicrocodeCalculator& calculator = currentCalculator();
        // The click area exists for all models, so a click on one without a mode switch has to be
        // ignored.
        if (model().hasModeSwitch()) {
            calculator.setModeSwitch(!calculator.modeSwitchRight());
        }
    });
    for (MicrocodeCalculator* calculator : bank_.calculators()) {
        connect(calculator, &MicrocodeCalculator::displayChanged, this, [this, calculator] {
            // Calculators in the background may report changes too; their display is fetched when
            // modelChanged() brings them forward.
            if (calculator == &currentCalculator()) {
                led_->setDisplay(calculator->display());
            }
        });
        connect(calculator, &MicrocodeCalculator::keyRefused, this, [] { QApplication::beep(); });
        // Knob slides are not limited to the current model, so a hidden model's knob is in the
        // right place when it is next shown.
        connect(calculator, &MicrocodeCalculator::powerChanged, this,
                [this, calculator](bool on) { slideKnob(calculator->model(), false, on); });
        connect(calculator, &MicrocodeCalculator::modeSwitchChanged, this,
                [this, calculator](bool right) { slideKnob(calculator->model(), true, right); });
    }
    connect(&settings_, &AppSettings::modelIDChanged, this, &CalculatorView::modelChanged);
    connect(&settings_, &AppSettings::europeanNumbersChanged, this,
            [this](bool european) { led_->setEuropean(european); });
    connect(&displaySettings_, &DisplaySettings::styleChanged, this, &CalculatorView::placeDisplay);
    connect(&displaySettings_, &DisplaySettings::zoomChanged, this, &CalculatorView::relayout);
    connect(&displaySettings_, &DisplaySettings::showKeyLabelsChanged, this, &CalculatorView::updateLabels);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) {
            setOptionDown(false);
            // The releases of keys still down will not come here.
            while (!keyboardPresses_.empty()) {
                releaseKeyboardPress(0);
            }
        }
    });
    connect(&settings_, &AppSettings::speedChanged, this, [this](Speed speed) {
        for (MicrocodeCalculator* calculator : bank_.calculators()) {
            calculator->setSpeed(speed);
        }
    });
    // speedChanged reports changes only, so the speed already stored is handed to all calculators
    // here.
    for (MicrocodeCalculator* calculator : bank_.calculators()) {
        calculator->setSpeed(settings_.speed());
    }
}

QSize CalculatorView::sizeHint() const {
    // Rounds up so that no part of the photo is cut off. Subtracting 1e-9 first absorbs
    // floating-point noise: 300.0000000001 gives 300 rather than 301, while 300.2 still gives 301.
    const QSizeF size = Photo::windowSize(scale());
    return QSize(static_cast<int>(std::ceil(size.width() - 1e-9)),
                 static_cast<int>(std::ceil(size.height() - 1e-9)));
}

double CalculatorView::scale() const {
    return Photo::scale(displaySettings_.zoom());
}

const CalculatorModel& CalculatorView::model() const {
    return settings_.model();
}

// Follows the settings, not the fade: during a cross-fade, input already goes to the new model
// while the old photo is still visible.
MicrocodeCalculator& CalculatorView::currentCalculator() const {
    return bank_[model()];
}

// Returns null for a position that has no key, so callers must check.
PhotoKey* CalculatorView::key(int position) const {
    for (PhotoKey* key : keys_) {
        if (key->position() == position) {
            return key;
        }
    }
    return nullptr;
}

// The incoming model is tested first and takes the animated value. The shown one stays at 1
// beneath it, so the background does not show through halfway, and the others are 0 and get
// skipped in painting.
double CalculatorView::opacity(const CalculatorModel& m) const {
    if (incomingModelID_ && *incomingModelID_ == m.id) {
        return incomingOpacity_;
    }
    return m.id == shownModelID_ ? 1.0 : 0.0;
}

double CalculatorView::knobX(const CalculatorModel& m, bool modeKnob) const {
    const auto found = knobs_.find(knobKey(m.id, modeKnob));
    return found == knobs_.end() ? 0.0 : found->second.x;
}

// --- layout and state -----------------------------------------------------------------------

void CalculatorView::relayout() {
    // Everything that depends on the scale is placed again here. A view that is its own window
    // also resizes itself; an embedded one can only announce its new size hint through
    // updateGeometry() and leave the rest to its parent's layout.
    const double s = scale();
    for (PhotoKey* key : keys_) {
        key->setPlacement(Photo::keyRect(key->position()), s);
    }
    powerArea_->setPlacement(Photo::powerSwitchArea, s);
    modeArea_->setPlacement(Photo::modeSwitchArea, s);
    placeDisplay();
    updateLabels();
    updateGeometry();
    if (isWindow()) {
        resize(sizeHint());
    }
    update();
}

void CalculatorView::placeDisplay() {
    const double s = scale();
    const DisplayStyle style = displaySettings_.style();
    // The layout depends on the display style, and the anchor on both layout and scale, so a
    // change of style or zoom has to pass through here.
    const LEDLayout layout = Photo::led(style);
    led_->setScale(s);
    led_->setLEDLayout(layout);
    led_->setDisplayStyle(style);
    led_->setEuropean(settings_.europeanNumbers());
    led_->setAnchor(Photo::place(layout.origin, s));
}

void CalculatorView::modelChanged() {
    // The held presses are dropped without a keyUp of their own, because updateActiveCalculator()
    // calls keyUp() on all calculators. Releasing them one by one here would reach the new model,
    // which never got the presses.
    keyboardPresses_.clear();
    setKeyboardKey(std::nullopt);
    updateActiveCalculator();
    crossfade(model().id);
    led_->setDisplay(currentCalculator().display());
    updateKeys();
    // Each change schedules its own call, so two quick changes of model lead to two calls.
    QTimer::singleShot(shapeChangeMilliseconds, this, &CalculatorView::shapeChanged);
}

void CalculatorView::updateActiveCalculator() {
    const CalculatorModel& shown = model();
    for (MicrocodeCalculator* calculator : bank_.calculators()) {
        // keyUp() comes before setActive(), so a key held at the moment of the change does not
        // stay down on the calculator being left.
        calculator->keyUp();
        calculator->setActive(calculator->model() == shown);
    }
}

void CalculatorView::crossfade(const QString& id) {
    // The fade begins at opacity 0 and starts in a later turn of the event loop. Both timers
    // compare the id they captured with the current one: after quick changes to B and then C, the
    // timers for B find C incoming and do nothing. The swap to the new model is driven by its own
    // timer, not by the end of the animation.
    incomingModelID_ = id;
    incomingOpacity_ = 0;
    fade_->stop();
    update();
    QTimer::singleShot(0, this, [this, id] {
        if (incomingModelID_ == id) {
            fade_->start();
        }
    });
    QTimer::singleShot(swapMilliseconds, this, [this, id] {
        if (incomingModelID_ == id) {
            shownModelID_ = id;
            incomingModelID_.reset();
            update();
        }
    });
}

void CalculatorView::updateKeys() {
    const CalculatorModel& m = model();
    // There may be no legends for a model, or none for a position. The accessible name then falls
    // back to the number, as in "Key 34".
    const ModelLegends* legends = KeyLegends::of(m.id.toStdString());
    for (PhotoKey* key : keys_) {
        key->setImage(m.image);
        const KeyLegend* legend = legends ? legends->at(key->position()) : nullptr;
        // The length is passed explicitly, so the text need not end in a null character.
        const QString top =
            legend ? QString::fromUtf8(legend->top.data(), qsizetype(legend->top.size())) : QString();
        key->setAccessibleName(top.isEmpty() ? QStringLiteral("Key %1").arg(key->position()) : top);
        const auto front = m.frontLabels.find(key->position());
        key->setAccessibleDescription(front == m.frontLabels.end() ? QString() : front->second);
        key->setToolTip(KeyFunctions::tooltip(m, key->position()));
    }
    // The labels depend on the model's front texts and key colour, so they are renewed along with
    // the images.
    updateLabels();
}

void CalculatorView::updateLabels() {
    const CalculatorModel& m = model();
    for (PhotoKey* key : keys_) {
        const int position = key->position();
        const auto front = m.frontLabels.find(position);
        // A label needs the setting switched on and a text for this key; then Option shows it on
        // all such keys, hovering on the one under the pointer.
        const bool shown = displaySettings_.showKeyLabels() && front != m.frontLabels.end() &&
                           (optionDown_ || hoveredKey_ == position);
        if (!shown) {
            key->setLabel(std::nullopt);
            continue;
        }
        // The tens digit of the position decides: 24 / 10 is 2 and counts as upper, 31 / 10 is 3
        // and does not. Upper keys follow the model's lightKeys, while the others are treated as
        // light on all models.
        const bool upper = position / 10 <= 2;
        key->setLabel(KeyLabel{front->second, key->rect(), upper ? 0.1 : 0.05, upper ? m.lightKeys : true,
                               m.lightKeys});
    }
}

// Keeps at most one key highlighted for the keyboard, even when several are held: the old
// highlight is removed before the new one is set. Null just removes it.
void CalculatorView::setKeyboardKey(std::optional<int> position) {
    if (position == keyboardKey_) {
        return;
    }
    if (keyboardKey_) {
        if (PhotoKey* old = key(*keyboardKey_)) {
            old->setHighlighted(false);
        }
    }
    keyboardKey_ = position;
    if (position) {
        if (PhotoKey* now = key(*position)) {
            now->setHighlighted(true);
        }
    }
}

void CalculatorView::releaseKeyboardPress(std::size_t index) {
    // The position is copied first, since erasing the entry invalidates it. The highlight then
    // returns to the latest key still held: press 7, then 8, release 8, and 7 is highlighted
    // again.
    const int position = keyboardPresses_[index].position;
    keyboardPresses_.erase(keyboardPresses_.begin() + static_cast<std::ptrdiff_t>(index));
    currentCalculator().keyUp(position);
    setKeyboardKey(keyboardPresses_.empty() ? std::nullopt : std::optional(keyboardPresses_.back().position));
}

void CalculatorView::setOptionDown(bool down) {
    // Called for nearly every key event, so an unchanged state must not rebuild all the labels.
    if (down == optionDown_) {
        return;
    }
    optionDown_ = down;
    updateLabels();
}

void CalculatorView::setHoveredKey(std::optional<int> position) {
    if (position == hoveredKey_) {
        return;
    }
    hoveredKey_ = position;
    updateLabels();
}

// --- switches -------------------------------------------------------------------------------

void CalculatorView::slideKnob(const CalculatorModel& m, bool modeKnob, bool right) {
    // Empty for a model without a mode switch, in which case there is nothing to slide.
    const std::optional<SwitchKnob> knob = modeKnob ? m.modeKnob : std::optional<SwitchKnob>(m.powerKnob);
    if (!knob) {
        return;
    }
    KnobSlide& slide = knobs_[knobKey(m.id, modeKnob)];
    if (!slide.animation) {
        slide.animation = new QVariantAnimation(this);
        slide.animation->setDuration(knobSlideMilliseconds);
        slide.animation->setEasingCurve(bezier(QPointF(0, 0), QPointF(0.58, 1)));
        KnobSlide* moving = &slide; // map elements stay where they are
        const SwitchKnob track = *knob;
        connect(slide.animation, &QVariantAnimation::valueChanged, this,
                [this, moving, track](const QVariant& x) {
                    moving->x = x.toDouble();
                    // Repaints just the strip the knob travels in, not the whole photograph.
                    update(knobTrack(track));
                });
    }
    // Starts from where the knob is now, not from the end of its track. If it is at 22 on its way
    // from 10 to 30 and the switch is flipped back, it slides from 22 to 10 without a jump.
    slide.animation->stop();
    slide.animation->setStartValue(slide.x);
    slide.animation->setEndValue(knob->x(right));
    slide.animation->start();
}

QRect CalculatorView::knobTrack(const SwitchKnob& knob) const {
    // The area covers the knob at both ends of its travel, whichever coordinate is larger: ends 10
    // and 30 with width 8 give 10 to 38. The extra pixel on each side takes in smoothed edges,
    // which would otherwise leave traces.
    const double left = std::min(knob.left, knob.right);
    const double right = std::max(knob.left, knob.right) + knob.width;
    return Photo::place(QRectF(left, knob.y, right - left, knob.height), scale())
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

void CalculatorView::drawKnob(QPainter& painter, const SwitchKnob& knob, double x) const {
    const double s = scale();
    const QRectF box = Photo::place(QRectF(x, knob.y, knob.width, knob.height), s);
    const QPixmap picture = PhotoAssets::scaled(knob.image, box.size(), devicePixelRatioF());
    // The target is in logical units and the source in the pixmap's own pixels, so the two sizes
    // can differ on a high-density screen.
    painter.drawPixmap(box, picture, QRectF(QPointF(0, 0), QSizeF(picture.size())));
}

// --- painting -------------------------------------------------------------------------------

void CalculatorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double s = scale();
    const qreal dpr = devicePixelRatioF();

    // Bottom to top: every photo at its opacity with the incoming one last, then the knobs the
    // same way, so the photo and the knobs of a model fade together.
    std::vector<const CalculatorModel*> order;
    // The incoming model is held back from the list and added last, which puts it on top wherever
    // it stands in CalculatorModel::all().
    const CalculatorModel* incoming = nullptr;
    for (const CalculatorModel& m : CalculatorModel::all()) {
        if (incomingModelID_ && m.id == *incomingModelID_) {
            incoming = &m;
        } else {
            order.push_back(&m);
        }
    }
    if (incoming) {
        order.push_back(incoming);
    }
    for (const CalculatorModel* m : order) {
        const double o = opacity(*m);
        if (o > 0) {
            painter.setOpacity(o);
            painter.drawPixmap(Photo::place(QPointF(0, 0), s),
                               PhotoAssets::scaled(m->image, Photo::windowSize(s), dpr));
        }
    }
    for (const CalculatorModel* m : order) {
        const double o = opacity(*m);
        if (o > 0) {
            painter.setOpacity(o);
            drawKnob(painter, m->powerKnob, knobX(*m, false));
            if (m->modeKnob) {
                drawKnob(painter, *m->modeKnob, knobX(*m, true));
            }
        }
    }
}

// --- input ----------------------------------------------------------------------------------

void CalculatorView::mousePressEvent(QMouseEvent* event) {
    // A free spot of the photograph: drag the borderless window.
    // Without a window manager that moves windows, the view moves it by the mouse itself.
    if (event->button() == Qt::LeftButton) {
        QWindow* handle = window()->windowHandle();
        if (handle == nullptr || !handle->startSystemMove()) {
            // Remembers where inside the window the pointer took hold. With the pointer at (500,
            // 300) and the window at (420, 260) the offset is (80, 40); moving the pointer to
            // (510, 300) then puts the window at (430, 260). It stays empty when the system does
            // the move.
            dragOffset_ = event->globalPosition().toPoint() - window()->pos();
        }
    }
    event->accept();
}

void CalculatorView::mouseMoveEvent(QMouseEvent* event) {
    // The button is checked as well as the offset, so a release that never arrived here does not
    // leave the window stuck to the pointer.
    if (dragOffset_ && (event->buttons() & Qt::LeftButton)) {
        window()->move(event->globalPosition().toPoint() - *dragOffset_);
    }
    event->accept();
}

void CalculatorView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragOffset_.reset();
    }
    event->accept();
}

void CalculatorView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The model may have been chosen before this view was shown, so the active calculator is set
    // on each show. The flag keeps repeated show events from installing the filter again.
    updateActiveCalculator();
    if (!monitoring_) {
        qApp->installEventFilter(this);
        monitoring_ = true;
    }
}

void CalculatorView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, for example on minimising, and keeps the
    // filter. A hide by the program removes it.
    if (monitoring_ && !event->spontaneous()) {
        qApp->removeEventFilter(this);
        monitoring_ = false;
    }
}

QMenu* CalculatorView::createContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    const std::vector<CalculatorModel>& all = CalculatorModel::all();
    for (size_t i = 0; i < all.size(); ++i) {
        QAction* entry = menu->addAction(all[i].name);
        entry->setCheckable(true);
        // Compares the stored id itself, so no entry is checked when that id names no model,
        // although the HP-34C is shown then.
        entry->setChecked(settings_.modelID() == all[i].id);
        entry->setData(static_cast<int>(i));
        connect(entry, &QAction::triggered, this, [this, id = all[i].id] { settings_.setModelID(id); });
    }
    // Emitted before the menu is returned, so receivers can still add entries of their own.
    emit contextMenuAboutToShow(menu, model());
    return menu;
}

void CalculatorView::showContextMenu(QPoint globalPosition) {
    QMenu* menu = createContextMenu(this);
    // popup() returns at once while the menu is still open, so the menu has to delete itself when
    // it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

bool CalculatorView::inCalculatorWindow(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && widget->window() == window();
}

// Sees the events of the whole application before their receivers do. Returning true stops
// delivery, so everything not meant for the calculator must return false.
bool CalculatorView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return filterKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return filterMouse(watched, static_cast<QMouseEvent*>(event));
    default:
        return false;
    }
}

bool CalculatorView::filterKey(QObject* watched, QKeyEvent* event) {
    // Every event reaches a window first and then its widget; only the widget delivery counts.
    if (!qobject_cast<QWidget*>(watched)) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (event->type() != QEvent::ShortcutOverride) {
        // For Alt itself the event type decides, because the modifier flags may not yet reflect
        // the change the event reports. Other keys carry the current flag, which corrects the
        // state if an Alt event was missed. This stands before the window test, so Alt also works
        // while another window of the application has the focus.
        setOptionDown(event->key() == Qt::Key_Alt ? event->type() == QEvent::KeyPress
                                                  : modifiers.testFlag(Qt::AltModifier));
    }
    if (!inCalculatorWindow(watched)) {
        return false;
    }
    const bool release = event->type() == QEvent::KeyRelease;
    const quint32 scanCode = event->nativeScanCode();
    // A scan code of 0 means that the platform gave none; such releases are matched by position
    // further down.
    if (release && scanCode != 0) {
        // The physical key that holds a calculator key, whatever Shift or the other modifiers
        // did meanwhile. An auto-repeat release (the key is still down) changes nothing.
        for (std::size_t i = 0; i < keyboardPresses_.size(); ++i) {
            if (keyboardPresses_[i].scanCode == scanCode) {
                if (!event->isAutoRepeat()) {
                    releaseKeyboardPress(i);
                }
                return true;
            }
        }
    }
    // Combinations with these modifiers are left to shortcuts. The scan-code search has to come
    // first, or a calculator key let go while Control is held would stay down.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    const std::optional<int> position = KeyMap::position({event->key(), event->text()}, model());
    if (!position) {
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept(); // a calculator key is not a shortcut in this window
        return true;
    }
    // Repeats are swallowed, so holding a key gives one click and one keyDown.
    if (event->isAutoRepeat()) {
        return true;
    }
    if (!release) {
        // Recorded with its scan code, so the release can be found even if Shift has changed the
        // character by then.
        keyboardPresses_.push_back({scanCode, *position});
        setKeyboardKey(position);
        KeyClick::shared().play();
        currentCalculator().keyDown(*position);
        return true;
    }
    // Reached when the scan code found no press. The key that now maps to the same position is
    // released; without a match, as after a change of model, the release is simply swallowed.
    for (std::size_t i = 0; i < keyboardPresses_.size(); ++i) {
        if (keyboardPresses_[i].position == *position) {
            releaseKeyboardPress(i);
            break;
        }
    }
    return true;
}

bool CalculatorView::filterMouse(QObject* watched, QMouseEvent* event) {
    if (!qobject_cast<QWidget*>(watched) || !inCalculatorWindow(watched)) {
        return false;
    }
    // A quick second press arrives as a double click instead of a press, so both open the menu.
    // Returning true keeps the click from also pressing a key or starting a window drag.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event->button() == Qt::RightButton ||
            (event->button() == Qt::LeftButton && event->modifiers().testFlag(controlKey))) {
            showContextMenu(event->globalPosition().toPoint());
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        // The rest of a right click is swallowed too, so the widgets do not get a release or a
        // drag without the press before it.
        return event->button() == Qt::RightButton;
    case QEvent::MouseMove:
        return event->buttons().testFlag(Qt::RightButton);
    default:
        return false;
    }
}
