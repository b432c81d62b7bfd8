/*
 * Implements the frameless, translucent window that holds the calculator and a notice label laid
 * over it. The container sets the measure: the constructor and setZoom() size it from the
 * photograph, then fix the window to the same size. Closing and resizing are only reported by
 * signals; quitting and keeping the window on a screen are left to the receiver.
 */
#include "CalculatorWindow.h"

#include "Photo.h"
#include "ShellStrings.h"
#include "WindowContainerView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

CalculatorWindow::CalculatorWindow(QWidget* content, double zoom)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), zoom_(zoom) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Closing only hides the window; AppDelegate keeps the pointer and deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("CalculatorWindow"));
    setFocusPolicy(Qt::StrongFocus);
    container_ = new WindowContainerView(content, Photo::windowSize(Photo::scale(zoom)), this);
    setFixedSize(container_->size());

    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("notice"));
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setWordWrap(true);
    // Clicks pass through the notice to the keys beneath it.
    notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice_->setStyleSheet(QStringLiteral("QLabel { background: rgba(20, 20, 20, 215); color: white; "
                                          "border-radius: 8px; padding: 8px; }"));
    // Without an explicit hide() the label would appear together with the window.
    notice_->hide();
    noticeTimer_ = new QTimer(this);
    noticeTimer_->setSingleShot(true);
    noticeTimer_->setInterval(noticeMilliseconds);
    connect(noticeTimer_, &QTimer::timeout, notice_, &QWidget::hide);
    retranslate();
}

void CalculatorWindow::setModelName(const QString& name) {
    modelName_ = name;
    retranslate();
}

bool CalculatorWindow::alwaysOnTop() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void CalculatorWindow::setAlwaysOnTop(bool onTop) {
    // Changing the flag hides the window, so an unchanged value must not get that far.
    if (onTop == alwaysOnTop()) {
        return;
    }
    const bool shown = isVisible();
    // Read before the flag changes, because the window may lose its place when it is set up again.
    // A window not yet shown stays hidden and just keeps the flag.
    const QPoint at = pos();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop); // hides the window
    if (shown) {
        move(at);
        show();
    }
}

void CalculatorWindow::showNotice(const QString& text) {
    notice_->setText(text);
    placeNotice();
    notice_->show();
    notice_->raise();
    // Restarts a running timer, so a newer notice gets its full time.
    noticeTimer_->start();
}

QString CalculatorWindow::notice() const {
    // Asks only whether the label itself is hidden; isVisible() would also be false whenever the
    // window is not shown.
    return notice_->isVisibleTo(this) ? notice_->text() : QString();
}

void CalculatorWindow::placeNotice() {
    // Across the upper keys, below the display.
    const int width = int(this->width() * 0.84);
    // The width is fixed first because adjustSize() derives the height of the wrapped text from
    // it. A window 400 wide gives a label of 336 with 32 free on each side.
    notice_->setFixedWidth(width);
    notice_->adjustSize();
    notice_->move((this->width() - width) / 2, int(this->height() * 0.30));
}

void CalculatorWindow::setZoom(double zoom) {
    const QPoint topLeft = pos();
    zoom_ = zoom;
    container_->setFrameSize(Photo::windowSize(Photo::scale(zoom)));
    setFixedSize(container_->size());
    move(topLeft);
    // The label's width depends on the window's, so a notice on show is laid out again; a hidden
    // one is placed when it is next shown.
    if (notice_->isVisibleTo(this)) {
        placeNotice();
    }
    // Sent last, since the receiver may move the window according to its new size.
    emit zoomApplied();
}

CalculatorWindow* CalculatorWindow::find() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<CalculatorWindow*>(widget)) {
            return window;
        }
    }
    return nullptr;
}

void CalculatorWindow::retranslate() {
    const QString title =
        modelName_.isEmpty() ? ShellStrings::applicationName() : ShellStrings::windowTitle(modelName_);
    setWindowTitle(title);
    setAccessibleName(title);
    container_->retranslate();
}

void CalculatorWindow::closeEvent(QCloseEvent* event) {
    // Closed by the window manager: the application ends with its window. Closed by the
    // application itself while it quits: nothing more to do.
    if (event->spontaneous()) {
        emit closeRequested();
    }
    event->accept();
}
