#pragma once

// How a card is drawn, face up or face down: the ivory box, the artwork from the cache
// stretched into it, or a drawn face when the artwork is missing. The card widgets use it, and
// so do the pages that draw cards themselves (the menu's tilted fan, a flying card).

#include <QObject>
#include <QPainter>
#include <QRectF>

#include <functional>
#include <vector>

#include "models/playing_card.h"
#include "theme/box_decoration.h"

namespace tavumo {

// Says when card pictures scaled on the decoder threads have come in, once for a batch, so that a
// view keeping a card it drew with a stand-in draws it again.
class CardRefinements : public QObject {
    Q_OBJECT

public:
    static CardRefinements& instance();

Q_SIGNALS:
    void arrived();
};

class CardPainter {
public:
    CardPainter() = delete;

    // 7.5% of the card's width.
    static qreal cornerRadius(qreal width) { return 0.075 * width; }

    // The card decoration of `box` at `selection` between 0 (resting) and 1 (selected): border,
    // border colour and shadow are blended, so a selection can light up smoothly.
    static BoxDecoration decorationFor(const QSizeF& size, qreal selection);

    // A size a card only passes through (growing or shrinking to its place) is drawn from
    // another size of its picture, stretched, and never scaled on its own: the card's picture at
    // the size it grows to is asked for once, with prepareFace(), and is ready when it gets there.
    enum class Sizing { settled, passing };

    // A face-up card in `box`. Shadows too unless `withShadows` is false (a widget whose
    // shadows are drawn around it by a BoxShadowEffect). False when the card's picture at
    // another size stood in, stretched, while it is scaled to this size on a decoder thread:
    // whoever keeps what was painted draws it again once refinements() has moved on (the
    // windows are asked to paint again then).
    static bool paintFace(QPainter& painter, const QRectF& box, const PlayingCard& card,
                          qreal selection = 0, bool withShadows = true,
                          Sizing sizing = Sizing::settled);
    // Scales the picture of `card` for a card of `cardSize` on a decoder thread, ahead of the
    // frame that shows it at that size.
    static void prepareFace(const PlayingCard& card, QSizeF cardSize, qreal devicePixelRatio);
    // A face-down card in `box`: the blue back, or its drawn fallback. False as above.
    static bool paintBack(QPainter& painter, const QRectF& box, bool withShadows = true);

    // Scales the pictures of `cards` for cards of `cardSize` on the decoder threads and runs
    // `then` once they are in (at once when they were), unless `context` is gone by then: the
    // deal waits the few milliseconds it takes, and its first frame scales nothing.
    static void whenReady(const std::vector<PlayingCard>& cards, QSizeF cardSize,
                          qreal devicePixelRatio, const QObject* context,
                          std::function<void()> then);
    // Card pictures scaled on the decoder threads so far, and how many are on their way.
    static int refinements();
    static int pendingRefinements();
};

}  // namespace tavumo
