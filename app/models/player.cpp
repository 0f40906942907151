/*
 * Changes and queries a hand kept as a vector in the order the cards arrived; lookups compare
 * whole cards by value, from the front.
 */
#include "models/player.h"

#include <algorithm>

namespace tavumo {

void Player::addCards(const std::vector<PlayingCard>& cards) {
    hand_.insert(hand_.end(), cards.begin(), cards.end());
}

bool Player::removeCard(PlayingCard card) {
    const auto it = std::find(hand_.begin(), hand_.end(), card);
    if (it == hand_.end()) return false;
    // Only this position goes: the others keep their order.
    hand_.erase(it);
    return true;
}

bool Player::holds(PlayingCard card) const {
    return std::find(hand_.begin(), hand_.end(), card) != hand_.end();
}

int Player::handPoints(bool jokerMode) const {
    int total = 0;
    for (const auto& card : hand_) total += card.points(jokerMode);
    return total;
}

}  // namespace tavumo
