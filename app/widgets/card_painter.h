#pragma once

// How a card is drawn, face up or face down: the ivory box, the artwork from the cache
// stretched into it, or a drawn face when the artwork is missing. The card widgets use it, and
// so do the pages that draw cards themselves (the menu's tilted fan, a flying card).

#include <QPainter>
#include <QRectF>

#include "models/playing_card.h"
#include "theme/box_decoration.h"

namespace tavumo {

class CardPainter {
public:
    CardPainter() = delete;

    // 7.5% of the card's width.
    static qreal cornerRadius(qreal width) { return 0.075 * width; }

    // The card decoration of `box` at `selection` between 0 (resting) and 1 (selected): border,
    // border colour and shadow are blended, so a selection can light up smoothly.
    static BoxDecoration decorationFor(const QSizeF& size, qreal selection);

    // A face-up card in `box`. Shadows too unless `withShadows` is false (a widget whose
    // shadows are drawn around it by a BoxShadowEffect).
    static void paintFace(QPainter& painter, const QRectF& box, const PlayingCard& card,
                          qreal selection = 0, bool withShadows = true);
    // A face-down card in `box`: the blue back, or its drawn fallback.
    static void paintBack(QPainter& painter, const QRectF& box, bool withShadows = true);
};

}  // namespace tavumo
