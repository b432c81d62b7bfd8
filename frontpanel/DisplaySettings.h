#pragma once

// How the calculator is drawn: the LED display style, the zoom of the whole photo and window,
// and whether key help may show the keys' front labels. Kept in the settings store under
// "displayStyle", "zoom" and "showKeyLabels".
//
//     DisplaySettings& display = DisplaySettings::shared();
//     const double scale = Photo::scale(display.zoom());   // points per photo unit
//     display.setZoom(60);                                  // stored at once, as given
//
// Reading, once when the instance is made: a zoom outside 50...200 (or none) gives 100; a style
// other than exactly "large" gives `original`; "showKeyLabels" counts only when it holds a
// boolean, otherwise key help is on. Assignments are stored unchecked: a zoom of 250 is written
// as 250 and becomes 100 only when the store is read again at the next launch.
#include "DisplayStyle.h"

#include <QObject>

#include <memory>

class QSettings;

class DisplaySettings : public QObject {
    Q_OBJECT

public:
    // The instance over the application's settings store, made on first use.
    static DisplaySettings& shared();

    // An instance over the given store (taken over); reads the three values from it now.
    explicit DisplaySettings(std::unique_ptr<QSettings> store, QObject* parent = nullptr);
    ~DisplaySettings() override;

    DisplayStyle style() const { return style_; }
    void setStyle(DisplayStyle style);

    // Percent; 100 draws the photo at 1.3 points per unit.
    int zoom() const { return zoom_; }
    void setZoom(int zoom);

    bool showKeyLabels() const { return showKeyLabels_; }
    void setShowKeyLabels(bool show);

    static constexpr int minimumZoom = 50;
    static constexpr int maximumZoom = 200;

    static constexpr const char* styleKey = "displayStyle";
    static constexpr const char* zoomKey = "zoom";
    static constexpr const char* showKeyLabelsKey = "showKeyLabels";

signals:
    void styleChanged(DisplayStyle style);
    void zoomChanged(int zoom);
    void showKeyLabelsChanged(bool show);

private:
    std::unique_ptr<QSettings> store_;
    DisplayStyle style_ = DisplayStyle::original;
    int zoom_ = 100;
    bool showKeyLabels_ = true;
};
