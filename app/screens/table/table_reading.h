#pragma once

// What the table says to a player who hears it instead of seeing it: the short sentences a
// screen reader reads beside what the table draws (the discard pile's top card, the suit the
// next card must follow, a pick waiting to be answered, whose turn it is), and the way they
// reach it, so a listening screen reader learns of every change.

#include <QString>
#include <QStringList>
#include <vector>

#include "models/playing_card.h"

class QWidget;

namespace tavumo {

class GameState;

namespace reading {

// "Top card: Nine of hearts"; "Top card: none" before the round's first card.
QString topCard(const std::vector<PlayingCard>& pile);
// What the next card must be, beyond matching the top card: "Suit to play: spades" after an Ace
// named the suit, "Any card" after the Ace of spades, otherwise empty.
QString rule(const GameState& state);
// "Pick 3 pending" while a pick waits to be answered, otherwise empty.
QString pendingPick(int count);
// "Your turn" or "Opponent's turn".
QString turn(bool humanTurn);
// "1 card", "7 cards".
QString cardCount(int count);
// Where a card lies in the hand: "3 of 7".
QString place(int index, int count);
// The table on demand, short: "Top card: Nine of spades. Suit to play: clubs. Pick 2 pending.
// Cutter suit: clubs. You: 3 cards, 26 points. Opponent: 5 cards".
QString summary(const GameState& state);
// The round's end: who won, how, and what each hand was left with: "Opponent wins by emptying
// its hand. Points left: you 25, opponent 0". Empty while the round goes on.
QString result(const GameState& state);
// Said once when a cut becomes possible: "You can cut with the Seven of clubs. Press C".
QString cutOffered(PlayingCard seven);
// What the bar's cut button does: cut with the seven and end the round, or, when a cut is not
// possible (for the state's `reason`), choose whether to sell or keep it.
QString cutButton(PlayingCard seven, bool canCut, const QString& reason);
// The non-empty pieces joined into sentences: "Top card: Ace of hearts. Suit to play: spades".
QString sentences(const QStringList& pieces);

// Sets the widget's accessible description when it differs, so a listening screen reader hears
// of real changes only.
void setDescription(QWidget* widget, const QString& description);

}  // namespace reading
}  // namespace tavumo
