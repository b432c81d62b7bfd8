#pragma once

// The content of the calculator window: the calculator view filling it, and above it the close
// and minimize buttons, which stay hidden until the pointer comes near them.
//
//   +--(c.x-18, c.y-18)-------------+
//   |   ( x )  20 pt  ( - )         |   hover zone: 20 * (n - 1) + 36 wide, 36 high,
//   +-------------------------------+   56 x 36 points for the two buttons
//        c = Photo::windowButtonCenter(scale): (30, 21.5) photo units
//
// The spacing and the margin are points and do not follow the zoom; the centre c does. Entering
// the zone shows both buttons and fades them in over 0.15 s; leaving fades them out and hides
// them at the end of the fade, unless the pointer has come back by then. Close asks the
// application to quit (the window is never just hidden), minimize minimizes the window.
//
// The pointer is followed through an event filter on the application, so the zone works over
// whatever the content is made of and however its widgets track the mouse.
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <vector>

class QVariantAnimation;
class WindowButton;

class WindowContainerView : public QWidget {
    Q_OBJECT

public:
    static constexpr double buttonSpacing = 20.0;
    static constexpr double hoverMargin = 18.0;
    static constexpr int fadeMilliseconds = 150;

    // `content` becomes the first child and always fills the container; `size` is the window
    // content size in points (the scaled photograph).
    WindowContainerView(QWidget* content, QSizeF size, QWidget* parent = nullptr);
    ~WindowContainerView() override;

    QWidget* content() const { return content_; }
    const std::vector<WindowButton*>& buttons() const { return buttons_; }
    bool mouseInButtons() const { return mouseInButtons_; }

    // The exact (unrounded) size; the widget itself is that size rounded up to whole pixels.
    QSizeF frameSize() const { return size_; }
    void setFrameSize(QSizeF size);

    // Photo units to points, from the width of the frame.
    double scale() const;
    // Where the centre of button i belongs, in the container's coordinates.
    QPointF buttonCenter(int index) const;
    QRectF hoverZone() const;

    // Re-reads the buttons' accessible names.
    void retranslate();

signals:
    void closeRequested();
    void minimizeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void positionButtons();
    void pointerAt(QPointF position);
    void setMouseInButtons(bool inside);
    void setButtonsVisible(bool visible);
    void applyOpacity(double opacity);
    bool belongsToWindow(QObject* object) const;

    QPointer<QWidget> content_;
    std::vector<WindowButton*> buttons_;
    bool mouseInButtons_ = false;
    QSizeF size_;
    double opacity_ = 0.0;
    QVariantAnimation* fade_ = nullptr;
};
