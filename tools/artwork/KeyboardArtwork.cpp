// The 30 keys with their legends: key tops, the gold f legends above the keys (with the CLEAR
// bracket over a run of CLEAR functions), the blue g legends on the key fronts, and on the
// HP-34C f and g above the key and the black h legend on the front.
#include "Artwork.h"
#include "Drawing.h"

#include "CalculatorModel.h"
#include "KeyLegends.h"
#include "KeyPosition.h"
#include "Photo.h"

#include <QLinearGradient>
#include <QPolygonF>

#include <algorithm>
#include <vector>

namespace {

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The middle of the capital letters of the f legends, above the key's top edge.
constexpr double shiftLegendRise = 4.6;
constexpr double shiftLegendSize = 6.7;
constexpr double clearBracketRise = 11.4;
const QString clearWord = QStringLiteral("CLEAR");

void drawKeyBody(QPainter& painter, const QRectF& r, const ArtPalette::KeyColours& colours) {
    using Drawing::shade;
    // A soft shadow on the plate below and beside the key.
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(QColor(0, 0, 0, 46));
        painter.drawRoundedRect(r.adjusted(-0.35 * i, 0.9 + 0.45 * i, 0.35 * i, 1.0 + 0.55 * i), 2.6, 2.6);
    }
    // The key's sides, seen where the top and front faces leave them uncovered.
    painter.setBrush(shade(colours.front, -30));
    painter.drawRoundedRect(r, 2.4, 2.4);

    const double top = r.top() + Artwork::keyTopHeight;
    QPolygonF front;
    front << QPointF(r.left() + 1.4, top) << QPointF(r.right() - 1.4, top)
          << QPointF(r.right() - 0.5, r.bottom() - 0.5) << QPointF(r.left() + 0.5, r.bottom() - 0.5);
    QLinearGradient frontShade(QPointF(0, top), QPointF(0, r.bottom()));
    frontShade.setColorAt(0, shade(colours.front, 8));
    frontShade.setColorAt(1, shade(colours.front, -10));
    painter.setBrush(frontShade);
    painter.drawPolygon(front);

    const QRectF face(r.left() + 1.4, r.top() + 0.7, r.width() - 2.8, Artwork::keyTopHeight - 0.4);
    Drawing::fillVertical(painter, face, 1.8, shade(colours.top, 9), shade(colours.top, -5));
    // Light catches the key's upper edge; the edge to the front face lies in shadow.
    painter.setPen(QPen(QColor(255, 255, 255, 60), 0.5));
    painter.drawLine(QPointF(face.left() + 1.2, face.top() + 0.4),
                     QPointF(face.right() - 1.2, face.top() + 0.4));
    painter.setPen(QPen(QColor(0, 0, 0, 70), 0.5));
    painter.drawLine(QPointF(face.left() + 0.4, face.bottom()), QPointF(face.right() - 0.4, face.bottom()));
}

double keyTopSize(const QString& legend, bool shiftKey) {
    if (shiftKey) {
        return 12.5;
    }
    if (legend.size() == 1) {
        return legend == QStringLiteral(".") ? 13 : 10.5;
    }
    return 7.8;
}

void drawKeyLegends(Canvas& canvas, const QRectF& r, const KeyLegend& key,
                    const ArtPalette::KeyColours& colours, std::string_view front) {
    const QString top = text(key.top);
    const double middle = r.top() + 8.6;
    canvas.text(top, QPointF(r.center().x(), middle),
                {keyTopSize(top, key.isShiftKey()), !key.isShiftKey(), colours.legend, 0, key.isShiftKey()},
                Canvas::Align::centre, r.width() - 5);
    if (!front.empty()) {
        const double frontMiddle = r.top() + (Artwork::keyTopHeight + r.height()) / 2;
        canvas.text(text(front), QPointF(r.center().x(), frontMiddle), {6.5, true, colours.frontLegend},
                    Canvas::Align::centre, r.width() - 3);
    }
}

// The horizontal room a legend above key `index` of a row may take: up to half-way to its
// neighbours.
std::pair<double, double> legendRoom(const std::vector<QRectF>& row, size_t index) {
    const QRectF& r = row[index];
    const double left = index == 0 ? r.left() - 5 : (row[index - 1].right() + r.left()) / 2 + 0.6;
    const double right =
        index + 1 == row.size() ? r.right() + 5 : (r.right() + row[index + 1].left()) / 2 - 0.6;
    return {left, right};
}

bool isClearFunction(const KeyLegend* key) {
    return key != nullptr && key->f.starts_with("CLEAR ") && key->f.size() > 6;
}

void drawClearBracket(Canvas& canvas, double left, double right, double keysTop) {
    QPainter& painter = canvas.painter();
    const double y = keysTop - clearBracketRise;
    const Canvas::TextStyle style{6.0, true, ArtPalette::goldPrint, 0.3};
    const double half = canvas.textWidth(clearWord, style) / 2 + 1.6;
    const double middle = (left + right) / 2;
    painter.setPen(QPen(QColor::fromRgba(ArtPalette::goldPrint), 0.6, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF{QPointF(left, y + 2.6), QPointF(left, y), QPointF(middle - half, y)});
    painter.drawPolyline(QPolygonF{QPointF(middle + half, y), QPointF(right, y), QPointF(right, y + 2.6)});
    canvas.text(clearWord, QPointF(middle, y), style);
}

// f above the key; on the HP-34C f on the left and g on the right, as one centred group.
void drawShiftedAbove(Canvas& canvas, const ModelLegends& legends, const KeyLegend& key, const QRectF& r,
                      std::pair<double, double> room, bool underClearBracket) {
    QString f = text(key.f);
    if (underClearBracket) {
        f = f.mid(clearWord.size() + 1);
    }
    const QString g = legends.shiftsAboveKey ? text(key.g) : QString();
    const double y = r.top() - shiftLegendRise;
    Canvas::TextStyle gold{shiftLegendSize, true, ArtPalette::goldPrint};
    Canvas::TextStyle blue{shiftLegendSize, true, ArtPalette::bluePrint};
    const double available = room.second - room.first;
    if (g.isEmpty() || f.isEmpty()) {
        const bool onlyG = f.isEmpty();
        if (!onlyG || !g.isEmpty()) {
            canvas.text(onlyG ? g : f, QPointF(r.center().x(), y), onlyG ? blue : gold, Canvas::Align::centre,
                        available);
        }
        return;
    }
    constexpr double gap = 3.2;
    const double natural = canvas.textWidth(f, gold) + gap + canvas.textWidth(g, blue);
    const double factor = std::max(0.7, std::min(1.0, available / natural));
    gold.size *= factor;
    blue.size *= factor;
    const double fWidth = canvas.textWidth(f, gold);
    const double width = fWidth + gap * factor + canvas.textWidth(g, blue);
    const double left =
        std::clamp(r.center().x() - width / 2, room.first, std::max(room.first, room.second - width));
    canvas.text(f, QPointF(left, y), gold, Canvas::Align::left);
    canvas.text(g, QPointF(left + fWidth + gap * factor, y), blue, Canvas::Align::left);
}

void drawRow(Canvas& canvas, const CalculatorModel& model, const ModelLegends* legends,
             const std::vector<int>& row) {
    std::vector<QRectF> rects;
    for (int position : row) {
        rects.push_back(Photo::keyRect(position));
    }
    // Runs of two or more neighbouring CLEAR functions share one bracket.
    std::vector<bool> bracketed(row.size(), false);
    for (size_t i = 0; legends != nullptr && i < row.size();) {
        size_t end = i;
        while (end < row.size() && isClearFunction(legends->at(row[end]))) {
            ++end;
        }
        if (end - i >= 2) {
            std::fill(bracketed.begin() + long(i), bracketed.begin() + long(end), true);
            drawClearBracket(canvas, rects[i].left() + 1.5, rects[end - 1].right() - 1.5, rects[i].top());
        }
        i = std::max(end, i + 1);
    }
    for (size_t i = 0; i < row.size(); ++i) {
        const int position = row[i];
        const ArtPalette::KeyColours colours = Artwork::keyColours(model, position);
        drawKeyBody(canvas.painter(), rects[i], colours);
        if (legends == nullptr) {
            continue;
        }
        const KeyLegend* key = legends->at(position);
        if (key == nullptr) {
            continue;
        }
        drawKeyLegends(canvas, rects[i], *key, colours, legends->front(position));
        drawShiftedAbove(canvas, *legends, *key, rects[i], legendRoom(rects, i), bracketed[i]);
    }
}

} // namespace

namespace Drawing {

void drawKeyboard(Canvas& canvas, const CalculatorModel& model) {
    const std::string id = model.id.toStdString();
    const ModelLegends* legends = KeyLegends::of(id);
    for (const std::vector<int>& row : KeyPosition::rows()) {
        drawRow(canvas, model, legends, row);
    }
}

} // namespace Drawing

namespace Artwork {

ArtPalette::KeyColours keyColours(const CalculatorModel& model, int position) {
    const ModelLegends* legends = KeyLegends::of(model.id.toStdString());
    const KeyLegend* key = legends != nullptr ? legends->at(position) : nullptr;
    if (key != nullptr && key->isShiftKey()) {
        if (key->top == "f") {
            return ArtPalette::goldKey;
        }
        return key->top == "g" ? ArtPalette::blueKey : ArtPalette::blackKey;
    }
    // The digit block (rows 3 to 6) is light on every model; the HP-34C's other keys too.
    const bool light = model.lightKeys || position / 10 >= 3;
    if (!light) {
        return ArtPalette::darkKey;
    }
    return legends != nullptr && legends->shiftsAboveKey ? ArtPalette::lightKeyBlackFront
                                                         : ArtPalette::lightKey;
}

} // namespace Artwork
