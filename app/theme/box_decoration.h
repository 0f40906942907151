#pragma once

// The value a decorated box is drawn from: a fill (a colour or a gradient), a border of one
// width on all four sides, one corner radius for all four corners, and shadows painted behind
// the box in order. Plain values: the theme builds a fresh one on every call and nothing holds
// on to them.

#include <QBrush>
#include <QColor>
#include <QGradientStops>
#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

namespace tavumo {

// A shadow of a box or of lettering: the shape, moved by `offset` and blurred by `blurRadius`
// (a Gaussian whose sigma is 0.57735 × blurRadius + 0.5, as shadows are usually specified).
struct BoxShadow {
    QColor color;
    QPointF offset;
    qreal blurRadius = 0;

    bool operator==(const BoxShadow&) const = default;
};

struct BoxBorder {
    QColor color;
    qreal width = 0;

    bool operator==(const BoxBorder&) const = default;
};

// A gradient fill in box-relative terms, resolved against a box only when it is painted.
// Points are alignments: (−1, −1) is the top-left corner, (1, 1) the bottom-right one. A
// radial radius is a fraction of the box's shorter side, so the gradient stays circular.
struct BoxGradient {
    enum class Kind { linear, radial };

    Kind kind = Kind::linear;
    QPointF begin{0, -1};  // linear
    QPointF end{0, 1};     // linear
    QPointF center;        // radial
    qreal radius = 0.5;    // radial
    QGradientStops stops;

    // Colours evenly spaced from the top centre to the bottom centre.
    static BoxGradient vertical(const QList<QColor>& colors);
    static BoxGradient linear(QPointF begin, QPointF end, const QList<QColor>& colors);
    static BoxGradient radial(QPointF center, qreal radius, const QList<QColor>& colors);
    static BoxGradient radial(QPointF center, qreal radius, QGradientStops stops);

    QBrush brushFor(const QRectF& box) const;

    bool operator==(const BoxGradient&) const = default;
};

struct BoxDecoration {
    QColor color = Qt::transparent;       // used when there is no gradient
    std::optional<BoxGradient> gradient;  // takes the place of the colour
    std::optional<BoxBorder> border;
    qreal radius = 0;
    QList<BoxShadow> shadows;

    BoxDecoration withRadius(qreal newRadius) const {
        BoxDecoration copy = *this;
        copy.radius = newRadius;
        return copy;
    }
    QBrush fillFor(const QRectF& box) const {
        return gradient ? gradient->brushFor(box) : QBrush(color);
    }
    // How far the shadows reach beyond the box on each side (blur and offset together).
    qreal shadowReach() const;

    bool operator==(const BoxDecoration&) const = default;
};

// A colour with its alpha replaced: "black at 42%" is withAlpha(Qt::black, 0.42).
QColor withAlpha(const QColor& color, qreal alpha);

}  // namespace tavumo
