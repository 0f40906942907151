#include "screens/table/opponent_hand_view.h"

#include <QPainter>

#include <algorithm>

#include "screens/table/card_pixmaps.h"
#include "screens/table/table_reading.h"
#include "widgets/hand_layout.h"

namespace tavumo {

OpponentHandView::OpponentHandView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Opponent's hand"));
    setAccessibleDescription(QStringLiteral("0 cards"));
}

void OpponentHandView::setHand(int count, QSizeF nominalCard) {
    count = std::max(0, count);
    if (count == count_ && nominalCard == nominal_) return;
    if (count != count_) reading::setDescription(this, reading::cardCount(count));
    count_ = count;
    nominal_ = nominalCard;
    update();
}

void OpponentHandView::setOpacity(qreal opacity) {
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == opacity_) return;
    opacity_ = opacity;
    update();
}

double OpponentHandView::heightFor(QSizeF nominalCard) {
    return kScale * nominalCard.height() + HandLayout::kRowGap;
}

QList<QRectF> OpponentHandView::cardRects() const {
    QList<QRectF> rects;
    if (count_ == 0 || nominal_.isEmpty()) return rects;
    const HandLayout layout =
        HandLayout::fit(count_, height() - HandLayout::kRowGap, width(), kScale * nominal_.height(),
                        kScale * nominal_.width());
    if (layout.rows() == 0) return rects;
    rects.reserve(count_);
    // Rows hang from the top.
    for (int i = 0; i < count_; ++i) {
        const HandLayout::Place place = layout.place(i, count_, width());
        rects.append(
            QRectF(place.left, place.top, layout.cardWidth(), layout.cardHeight()));
    }
    return rects;
}

void OpponentHandView::paintEvent(QPaintEvent*) {
    if (opacity_ <= 0) return;
    const QList<QRectF> rects = cardRects();
    if (rects.isEmpty()) return;
    QPainter painter(this);
    painter.setOpacity(opacity_);
    // Every back has the same size: one picture, drawn earliest first so later ones lie over.
    const QPixmap back = CardPixmaps::back(rects.first().size(), devicePixelRatioF());
    for (const QRectF& rect : rects) CardPixmaps::draw(painter, back, rect);
}

}  // namespace tavumo
