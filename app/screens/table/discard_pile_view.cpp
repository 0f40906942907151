#include "screens/table/discard_pile_view.h"

#include <QPainter>
#include <QTransform>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "screens/table/card_pixmaps.h"
#include "screens/table/table_reading.h"
#include "theme/app_theme.h"
#include "widgets/focus_ring.h"
#include "widgets/playing_card_widget.h"

namespace tavumo {
namespace {

// A small generator of our own: the same seed gives the same numbers with every compiler and
// standard library, so a card lies the same way on every machine.
class PoseRandom {
public:
    explicit PoseRandom(std::uint64_t seed) : state_(seed) {}

    // Uniform in [0, 1).
    qreal next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return static_cast<qreal>(z >> 11) * 0x1.0p-53;
    }

private:
    std::uint64_t state_;
};

// Room around the box for the cards leaning and sliding out of it, and their shadows: a spread
// pile's outermost cards reach most of a card's width beyond its box.
QSizeF overhangFor(QSizeF cardSize) {
    return {cardSize.width() + 24, 0.25 * cardSize.height() + 24};
}

QSize widgetSizeFor(QSizeF box, QSizeF cardSize) {
    const QSizeF room = overhangFor(cardSize);
    return {static_cast<int>(std::ceil(box.width() + 2 * room.width())),
            static_cast<int>(std::ceil(box.height() + 2 * room.height()))};
}

}  // namespace

DiscardPileView::DiscardPileView(QWidget* parent)
    : QAbstractButton(parent), resize_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("discard-pile"));
    setAccessibleName(QStringLiteral("Discard pile"));
    describe();
    setCursor(Qt::PointingHandCursor);
    resize_->setDuration(kResizeMs);
    connect(resize_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyBox(value.toSizeF()); });
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A copy: the action may replace the pile's action.
        if (const std::function<void()> onTap = onTap_) onTap();
    });
}

DiscardPileView::~DiscardPileView() = default;

void DiscardPileView::setPile(const std::vector<PlayingCard>& pile) {
    if (pile == pile_) return;
    pile_ = pile;
    describe();
    update();
}

void DiscardPileView::setRule(const QString& rule) {
    if (rule == rule_) return;
    rule_ = rule;
    describe();
}

void DiscardPileView::describe() {
    reading::setDescription(this, reading::sentences({reading::topCard(pile_), rule_}));
}

void DiscardPileView::setCardSize(QSizeF cardSize) {
    if (cardSize == cardSize_) return;
    cardSize_ = cardSize;
    // A new table size takes effect at once; only spreading and stacking are animated.
    resize_->stop();
    applyBox(boxSizeFor(expanded_, cardSize_));
}

void DiscardPileView::setExpanded(bool expanded) {
    if (expanded == expanded_) return;
    expanded_ = expanded;
    const QSizeF target = boxSizeFor(expanded_, cardSize_);
    resize_->stop();
    if (!isVisible() || box_.isEmpty()) {
        applyBox(target);
        return;
    }
    resize_->setStartValue(box_);
    resize_->setEndValue(target);
    resize_->start();
}

void DiscardPileView::setOnTap(std::function<void()> onTap) {
    onTap_ = std::move(onTap);
}

std::vector<PlayingCard> DiscardPileView::shownCards() const {
    const std::size_t limit = expanded_ ? kSpreadCount : kStackedCount;
    const std::size_t first = pile_.size() > limit ? pile_.size() - limit : 0;
    return {pile_.begin() + static_cast<std::ptrdiff_t>(first), pile_.end()};
}

QSizeF DiscardPileView::boxSize() const {
    return box_;
}

QRectF DiscardPileView::boxRect() const {
    QRectF box(QPointF(0, 0), box_);
    box.moveCenter(QRectF(rect()).center());
    return box;
}

QSizeF DiscardPileView::boxSizeFor(bool expanded, QSizeF cardSize) {
    return expanded ? QSizeF(3.6 * cardSize.width(), 1.8 * cardSize.height())
                    : QSizeF(2.15 * cardSize.width(), 1.35 * cardSize.height());
}

DiscardPileView::Pose DiscardPileView::poseFor(PlayingCard card, int index, int shown,
                                               bool expanded, QSizeF cardSize) {
    // Seeded by the card and its place only, so the card lies the same way on every paint.
    PoseRandom random(static_cast<std::uint64_t>(index) * 31 + std::hash<PlayingCard>{}(card));
    const qreal r1 = random.next();
    const qreal r2 = random.next();
    const qreal r3 = random.next();
    Pose pose;
    if (expanded) {
        const qreal c = index - (shown - 1) / 2.0;
        pose.rotation = 0.09 * c + (r1 - 0.5) * 0.34;
        pose.shift = {c * cardSize.width() * 0.34 + (r2 - 0.5) * 20, (r3 - 0.5) * 38};
    } else {
        pose.rotation = (r1 - 0.5) * 0.34;
        pose.shift = {(r2 - 0.5) * 24, (r3 - 0.5) * 20};
    }
    return pose;
}

QSize DiscardPileView::sizeHint() const {
    return widgetSizeFor(box_, cardSize_);
}

void DiscardPileView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF box = boxRect();
    const std::vector<PlayingCard> shown = shownCards();
    if (shown.empty() || cardSize_.isEmpty()) return;
    compose(shown, devicePixelRatioF());
    painter.drawPixmap(box.center() - composedOrigin_, composed_);
}

void DiscardPileView::compose(const std::vector<PlayingCard>& shown, qreal dpr) const {
    const int count = static_cast<int>(shown.size());
    // The key: each card's own picture (which changes when its artwork arrives), its place, the
    // layout and the size.
    std::vector<qint64> key;
    std::vector<QPixmap> faces;
    faces.reserve(shown.size());
    key.reserve(shown.size() + 4);
    for (const PlayingCard& card : shown) {
        faces.push_back(CardPixmaps::face(card, cardSize_, dpr));
        key.push_back(faces.back().cacheKey());
    }
    key.push_back(expanded_);
    key.push_back(qRound64(cardSize_.width() * 1000));
    key.push_back(qRound64(cardSize_.height() * 1000));
    key.push_back(qRound64(dpr * 1000));
    if (key == composedKey_ && !composed_.isNull()) return;
    composedKey_ = key;

    const qreal room = CardPixmaps::shadowRoom();
    const QRectF card(QPointF(-cardSize_.width() / 2, -cardSize_.height() / 2), cardSize_);
    const QRectF withShadow = card.adjusted(-room, -room, room, room);
    std::vector<QTransform> placed;
    placed.reserve(shown.size());
    QRectF bounds;
    for (int i = 0; i < count; ++i) {
        const Pose pose = poseFor(shown[i], i, count, expanded_, cardSize_);
        QTransform transform;
        transform.translate(pose.shift.x(), pose.shift.y());
        transform.rotateRadians(pose.rotation);
        placed.push_back(transform);
        bounds |= transform.mapRect(withShadow);
    }
    bounds = QRectF(QPointF(std::floor(bounds.left()), std::floor(bounds.top())),
                    QPointF(std::ceil(bounds.right()), std::ceil(bounds.bottom())));
    composedOrigin_ = -bounds.topLeft();
    composed_ = QPixmap((bounds.size() * dpr).toSize());
    composed_.setDevicePixelRatio(dpr);
    composed_.fill(Qt::transparent);
    QPainter painter(&composed_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // Oldest first: the most recent card lies on top.
    for (int i = 0; i < count; ++i) {
        painter.setTransform(placed[static_cast<std::size_t>(i)] *
                             QTransform::fromTranslate(composedOrigin_.x(), composedOrigin_.y()));
        CardPixmaps::draw(painter, faces[static_cast<std::size_t>(i)], card);
    }
}

bool DiscardPileView::hitButton(const QPoint& pos) const {
    return boxRect().contains(QPointF(pos));
}

void DiscardPileView::applyBox(QSizeF box) {
    box_ = box;
    resize(widgetSizeFor(box_, cardSize_));
    // The keyboard's ring goes round the box, not the room kept around it.
    FocusRing::setRingArea(this, boxRect().toAlignedRect());
    updateGeometry();
    update();
    Q_EMIT boxSizeChanged();
}

}  // namespace tavumo
