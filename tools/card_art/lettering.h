#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QString>

class QPainter;

namespace tavumo::art {

// A text as an outline at a font size of 100 pixels, baseline at y = 0.
QPainterPath textOutline(const QString& text, const QString& family);

// Places `outline` (from textOutline) so that its capitals are `capHeight` tall, the baseline
// runs through `baselineCentre` and the text is centred on it; a text wider than `maxWidth`
// is narrowed rather than shrunk, so "10" keeps the height of "A" in the corner index.
QPainterPath fitText(const QPainterPath& outline, const QString& family, QPointF baselineCentre,
                     qreal capHeight, qreal maxWidth);

}  // namespace tavumo::art
