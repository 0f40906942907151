#pragma once

// The computer's choices. It only reads the game state and answers; the controller performs
// the answer through the state's operations for the computer's player.

#include <cstdint>
#include <optional>

#include "models/game_state.h"
#include "models/random.h"

namespace tavumo {

class AIPlayer {
public:
    // Own generator, unpredictably seeded, separate from the game's.
    AIPlayer() = default;
    explicit AIPlayer(std::uint64_t seed) : random_(seed) {}

    // The card to play now, or nothing when no card of the computer's hand may be played.
    // A possible cut comes first; under a pick the Ace of spades, else the first answer;
    // otherwise the heaviest card: attack cards, then heavy cards, an eight or a Jack above
    // any plain card, with a small random term between cards of nearly equal weight.
    std::optional<PlayingCard> chooseBestCard(const GameState& state);
    // The suit the computer holds most of; hearts on a tie with earlier suits or no suit left.
    Suit chooseSuit(const GameState& state) const;
    // The cutter seven when selling it now is the computer's only way to play on.
    std::optional<PlayingCard> cutterToSell(const GameState& state);
    bool shouldCut(const GameState& state) const { return state.canCut(state.aiPlayer()); }

    // The weight of a card before the random term.
    static int baseScore(const GameState& state, PlayingCard card);

private:
    Random random_;
};

}  // namespace tavumo
