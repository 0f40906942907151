#include "card_faces.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>
#include <span>

#include "jester.h"
#include "lettering.h"
#include "suit_shapes.h"

namespace tavumo::art {
namespace {

constexpr qreal kW = kCardWidth;
constexpr qreal kH = kCardHeight;
const QPointF kCentre(kW / 2, kH / 2);
// 7.5% of the width, the radius the table gives its cards.
constexpr qreal kCornerRadius = 0.075 * kW;

const QColor kIvory = QColor::fromRgba(0xFFFBF8F0);
const QColor kEdge = QColor::fromRgba(0xFFCCC9C0);
const QColor kInk = QColor::fromRgba(0xFF1E1A17);
const QColor kGold = QColor::fromRgba(0xFFE9B949);
const QColor kGoldDark = QColor::fromRgba(0xFFA8741E);
const QColor kSkin = QColor::fromRgba(0xFFF7DDBB);
const QColor kBlue = QColor::fromRgba(0xFF2E5AAC);
const QColor kSteel = QColor::fromRgba(0xFFDADFE6);
const QColor kLips = QColor::fromRgba(0xFFB0433A);
const QColor kHairBrown = QColor::fromRgba(0xFF7A4A22);

QImage blankCard() {
    QImage image(kCardWidth, kCardHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void paintBlank(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kEdge, 2));
    p.setBrush(kIvory);
    p.drawRoundedRect(QRectF(1, 1, kW - 2, kH - 2), kCornerRadius, kCornerRadius);
}

// Draws `paint` twice, once as is and once turned half a circle about the card's centre, so
// the card reads the same from either end of the table.
template <typename Paint>
void bothEnds(QPainter& p, Paint paint) {
    paint();
    p.save();
    p.translate(kCentre);
    p.rotate(180);
    p.translate(-kCentre);
    paint();
    p.restore();
}

QString rankIndex(CardValue value) {
    static const std::array<const char*, 13> labels = {"A", "2", "3",  "4", "5", "6", "7",
                                                       "8", "9", "10", "J", "Q", "K"};
    return QString::fromLatin1(labels[static_cast<std::size_t>(value)]);
}

void paintIndices(QPainter& p, Suit suit, CardValue value, const Lettering& lettering) {
    const QPainterPath rank = fitText(textOutline(rankIndex(value), lettering.indexFamily),
                                      lettering.indexFamily, QPointF(27, 62), 50, 44);
    bothEnds(p, [&] {
        p.setPen(Qt::NoPen);
        p.setBrush(suitColor(suit));
        p.drawPath(rank);
        drawPip(p, suit, QPointF(27, 89), 34);
    });
}

// Pip positions of the number cards in a box whose corners are the outer pips: x is 0 (left
// column), 0.5 (middle) or 1 (right); y runs from the top row (0) to the bottom row (1).
struct PipSpot {
    qreal x;
    qreal y;
};

std::span<const PipSpot> pipLayout(CardValue value) {
    static constexpr PipSpot two[] = {{0.5, 0}, {0.5, 1}};
    static constexpr PipSpot three[] = {{0.5, 0}, {0.5, 0.5}, {0.5, 1}};
    static constexpr PipSpot four[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    static constexpr PipSpot five[] = {{0, 0}, {1, 0}, {0.5, 0.5}, {0, 1}, {1, 1}};
    static constexpr PipSpot six[] = {{0, 0}, {1, 0}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}};
    static constexpr PipSpot seven[] = {{0, 0},   {1, 0}, {0.5, 0.25}, {0, 0.5},
                                        {1, 0.5}, {0, 1}, {1, 1}};
    static constexpr PipSpot eight[] = {{0, 0},   {1, 0},      {0.5, 0.25}, {0, 0.5},
                                        {1, 0.5}, {0.5, 0.75}, {0, 1},      {1, 1}};
    static constexpr qreal third = 1.0 / 3.0;
    static constexpr PipSpot nine[] = {{0, 0},         {1, 0},     {0, third},
                                       {1, third},     {0.5, 0.5}, {0, 2 * third},
                                       {1, 2 * third}, {0, 1},     {1, 1}};
    static constexpr PipSpot ten[] = {
        {0, 0},         {1, 0},         {0.5, third / 2},     {0, third}, {1, third},
        {0, 2 * third}, {1, 2 * third}, {0.5, 1 - third / 2}, {0, 1},     {1, 1}};
    switch (value) {
        case CardValue::two:
            return two;
        case CardValue::three:
            return three;
        case CardValue::four:
            return four;
        case CardValue::five:
            return five;
        case CardValue::six:
            return six;
        case CardValue::seven:
            return seven;
        case CardValue::eight:
            return eight;
        case CardValue::nine:
            return nine;
        case CardValue::ten:
            return ten;
        default:
            return {};
    }
}

void paintPips(QPainter& p, Suit suit, CardValue value) {
    const QRectF box(QPointF(78, 64), QPointF(172, 286));
    for (const PipSpot spot : pipLayout(value)) {
        const QPointF at(box.left() + spot.x * box.width(), box.top() + spot.y * box.height());
        // Pips below the middle face the opposite end, as on any classic card.
        drawPip(p, suit, at, 46, at.y() > kCentre.y() + 0.5);
    }
}

// ---- court cards ---------------------------------------------------------------------------

// The half figure is drawn in the upper half of the frame, in a box 146 wide and 135 tall whose
// bottom edge is the line the figure is mirrored on.
constexpr QRectF kFrame(52, 40, 146, 270);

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
    path.closeSubpath();
    return path;
}

void paintRobe(QPainter& p, Suit suit, const QColor& main) {
    QPainterPath robe;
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
    p.setClipPath(robe);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    for (int row = 0; row < 4; ++row) {
        for (int col = -1; col < 12; ++col) {
            p.save();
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
    paintRobe(p, suit, main);
    // Necklace instead of a ruff.
    QPainterPath neckline;
    neckline.moveTo(60, 90);
    neckline.quadTo(73, 102, 86, 90);
    p.setPen(QPen(kGold, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(neckline);
    paintHead(p);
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

void paintCourt(QPainter& p, Suit suit, CardValue value) {
    const QColor main = suitColor(suit);
    // Frame: the suit colour outside, a gold rule inside, a warm ground behind the figure.
    p.setPen(QPen(main, 2.4));
    p.setBrush(QColor::fromRgba(0xFFF8EED6));
    p.drawRect(kFrame);
    bothEnds(p, [&] {
        p.save();
        p.setClipRect(QRectF(kFrame.left(), kFrame.top(), kFrame.width(), kFrame.height() / 2));
        p.translate(kFrame.topLeft());
        // The figure is designed a little small; grow it from the mirror line to fill its half.
        p.translate(73, 135);
        p.scale(1.1, 1.1);
        p.translate(-73, -135);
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
        p.restore();
        drawPip(p, suit, kFrame.topLeft() + QPointF(15, 16), 20);
    });
    p.setPen(QPen(kGoldDark, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(kFrame.left(), kCentre.y()), QPointF(kFrame.right(), kCentre.y()));
    p.setPen(QPen(kGold, 1.4));
    p.drawRect(kFrame.adjusted(4, 4, -4, -4));
    p.setPen(QPen(main, 2.4));
    p.drawRect(kFrame);
}

// ---- aces ----------------------------------------------------------------------------------

void paintAceOfSpades(QPainter& p, const Lettering& lettering) {
    const QColor ink = suitColor(Suit::spades);
    // A gold medallion with a ring of small diamonds.
    QRadialGradient ground(kCentre, 92);
    ground.setColorAt(0, QColor::fromRgba(0xFFFBF1D6));
    ground.setColorAt(1, QColor::fromRgba(0xFFEBD49A));
    p.setPen(QPen(ink, 2.2));
    p.setBrush(ground);
    p.drawEllipse(kCentre, 90, 104);
    p.setPen(QPen(kGoldDark, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kCentre, 82, 96);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (int i = 0; i < 24; ++i) {
        const qreal a = i * 15.0 * std::numbers::pi / 180.0;
        const QPointF at(kCentre.x() + 86 * std::cos(a), kCentre.y() + 100 * std::sin(a));
        p.save();
        p.translate(at);
        p.rotate(i * 15.0);
        p.drawPolygon(
            QPolygonF({QPointF(-3.2, 0), QPointF(0, -1.8), QPointF(3.2, 0), QPointF(0, 1.8)}));
        p.restore();
    }
    // Scrolls on either side of the spade.
    p.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (const int side : {-1, 1}) {
        QPainterPath scroll;
        scroll.moveTo(kCentre.x() + side * 40, kCentre.y() + 44);
        scroll.cubicTo(kCentre.x() + side * 74, kCentre.y() + 44, kCentre.x() + side * 76,
                       kCentre.y() + 4, kCentre.x() + side * 62, kCentre.y() - 6);
        scroll.cubicTo(kCentre.x() + side * 52, kCentre.y() - 13, kCentre.x() + side * 46,
                       kCentre.y() + 4, kCentre.x() + side * 56, kCentre.y() + 8);
        p.drawPath(scroll);
    }
    // The great spade with an ivory inlay.
    drawPip(p, Suit::spades, kCentre + QPointF(0, -6), 120);
    p.save();
    p.translate(kCentre + QPointF(0, -12));
    p.scale(0.72, 0.72);
    p.translate(-50, -50);
    p.setPen(QPen(kIvory, 3.2 / 0.72));
    p.setBrush(Qt::NoBrush);
    QPainterPath inlay = suitShape(Suit::spades);
    p.drawPath(inlay);
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawEllipse(kCentre + QPointF(0, 2), 7, 7);
    // A gold ribbon with the game's name under the spade.
    QPainterPath ribbon;
    ribbon.moveTo(kCentre.x() - 62, kCentre.y() + 72);
    ribbon.quadTo(kCentre.x(), kCentre.y() + 84, kCentre.x() + 62, kCentre.y() + 72);
    ribbon.lineTo(kCentre.x() + 58, kCentre.y() + 92);
    ribbon.quadTo(kCentre.x(), kCentre.y() + 104, kCentre.x() - 58, kCentre.y() + 92);
    ribbon.closeSubpath();
    p.setPen(QPen(ink, 1.6));
    p.setBrush(kGold);
    p.drawPath(ribbon);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(fitText(textOutline(QStringLiteral("TAVUMO"), lettering.indexFamily),
                       lettering.indexFamily, kCentre + QPointF(0, 94), 12, 90));
}

// ---- Jokers and the back -------------------------------------------------------------------

void paintJoker(QPainter& p, JokerColor color, const Lettering& lettering) {
    const QColor ink = QColor::fromRgba(color == JokerColor::red ? kRed : kNearBlack);
    const QString word = QStringLiteral("JOKER");
    bothEnds(p, [&] {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (int i = 0; i < word.size(); ++i) {
            p.drawPath(fitText(textOutline(word.mid(i, 1), lettering.indexFamily),
                               lettering.indexFamily, QPointF(25, 40 + i * 29), 24, 28));
        }
    });
    paintJester(p, QRectF(47, 46, 156, 156), ink);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(fitText(textOutline(word, lettering.indexFamily), lettering.indexFamily,
                       QPointF(kCentre.x(), 262), 34, 140));
}

}  // namespace

QImage renderFace(const PlayingCard& card, const Lettering& lettering) {
    QImage image = blankCard();
    QPainter p(&image);
    paintBlank(p);
    if (card.isJoker()) {
        paintJoker(p, *card.jokerColor(), lettering);
        return image;
    }
    const Suit suit = *card.suit();
    const CardValue value = card.value();
    paintIndices(p, suit, value, lettering);
    if (card.isAceOfSpades()) {
        paintAceOfSpades(p, lettering);
    } else if (value == CardValue::ace) {
        drawPip(p, suit, kCentre, 112);
    } else if (value == CardValue::jack || value == CardValue::queen || value == CardValue::king) {
        paintCourt(p, suit, value);
    } else {
        paintPips(p, suit, value);
    }
    return image;
}

QImage renderBack() {
    QImage image = blankCard();
    QPainter p(&image);
    paintBlank(p);

    const QRectF panel(12, 12, kW - 24, kH - 24);
    QPainterPath panelPath;
    panelPath.addRoundedRect(panel, 10, 10);
    QLinearGradient blue(panel.topLeft(), panel.bottomRight());
    blue.setColorAt(0, QColor::fromRgba(0xFF24437A));
    blue.setColorAt(0.5, QColor::fromRgba(0xFF1D355F));
    blue.setColorAt(1, QColor::fromRgba(0xFF24437A));
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawPath(panelPath);

    // A diagonal lattice centred on the card, so the back is the same from either end, with a
    // small diamond at every crossing.
    p.save();
    p.setClipPath(panelPath);
    const qreal step = 18;
    const QColor lattice = QColor::fromRgba(0xFF4A72B8);
    p.setPen(QPen(lattice, 1.6));
    for (int k = -30; k <= 30; ++k) {
        const qreal c = k * step;
        p.drawLine(kCentre + QPointF(c - 400, -400), kCentre + QPointF(c + 400, 400));
        p.drawLine(kCentre + QPointF(c + 400, -400), kCentre + QPointF(c - 400, 400));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(0xFF8FB0E6));
    for (int i = -20; i <= 20; ++i) {
        for (int j = -20; j <= 20; ++j) {
            const QPointF at = kCentre + QPointF((i + j) * step / 2, (i - j) * step / 2);
            if (!panel.contains(at)) continue;
            p.drawPolygon(QPolygonF({at + QPointF(-3, 0), at + QPointF(0, -3), at + QPointF(3, 0),
                                     at + QPointF(0, 3)}));
        }
    }
    p.restore();

    // Double border inside the panel.
    const QColor pale = QColor::fromRgba(0xFFD6E2F5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(pale, 2.4));
    p.drawRoundedRect(panel.adjusted(7, 7, -7, -7), 7, 7);
    p.setPen(QPen(pale, 1));
    p.drawRoundedRect(panel.adjusted(12, 12, -12, -12), 5, 5);

    // The jester in an oval medallion at the centre.
    p.setPen(QPen(pale, 3));
    p.setBrush(QColor::fromRgba(0xFF17294A));
    p.drawEllipse(kCentre, 58, 74);
    p.setPen(QPen(pale, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kCentre, 51, 67);
    paintJester(p, QRectF(kCentre.x() - 40, kCentre.y() - 42, 80, 80), pale);
    return image;
}

}  // namespace tavumo::art
