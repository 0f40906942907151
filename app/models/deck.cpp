/*
 * Builds, shuffles and deals the pile, whose front is the top. For a new round the order is build,
 * shuffle, setCutterCard, since a later shuffle could move the cutter away from the bottom.
 * Dealing takes from the front and so leaves the bottom card in place while others remain.
 */
#include "models/deck.h"

namespace tavumo {

void Deck::build(bool includeJokers) {
    cards_.clear();
    for (Suit suit : kAllSuits) {
        for (CardValue value : kSuitValues) cards_.emplace_back(suit, value);
    }
    if (includeJokers) {
        cards_.push_back(PlayingCard::joker(JokerColor::red));
        cards_.push_back(PlayingCard::joker(JokerColor::black));
    }
}

void Deck::shuffle() {
    auto n = static_cast<std::uint32_t>(cards_.size());
    while (n > 1) {
        // Drawn before n shrinks, so a card may stay where it is: with 52 cards j runs from 0 to
        // 51 and is swapped with position 51.
        const std::uint32_t j = random_->below(n);
        --n;
        std::swap(cards_[n], cards_[j]);
    }
}

void Deck::setCutterCard() {
    cutterCard_.reset();
    if (cards_.empty()) return;
    const std::size_t bottom = cards_.size() - 1;
    const auto canCut = [](const PlayingCard& card) {
        return card.value() != CardValue::seven && !card.isJoker();
    };
    if (!canCut(cards_[bottom])) {
        std::vector<std::size_t> candidates;
        for (std::size_t i = 0; i < bottom; ++i) {
            if (canCut(cards_[i])) candidates.push_back(i);
        }
        // With no suitable card in the pile, the round has no cutter and the order stays as it
        // was.
        if (candidates.empty()) return;
        const auto pick = random_->below(static_cast<std::uint32_t>(candidates.size()));
        std::swap(cards_[candidates[pick]], cards_[bottom]);
    }
    // A copy: the card itself stays in the pile and can still be drawn as the last one.
    cutterCard_ = cards_[bottom];
}

std::pair<std::vector<PlayingCard>, std::vector<PlayingCard>> Deck::deal() {
    std::pair<std::vector<PlayingCard>, std::vector<PlayingCard>> hands;
    // Takes 14 cards in all; a shorter pile gives shorter hands instead of failing.
    for (int round = 0; round < 7; ++round) {
        if (auto card = drawTop()) hands.first.push_back(*card);
        if (auto card = drawTop()) hands.second.push_back(*card);
    }
    return hands;
}

void Deck::addCards(const std::vector<PlayingCard>& cards) {
    cards_.insert(cards_.end(), cards.begin(), cards.end());
}

std::optional<PlayingCard> Deck::drawTop() {
    if (cards_.empty()) return std::nullopt;
    const PlayingCard top = cards_.front();
    cards_.erase(cards_.begin());
    return top;
}

}  // namespace tavumo
