#pragma once

// Where each card's picture lives in the asset folder. The art generator writes the files
// under these names and the artwork cache reads them back, so both take them from here.

#include <QString>
#include <QStringList>

#include "models/playing_card.h"

namespace tavumo::card_files {

// The one back design of the game.
QString backPath();
// "assets/cards/10_hearts.png", "assets/cards/joker_black.png": the card's picture, relative
// to the asset root.
QString pathFor(PlayingCard card);
// All 55 pictures in decoding order: the back; hearts, diamonds, clubs and spades from ace to
// king; the red and the black Joker.
QStringList deckPaths();

}  // namespace tavumo::card_files
