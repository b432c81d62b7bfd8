#include "ArtworkFiles.h"

#include "Artwork.h"

#include "CalculatorModel.h"
#include "Photo.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>

#include <filesystem>
#include <functional>
#include <future>
#include <set>
#include <vector>

namespace ArtworkFiles {

namespace {

// How a picture is stored. Photographs (the calculators and knobs) are read at every start, so
// they are stored as lossless WebP where Qt can write it, which decodes several times faster
// than PNG; the icons stay PNG, as desktops expect. PNG is written at the highest compression.
struct Format {
    const char* extension;
    int quality; // Qt's quality: 100 is lossless WebP; for PNG, 0 is the strongest compression
};

Format photoFormat() {
    if (QImageWriter::supportedImageFormats().contains("webp")) {
        return {"webp", 100};
    }
    return {"png", 0};
}

constexpr Format iconFormat{"png", 0};

// Writes to a temporary file and renames it over the old picture, so that an interrupted build
// never leaves a truncated picture behind. (No sync to disk: a build output can be redrawn.)
QString write(const QImage& image, const QString& path, Format format) {
    const QString temporary = path + QStringLiteral(".tmp");
    {
        QFile file(temporary);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return path + QStringLiteral(": ") + file.errorString();
        }
        QImageWriter writer(&file, format.extension);
        writer.setQuality(format.quality);
        if (!writer.write(image)) {
            file.remove();
            return path + QStringLiteral(": ") + writer.errorString();
        }
    }
    std::error_code failure;
    std::filesystem::rename(temporary.toStdString(), path.toStdString(), failure);
    if (failure) {
        QFile::remove(temporary);
        return path + QStringLiteral(": ") + QString::fromStdString(failure.message());
    }
    return QString();
}

struct Job {
    QString name;
    std::function<QImage()> draw;
    bool photo = true;
};

std::vector<Job> jobs() {
    std::vector<Job> list;
    std::set<QString> knobs;
    for (const CalculatorModel& model : CalculatorModel::all()) {
        list.push_back({model.image, [&model] { return Artwork::calculator(model); }});
        for (const SwitchKnob* knob : {&model.powerKnob, model.modeKnob ? &*model.modeKnob : nullptr}) {
            if (knob != nullptr && knobs.insert(knob->image).second) {
                list.push_back({knob->image, [knob] { return Artwork::knob(*knob); }});
            }
        }
    }
    for (int size : Artwork::iconSizes) {
        list.push_back(
            {QStringLiteral("orvane-%1").arg(size), [size] { return Artwork::icon(size); }, false});
    }
    list.push_back(
        {QStringLiteral("orvane"), [] { return Artwork::icon(Artwork::iconSizes.back()); }, false});
    return list;
}

} // namespace

Result writeAll(const QString& folder) {
    Result result;
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        result.error = folder + QStringLiteral(": cannot create the folder");
        return result;
    }
    // Each picture is drawn and written on a thread of its own; painting on a QImage (text
    // included) needs no GUI thread.
    const std::vector<Job> list = jobs();
    const Format photos = photoFormat();
    std::vector<QString> names;
    std::vector<std::future<QString>> pending;
    for (const Job& job : list) {
        const Format format = job.photo ? photos : iconFormat;
        names.push_back(job.name + QLatin1Char('.') + QLatin1String(format.extension));
        const QString path = dir.filePath(names.back());
        pending.push_back(
            std::async(std::launch::async, [&job, path, format] { return write(job.draw(), path, format); }));
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const QString error = pending[i].get();
        if (!error.isEmpty() && result.error.isEmpty()) {
            result.error = error;
        } else if (error.isEmpty()) {
            result.written << names[i];
            // A picture of the same name in the other format (from an older build) would be
            // found first or installed beside it.
            for (const char* other : {"png", "webp"}) {
                if (!names[i].endsWith(QLatin1String(other))) {
                    dir.remove(list[i].name + QLatin1Char('.') + QLatin1String(other));
                }
            }
        }
    }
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
