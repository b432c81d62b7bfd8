/*
 * Follows the pointer across the application and fades the window buttons in and out. Mouse events
 * run from eventFilter() through pointerAt() and setMouseInButtons() to setButtonsVisible(), which
 * starts the fade; the animation then hands each step to applyOpacity(). mouseInButtons_ is the
 * state aimed at and opacity_ the one reached, so the two disagree during a fade. Zoom changes
 * must come through setFrameSize(), because the button centres derive from size_ and not from the
 * widget's rounded size.
 */
#include "WindowContainerView.h"

#include "Photo.h"
#include "WindowButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

// Rounds up, with a small allowance for floating-point noise: 300.2 becomes 301, but
// 300.0000000001 stays 300.
QSize pixels(QSizeF size) {
    return QSize(static_cast<int>(std::ceil(size.width() - 1e-9)),
                 static_cast<int>(std::ceil(size.height() - 1e-9)));
}

} // namespace

WindowContainerView::WindowContainerView(QWidget* content, QSizeF size, QWidget* parent)
    : QWidget(parent), content_(content), size_(size) {
    setMouseTracking(true);
    resize(pixels(size));
    if (content_ != nullptr) {
        content_->setParent(this);
        content_->setGeometry(rect());
        content_->show();
    }
    // This order fixes the indexes used by buttonCenter(): close is 0, minimize is 1 and stands to
    // its right.
    for (WindowButton::Kind kind : {WindowButton::Kind::close, WindowButton::Kind::minimize}) {
        auto* button = new WindowButton(kind, this);
        button->setOpacity(0.0);
        button->hide();
        if (kind == WindowButton::Kind::close) {
            connect(button, &WindowButton::clicked, this, &WindowContainerView::closeRequested);
        } else {
            connect(button, &WindowButton::clicked, this, &WindowContainerView::minimizeRequested);
        }
        buttons_.push_back(button);
    }
    fade_ = new QVariantAnimation(this);
    fade_->setDuration(fadeMilliseconds);
    connect(fade_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyOpacity(value.toDouble()); });
    // A completed fade-in ends here too, so the buttons are hidden only if the pointer is outside.
    // Hiding matters because a fully transparent button would still take clicks meant for the
    // content.
    connect(fade_, &QVariantAnimation::finished, this, [this] {
        if (!mouseInButtons_) {
            for (WindowButton* button : buttons_) {
                button->hide();
            }
        }
    });
    positionButtons();
    qApp->installEventFilter(this);
}

WindowContainerView::~WindowContainerView() {
    qApp->removeEventFilter(this);
}

void WindowContainerView::setFrameSize(QSizeF size) {
    size_ = size;
    resize(pixels(size));
    positionButtons();
}

double WindowContainerView::scale() const {
    return size_.width() / Photo::size.width();
}

QPointF WindowContainerView::buttonCenter(int index) const {
    // The spacing is added after scaling: at scale 2 the centres are (60, 43) and (80, 43), still
    // 20 apart.
    return Photo::windowButtonCenter(scale()) + QPointF(buttonSpacing * index, 0.0);
}

QRectF WindowContainerView::hoverZone() const {
    const QPointF c = Photo::windowButtonCenter(scale());
    const double n = static_cast<double>(buttons_.size());
    // The max keeps the width at 36 when there are no buttons; without it the term would be -20
    // and the width 16.
    return QRectF(c.x() - hoverMargin, c.y() - hoverMargin,
                  buttonSpacing * std::max(n - 1.0, 0.0) + 2 * hoverMargin, 2 * hoverMargin);
}

void WindowContainerView::retranslate() {
    for (WindowButton* button : buttons_) {
        button->retranslate();
    }
}

// Only the content follows a plain resize; the buttons stay put until setFrameSize() changes
// size_.
void WindowContainerView::resizeEvent(QResizeEvent*) {
    if (content_ != nullptr) {
        content_->setGeometry(rect());
    }
}

void WindowContainerView::positionButtons() {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setCenter(buttonCenter(static_cast<int>(i)));
        // Keeps the buttons above the content, which would otherwise be able to cover them.
        buttons_[i]->raise();
    }
}

bool WindowContainerView::belongsToWindow(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    // isAncestorOf() is true only within the same window, so dialogs and popups parented to this
    // widget do not count.
    return widget != nullptr && (widget == this || isAncestorOf(widget));
}

bool WindowContainerView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (belongsToWindow(watched)) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The event may be addressed to any child, whose local coordinates differ, so the
            // position goes through global ones.
            pointerAt(mapFromGlobal(mouse->globalPosition()));
        }
        break;
    case QEvent::Enter:
        if (belongsToWindow(watched)) {
            const auto* enter = static_cast<QEnterEvent*>(event);
            pointerAt(mapFromGlobal(enter->globalPosition()));
        }
        break;
    case QEvent::Leave:
        // The container itself is left only when the pointer leaves the window (or a popup
        // takes it); leaving one of its children for another does not count.
        if (watched == this) {
            setMouseInButtons(false);
        }
        break;
    default:
        break;
    }
    // The filter only observes; returning true would withhold the event from its receiver.
    return false;
}

void WindowContainerView::pointerAt(QPointF position) {
    setMouseInButtons(hoverZone().contains(position));
}

void WindowContainerView::setMouseInButtons(bool inside) {
    // Moves arrive in quick succession, and one event may be seen for several widgets; without
    // this check each would restart the fade.
    if (inside == mouseInButtons_) {
        return;
    }
    mouseInButtons_ = inside;
    setButtonsVisible(inside);
}

void WindowContainerView::setButtonsVisible(bool visible) {
    if (visible) {
        for (WindowButton* button : buttons_) {
            // The last fade-out left the buttons hidden, so they must be shown before a fade can
            // be seen.
            button->show();
        }
    }
    fade_->stop();
    // Starting from the opacity reached avoids a jump when the pointer turns back: leaving at 0.4
    // fades from 0.4 to 0, still over the full duration.
    fade_->setStartValue(opacity_);
    fade_->setEndValue(visible ? 1.0 : 0.0);
    fade_->start();
    // The symbols depend on mouseInButtons_ and not on the opacity, so they disappear as soon as
    // the fade-out begins.
    for (WindowButton* button : buttons_) {
        button->update();
    }
}

void WindowContainerView::applyOpacity(double opacity) {
    opacity_ = opacity;
    for (WindowButton* button : buttons_) {
        button->setOpacity(opacity);
    }
}
