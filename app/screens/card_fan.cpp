/*
 * Paints three fixed cards in a widget that lets the mouse through. The compact flag selects the
 * box, the card size and the spacing; setCompact() derives the fixed widget size from it, adding
 * room on each side. paintEvent() places the cards from the box's corner inside that room, so both
 * must use the same margins.
 */
#include "screens/card_fan.h"

#include <QPainter>

#include <numbers>

#include "models/playing_card.h"
#include "widgets/card_painter.h"

namespace tavumo {
namespace {
// Room around the box for the tilted cards and their shadows, which reach out of it.
constexpr int kRoomBeside = 12;
constexpr int kRoomAbove = 12;
constexpr int kRoomBelow = 16;
}  // namespace

CardFan::CardFan(bool compact, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setCompact(compact);
}

void CardFan::setCompact(bool compact) {
    compact_ = compact;
    // Compact gives 194 by 78 (170 + 24, 50 + 28), otherwise 304 by 156.
    setFixedSize(boxSize() + QSize(2 * kRoomBeside, kRoomAbove + kRoomBelow));
    update();
}

QSize CardFan::boxSize() const {
    return compact_ ? QSize(170, 50) : QSize(280, 128);
}
QSize CardFan::cardSize() const {
    return compact_ ? QSize(34, 48) : QSize(76, 106);
}

std::array<PlayingCard, 3> CardFan::cards() {
    return {PlayingCard{Suit::spades, CardValue::king}, PlayingCard{Suit::hearts, CardValue::ace},
            PlayingCard{Suit::clubs, CardValue::queen}};
}

void CardFan::paintEvent(QPaintEvent*) {
    const std::array<PlayingCard, 3> kCards = cards();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QSize box = boxSize();
    const QSizeF card = cardSize();
    const QPointF boxOrigin(kRoomBeside, kRoomAbove);
    const double shift = compact_ ? 36 : 58;
    // Later cards lie over earlier ones; the middle one is raised a little.
    for (int i = 0; i < 3; ++i) {
        const double offset = i - 1;
        // In the large size the centres lie at x = 94, 152 and 210, and at y = 87, or 82 for the
        // middle card.
        const QPointF centre(boxOrigin.x() + box.width() / 2.0 + offset * shift,
                             boxOrigin.y() + box.height() - card.height() / 2.0 - (i == 1 ? 5 : 0));
        painter.save();
        painter.translate(centre);
        // 0.18 radians, about 10.3 degrees: the left card leans left, the right one right.
        painter.rotate(offset * 0.18 * 180.0 / std::numbers::pi);
        // The origin is now the card's centre, so a rectangle around it turns in place.
        CardPainter::paintFace(
            painter, QRectF(QPointF(-card.width() / 2, -card.height() / 2), card), kCards[i]);
        painter.restore();
    }
}

}  // namespace tavumo
