#pragma once

// The figures of the court cards: a king, a queen and a jack in robes patterned after their
// suit, drawn as the upper half of a double-ended card.

#include <QColor>

#include "models/playing_card.h"

class QPainter;

namespace tavumo::art {

// The half figure in a box 146 wide and 135 tall whose bottom edge is the line the card
// mirrors it on; `main` is the suit's colour.
void paintCourtFigure(QPainter& p, Suit suit, CardValue value, const QColor& main);

}  // namespace tavumo::art
