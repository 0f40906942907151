#include "widgets/box_shadow_effect.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "theme/decoration_painter.h"

namespace tavumo {

BoxShadowEffect::BoxShadowEffect(QObject* parent) : QGraphicsEffect(parent) {}

void BoxShadowEffect::setDecoration(const BoxDecoration& decoration) {
    setDecorations(decoration, decoration, 0);
}

void BoxShadowEffect::setDecorations(const BoxDecoration& from, const BoxDecoration& to,
                                     qreal progress) {
    if (from == decoration_ && to == to_ && progress == progress_) return;
    decoration_ = from;
    to_ = to;
    progress_ = progress;
    update();
}

void BoxShadowEffect::setOffset(QPointF offset) {
    if (offset == offset_) return;
    offset_ = offset;
    update();
}

void BoxShadowEffect::setReach(qreal reach) {
    if (reach == reach_) return;
    reach_ = reach;
    updateBoundingRect();
}

QRectF BoxShadowEffect::boundingRectFor(const QRectF& rect) const {
    const qreal reach =
        std::max(reach_, std::max(decoration_.shadowReach(), to_.shadowReach()) +
                             std::max(std::abs(offset_.x()), std::abs(offset_.y()))) +
        1;
    return rect.adjusted(-reach, -reach, reach, reach);
}

void BoxShadowEffect::draw(QPainter* painter) {
    const QRectF box = sourceBoundingRect(Qt::LogicalCoordinates);
    painter->save();
    painter->translate(offset_);
    if (progress_ < 1) {
        painter->setOpacity(1 - progress_);
        DecorationPainter::paintShadows(*painter, box, decoration_);
    }
    if (progress_ > 0) {
        painter->setOpacity(progress_);
        DecorationPainter::paintShadows(*painter, box, to_);
    }
    painter->restore();
    if (offset_.isNull()) {
        drawSource(painter);
        return;
    }
    // Drawn straight, the widget would stay in its place; moved, it goes through a picture of
    // itself, which the effect keeps while the widget does not change.
    QPoint origin;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &origin, NoPad);
    painter->drawPixmap(QPointF(origin) + offset_, pixmap);
}

}  // namespace tavumo
