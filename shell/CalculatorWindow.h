#pragma once

// The one window of the application: borderless, see-through outside the calculator, exactly
// as large as the scaled photograph, with the calculator view and the two window buttons
// (WindowContainerView) as its content. It takes keyboard focus although it has no title bar.
// Its size follows the zoom (WindowZoom::resizeWindow), keeping its top-left corner in place.
// Its title names the model shown ("Orvane — HP-34C"), so task switchers tell what it is. It can
// stay above other windows, and show a short notice over the calculator for a moment.
//
//     auto* window = new CalculatorWindow(new CalculatorView, zoom);
//     window->show();
#include <QWidget>

class QLabel;
class QTimer;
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

    // The model named in the title.
    void setModelName(const QString& name);

    bool alwaysOnTop() const;
    void setAlwaysOnTop(bool onTop);

    static constexpr int noticeMilliseconds = 2500;
    // Shows `text` over the calculator for noticeMilliseconds; a newer notice replaces it.
    void showNotice(const QString& text);
    // The notice shown now, or an empty text.
    QString notice() const;

signals:
    // The window manager closed the window; the application should quit.
    void closeRequested();
    // setZoom() resized the window.
    void zoomApplied();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void placeNotice();

    WindowContainerView* container_;
    double zoom_;
    QString modelName_;
    QLabel* notice_;
    QTimer* noticeTimer_;
};
