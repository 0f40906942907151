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

#include "court_figures.h"
#include "jester.h"
#include "lettering.h"
#include "palette.h"
#include "suit_shapes.h"

namespace tavumo::art {
namespace {

constexpr qreal kW = kCardWidth;
constexpr qreal kH = kCardHeight;
const QPointF kCentre(kW / 2, kH / 2);
// 7.5% of the width, the radius the table gives its cards.
constexpr qreal kCornerRadius = 0.075 * kW;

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
        paintCourtFigure(p, suit, value, main);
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
