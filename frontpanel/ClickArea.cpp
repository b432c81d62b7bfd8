/*
 * Turns a left press and release inside one rectangle into a single clicked signal: the press arms
 * the area and the release fires it, both tested against the exact scaled rectangle, not the
 * widget's whole-pixel bounds.
 */
#include "ClickArea.h"

#include "Photo.h"

#include <QMouseEvent>

ClickArea::ClickArea(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void ClickArea::setPlacement(QRectF rect, double scale) {
    rect_ = rect;
    box_ = Photo::place(rect, scale);
    setGeometry(box_.toAlignedRect());
}

// box_ is in the parent's coordinates, so the local point is moved by pos() before the test.
bool ClickArea::inside(QPointF local) const {
    return box_.contains(local + QPointF(pos()));
}

void ClickArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !inside(event->position())) {
        event->ignore();
        return;
    }
    armed_ = true;
}

void ClickArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !armed_) {
        event->ignore();
        return;
    }
    armed_ = false;
    if (inside(event->position())) {
        emit clicked();
    }
}
