#pragma once

// The draw pile with the round's cutter card lying across under it, at the right of the play
// area. The cutter card glows green while a cut is possible and asks for the cut when tapped;
// the draw pile shows up to three layered backs, or "EMPTY", and answers taps over its whole
// box. Both are buttons for the accessibility bus.

#include <QAbstractButton>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/playing_card.h"

namespace tavumo {

// The draw pile's box, (w + 30) x (h + 30): backs at (13, 13) when more than two cards remain,
// (10.5, 10.5) when more than one, and (8, 8) when at least one, else the "EMPTY" placeholder.
// Named "Draw a card" while a draw is possible, otherwise "Draw pile unavailable"; its object
// name is "draw-pile".
class DrawPileButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit DrawPileButton(QWidget* parent = nullptr);

    void setCardSize(QSizeF cardSize);
    void setCount(int count);
    int count() const { return count_; }
    // Whether the player may draw now: only the accessible name follows it.
    void setCanDraw(bool canDraw);
    // How many backs are drawn (0 to 3); 0 shows the placeholder.
    int layers() const;

    QSize sizeHint() const override;
    static QSizeF boxSizeFor(QSizeF cardSize);
    // The empty-deck placeholder in `box`.
    static void paintEmptyDeck(QPainter& painter, const QRectF& box);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF cardSize_;
    int count_ = 0;
};

// The face-up cutter card turned a quarter counter-clockwise; with a green glow (#FF28D76A, blur
// 18, spread 2) while a cut is possible. Named "Cutter card". The button is larger than the card
// by kGlowRoom on every side, where the glow is drawn; only the card takes taps. Hidden while
// the round has no cutter card.
class CutterCardButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr double kGlowRoom = 36;

    explicit CutterCardButton(QWidget* parent = nullptr);

    void setCard(std::optional<PlayingCard> card);
    std::optional<PlayingCard> card() const { return card_; }
    void setCardSize(QSizeF cardSize);
    void setGlowing(bool glowing);
    bool isGlowing() const { return glowing_; }

    // The card lying on its side, h wide and w high, in the button's coordinates.
    QRectF cardRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    std::optional<PlayingCard> card_;
    QSizeF cardSize_;
    bool glowing_ = false;
};

// Holds both in a box of 2.1 w x 1.9 h: a group of 2 w x 1.45 h centred in it and moved up by
// 0.1 h, the cutter card at (0, 0.24 h) of the group and the draw pile over it at (0.66 w, 0).
// The box lies against the widget's right edge, centred down it; the widget keeps room left of
// it for the cutter's glow. Only the two buttons take taps.
class PileGroup : public QWidget {
    Q_OBJECT

public:
    explicit PileGroup(QWidget* parent = nullptr);

    void setCardSize(QSizeF cardSize);
    QSizeF cardSize() const { return cardSize_; }
    static QSizeF boxSizeFor(QSizeF cardSize);
    // The box in the widget's coordinates.
    QRectF boxRect() const;

    DrawPileButton* drawPile() const { return drawPile_; }
    CutterCardButton* cutterCard() const { return cutter_; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QSizeF cardSize_;
    DrawPileButton* drawPile_;
    CutterCardButton* cutter_;
};

}  // namespace tavumo
