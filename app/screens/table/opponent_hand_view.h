#pragma once

// The computer's hand at the top of the table: its cards face down, fitted with HandLayout into
// rows of narrowing backs at 0.74 of the table's card size, rows top-aligned and centred
// across. Drawn by one widget (no widget per card); it takes no pointer input, but the keyboard
// reaches it with Tab so that a screen reader reads it: "Opponent's hand", "5 cards". Once a
// round is over its cards turn face up with a short flip, so the player sees what the computer
// was left with.

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <vector>

#include "models/playing_card.h"

class QVariantAnimation;

namespace tavumo {

class OpponentHandView : public QWidget {
    Q_OBJECT

public:
    static constexpr double kScale = 0.74;  // of the table's nominal card
    static constexpr int kFlipMs = 240;

    explicit OpponentHandView(QWidget* parent = nullptr);

    // `count` backs for a table whose nominal face-up card is `nominalCard`.
    void setHand(int count, QSizeF nominalCard);
    int count() const { return count_; }
    // The cards turned face up (the round is over), flipping over kFlipMs; an empty list turns
    // them face down again at once.
    void reveal(const std::vector<PlayingCard>& cards);
    const std::vector<PlayingCard>& revealed() const { return faces_; }
    // How far the flip has gone, 0 (backs) to 1 (faces).
    qreal flip() const { return flip_; }
    // The deal's fade-in, 0 to 1 (clamped).
    void setOpacity(qreal opacity);
    qreal opacity() const { return opacity_; }

    // The height the hand's row needs for that card: 0.74 x its height + 4.
    static double heightFor(QSizeF nominalCard);
    // Where each back is drawn, in the view's coordinates, earliest first.
    QList<QRectF> cardRects() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void describe();
    void placeRing();

    int count_ = 0;
    std::vector<PlayingCard> faces_;
    qreal flip_ = 0;
    QVariantAnimation* flipAnimation_;
    QSizeF nominal_;
    qreal opacity_ = 1;
};

}  // namespace tavumo
