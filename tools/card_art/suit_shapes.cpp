/*
 * Builds the suit outlines from curves and circles and paints them as pips. The spade and the club
 * share one stem, and the finished shapes are cached on first use.
 */
#include "suit_shapes.h"

#include <QPainter>

namespace tavumo::art {
namespace {

QPainterPath heart() {
    QPainterPath p;
    p.moveTo(50, 95);
    p.cubicTo(24, 74, 2, 56, 2, 31);
    p.cubicTo(2, 14, 14, 4, 28, 4);
    p.cubicTo(39, 4, 46, 11, 50, 21);
    p.cubicTo(54, 11, 61, 4, 72, 4);
    p.cubicTo(86, 4, 98, 14, 98, 31);
    p.cubicTo(98, 56, 76, 74, 50, 95);
    p.closeSubpath();
    return p;
}

QPainterPath diamond() {
    // Slightly hollow sides, the way the diamond is traditionally cut.
    QPainterPath p;
    p.moveTo(50, 2);
    p.quadTo(66, 30, 88, 50);
    p.quadTo(66, 70, 50, 98);
    p.quadTo(34, 70, 12, 50);
    p.quadTo(34, 30, 50, 2);
    p.closeSubpath();
    return p;
}

// Starts at y 62, above the spade's notch at 70, so the two overlap and unite into one outline.
QPainterPath stem() {
    QPainterPath p;
    p.moveTo(46.5, 62);
    p.cubicTo(46, 80, 40, 90, 30, 97);
    p.lineTo(70, 97);
    p.cubicTo(60, 90, 54, 80, 53.5, 62);
    p.closeSubpath();
    return p;
}

QPainterPath spade() {
    QPainterPath p;
    p.moveTo(50, 3);
    p.cubicTo(40, 20, 4, 38, 4, 61);
    p.cubicTo(4, 75, 14, 83, 26, 83);
    p.cubicTo(36, 83, 44, 78, 48, 70);
    p.lineTo(52, 70);
    p.cubicTo(56, 78, 64, 83, 74, 83);
    p.cubicTo(86, 83, 96, 75, 96, 61);
    p.cubicTo(96, 38, 60, 20, 50, 3);
    p.closeSubpath();
    return p.united(stem());
}

// The lower circles' centres are 48 apart but their radii add up to 42, so the triangle bridges
// them. Uniting the parts matters: under the path's default odd-even fill, overlapping subpaths
// would leave holes.
QPainterPath club() {
    QPainterPath p;
    p.addEllipse(QPointF(50, 25), 21, 21);
    QPainterPath left;
    left.addEllipse(QPointF(26, 58), 21, 21);
    QPainterPath right;
    right.addEllipse(QPointF(74, 58), 21, 21);
    QPainterPath middle;
    middle.moveTo(50, 30);
    middle.lineTo(30, 58);
    middle.lineTo(70, 58);
    middle.closeSubpath();
    return p.united(left).united(right).united(middle).united(stem());
}

}  // namespace

QColor suitColor(Suit suit) {
    return QColor::fromRgba(suit == Suit::hearts || suit == Suit::diamonds ? kRed : kNearBlack);
}

const QPainterPath& suitShape(Suit suit) {
    // Indexed by the enum's number, so this order must follow Suit's. The shapes live until the
    // program ends, which keeps the returned reference valid.
    static const QPainterPath shapes[] = {heart(), diamond(), club(), spade()};
    return shapes[static_cast<int>(suit)];
}

void drawPip(QPainter& painter, Suit suit, QPointF centre, qreal width, bool inverted) {
    painter.save();
    // The transforms reach a point in reverse order: centre the design box on the origin, scale,
    // turn, then move. At width 20 the diamond's tip (50, 2) lands 9.6 above `centre`, or 9.6
    // below when inverted.
    painter.translate(centre);
    if (inverted) painter.rotate(180);
    painter.scale(width / 100.0, width / 100.0);
    painter.translate(-50, -50);
    painter.setPen(Qt::NoPen);
    painter.setBrush(suitColor(suit));
    painter.drawPath(suitShape(suit));
    painter.restore();
}

}  // namespace tavumo::art
