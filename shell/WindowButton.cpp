/*
 * Paints one round window button and turns a left press and release over it into clicked(). The
 * container sets the centre and the opacity, and the button asks it back through parentWidget()
 * whether to draw the symbol. The widget sits on whole pixels while center_ keeps the exact
 * position; painting uses the difference between the two.
 */
#include "WindowButton.h"

#include "ShellStrings.h"
#include "WindowContainerView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// The widget is one point larger than the circle on every side, so a centre between pixels
// still leaves the whole circle inside it.
constexpr int side = static_cast<int>(WindowButton::diameter) + 2;

struct Colours {
    QColor fill;
    QColor rim;
    QColor symbol;
};

// Only the fill darkens while pressed; rim and symbol keep their colours.
Colours colours(WindowButton::Kind kind, bool pressed) {
    if (kind == WindowButton::Kind::close) {
        return {pressed ? QColor(0xBF, 0x46, 0x42) : QColor(0xFF, 0x5F, 0x57), QColor(0xE2, 0x46, 0x3F),
                QColor(0x4D, 0x00, 0x00)};
    }
    return {pressed ? QColor(0xBF, 0x8E, 0x22) : QColor(0xFE, 0xBC, 0x2E), QColor(0xE1, 0xA1, 0x16),
            QColor(0x5A, 0x3A, 0x00)};
}

} // namespace

WindowButton::WindowButton(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    resize(side, side);
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover);
    retranslate();
}

void WindowButton::setCenter(QPointF center) {
    center_ = center;
    const double half = side / 2.0;
    // For a centre of (30, 21.5) and side 14 the widget goes to (23, 14), and the circle is
    // painted around (7, 7.5) inside it. Rounding down keeps that inner centre from 7 up to just
    // under 8, so a radius of 6 stays within 0 to 14.
    move(static_cast<int>(std::floor(center.x() - half)), static_cast<int>(std::floor(center.y() - half)));
    // A change of the fraction alone leaves the widget where it is, so the move would not cause a
    // repaint.
    update();
}

void WindowButton::setOpacity(double opacity) {
    opacity_ = opacity;
    update();
}

bool WindowButton::showsSymbol() const {
    // The cast gives null under any other kind of parent; the button then paints without a symbol.
    const auto* container = qobject_cast<const WindowContainerView*>(parentWidget());
    return container != nullptr && container->mouseInButtons();
}

void WindowButton::retranslate() {
    setAccessibleName(kind_ == Kind::close ? ShellStrings::closeButton() : ShellStrings::minimizeButton());
}

void WindowButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_);
    const Colours c = colours(kind_, pressed_);
    const QPointF middle = center_ - QPointF(pos());
    const double r = diameter / 2.0;
    painter.setPen(QPen(c.rim, 0.5));
    painter.setBrush(c.fill);
    // The 0.5 wide rim is centred on the outline, so a radius of 5.75 puts its outer edge at
    // exactly 6.
    painter.drawEllipse(middle, r - 0.25, r - 0.25);
    if (!showsSymbol()) {
        return;
    }
    painter.setPen(QPen(c.symbol, 1.1, Qt::SolidLine, Qt::RoundCap));
    const double arm = kind_ == Kind::close ? 2.6 : 3.2;
    if (kind_ == Kind::close) {
        painter.drawLine(middle + QPointF(-arm, -arm), middle + QPointF(arm, arm));
        painter.drawLine(middle + QPointF(-arm, arm), middle + QPointF(arm, -arm));
    } else {
        painter.drawLine(middle + QPointF(-arm, 0), middle + QPointF(arm, 0));
    }
}

void WindowButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Having taken the press, the widget also receives the release when the pointer has left it
    // meanwhile.
    pressed_ = true;
    update();
}

void WindowButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        event->ignore();
        return;
    }
    pressed_ = false;
    update();
    // Releasing outside cancels the click. The test uses the whole square widget, so its corners
    // count as well as the circle.
    if (rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}
