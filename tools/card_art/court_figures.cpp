/*
 * Draws the upper half of a king, queen or jack from flat, ink-outlined shapes laid over one
 * another from back to front. paintCourtFigure picks the figure; each one starts with the hair
 * behind the head, adds the shared robe and head, and ends with headgear and whatever the hand
 * holds. Later shapes hide earlier ones, so the order of calls is part of the drawing. The suit
 * decides only the small signs on the robe, while the main colour fills the robe and the accents.
 * Pen and brush stay changed on return, so the caller saves and restores the painter.
 */
#include "court_figures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include "palette.h"
#include "suit_shapes.h"

namespace tavumo::art {
namespace {

// Leaves its pen and brush set on the painter, so a line or open curve drawn next must choose its
// own.
void inked(QPainter& p, const QPainterPath& path, const QColor& fill, qreal width = 1.6) {
    p.setPen(QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

QPainterPath ellipse(QPointF centre, qreal rx, qreal ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    // addPolygon leaves the shape open. The fill would close itself, but the ink outline would
    // lack its last edge.
    path.closeSubpath();
    return path;
}

void paintRobe(QPainter& p, Suit suit, const QColor& main) {
    QPainterPath robe;
    // The hem lies at y = 136, one unit past the mirror line at 135, so the caller's clip removes
    // its ink and no outline runs across the join of the two halves. Each right-hand x is 146
    // minus the left one, as 12 and 134.
    robe.moveTo(12, 136);
    robe.lineTo(17, 112);
    robe.cubicTo(21, 98, 40, 91, 56, 89);
    robe.lineTo(90, 89);
    robe.cubicTo(106, 91, 125, 98, 129, 112);
    robe.lineTo(134, 136);
    robe.closeSubpath();
    inked(p, robe, main);

    // The cloth is worked with small gold suit signs, as on old court garments.
    p.save();
    // This replaces the caller's clip instead of narrowing it, until the restore below. The last
    // row of signs must therefore stay above the mirror line; it is centred at y = 129.
    p.setClipPath(robe);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    for (int row = 0; row < 4; ++row) {
        for (int col = -1; col < 12; ++col) {
            p.save();
            // Odd rows shift by half the column spacing to stagger the signs: row 1, column 2
            // lands at (38, 107). Columns run from x = -4 to past the robe's right edge, and the
            // clip trims the surplus. The transforms act on the shape in reverse order, bringing
            // (50, 50) to the origin before shrinking and placing it.
            p.translate(8 + col * 12 + (row % 2) * 6, 96 + row * 11);
            p.scale(0.07, 0.07);
            p.translate(-50, -50);
            p.drawPath(suitShape(suit));
            p.restore();
        }
    }
    p.restore();

    // The embroidered front panel, with gold edges and studs.
    QPainterPath panel = polygon({{61, 92}, {85, 92}, {94, 136}, {52, 136}});
    inked(p, panel, kBlue);
    p.setPen(QPen(kGold, 2.5));
    p.drawLine(QPointF(61, 93), QPointF(53, 135));
    p.drawLine(QPointF(85, 93), QPointF(93, 135));
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    for (int row = 0; row < 3; ++row) p.drawEllipse(QPointF(73, 104 + row * 11), 2.4, 2.4);

    // Gold hems at the shoulders.
    p.setPen(QPen(kGold, 3, Qt::SolidLine, Qt::RoundCap));
    // Open curves are filled as if closed, and the brush is still gold from the studs.
    p.setBrush(Qt::NoBrush);
    QPainterPath leftHem;
    leftHem.moveTo(20, 118);
    leftHem.cubicTo(26, 104, 40, 98, 52, 96);
    p.drawPath(leftHem);
    QPainterPath rightHem;
    rightHem.moveTo(126, 118);
    rightHem.cubicTo(120, 104, 106, 98, 94, 96);
    p.drawPath(rightHem);
}

void paintHead(QPainter& p) {
    inked(p, QPainterPath(polygon({{67, 76}, {79, 76}, {80, 92}, {66, 92}})), kSkin);
    // The face reaches down to y = 82.5 and covers the top edge of the neck at 76, leaving the
    // chin as the only line there.
    inked(p, ellipse(QPointF(73, 64), 15.5, 18.5), kSkin);
    // Eyes, brows, nose and mouth: a few ink strokes in the manner of an engraving.
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(67, 62), 1.7, 1.7);
    p.drawEllipse(QPointF(79, 62), 1.7, 1.7);
    p.setPen(QPen(kInk, 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(63.5, 57.5), QPointF(70, 56.5));
    p.drawLine(QPointF(76, 56.5), QPointF(82.5, 57.5));
    QPainterPath nose;
    nose.moveTo(73.5, 63);
    nose.quadTo(70.5, 69.5, 74.5, 70);
    p.drawPath(nose);
    p.setPen(QPen(kLips, 1.8, Qt::SolidLine, Qt::RoundCap));
    QPainterPath mouth;
    mouth.moveTo(69, 75);
    mouth.quadTo(73, 77.5, 77, 75);
    p.drawPath(mouth);
}

// Must come before paintHead: the neck ends at y = 92 and covers part of this collar, which starts
// at 85.5, so the head rises out of it.
void paintRuff(QPainter& p) {
    QPainterPath ruff = ellipse(QPointF(73, 91), 21, 5.5);
    inked(p, ruff, kGold, 1.3);
    p.setPen(QPen(kGoldDark, 1));
    for (int i = -3; i <= 3; ++i)
        p.drawLine(QPointF(73 + i * 5.5, 86.5), QPointF(73 + i * 5.5, 95.5));
}

void paintKing(QPainter& p, Suit suit, const QColor& main) {
    // Hair behind the head.
    inked(p, ellipse(QPointF(73, 66), 20, 21), kHairBrown);
    paintRobe(p, suit, main);
    paintRuff(p);
    paintHead(p);
    // Full beard and moustache.
    QPainterPath beard;
    // The upper edge crosses the middle at y = 73, between the nose and the mouth. It hides the
    // mouth from paintHead, which is why another is drawn on the beard at y = 79.
    beard.moveTo(58, 68);
    beard.cubicTo(58, 84, 66, 96, 73, 99);
    beard.cubicTo(80, 96, 88, 84, 88, 68);
    beard.cubicTo(84, 76, 80, 73, 73, 73);
    beard.cubicTo(66, 73, 62, 76, 58, 68);
    beard.closeSubpath();
    inked(p, beard, kHairBrown, 1.3);
    p.setPen(QPen(kLips, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(70, 79), QPointF(76, 79));
    // Crown: five points with pearls on a jewelled band.
    QPainterPath crown =
        polygon({{55, 47}, {54, 24}, {63.5, 35}, {73, 17}, {82.5, 35}, {92, 24}, {91, 47}});
    inked(p, crown, kGold);
    // Reaches one unit below the crown's base at y = 47 to hide that outline.
    inked(p, QPainterPath(polygon({{55, 41}, {91, 41}, {91, 48}, {55, 48}})), kGoldDark, 1.2);
    for (const QPointF tip : {QPointF(54, 23), QPointF(73, 16), QPointF(92, 23)})
        inked(p, ellipse(tip, 2.8, 2.8), kIvory, 1);
    inked(p, ellipse(QPointF(73, 44.5), 3.2, 2.6), main, 1);
    inked(p, ellipse(QPointF(62, 44.5), 2, 2), kBlue, 0.8);
    inked(p, ellipse(QPointF(84, 44.5), 2, 2), kBlue, 0.8);
    // Sword held upright at his side.
    inked(p, QPainterPath(polygon({{111.5, 98}, {111.5, 26}, {114, 20}, {116.5, 26}, {116.5, 98}})),
          kSteel, 1.2);
    inked(p, QPainterPath(polygon({{103, 98}, {125, 98}, {125, 103}, {103, 103}})), kGold, 1.2);
    inked(p, QPainterPath(polygon({{111.5, 103}, {116.5, 103}, {116.5, 115}, {111.5, 115}})),
          kGoldDark, 1.2);
    // Painted after the grip so that the hand closes around it.
    inked(p, ellipse(QPointF(114, 109), 6, 5), kSkin, 1.2);
}

void paintQueen(QPainter& p, Suit suit, const QColor& main) {
    // Long hair falling to the shoulders.
    QPainterPath hair;
    hair.moveTo(54, 62);
    hair.cubicTo(50, 40, 96, 40, 92, 62);
    hair.cubicTo(95, 78, 100, 90, 96, 100);
    hair.lineTo(50, 100);
    hair.cubicTo(46, 90, 51, 78, 54, 62);
    hair.closeSubpath();
    inked(p, hair, kGoldDark);
    // Covers the flat lower edge of the hair at y = 100, so the hair seems to fall behind the
    // shoulders.
    paintRobe(p, suit, main);
    // Necklace instead of a ruff.
    QPainterPath neckline;
    neckline.moveTo(60, 90);
    neckline.quadTo(73, 102, 86, 90);
    p.setPen(QPen(kGold, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(neckline);
    paintHead(p);
    // Hangs at the lowest point of the necklace: the curve's middle is at y = 96, halfway between
    // its ends at 90 and its control point at 102.
    inked(p, ellipse(QPointF(73, 96.5), 2.6, 2.6), main, 1);
    // Tiara with a blue stone.
    QPainterPath tiara =
        polygon({{58, 48}, {60, 39}, {66, 42}, {73, 29}, {80, 42}, {86, 39}, {88, 48}});
    inked(p, tiara, kGold);
    inked(p, ellipse(QPointF(73, 41), 3.2, 3.6), kBlue, 1);
    for (const QPointF tip : {QPointF(60, 38), QPointF(73, 28), QPointF(86, 38)})
        inked(p, ellipse(tip, 2.2, 2.2), kIvory, 0.9);
    // A flower held at her side.
    p.setPen(QPen(QColor::fromRgba(0xFF3C7A3A), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath stem;
    stem.moveTo(34, 110);
    stem.cubicTo(30, 90, 34, 72, 30, 58);
    p.drawPath(stem);
    for (int i = 0; i < 5; ++i) {
        // Starting at -90 degrees puts the first petal straight up, at (30, 45.5). The petals
        // overlap and hide the stem's end, and the gold centre covers the gap between them.
        const qreal a = (i * 72.0 - 90) * std::numbers::pi / 180.0;
        inked(p, ellipse(QPointF(30 + 6.5 * std::cos(a), 52 + 6.5 * std::sin(a)), 4.6, 4.6), main,
              1);
    }
    inked(p, ellipse(QPointF(30, 52), 3.2, 3.2), kGold, 1);
    inked(p, ellipse(QPointF(34, 110), 6, 5), kSkin, 1.2);
}

void paintJack(QPainter& p, Suit suit, const QColor& main) {
    // Short curls under the cap.
    for (const QPointF curl : {QPointF(57, 60), QPointF(58, 71), QPointF(89, 60), QPointF(88, 71)})
        inked(p, ellipse(curl, 6, 6.5), kHairBrown, 1.2);
    paintRobe(p, suit, main);
    paintRuff(p);
    paintHead(p);
    // Feather sweeping back from the cap.
    QPainterPath feather;
    // The root at (84, 44) lies under the cap, which is painted later and makes the feather look
    // tucked in.
    feather.moveTo(84, 44);
    feather.cubicTo(96, 22, 110, 10, 128, 6);
    feather.cubicTo(122, 20, 108, 36, 90, 49);
    feather.closeSubpath();
    inked(p, feather, kBlue, 1.3);
    p.setPen(QPen(kIvory, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath rib;
    rib.moveTo(87, 46);
    rib.cubicTo(100, 28, 112, 16, 126, 7);
    p.drawPath(rib);
    // Cap with a gold band.
    QPainterPath cap;
    cap.moveTo(54, 52);
    cap.cubicTo(48, 30, 92, 22, 96, 46);
    cap.quadTo(74, 42, 54, 52);
    cap.closeSubpath();
    inked(p, cap, main);
    QPainterPath band;
    band.moveTo(55, 50);
    band.quadTo(74, 41, 95, 45);
    p.setPen(QPen(kGold, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(band);
    // A halberd over his shoulder.
    inked(p, QPainterPath(polygon({{113, 116}, {113, 24}, {116.5, 24}, {116.5, 116}})), kGoldDark,
          1.1);
    QPainterPath blade;
    // Two separate outlines in one path: the axe blade, which starts half a unit inside the
    // shaft's right edge so that they join, and the spike standing on the shaft's top at y = 24.
    blade.moveTo(116, 30);
    blade.quadTo(132, 32, 130, 48);
    blade.quadTo(124, 40, 116, 42);
    blade.closeSubpath();
    blade.moveTo(114.75, 12);
    blade.lineTo(118, 24);
    blade.lineTo(111.5, 24);
    blade.closeSubpath();
    inked(p, blade, kSteel, 1.1);
    inked(p, ellipse(QPointF(114.75, 104), 6, 5), kSkin, 1.2);
}

}  // namespace

// Any value other than king or queen draws a jack, so callers must pass court cards only. The
// caller enlarges the figure by 1.1 from the mirror line and clips it to the frame, which leaves y
// from about 12.3 (135 - 135 / 1.1) to 135 visible.
void paintCourtFigure(QPainter& p, Suit suit, CardValue value, const QColor& main) {
    switch (value) {
        case CardValue::king:
            paintKing(p, suit, main);
            break;
        case CardValue::queen:
            paintQueen(p, suit, main);
            break;
        default:
            paintJack(p, suit, main);
            break;
    }
}

}  // namespace tavumo::art
