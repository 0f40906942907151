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
    dropComposed();
    update();
}

void BoxShadowEffect::setOffset(QPointF offset) {
    if (offset == offset_) return;
    offset_ = offset;
    dropComposed();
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

void BoxShadowEffect::setOpacity(qreal opacity) {
    opacity = std::clamp<qreal>(opacity, 0, 1);
    if (opacity == opacity_) return;
    opacity_ = opacity;
    update();
}

void BoxShadowEffect::setSourceKey(quint64 key) {
    if (key == sourceKey_) return;
    sourceKey_ = key;
    dropComposed();
    update();
}

// The shadows and the widget as draw() paints them, into a picture with room for the shadows.
void BoxShadowEffect::paintComposed(QPainter& painter, const QRectF& box) {
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QRectF area = boundingRectFor(box).toAlignedRect();
    if (composed_.isNull() || composedBox_ != area || composed_.devicePixelRatio() != dpr) {
        ++composedRenders_;
        composed_ = QPixmap((area.size() * dpr).toSize());
        composed_.setDevicePixelRatio(dpr);
        composed_.fill(Qt::transparent);
        composedBox_ = area;
        QPainter picture(&composed_);
        picture.translate(-area.topLeft() + offset_);
        if (progress_ < 1) {
            picture.setOpacity(1 - progress_);
            DecorationPainter::paintShadows(picture, box, decoration_);
        }
        if (progress_ > 0) {
            picture.setOpacity(progress_);
            DecorationPainter::paintShadows(picture, box, to_);
        }
        picture.setOpacity(1);
        QPoint origin;
        const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &origin, NoPad);
        picture.drawPixmap(QPointF(origin), source);
    }
    painter.drawPixmap(area.topLeft(), composed_);
}

void BoxShadowEffect::draw(QPainter* painter) {
    if (opacity_ <= 0) return;
    const QRectF box = sourceBoundingRect(Qt::LogicalCoordinates);
    const qreal base = painter->opacity() * opacity_;
    // Only a moved card keeps a picture: drawn where it lies, the widget is drawn straight.
    if (sourceKey_ != 0 && !offset_.isNull()) {
        painter->save();
        painter->setOpacity(base);
        paintComposed(*painter, box);
        painter->restore();
        return;
    }
    painter->save();
    painter->translate(offset_);
    if (progress_ < 1) {
        painter->setOpacity(base * (1 - progress_));
        DecorationPainter::paintShadows(*painter, box, decoration_);
    }
    if (progress_ > 0) {
        painter->setOpacity(base * progress_);
        DecorationPainter::paintShadows(*painter, box, to_);
    }
    painter->restore();
    painter->save();
    painter->setOpacity(base);
    if (offset_.isNull() && base >= 1) {
        drawSource(painter);
    } else {
        // Drawn straight, a widget paints itself onto the window in its place and at full
        // strength, whatever the painter says; moved or faded (a lifted card, a card being dealt
        // or dragged away) it goes through a picture of itself, which the effect keeps while the
        // widget does not change.
        QPoint origin;
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &origin, NoPad);
        painter->drawPixmap(QPointF(origin) + offset_, pixmap);
    }
    painter->restore();
}

}  // namespace tavumo
