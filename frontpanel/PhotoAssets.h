#pragma once

// The photographs and switch-knob images, decoded once per process and kept to its end.
//
//     QImage photo = PhotoAssets::image("hp34c");   // first use: searched and decoded
//     QPixmap sharp = PhotoAssets::scaled("hp34c", Photo::windowSize(scale), devicePixelRatio);
//
// A name is looked up as name.webp, then name.png, each in the resource places in order (the
// installed resource folder, "Resources" under the current directory, "../Resources" beside
// the executable). When nothing decodes the result is an empty 1 x 1 image, cached like any
// other, so a missing picture shows nothing, stops nothing and is looked for only once. Images
// come in Format_ARGB32_Premultiplied.
//
// The pictures come at 5.2 pixels per photo unit (200 % at device pixel ratio 2); `scaled`
// gives a pixmap with exactly the device pixels a drawing of the given size in points needs
// (and that device pixel ratio), so the photo stays sharp at every zoom and on HiDPI screens.
// Only the latest size of each name and shade is kept. Main thread only.
#include <QImage>
#include <QPixmap>
#include <QSizeF>
#include <QString>

namespace PhotoAssets {

// The cached image of a name, loading it on first use.
QImage image(const QString& name);

// Searches and decodes without the cache.
QImage load(const QString& name);

enum class Shade {
    asPhotographed,
    darker, // brightness lowered by 0.1: a pressed key's face
};

// The image of a name resampled for drawing at `points` on a screen of the given device pixel
// ratio, smoothly interpolated.
QPixmap scaled(const QString& name, QSizeF points, qreal devicePixelRatio,
               Shade shade = Shade::asPhotographed);

} // namespace PhotoAssets
