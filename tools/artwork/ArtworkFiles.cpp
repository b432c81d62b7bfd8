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

// Writes to a temporary file and renames it over the old picture, so that an interrupted build
// never leaves a truncated picture behind. (No sync to disk: a build output can be redrawn.)
QString write(const QImage& image, const QString& path) {
    const QString temporary = path + QStringLiteral(".tmp");
    {
        QFile file(temporary);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return path + QStringLiteral(": ") + file.errorString();
        }
        QImageWriter writer(&file, "png");
        // Light compression: the files stay small and the generator fast.
        writer.setCompression(1);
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
        list.push_back({QStringLiteral("orvane-%1").arg(size), [size] { return Artwork::icon(size); }});
    }
    list.push_back({QStringLiteral("orvane"), [] { return Artwork::icon(Artwork::iconSizes.back()); }});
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
    std::vector<std::future<QString>> pending;
    for (const Job& job : list) {
        const QString path = dir.filePath(job.name + QStringLiteral(".png"));
        pending.push_back(std::async(std::launch::async, [&job, path] { return write(job.draw(), path); }));
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const QString error = pending[i].get();
        if (!error.isEmpty() && result.error.isEmpty()) {
            result.error = error;
        } else if (error.isEmpty()) {
            result.written << list[i].name + QStringLiteral(".png");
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
