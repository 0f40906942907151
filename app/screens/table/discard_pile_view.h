#pragma once

// The discard pile in the middle of the table: its last 6 cards stacked, or its last 12 spread
// out, each in a pose seeded by the card and its place so that it keeps its pose from one change
// to the next and moves only when the shown window slides. The box changes between its stacked
// and spread sizes over 220 ms. A tap runs the pile's action (the table spreads or stacks it).
// Named "Discard pile"; a screen reader reads its top card and the rule of the next card, also
// when the keyboard comes to it.

#include <QAbstractButton>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <vector>

#include "models/playing_card.h"

class QVariantAnimation;

namespace tavumo {

class DiscardPileView : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kStackedCount = 6;
    static constexpr int kSpreadCount = 12;
    static constexpr int kResizeMs = 220;

    struct Pose {
        qreal rotation = 0;  // radians, clockwise
        QPointF shift;       // of the card's centre from the middle of the box
    };

    explicit DiscardPileView(QWidget* parent = nullptr);
    ~DiscardPileView() override;

    // The whole pile, oldest first; the top card last.
    void setPile(const std::vector<PlayingCard>& pile);
    // What the next card must be beyond matching the top card, and a pick waiting to be
    // answered, as read out after the top card: "Suit to play: spades. Pick 2 pending".
    void setRule(const QString& rule);
    void setCardSize(QSizeF cardSize);
    QSizeF cardSize() const { return cardSize_; }
    // Spread (12) or stacked (6); once shown the box moves to its new size over 220 ms.
    void setExpanded(bool expanded);
    bool isExpanded() const { return expanded_; }
    void setOnTap(std::function<void()> onTap);

    // The cards drawn now, oldest first.
    std::vector<PlayingCard> shownCards() const;
    // The box now (moving while it changes size) and where it is heading.
    QSizeF boxSize() const;
    // The box in the view's coordinates, centred. The view is larger than its box by room on
    // every side for the cards that lean out of it; only the box takes taps.
    QRectF boxRect() const;
    static QSizeF boxSizeFor(bool expanded, QSizeF cardSize);
    // The pose of the shown card at `index` (0 = oldest shown) of `shown`.
    static Pose poseFor(PlayingCard card, int index, int shown, bool expanded, QSizeF cardSize);

    QSize sizeHint() const override;

Q_SIGNALS:
    // The box changed size (each step of the 220 ms change): whoever places it re-centres it.
    void boxSizeChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void applyBox(QSizeF box);
    // The accessible description: "Top card: Nine of hearts", then the rule.
    void describe();
    // The shown cards in their poses, drawn once into one picture around the box's middle:
    // poses do not depend on the box, so the picture serves while the box changes size too.
    void compose(const std::vector<PlayingCard>& shown, qreal devicePixelRatio) const;

    std::vector<PlayingCard> pile_;
    QString rule_;
    QSizeF cardSize_;
    bool expanded_ = false;
    QSizeF box_;
    std::function<void()> onTap_;
    QVariantAnimation* resize_;
    mutable QPixmap composed_;
    mutable QPointF composedOrigin_;  // where the box's middle lies in the picture
    mutable std::vector<qint64> composedKey_;
};

}  // namespace tavumo
