#pragma once

// The 55 card pictures of the game: suited faces, the two Jokers and the blue back, all drawn
// in code at the size of the card files.

#include <QImage>
#include <QString>

#include "models/playing_card.h"

namespace tavumo::art {

inline constexpr int kCardWidth = 250;
inline constexpr int kCardHeight = 350;

// Font families the generator registered from the game's own font files.
struct Lettering {
    QString indexFamily;    // corner indices and "JOKER": a sturdy sans
    QString displayFamily;  // the wordmark
};

QImage renderFace(const PlayingCard& card, const Lettering& lettering);
QImage renderBack();

}  // namespace tavumo::art
