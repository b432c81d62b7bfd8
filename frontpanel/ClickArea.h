#pragma once

// An invisible rectangle of the photograph that answers a single click: pressed and released
// with the left button inside it. The calculator view lays two over the slide switches.
//
//     ClickArea* power = new ClickArea(view);
//     power->setPlacement(Photo::powerSwitchArea, scale);
//     connect(power, &ClickArea::clicked, view, [&] { calculator.setPower(!calculator.isOn()); });
#include <QRectF>
#include <QWidget>

class ClickArea : public QWidget {
    Q_OBJECT

public:
    explicit ClickArea(QWidget* parent);

    QRectF rect() const { return rect_; } // photo units
    void setPlacement(QRectF rect, double scale);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool inside(QPointF local) const;

    QRectF rect_;
    QRectF box_;
    bool armed_ = false;
};
