#pragma once

// The table's cards drawn once per size and pixel ratio into pictures with room around them
// for their resting shadow, so that painting a pile or a hand copies a few pictures instead of
// drawing shadows and scaling artwork on every frame.

#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <QSizeF>

#include "models/playing_card.h"

namespace tavumo {

class CardPixmaps {
public:
    CardPixmaps() = delete;

    // Room kept around the card in each picture for its shadow, in logical pixels.
    static qreal shadowRoom();
    // A face-up card of `size` and its shadow. Drawn afresh once the card's artwork arrives.
    static QPixmap face(const PlayingCard& card, QSizeF size, qreal devicePixelRatio);
    // A face-down card of `size` and its shadow.
    static QPixmap back(QSizeF size, qreal devicePixelRatio);
    // Draws a picture of face() or back() so that its card fills `box`.
    static void draw(QPainter& painter, const QPixmap& pixmap, const QRectF& box);

    // Pictures drawn so far (tests: a repaint draws none).
    static int renders();
};

}  // namespace tavumo
