/*
 * Keeps three drawing choices in members over a settings store that it owns. The constructor reads
 * them once, and the getters then answer without touching the store. Each setter changes its
 * member, writes and syncs the store and signals last, so a slot finds the new value in both
 * places.
 */
#include "DisplaySettings.h"

#include "SettingsStore.h"

DisplaySettings& DisplaySettings::shared() {
    static DisplaySettings* instance = new DisplaySettings(SettingsStore::open());
    return *instance;
}

DisplaySettings::DisplaySettings(std::unique_ptr<QSettings> store, QObject* parent)
    : QObject(parent), store_(std::move(store)) {
    const int zoom = store_->value(zoomKey).toInt(); // absent or not a number: 0
    zoom_ = zoom >= minimumZoom && zoom <= maximumZoom ? zoom : 100;
    showKeyLabels_ = SettingsStore::boolean(*store_, showKeyLabelsKey, true);
    style_ = store_->value(styleKey).toString() == QLatin1String("large") ? DisplayStyle::large
                                                                          : DisplayStyle::original;
}

DisplaySettings::~DisplaySettings() = default;

void DisplaySettings::setStyle(DisplayStyle style) {
    const bool changed = style != style_;
    style_ = style;
    store_->setValue(styleKey, DisplayStyles::rawValue(style));
    store_->sync();
    if (changed) {
        emit styleChanged(style);
    }
}

void DisplaySettings::setZoom(int zoom) {
    // An equal value is still written: a stored 250 was read as 100, so setZoom(100) replaces the
    // 250 but emits nothing.
    const bool changed = zoom != zoom_;
    zoom_ = zoom;
    store_->setValue(zoomKey, zoom);
    store_->sync();
    if (changed) {
        emit zoomChanged(zoom);
    }
}

void DisplaySettings::setShowKeyLabels(bool show) {
    const bool changed = show != showKeyLabels_;
    showKeyLabels_ = show;
    store_->setValue(showKeyLabelsKey, show);
    store_->sync();
    if (changed) {
        emit showKeyLabelsChanged(show);
    }
}
