#pragma once

// Writes every picture of the application into a folder: the calculator picture of each model
// under its `image` name and each knob under its `image` name, as lossless WebP (PNG where Qt
// has no WebP writer), and the icon as "orvane-<size>.png" for every icon size plus
// "orvane.png" at the largest size.
#include <QImage>
#include <QString>
#include <QStringList>

namespace ArtworkFiles {

struct Result {
    QStringList written; // file names of the pictures written
    QString error;       // empty when every file was written
};

Result writeAll(const QString& folder);

// The eight pictures side by side as the application shows them at a zoom (the pictures
// scaled down, knobs in their right positions), with the LED cells of the original display
// style outlined in red, for looking over the artwork.
QImage contactSheet(int zoom);

} // namespace ArtworkFiles
