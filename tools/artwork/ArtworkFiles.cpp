#include "ArtworkFiles.h"

#include "Artwork.h"

#include "CalculatorModel.h"
#include "Photo.h"

#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <set>

namespace ArtworkFiles {

namespace {

// Writes atomically, so an interrupted build never leaves a truncated picture behind.
bool write(const QImage& image, const QString& path, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    QImageWriter writer(&file, "png");
    // Light compression: the files stay small and the generator fast.
    writer.setCompression(1);
    if (!writer.write(image)) {
        error = path + QStringLiteral(": ") + writer.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

} // namespace

Result writeAll(const QString& folder) {
    Result result;
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        result.error = folder + QStringLiteral(": cannot create the folder");
        return result;
    }
    auto save = [&](const QImage& image, const QString& name) {
        if (!result.error.isEmpty()) {
            return;
        }
        const QString fileName = name + QStringLiteral(".png");
        if (write(image, dir.filePath(fileName), result.error)) {
            result.written << fileName;
        }
    };
    std::set<QString> knobs;
    for (const CalculatorModel& model : CalculatorModel::all()) {
        save(Artwork::calculator(model), model.image);
        for (const SwitchKnob* knob : {&model.powerKnob, model.modeKnob ? &*model.modeKnob : nullptr}) {
            if (knob != nullptr && knobs.insert(knob->image).second) {
                save(Artwork::knob(*knob), knob->image);
            }
        }
    }
    for (int size : Artwork::iconSizes) {
        save(Artwork::icon(size), QStringLiteral("orvane-%1").arg(size));
    }
    save(Artwork::icon(Artwork::iconSizes.back()), QStringLiteral("orvane"));
    return result;
}

QImage contactSheet(int zoom) {
    const double scale = Photo::scale(zoom);
    const QSizeF photo = Photo::windowSize(scale);
    const double margin = 12;
    const int count = int(CalculatorModel::all().size());
    QImage sheet(QSize(int(margin + count * (photo.width() + margin)), int(photo.height() + 2 * margin)),
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(128, 128, 128));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count; ++i) {
        const CalculatorModel& model = CalculatorModel::all()[size_t(i)];
        painter.save();
        painter.translate(margin + i * (photo.width() + margin), margin);
        painter.drawImage(QRectF(QPointF(0, 0), photo), Artwork::calculator(model));
        for (const SwitchKnob* knob : {&model.powerKnob, model.modeKnob ? &*model.modeKnob : nullptr}) {
            if (knob != nullptr) {
                const QRectF at(knob->right, knob->y, knob->width, knob->height);
                painter.drawImage(Photo::place(at, scale), Artwork::knob(*knob));
            }
        }
        const LEDLayout led = Photo::led(DisplayStyle::original);
        painter.setPen(QPen(QColor(255, 60, 40), 1));
        painter.setBrush(Qt::NoBrush);
        for (int cell = -1; cell < 10; ++cell) {
            const QPointF origin = cell < 0 ? led.origin : led.digitOrigin(cell);
            painter.drawRect(Photo::place(QRectF(origin, led.cell), scale));
        }
        painter.restore();
    }
    return sheet;
}

} // namespace ArtworkFiles
