#pragma once

// The parts of a calculator picture, each drawn in photo units on a Canvas.
#include "Canvas.h"

#include <QColor>
#include <QRectF>
#include <QRgb>

struct CalculatorModel;

namespace Drawing {

void drawCase(Canvas& canvas, const CalculatorModel& model);
void drawDisplay(Canvas& canvas);
void drawSwitches(Canvas& canvas, const CalculatorModel& model);
void drawKeyboard(Canvas& canvas, const CalculatorModel& model);

// A colour made lighter (amount > 0) or darker (amount < 0) by `amount` levels per channel.
QColor shade(QRgb colour, int amount);

// Fills a rounded rectangle with a vertical gradient between two colours.
void fillVertical(QPainter& painter, const QRectF& rect, double radius, const QColor& top,
                  const QColor& bottom);

} // namespace Drawing
