#include "TestSupport.h"

#include "Beeper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace TestSupport {

BeepCounter::BeepCounter() {
    Beeper::setHandler([this] { ++count_; });
}

BeepCounter::~BeepCounter() {
    Beeper::setHandler({});
}

bool waitFor(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds) {
            return false;
        }
        QTest::qWait(5);
    }
    return true;
}

void whenModal(std::function<void(QWidget*)> action) {
    auto* timer = new QTimer;
    auto shared = std::make_shared<std::function<void(QWidget*)>>(std::move(action));
    QObject::connect(timer, &QTimer::timeout, timer, [timer, shared] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        (*shared)(modal);
    });
    timer->start(10);
}

} // namespace TestSupport
