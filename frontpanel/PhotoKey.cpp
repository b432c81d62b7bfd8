/*
 * Turns mouse events on one key widget into press, release and hover signals, and paints the key
 * from the resulting state. The pressed face depends on pressed_ and highlighted_ together, so
 * handlers and setters ask for a repaint only when their change can alter the picture. Painting
 * and hit testing both shift by pos() into the parent's coordinates, so setPlacement() has to run
 * before either works on the key's real rectangle.
 */
#include "PhotoKey.h"

#include "Photo.h"

#include <QMouseEvent>
#include <QPainter>

PhotoKey::PhotoKey(int position, QWidget* parent) : QWidget(parent), position_(position) {
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

QRectF PhotoKey::box() const {
    return Photo::place(rect_, scale_);
}

void PhotoKey::setPlacement(QRectF rect, double scale) {
    rect_ = rect;
    scale_ = scale;
    // toAlignedRect() rounds outwards, so the widget covers the whole fractional box. A left edge
    // of 49.4 puts the widget at 49, and inside() turns down clicks in the extra strip.
    setGeometry(box().toAlignedRect());
    update();
}

void PhotoKey::setImage(const QString& image) {
    if (image == image_) {
        return;
    }
    image_ = image;
    // A key at rest does not draw the image, so it is just kept for the next press.
    if (showsPressedFace()) {
        update();
    }
}

void PhotoKey::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) {
        return;
    }
    const bool before = showsPressedFace();
    highlighted_ = highlighted;
    // While the mouse holds the key, the highlight makes no visible difference and no repaint is
    // needed.
    if (before != showsPressedFace()) {
        update();
    }
}

void PhotoKey::setLabel(std::optional<KeyLabel> label) {
    const bool same = label.has_value() == label_.has_value() &&
                      (!label || (label->text == label_->text && label->light == label_->light &&
                                  label->dark == label_->dark && label->shift == label_->shift));
    label_ = std::move(label);
    if (!same) {
        update();
    }
}

void PhotoKey::paintEvent(QPaintEvent*) {
    if (!showsPressedFace() && !label_) {
        return;
    }
    QPainter painter(this);
    painter.translate(-QPointF(pos())); // draw in the view's coordinates
    PhotoKeyFace{rect_, image_, showsPressedFace()}.paint(painter, scale_);
    if (label_) {
        label_->paint(painter, scale_);
    }
}

bool PhotoKey::inside(QPointF local) const {
    return box().contains(local + QPointF(pos()));
}

void PhotoKey::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !inside(event->position())) {
        event->ignore();
        return;
    }
    if (!pressed_) {
        pressed_ = true;
        if (!highlighted_) {
            update();
        }
        emit keyPressed();
    }
}

void PhotoKey::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event); // the second click of a double click is a press like any other
}

void PhotoKey::mouseMoveEvent(QMouseEvent* event) {
    setHovered(inside(event->position()));
    if (!pressed_) {
        event->ignore();
    }
}

void PhotoKey::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        event->ignore();
        return;
    }
    // Cleared before the signal, so a slot that asks isPressed() already gets false.
    pressed_ = false;
    if (!highlighted_) {
        update();
    }
    emit keyReleased();
    // The button may come up away from the key, so hover is worked out again from the release
    // point.
    setHovered(inside(event->position()));
}

void PhotoKey::leaveEvent(QEvent*) {
    setHovered(false);
}

void PhotoKey::setHovered(bool hovered) {
    if (hovered == hovered_) {
        return;
    }
    hovered_ = hovered;
    emit hoverChanged(hovered);
}
