/*
 * Paints the jester in layers from back to front: hat, bells, face, features and collar, each
 * later one covering what it overlaps. The painter is scaled from the 100 by 100 design to the
 * box, and its state is restored at the end.
 */
#include "jester.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace tavumo::art {

void paintJester(QPainter& painter, const QRectF& box, const QColor& color) {
    painter.save();
    painter.translate(box.topLeft());
    // The axes scale separately, so a box that is not square stretches the figure; the pen width
    // of 3 is in design units and scales too.
    painter.scale(box.width() / 100.0, box.height() / 100.0);
    painter.setRenderHint(QPainter::Antialiasing);

    QPen outline(color, 3);
    outline.setCapStyle(Qt::RoundCap);
    const auto fill = [&](const QPainterPath& path, const QColor& c) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(c);
        painter.drawPath(path);
    };
    const auto stroke = [&](const QPainterPath& path) {
        painter.setPen(outline);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    };

    QPainterPath hat;
    hat.moveTo(23, 43);
    hat.quadTo(8, 12, 5, 22);
    hat.quadTo(24, 2, 37, 30);
    hat.quadTo(44, -2, 53, 6);
    hat.lineTo(59, 31);
    hat.quadTo(80, 0, 94, 22);
    hat.quadTo(79, 18, 77, 43);
    hat.closeSubpath();
    fill(hat, color);

    // The bells sit on the hat's three tips, so their centres must move with the hat's points.
    QPainterPath bells;
    for (const QPointF at : {QPointF(5, 22), QPointF(53, 6), QPointF(94, 22)})
        bells.addEllipse(at, 4, 4);
    fill(bells, QColor::fromRgba(0xFFE7B94B));

    QPainterPath face;
    face.addEllipse(QRectF(QPointF(24, 30), QPointF(76, 82)));
    fill(face, QColor::fromRgba(0xFFFFFCF5));
    stroke(face);

    QPainterPath leftEye;
    leftEye.moveTo(31, 49);
    leftEye.quadTo(37, 42, 43, 49);
    stroke(leftEye);
    QPainterPath rightEye;
    rightEye.moveTo(57, 49);
    rightEye.quadTo(63, 42, 69, 49);
    stroke(rightEye);

    QPainterPath nose;
    nose.addEllipse(QPointF(50, 57), 6, 6);
    fill(nose, QColor::fromRgba(0xFFD8273F));

    // The control point pulls the curve only halfway: the smile's lowest point is y 72.5, not 80.
    QPainterPath smile;
    smile.moveTo(36, 65);
    smile.quadTo(50, 80, 64, 65);
    stroke(smile);

    // The upper edge dips to y 86, below the face's outline, which ends at 83.5.
    QPainterPath collar;
    collar.addPolygon(
        QPolygonF({QPointF(26, 78), QPointF(17, 94), QPointF(38, 88), QPointF(50, 100),
                   QPointF(62, 88), QPointF(83, 94), QPointF(74, 78), QPointF(50, 86)}));
    collar.closeSubpath();
    fill(collar, color);

    painter.restore();
}

}  // namespace tavumo::art
