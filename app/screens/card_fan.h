#pragma once

// The menu's fan of three face-up cards, the King of spades, the Ace of hearts and the Queen
// of clubs, fanned out at the bottom centre of a box and allowed to reach beyond it. A widget
// cannot be turned, so the fan draws the three faces itself, each tilted about its centre,
// with the same painting as every other card of the game.

#include <QSize>
#include <QWidget>

#include <array>

#include "models/playing_card.h"

namespace tavumo {

class CardFan : public QWidget {
    Q_OBJECT

public:
    explicit CardFan(bool compact, QWidget* parent = nullptr);
    void setCompact(bool compact);
    QSize boxSize() const;
    QSize cardSize() const;

    // The three cards, from left to right: the only pictures the menu's first frame needs.
    static std::array<PlayingCard, 3> cards();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool compact_ = false;
};

}  // namespace tavumo
