#pragma once

// The four suit symbols as filled vector outlines, so every pip and index is drawn at any size
// without a font. Each shape is designed in a 100 by 100 box whose centre is the pip's centre.

#include <QColor>
#include <QPainterPath>
#include <QPointF>

#include "models/playing_card.h"

class QPainter;

namespace tavumo::art {

inline constexpr QRgb kRed = 0xFFD41F27;
inline constexpr QRgb kNearBlack = 0xFF111820;

QColor suitColor(Suit suit);
const QPainterPath& suitShape(Suit suit);

// Fills the suit's shape centred on `centre`, `width` pixels across (the height follows the
// 100 by 100 design box), turned upside down when `inverted`.
void drawPip(QPainter& painter, Suit suit, QPointF centre, qreal width, bool inverted = false);

}  // namespace tavumo::art
