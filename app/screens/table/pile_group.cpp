/*
 * Sizes, places and paints the draw pile and the cutter card that lies sideways beneath it.
 * PileGroup owns both buttons and hands them the card size; they size themselves from it, then
 * place() gives them their final geometry, again whenever the group is resized. Count, cutter card
 * and glow don't pass through the group: callers set them on the buttons it exposes, and a changed
 * value schedules a repaint of that button alone.
 */
#include "screens/table/pile_group.h"

#include <QPainter>

#include <cmath>

#include "screens/table/card_pixmaps.h"
#include "screens/table/table_reading.h"
#include "theme/app_theme.h"
#include "theme/decoration_painter.h"
#include "widgets/card_painter.h"
#include "widgets/pixel_geometry.h"
#include "widgets/playing_card_widget.h"

namespace tavumo {
namespace {

// Room around the top card of the draw pile for the two beneath it.
constexpr qreal kPileRoom = 30;
constexpr qreal kGlowBlur = 18;
constexpr qreal kGlowSpread = 2;
const QColor kCutGreen = QColor::fromRgba(0xFF28D76A);

}  // namespace

DrawPileButton::DrawPileButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("draw-pile"));
    setCursor(Qt::PointingHandCursor);
    setCanDraw(false);
    // setCount(0) would return early on a new pile, so the description for an empty one is set
    // here.
    setAccessibleDescription(QStringLiteral("0 cards"));
}

void DrawPileButton::setCardSize(QSizeF cardSize) {
    if (cardSize == cardSize_) return;
    cardSize_ = cardSize;
    resize(sizeHint());
    updateGeometry();
    update();
}

// Negative counts become 0 before the comparison, so -2 on an empty pile changes nothing and is
// not announced.
void DrawPileButton::setCount(int count) {
    count = std::max(0, count);
    if (count == count_) return;
    count_ = count;
    reading::setDescription(this, reading::cardCount(count));
    update();
}

// No flag is stored and the button stays enabled: pressing it while no draw is possible still
// emits clicked().
void DrawPileButton::setCanDraw(bool canDraw) {
    const QString name =
        canDraw ? QStringLiteral("Draw a card") : QStringLiteral("Draw pile unavailable");
    // The same name again is no news for a screen reader.
    if (name != accessibleName()) setAccessibleName(name);
}

// Must agree with the thresholds in paintEvent, which tests count_ itself: 2 cards give 2 layers,
// the backs at 10.5 and 8.
int DrawPileButton::layers() const {
    return std::min(count_, 3);
}

QSize DrawPileButton::sizeHint() const {
    return ceiled(boxSizeFor(cardSize_));
}

QSizeF DrawPileButton::boxSizeFor(QSizeF cardSize) {
    return {cardSize.width() + kPileRoom, cardSize.height() + kPileRoom};
}

void DrawPileButton::paintEmptyDeck(QPainter& painter, const QRectF& box) {
    BoxDecoration placeholder;
    placeholder.color = withAlpha(QColor::fromRgba(0xFF4A260C), 0.35);
    placeholder.border = BoxBorder{withAlpha(AppTheme::kJesterGold, 0.25), 1};
    placeholder.radius = 8;
    DecorationPainter::paintFillAndBorder(painter, box, placeholder);
    DecorationPainter::paintText(painter, box, Qt::AlignCenter, QStringLiteral("EMPTY"),
                                 AppTheme::pillTextStyle(10));
}

void DrawPileButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (cardSize_.isEmpty()) return;
    // Bottom to top: the deeper backs lie further down and to the right.
    const QPixmap back = CardPixmaps::back(cardSize_, devicePixelRatioF());
    if (count_ > 2) CardPixmaps::draw(painter, back, QRectF(QPointF(13, 13), cardSize_));
    if (count_ > 1) CardPixmaps::draw(painter, back, QRectF(QPointF(10.5, 10.5), cardSize_));
    const QRectF top(QPointF(8, 8), cardSize_);
    if (count_ > 0) {
        CardPixmaps::draw(painter, back, top);
    } else {
        paintEmptyDeck(painter, top);
    }
}

CutterCardButton::CutterCardButton(QWidget* parent) : QAbstractButton(parent) {
    setAccessibleName(QStringLiteral("Cutter card"));
    setCursor(Qt::PointingHandCursor);
    // Matches the empty card_ at the start; setCard with no card would return early and leave the
    // button showing.
    hide();
}

// The glow flag is left as it is, so a card set while glowing_ is still true appears with its
// glow.
void CutterCardButton::setCard(std::optional<PlayingCard> card) {
    if (card == card_) return;
    card_ = card;
    reading::setDescription(this, card_ ? PlayingCardWidget::semanticLabel(*card_) : QString());
    // No cutter card, nothing to see or press.
    setVisible(card_.has_value());
    update();
}

void CutterCardButton::setCardSize(QSizeF cardSize) {
    if (cardSize == cardSize_) return;
    cardSize_ = cardSize;
    resize(sizeHint());
    updateGeometry();
    update();
}

void CutterCardButton::setGlowing(bool glowing) {
    if (glowing == glowing_) return;
    glowing_ = glowing;
    update();
}

// Width and height are swapped because the card lies on its side: a 100 x 140 card fills 140 x 100
// from (36, 36).
QRectF CutterCardButton::cardRect() const {
    return {kGlowRoom, kGlowRoom, cardSize_.height(), cardSize_.width()};
}

QSize CutterCardButton::sizeHint() const {
    return ceiled(QSizeF(cardSize_.height() + 2 * kGlowRoom, cardSize_.width() + 2 * kGlowRoom));
}

void CutterCardButton::paintEvent(QPaintEvent*) {
    if (!card_ || cardSize_.isEmpty()) return;
    QPainter painter(this);
    const QRectF card = cardRect();
    if (glowing_) {
        // The glow spreads a little beyond the card before it fades.
        BoxDecoration glow;
        // The glow's rectangle grows by the spread on every side, so its corner radius grows by
        // the same amount to stay parallel to the card's corner.
        glow.radius = CardPainter::cornerRadius(cardSize_.width()) + kGlowSpread;
        glow.shadows = {BoxShadow{kCutGreen, {0, 0}, kGlowBlur}};
        DecorationPainter::paintShadows(
            painter, card.adjusted(-kGlowSpread, -kGlowSpread, kGlowSpread, kGlowSpread), glow);
    }
    // The face is drawn upright around the origin, and the turned painter lays it into cardRect()
    // with the card's top edge to the left, the end the draw pile leaves uncovered.
    painter.save();
    painter.translate(card.center());
    painter.rotate(-90);
    CardPixmaps::draw(painter, CardPixmaps::face(*card_, cardSize_, devicePixelRatioF()),
                      QRectF(QPointF(-cardSize_.width() / 2, -cardSize_.height() / 2), cardSize_));
    painter.restore();
}

// A press in the glow's room is not taken as a click, though it lies inside the widget.
bool CutterCardButton::hitButton(const QPoint& pos) const {
    return card_.has_value() && cardRect().contains(QPointF(pos));
}

PileGroup::PileGroup(QWidget* parent)
    : QWidget(parent), drawPile_(new DrawPileButton(this)), cutter_(new CutterCardButton(this)) {
    // The draw pile lies over the cutter card.
    drawPile_->raise();
}

// The buttons resize themselves here, so place() has to come after them to have the last word on
// their geometry.
void PileGroup::setCardSize(QSizeF cardSize) {
    if (cardSize == cardSize_) return;
    cardSize_ = cardSize;
    drawPile_->setCardSize(cardSize);
    cutter_->setCardSize(cardSize);
    updateGeometry();
    place();
}

QSizeF PileGroup::boxSizeFor(QSizeF cardSize) {
    return {2.1 * cardSize.width(), 1.9 * cardSize.height()};
}

QRectF PileGroup::boxRect() const {
    const QSizeF box = boxSizeFor(cardSize_);
    return {width() - box.width(), (height() - box.height()) / 2, box.width(), box.height()};
}

// Extra room is asked for on the left only, since boxRect() puts the box against the right edge.
QSize PileGroup::sizeHint() const {
    const QSizeF box = boxSizeFor(cardSize_);
    return ceiled(QSizeF(box.width() + CutterCardButton::kGlowRoom, box.height()));
}

void PileGroup::resizeEvent(QResizeEvent*) {
    place();
}

// For a 100 x 140 card the box is 210 x 266 and the group starts 5 right of and 17.5 below its
// corner. The cutter card spans 0 to 140 across the group and the draw pile's box starts at 66, so
// taps from there on reach the draw pile.
void PileGroup::place() {
    const qreal w = cardSize_.width();
    const qreal h = cardSize_.height();
    const QRectF box = boxRect();
    // The group of 2 w x 1.45 h, centred in the box and lifted by a tenth of a card.
    const QPointF group(box.left() + (box.width() - 2 * w) / 2,
                        box.top() + (box.height() - 1.45 * h) / 2 - 0.1 * h);
    const qreal room = CutterCardButton::kGlowRoom;
    // Moved back by the glow's room, so that the card itself, not the button's edge, lands at (0,
    // 0.24 h).
    cutter_->setGeometry(rounded(
        QRectF(group + QPointF(-room, 0.24 * h - room), QSizeF(h + 2 * room, w + 2 * room))));
    drawPile_->setGeometry(
        rounded(QRectF(group + QPointF(0.66 * w, 0), DrawPileButton::boxSizeFor(cardSize_))));
}

}  // namespace tavumo
