#pragma once

// Waiting for a widget's animations (its QAbstractAnimation children) to end, on their finished()
// signals rather than on their durations, so that a slow machine only makes a test take longer.
#include <QAbstractAnimation>
#include <QElapsedTimer>
#include <QObject>
#include <QSignalSpy>

// True when every animation owned by `owner` has stopped, including any that an ending
// animation starts, within `milliseconds` in all.
inline bool animationsFinish(const QObject& owner, int milliseconds = 5000) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QAbstractAnimation* running = nullptr;
        for (QAbstractAnimation* animation : owner.findChildren<QAbstractAnimation*>()) {
            if (animation->state() != QAbstractAnimation::Stopped) {
                running = animation;
                break;
            }
        }
        if (running == nullptr) {
            return true;
        }
        const int left = milliseconds - int(clock.elapsed());
        QSignalSpy finished(running, &QAbstractAnimation::finished);
        if (left <= 0 || !finished.wait(left)) {
            return false;
        }
    }
}
