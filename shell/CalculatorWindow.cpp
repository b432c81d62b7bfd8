#include "CalculatorWindow.h"

#include "Photo.h"
#include "ShellStrings.h"
#include "WindowContainerView.h"

#include <QApplication>
#include <QCloseEvent>

CalculatorWindow::CalculatorWindow(QWidget* content, double zoom)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), zoom_(zoom) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("CalculatorWindow"));
    setFocusPolicy(Qt::StrongFocus);
    container_ = new WindowContainerView(content, Photo::windowSize(Photo::scale(zoom)), this);
    setFixedSize(container_->size());
    retranslate();
}

void CalculatorWindow::setZoom(double zoom) {
    const QPoint topLeft = pos();
    zoom_ = zoom;
    container_->setFrameSize(Photo::windowSize(Photo::scale(zoom)));
    setFixedSize(container_->size());
    move(topLeft);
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
    setWindowTitle(ShellStrings::applicationName());
    setAccessibleName(ShellStrings::applicationName());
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
