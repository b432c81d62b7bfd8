#pragma once

// One of the two round window buttons of the borderless calculator window: red close and yellow
// minimize, 12 points across, painted by hand because the window has no title bar. The button
// is placed by its centre, which may fall between pixels; the widget covers the circle and the
// circle is painted at the exact centre.
//
// While the pointer is anywhere in the buttons' hover zone (WindowContainerView) both buttons
// show their symbol, a cross or a minus, as the standard buttons of a titled window do.
#include <QWidget>

class WindowButton : public QWidget {
    Q_OBJECT

public:
    enum class Kind { close, minimize };

    static constexpr double diameter = 12.0;

    WindowButton(Kind kind, QWidget* parent);

    Kind kind() const { return kind_; }

    // Centre of the circle in the parent's coordinates.
    QPointF center() const { return center_; }
    void setCenter(QPointF center);

    double opacity() const { return opacity_; }
    void setOpacity(double opacity);

    // Whether the symbol is drawn: asks the container whether the pointer is in the button zone.
    bool showsSymbol() const;

    // Re-reads the accessible name after a language change.
    void retranslate();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Kind kind_;
    QPointF center_;
    double opacity_ = 0.0;
    bool pressed_ = false;
};
