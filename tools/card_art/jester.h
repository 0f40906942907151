#pragma once

// The game's jester emblem, drawn from its 100 by 100 design: the same figure sits on the
// Jokers, in the logo and on the application icon.

#include <QColor>
#include <QRectF>

class QPainter;

namespace tavumo::art {

void paintJester(QPainter& painter, const QRectF& box, const QColor& color);

}  // namespace tavumo::art
