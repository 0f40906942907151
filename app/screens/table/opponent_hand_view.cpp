#include "screens/table/opponent_hand_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEasingCurve>
#include <QPainter>
#include <QStringList>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "screens/table/card_pixmaps.h"
#include "screens/table/table_reading.h"
#include "widgets/focus_ring.h"
#include "widgets/hand_layout.h"
#include "widgets/playing_card_widget.h"

namespace tavumo {
namespace {

// Read, not pressed: a text a screen reader reads out (its name, then how many cards), never a
// container of anything.
QAccessibleInterface* opponentAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(OpponentHandView::staticMetaObject.className())) {
        if (auto* view = qobject_cast<OpponentHandView*>(object)) {
            return new QAccessibleWidget(view, QAccessible::StaticText);
        }
    }
    return nullptr;
}

}  // namespace

OpponentHandView::OpponentHandView(QWidget* parent)
    : QWidget(parent), flipAnimation_(new QVariantAnimation(this)) {
    static const bool installed = [] {
        QAccessible::installFactory(opponentAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A stop of the keyboard's way round the table, so the hand can be read; never a click's.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("Opponent's hand"));
    setAccessibleDescription(QStringLiteral("0 cards"));
    flipAnimation_->setStartValue(0.0);
    flipAnimation_->setEndValue(1.0);
    flipAnimation_->setDuration(kFlipMs);
    flipAnimation_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(flipAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        flip_ = v.toReal();
        update();
    });
}

void OpponentHandView::setHand(int count, QSizeF nominalCard) {
    count = std::max(0, count);
    if (count == count_ && nominalCard == nominal_) return;
    const bool changed = count != count_;
    count_ = count;
    nominal_ = nominalCard;
    if (changed) describe();
    placeRing();
    update();
}

void OpponentHandView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeRing();
}

// The keyboard's ring goes round the cards, not the whole width of the table.
void OpponentHandView::placeRing() {
    QRectF cards;
    for (const QRectF& rect : cardRects()) cards |= rect;
    FocusRing::setRingArea(this, cards.isEmpty() ? rect() : cards.toAlignedRect());
}

void OpponentHandView::reveal(const std::vector<PlayingCard>& cards) {
    if (cards == faces_) return;
    faces_ = cards;
    flipAnimation_->stop();
    flip_ = 0;
    if (!faces_.empty()) flipAnimation_->start();
    describe();
    update();
}

// Heard when the hand is read: how many cards, and which once they are shown.
void OpponentHandView::describe() {
    if (faces_.empty()) {
        reading::setDescription(this, reading::cardCount(count_));
        return;
    }
    QStringList names;
    for (const PlayingCard card : faces_) names.append(PlayingCardWidget::semanticLabel(card));
    reading::setDescription(this, reading::cardCount(static_cast<int>(faces_.size())) +
                                      QStringLiteral(": ") + names.join(QStringLiteral(", ")));
}

void OpponentHandView::setOpacity(qreal opacity) {
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == opacity_) return;
    opacity_ = opacity;
    update();
}

double OpponentHandView::heightFor(QSizeF nominalCard) {
    return kScale * nominalCard.height() + HandLayout::kRowGap;
}

QList<QRectF> OpponentHandView::cardRects() const {
    QList<QRectF> rects;
    if (count_ == 0 || nominal_.isEmpty()) return rects;
    const HandLayout layout =
        HandLayout::fit(count_, height() - HandLayout::kRowGap, width(), kScale * nominal_.height(),
                        kScale * nominal_.width());
    if (layout.rows() == 0) return rects;
    rects.reserve(count_);
    // Rows hang from the top.
    for (int i = 0; i < count_; ++i) {
        const HandLayout::Place place = layout.place(i, count_, width());
        rects.append(QRectF(place.left, place.top, layout.cardWidth(), layout.cardHeight()));
    }
    return rects;
}

void OpponentHandView::paintEvent(QPaintEvent*) {
    if (opacity_ <= 0) return;
    const QList<QRectF> rects = cardRects();
    if (rects.isEmpty()) return;
    QPainter painter(this);
    painter.setOpacity(opacity_);
    const QSizeF size = rects.first().size();
    const qreal dpr = devicePixelRatioF();
    // A flip: the backs narrow to nothing, then the faces widen from nothing.
    const bool faces = !faces_.empty() && flip_ >= 0.5;
    const qreal squeeze = faces_.empty() ? 1 : std::abs(2 * flip_ - 1);
    const QPixmap back = faces ? QPixmap() : CardPixmaps::back(size, dpr);
    for (qsizetype i = 0; i < rects.size(); ++i) {
        QRectF box = rects[i];
        box.setWidth(box.width() * squeeze);
        box.moveCenter(rects[i].center());
        if (box.width() <= 0) continue;
        const bool hasFace = faces && i < static_cast<qsizetype>(faces_.size());
        // Every back has the same size: one picture, drawn earliest first so later ones lie over.
        const QPixmap picture =
            hasFace ? CardPixmaps::face(faces_[static_cast<std::size_t>(i)], size, dpr) : back;
        if (picture.isNull()) continue;
        if (squeeze >= 1) {
            CardPixmaps::draw(painter, picture, box);
            continue;
        }
        const qreal room = CardPixmaps::shadowRoom();
        painter.drawPixmap(QRectF(box.left() - room * squeeze, box.top() - room,
                                  (size.width() + 2 * room) * squeeze, size.height() + 2 * room),
                           picture, QRectF(picture.rect()));
    }
}

}  // namespace tavumo
