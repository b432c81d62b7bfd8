/*
 * Reads both values once at construction, answers from memory afterwards and writes changes
 * through to the store.
 */
#include "WindowSettings.h"

#include "SettingsStore.h"

WindowSettings& WindowSettings::shared() {
    // The instance is never deleted, so no destructor flushes the store at exit; the setters sync
    // for themselves.
    static WindowSettings* instance = new WindowSettings(SettingsStore::open());
    return *instance;
}

WindowSettings::WindowSettings(std::unique_ptr<QSettings> store, QObject* parent)
    : QObject(parent), store_(std::move(store)) {
    const QVariant stored = store_->value(positionKey);
    // toPoint() on another type would give (0, 0), which would pass for a real position.
    if (stored.typeId() == QMetaType::QPoint) {
        position_ = stored.toPoint();
    }
    alwaysOnTop_ = SettingsStore::boolean(*store_, alwaysOnTopKey, false);
}

WindowSettings::~WindowSettings() = default;

void WindowSettings::setPosition(QPoint topLeft) {
    if (position_ == topLeft) {
        return;
    }
    position_ = topLeft;
    store_->setValue(positionKey, topLeft);
    store_->sync();
}

void WindowSettings::setAlwaysOnTop(bool onTop) {
    const bool changed = onTop != alwaysOnTop_;
    alwaysOnTop_ = onTop;
    // Written even when unchanged, which replaces a stored value that was not a boolean.
    store_->setValue(alwaysOnTopKey, onTop);
    store_->sync();
    if (changed) {
        emit alwaysOnTopChanged(onTop);
    }
}
