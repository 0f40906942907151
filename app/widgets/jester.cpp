/*
 * Draws the emblem as vector shapes in fixed design coordinates, layered back to front: hat,
 * bells, face, features, collar. The widget keeps only a size and a colour; its setters repaint
 * when a value really changes, and paintEvent hands both to the static paint(), which can equally
 * draw into another painter.
 */
#include "widgets/jester.h"

#include <QPainterPath>

#include <cmath>

namespace tavumo {

Jester::Jester(qreal size, QColor color, QWidget* parent)
    : QWidget(parent), size_(size), color_(color) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Rounded up so that a fractional emblem is not cut off: 20.5 gets a 21-pixel widget.
    const int edge = static_cast<int>(std::ceil(size_));
    setFixedSize(edge, edge);
}

void Jester::setEmblemSize(qreal size) {
    if (size == size_) return;
    size_ = size;
    const int edge = static_cast<int>(std::ceil(size_));
    setFixedSize(edge, edge);
    // Needed even when the widget's box stays the same: going from 20.2 to 20.6 keeps 21 pixels,
    // yet the drawing grows.
    update();
}

void Jester::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
}

QSize Jester::sizeHint() const {
    const int edge = static_cast<int>(std::ceil(size_));
    return {edge, edge};
}

void Jester::paint(QPainter& painter, const QRectF& box, const QColor& color) {
    if (box.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Translating comes before scaling, so the corner is taken in the caller's units.
    painter.translate(box.topLeft());
    // Designed in a 100 by 100 box; the scale applies to the strokes as well.
    painter.scale(box.width() / 100, box.height() / 100);
    // In design units: a box 24 wide scales this stroke to 0.72.
    QPen outline(color, 3);
    outline.setCapStyle(Qt::RoundCap);

    QPainterPath hat(QPointF(23, 43));
    hat.quadTo(QPointF(8, 12), QPointF(5, 22));
    hat.quadTo(QPointF(24, 2), QPointF(37, 30));
    hat.quadTo(QPointF(44, -2), QPointF(53, 6));
    hat.lineTo(59, 31);
    hat.quadTo(QPointF(80, 0), QPointF(94, 22));
    hat.quadTo(QPointF(79, 18), QPointF(77, 43));
    hat.closeSubpath();
    painter.fillPath(hat, color);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(0xFFE7B94B));
    // The bells sit on the hat path's three tips and must move with them.
    for (const QPointF bell : {QPointF(5, 22), QPointF(53, 6), QPointF(94, 22)}) {
        painter.drawEllipse(bell, 4, 4);
    }

    // Painted after the hat, so the face hides the middle of its straight lower edge.
    const QRectF face(QPointF(24, 30), QPointF(76, 82));
    painter.setBrush(QColor::fromRgba(0xFFFFFCF5));
    painter.drawEllipse(face);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(outline);
    painter.drawEllipse(face);

    QPainterPath leftEye(QPointF(31, 49));
    // A quadratic curve reaches only halfway to its control point: this lid peaks at 45.5, not 42.
    leftEye.quadTo(QPointF(37, 42), QPointF(43, 49));
    painter.drawPath(leftEye);
    QPainterPath rightEye(QPointF(57, 49));
    rightEye.quadTo(QPointF(63, 42), QPointF(69, 49));
    painter.drawPath(rightEye);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(0xFFD8273F));
    painter.drawEllipse(QPointF(50, 57), 6, 6);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(outline);
    QPainterPath smile(QPointF(36, 65));
    smile.quadTo(QPointF(50, 80), QPointF(64, 65));
    painter.drawPath(smile);

    const QPointF collar[] = {{26, 78}, {17, 94}, {38, 88}, {50, 100},
                              {62, 88}, {83, 94}, {74, 78}, {50, 86}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(collar, static_cast<int>(std::size(collar)), Qt::WindingFill);
    painter.restore();
}

void Jester::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Uses the fractional size rather than the widget's rounded-up box, so any spare sliver lies
    // right and below.
    paint(painter, QRectF(0, 0, size_, size_), color_);
}

}  // namespace tavumo
