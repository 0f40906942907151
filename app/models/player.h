#pragma once

#include <string>
#include <vector>

#include "models/playing_card.h"

namespace tavumo {

// A participant: a display name ("You" or "Opponent") and a hand; added cards go to the end.
class Player {
public:
    explicit Player(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<PlayingCard>& hand() const { return hand_; }

    void addCards(const std::vector<PlayingCard>& cards);
    void addCard(PlayingCard card) { hand_.push_back(card); }
    // Removes the first card equal to `card`; false when none is held.
    bool removeCard(PlayingCard card);
    void clearHand() { hand_.clear(); }
    bool holds(PlayingCard card) const;
    // Points left in the hand; only the three depends on the mode.
    int handPoints(bool jokerMode) const;
    bool hasWon() const { return hand_.empty(); }

private:
    std::string name_;
    std::vector<PlayingCard> hand_;
};

}  // namespace tavumo
