/*
 * Draws the icons as strokes and fills with fixed coordinates in a 24 by 24 box. paintScreenIcon
 * maps that box onto the target rectangle and guards the caller's painter state, then paintIn24
 * picks the shapes, with arrow, outline and fourPointStar as shared parts. IconView keeps one icon
 * and one colour and sends them through the same function on every repaint. Shapes are drawn in
 * order, so later ones lie on top.
 */
#include "screens/screen_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace tavumo {
namespace {

// The width is in units of the 24 box and scales with the painter: 1.9 becomes 3.8 in a 48 pixel
// box. Round caps reach half a width past the end of each line.
QPen outline(const QColor& color, double width = 1.9) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A star with four points, its long axes upright, centred on c.
QPainterPath fourPointStar(QPointF c, double radius) {
    QPainterPath star;
    // The waist places the control points, which the curves bend towards without touching. For
    // radius 8 it is 2.24, and the middle of each curve lies 3.12 right or left of and above or
    // below the centre, where a straight edge would pass at 4.
    const double waist = radius * 0.28;
    star.moveTo(c.x(), c.y() - radius);
    star.quadTo(c.x() + waist, c.y() - waist, c.x() + radius, c.y());
    star.quadTo(c.x() + waist, c.y() + waist, c.x(), c.y() + radius);
    star.quadTo(c.x() - waist, c.y() + waist, c.x() - radius, c.y());
    star.quadTo(c.x() - waist, c.y() - waist, c.x(), c.y() - radius);
    star.closeSubpath();
    return star;
}

void arrow(QPainter& p, const QColor& color, bool right) {
    p.setPen(outline(color, 2.2));
    p.setBrush(Qt::NoBrush);
    // The left arrow mirrors the right one about x = 12, so each pair adds up to 24: 19.5 and 4.5,
    // 13 and 11. A change to one value needs its partner changed too.
    const double tip = right ? 19.5 : 4.5;
    const double tail = right ? 4.5 : 19.5;
    const double back = right ? 13 : 11;
    p.drawLine(QPointF(tail, 12), QPointF(tip, 12));
    QPainterPath head;
    head.moveTo(back, 5.5);
    head.lineTo(tip, 12);
    head.lineTo(back, 18.5);
    p.drawPath(head);
}

void paintIn24(QPainter& p, ScreenIcon icon, const QColor& color) {
    // The cases share one painter, and each sets the pen and brush it needs instead of relying on
    // what the caller left there. There is no default, so an icon without a case would draw
    // nothing.
    switch (icon) {
        case ScreenIcon::cardStack: {
            p.setPen(outline(color));
            p.setBrush(Qt::NoBrush);
            // Only the rear card is turned, by 14 degrees counterclockwise about the centre of the
            // box. The pen and brush are set before save, so they still hold for the upright card
            // after restore.
            p.save();
            p.translate(12, 12);
            p.rotate(-14);
            p.drawRoundedRect(QRectF(-7.5, -9.5, 11.5, 16), 1.8, 1.8);
            p.restore();
            p.drawRoundedRect(QRectF(9, 4.5, 11.5, 16), 1.8, 1.8);
            break;
        }
        case ScreenIcon::sparkles:
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawPath(fourPointStar({10, 13.5}, 8));
            p.drawPath(fourPointStar({18.5, 5.5}, 3.8));
            p.drawPath(fourPointStar({19, 18.5}, 3));
            break;
        case ScreenIcon::arrowForward:
            arrow(p, color, true);
            break;
        case ScreenIcon::arrowBack:
            arrow(p, color, false);
            break;
        case ScreenIcon::wifiOff: {
            p.setPen(outline(color, 2));
            p.setBrush(Qt::NoBrush);
            const QPointF c(12, 19);
            for (const double r : {14.0, 9.5, 5.0}) {
                // Qt counts arc angles in sixteenths of a degree, counterclockwise from three
                // o'clock. Starting at 45 and spanning 90 degrees gives an arch centred straight
                // above the dot; the largest one peaks at y = 19 - 14 = 5.
                p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
            }
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawEllipse(c, 1.7, 1.7);
            p.setPen(outline(color, 2.2));
            p.drawLine(QPointF(3.5, 3.5), QPointF(20.5, 20.5));
            break;
        }
        case ScreenIcon::person: {
            p.setPen(outline(color));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(12, 8), 3.8, 3.8);
            QPainterPath shoulders;
            shoulders.moveTo(4.5, 20);
            shoulders.cubicTo(4.5, 15, 8, 13.8, 12, 13.8);
            shoulders.cubicTo(16, 13.8, 19.5, 15, 19.5, 20);
            // Closing the path draws the straight lower edge from (19.5, 20) back to (4.5, 20).
            shoulders.closeSubpath();
            p.drawPath(shoulders);
            break;
        }
        case ScreenIcon::trophy: {
            p.setPen(outline(color));
            p.setBrush(Qt::NoBrush);
            QPainterPath cup;
            cup.moveTo(7, 4);
            cup.lineTo(17, 4);
            cup.lineTo(17, 9);
            cup.cubicTo(17, 12.5, 14.8, 14.5, 12, 14.5);
            cup.cubicTo(9.2, 14.5, 7, 12.5, 7, 9);
            cup.closeSubpath();
            p.drawPath(cup);
            QPainterPath handles;
            handles.moveTo(7, 6);
            handles.lineTo(4, 6);
            handles.cubicTo(4, 9.5, 5.5, 10.5, 7.4, 10.8);
            // A second moveTo starts the right handle in the same path without a line joining it
            // to the left one. Both stay open, their ends meeting the sides of the cup.
            handles.moveTo(17, 6);
            handles.lineTo(20, 6);
            handles.cubicTo(20, 9.5, 18.5, 10.5, 16.6, 10.8);
            p.drawPath(handles);
            p.drawLine(QPointF(12, 14.5), QPointF(12, 18));
            p.drawLine(QPointF(8, 20), QPointF(16, 20));
            p.drawLine(QPointF(9.5, 18), QPointF(14.5, 18));
            break;
        }
        case ScreenIcon::flag: {
            p.setPen(outline(color, 2.2));
            p.drawLine(QPointF(5.5, 3), QPointF(5.5, 21));
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            QPainterPath cloth;
            cloth.moveTo(5.5, 4);
            cloth.cubicTo(9, 2.5, 12, 5.5, 15.5, 4.5);
            cloth.lineTo(19.5, 4);
            // This point lies left of the two corners at x = 19.5 and cuts the notch into the free
            // end of the cloth.
            cloth.lineTo(17, 8.5);
            cloth.lineTo(19.5, 13);
            cloth.cubicTo(16, 14, 13, 11, 9, 12.5);
            cloth.lineTo(5.5, 13.5);
            cloth.closeSubpath();
            p.drawPath(cloth);
            break;
        }
        case ScreenIcon::shield: {
            p.setPen(outline(color));
            p.setBrush(Qt::NoBrush);
            QPainterPath shield;
            shield.moveTo(12, 2.5);
            shield.lineTo(19.5, 5.5);
            shield.lineTo(19.5, 11);
            // The two curves mirror each other about x = 12 (16.3 + 7.7 = 24) and meet in the
            // point at the bottom.
            shield.cubicTo(19.5, 16, 16.3, 19.8, 12, 21.5);
            shield.cubicTo(7.7, 19.8, 4.5, 16, 4.5, 11);
            shield.lineTo(4.5, 5.5);
            shield.closeSubpath();
            p.drawPath(shield);
            break;
        }
        case ScreenIcon::help: {
            p.setPen(outline(color));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(12, 12), 9.3, 9.3);
            QPainterPath mark;
            mark.moveTo(9.2, 9.6);
            mark.cubicTo(9.2, 7.8, 10.5, 6.8, 12, 6.8);
            mark.cubicTo(13.6, 6.8, 14.8, 7.9, 14.8, 9.3);
            mark.cubicTo(14.8, 11.3, 12, 11.5, 12, 13.8);
            p.drawPath(mark);
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            // The hook ends at 13.8, or 14.75 with its round cap, and the dot begins at 17 - 1.25
            // = 15.75, which leaves a gap of one unit.
            p.drawEllipse(QPointF(12, 17), 1.25, 1.25);
            break;
        }
        case ScreenIcon::scissors: {
            // Two finger loops below, the blades crossing above them.
            p.setPen(outline(color, 2.0));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(7, 17.5), 3, 3);
            p.drawEllipse(QPointF(17, 17.5), 3, 3);
            // Each blade starts at the rim of one loop and leans to the opposite side, so the two
            // cross at about (12, 11.5).
            p.drawLine(QPointF(9, 15.2), QPointF(18.5, 3.5));
            p.drawLine(QPointF(15, 15.2), QPointF(5.5, 3.5));
            break;
        }
        case ScreenIcon::addCard: {
            // A card standing upright with a plus beside its corner.
            p.setPen(outline(color));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(4, 5, 11, 15), 2, 2);
            p.setPen(outline(color, 2.2));
            p.drawLine(QPointF(19, 3), QPointF(19, 11));
            // The left arm of the plus ends at x = 15, exactly on the card's right edge (4 + 11).
            p.drawLine(QPointF(15, 7), QPointF(23, 7));
            break;
        }
        case ScreenIcon::pause: {
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawRoundedRect(QRectF(6, 4.5, 4.2, 15), 1.2, 1.2);
            p.drawRoundedRect(QRectF(13.8, 4.5, 4.2, 15), 1.2, 1.2);
            break;
        }
    }
}

}  // namespace

void paintScreenIcon(QPainter& painter, ScreenIcon icon, const QRectF& box, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving before scaling keeps the offset in the caller's units: in a 48 wide box at x = 100,
    // unit 12 lands on 100 + 24 = 124. Width and height scale separately, so a box that is not
    // square stretches the icon.
    painter.translate(box.topLeft());
    painter.scale(box.width() / 24.0, box.height() / 24.0);
    paintIn24(painter, icon, color);
    painter.restore();
}

IconView::IconView(ScreenIcon icon, int size, const QColor& color, QWidget* parent)
    : QWidget(parent), icon_(icon), color_(color) {
    // Mouse events pass through to what lies beneath, so an icon on a button does not swallow its
    // clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(size, size);
}

void IconView::setIcon(ScreenIcon icon) {
    if (icon_ == icon) return;
    icon_ = icon;
    update();
}

void IconView::setIconSize(int size) {
    setFixedSize(size, size);
}

// The icon fills the whole widget, so a new size from setIconSize needs no other change.
void IconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintScreenIcon(painter, icon_, rect(), color_);
}

}  // namespace tavumo
