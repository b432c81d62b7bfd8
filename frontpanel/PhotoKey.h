#pragma once

// One clickable key of the photograph: a transparent child of the calculator view lying over
// the key's rectangle. It draws the pressed face while the mouse holds it or while it is
// `highlighted` (held on the computer keyboard), and the key-help label when it has one.
//
// Mouse: one keyPressed() per mouse-down on the key, however far the mouse then moves, and one
// keyReleased() when the button comes up, on the key or elsewhere. hoverChanged(true/false) as
// the pointer enters or leaves the key's exact rectangle. A press just outside that rectangle
// (in the rounding margin of the widget) goes on to the view beneath.
//
//     PhotoKey* key = new PhotoKey(KeyPosition::enter, view);
//     key->setPlacement(Photo::keyRect(2, 0), scale);
//     connect(key, &PhotoKey::keyPressed, view, [&] { calculator.keyDown(KeyPosition::enter); });
#include "KeyLabel.h"
#include "PhotoKeyFace.h"

#include <QWidget>

#include <optional>

class PhotoKey : public QWidget {
    Q_OBJECT

public:
    PhotoKey(int position, QWidget* parent);

    int position() const { return position_; }
    QRectF rect() const { return rect_; } // photo units
    double scale() const { return scale_; }
    // The key's exact rectangle in the parent's points.
    QRectF box() const;

    void setPlacement(QRectF rect, double scale);
    void setImage(const QString& image);
    void setHighlighted(bool highlighted);
    void setLabel(std::optional<KeyLabel> label);

    const QString& image() const { return image_; }
    bool highlighted() const { return highlighted_; }
    bool isPressed() const { return pressed_; }
    bool showsPressedFace() const { return pressed_ || highlighted_; }
    const std::optional<KeyLabel>& label() const { return label_; }

signals:
    void keyPressed();
    void keyReleased();
    void hoverChanged(bool inside);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool inside(QPointF local) const;
    void setHovered(bool hovered);

    int position_;
    QRectF rect_;
    double scale_ = 1;
    QString image_;
    bool highlighted_ = false;
    bool pressed_ = false;
    bool hovered_ = false;
    std::optional<KeyLabel> label_;
};
