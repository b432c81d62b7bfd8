/*
 * Paints a held key by filling its box near black, drawing the photograph again a little lower,
 * clipped to that box, and laying a fading shadow over the top edge.
 */
#include "PhotoKeyFace.h"

#include "Photo.h"
#include "PhotoAssets.h"

#include <QLinearGradient>
#include <QPainter>

void PhotoKeyFace::paint(QPainter& painter, double scale) const {
    if (!pressed) {
        return;
    }
    const QRectF box = Photo::place(rect, scale);
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.fillRect(box, QColor::fromRgbF(0.04f, 0.04f, 0.04f));
    const QPixmap photo = PhotoAssets::scaled(
        image, Photo::windowSize(scale), painter.device()->devicePixelRatioF(), PhotoAssets::Shade::darker);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The whole photograph is drawn, not a cut-out: at scale 1.3 it lands 3.25 points lower, and
    // the clip keeps the part within the key.
    painter.drawPixmap(QPointF(Photo::inset.x() * scale, (travel + Photo::inset.y()) * scale), photo);
    QLinearGradient shadow(box.topLeft(), box.topLeft() + QPointF(0, shadowHeight * scale));
    shadow.setColorAt(0, QColor::fromRgbF(0, 0, 0, 0.55f));
    shadow.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0));
    painter.fillRect(QRectF(box.topLeft(), QSizeF(box.width(), shadowHeight * scale)), shadow);
    painter.restore();
}
