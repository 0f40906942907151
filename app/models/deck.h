#pragma once

// The draw pile. Position 0 is the top (dealt and drawn first); the last card is the bottom,
// where the round's cutter card lies face up across the pile.

#include <optional>
#include <utility>
#include <vector>

#include "models/playing_card.h"
#include "models/random.h"

namespace tavumo {

class Deck {
public:
    // The generator belongs to the game state, which also draws the starting player with it.
    explicit Deck(Random& random) : random_(&random) {}

    const std::vector<PlayingCard>& cards() const { return cards_; }
    std::vector<PlayingCard>& cards() { return cards_; }
    const std::optional<PlayingCard>& cutterCard() const { return cutterCard_; }
    bool isEmpty() const { return cards_.empty(); }

    // A fresh ordered pack: hearts, diamonds, clubs, spades, each ace to king, then the red
    // and the black Joker when asked for.
    void build(bool includeJokers);
    // Fisher-Yates from the end with the shared generator.
    void shuffle();
    // Picks the round's cutter: the bottom card, swapped for a random other card first when it
    // is a seven or a Joker, since those can never be the cutter.
    void setCutterCard();
    // Seven cards each, alternately from the top: first list to the human, second to the computer.
    std::pair<std::vector<PlayingCard>, std::vector<PlayingCard>> deal();
    void addCards(const std::vector<PlayingCard>& cards);
    // Removes and returns the top card, or nothing when the pile is empty.
    std::optional<PlayingCard> drawTop();
    // Lays out a pile as it was (a scripted position or a replay); the cutter is kept as given.
    void restore(std::vector<PlayingCard> cards, std::optional<PlayingCard> cutter) {
        cards_ = std::move(cards);
        cutterCard_ = cutter;
    }

private:
    Random* random_;
    std::vector<PlayingCard> cards_;
    std::optional<PlayingCard> cutterCard_;
};

}  // namespace tavumo
