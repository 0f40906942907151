/*
 * Describes gradients independently of any box and turns them into Qt brushes once the box is
 * known. The factories store alignments and colour stops, and brushFor() resolves them to points
 * and lengths, so one decoration serves boxes of every size. The shadow measure and the alpha
 * helper stand apart from that path.
 */
#include "theme/box_decoration.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace tavumo {
namespace {

// A single colour gets position 0, which avoids dividing by zero; an empty list gives no stops.
QGradientStops evenlySpaced(const QList<QColor>& colors) {
    QGradientStops stops;
    const qsizetype last = colors.size() - 1;
    for (qsizetype i = 0; i < colors.size(); ++i) {
        stops.append({last > 0 ? qreal(i) / qreal(last) : 0.0, colors[i]});
    }
    return stops;
}

// Alignments run from -1 to 1 across the box with 0 in the middle, so {0, -1} is the middle of the
// top edge.
QPointF resolve(QPointF alignment, const QRectF& box) {
    return {box.center().x() + alignment.x() * box.width() / 2,
            box.center().y() + alignment.y() * box.height() / 2};
}

}  // namespace

BoxGradient BoxGradient::vertical(const QList<QColor>& colors) {
    return linear({0, -1}, {0, 1}, colors);
}

BoxGradient BoxGradient::linear(QPointF begin, QPointF end, const QList<QColor>& colors) {
    BoxGradient gradient;
    gradient.kind = Kind::linear;
    gradient.begin = begin;
    gradient.end = end;
    gradient.stops = evenlySpaced(colors);
    return gradient;
}

BoxGradient BoxGradient::radial(QPointF center, qreal radius, const QList<QColor>& colors) {
    return radial(center, radius, evenlySpaced(colors));
}

BoxGradient BoxGradient::radial(QPointF center, qreal radius, QGradientStops stops) {
    BoxGradient gradient;
    gradient.kind = Kind::radial;
    gradient.center = center;
    gradient.radius = radius;
    gradient.stops = std::move(stops);
    return gradient;
}

QBrush BoxGradient::brushFor(const QRectF& box) const {
    if (kind == Kind::linear) {
        QLinearGradient gradient(resolve(begin, box), resolve(end, box));
        gradient.setStops(stops);
        return QBrush(gradient);
    }
    // The floor keeps the radius above zero for an empty box.
    const qreal shorter = std::min(box.width(), box.height());
    QRadialGradient gradient(resolve(center, box), std::max(radius * shorter, 0.001));
    gradient.setStops(stops);
    return QBrush(gradient);
}

// Three sigmas of blur plus the larger shift, used for all sides: blur 8 at {0, 5} has sigma 5.12,
// so ceil(15.36) + 5 = 21.
qreal BoxDecoration::shadowReach() const {
    qreal reach = 0;
    for (const BoxShadow& shadow : shadows) {
        const qreal sigma = shadow.blurRadius > 0 ? 0.57735 * shadow.blurRadius + 0.5 : 0;
        const qreal shift = std::max(std::abs(shadow.offset.x()), std::abs(shadow.offset.y()));
        reach = std::max(reach, std::ceil(3 * sigma) + shift);
    }
    return reach;
}

// Replaces the colour's own alpha rather than multiplying it.
QColor withAlpha(const QColor& color, qreal alpha) {
    QColor copy = color;
    copy.setAlphaF(static_cast<float>(alpha));
    return copy;
}

}  // namespace tavumo
