#pragma once

// The one window of the application: borderless, see-through outside the calculator, exactly
// as large as the scaled photograph, with the calculator view and the two window buttons
// (WindowContainerView) as its content. It takes keyboard focus although it has no title bar.
// Its size follows the zoom (WindowZoom::resizeWindow), keeping its top-left corner in place.
//
//     auto* window = new CalculatorWindow(new CalculatorView, zoom);
//     window->show();
#include <QWidget>

class WindowContainerView;

class CalculatorWindow : public QWidget {
    Q_OBJECT

public:
    // The content becomes the container's first child; the window's size is that of the photo
    // at `zoom` percent.
    explicit CalculatorWindow(QWidget* content, double zoom = 100.0);

    WindowContainerView* container() const { return container_; }
    double zoom() const { return zoom_; }
    // Resizes the window and its content for another zoom, keeping the top-left corner.
    void setZoom(double zoom);

    // The first top-level CalculatorWindow of the application, or null.
    static CalculatorWindow* find();

    void retranslate();

signals:
    // The window manager closed the window; the application should quit.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WindowContainerView* container_;
    double zoom_;
};
