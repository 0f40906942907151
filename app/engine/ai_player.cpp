/*
 * Ranks the computer's legal moves by a score and answers without changing the game state. The
 * scoring draws from the computer's own generator, so the number of calls affects later choices
 * under a fixed seed.
 */
#include "engine/ai_player.h"

#include <array>

namespace tavumo {

int AIPlayer::baseScore(const GameState& state, PlayingCard card) {
    int score = card.points(state.isJokerMode());
    // An attack of strength 2 adds 70 to the card's points, strength 3 adds 80.
    if (const int strength = state.attackStrength(card); strength > 0) score += 50 + 10 * strength;
    if (card.value() == CardValue::eight || card.value() == CardValue::jack) score += 30;
    if (card.value() == CardValue::ace) score += 25;
    return score;
}

std::optional<PlayingCard> AIPlayer::chooseBestCard(const GameState& state) {
    const Player& me = state.aiPlayer();
    if (state.canCut(me)) return state.cutCardFor(me);  // played through playCard, it cuts

    std::optional<PlayingCard> firstPlayable;
    bool aceOfSpadesPlayable = false;
    bool anyPlayable = false;
    for (const auto& card : me.hand()) {
        if (!state.canPlayerPlayCard(me, card)) continue;
        anyPlayable = true;
        if (!firstPlayable) firstPlayable = card;
        if (card.isAceOfSpades()) aceOfSpadesPlayable = true;
    }
    if (!anyPlayable) return std::nullopt;
    // A pending pick is answered without scoring, so no random number is used here.
    if (state.pendingPickCount() > 0) {
        if (aceOfSpadesPlayable) return PlayingCard(Suit::spades, CardValue::ace);
        return firstPlayable;
    }

    std::optional<PlayingCard> best;
    int bestScore = -1;
    for (const auto& card : me.hand()) {
        if (!state.canPlayerPlayCard(me, card)) continue;
        // The random term runs from 0 to 4, so a card that leads by 5 or more cannot be overtaken.
        const int score = baseScore(state, card) + static_cast<int>(random_.below(5));
        if (score > bestScore) {  // of equal scores the earliest card stays
            bestScore = score;
            best = card;
        }
    }
    return best;
}

Suit AIPlayer::chooseSuit(const GameState& state) const {
    std::array<int, 4> counts{};
    for (const auto& card : state.aiPlayer().hand()) {
        // Cards without a suit, such as Jokers, count for none.
        if (card.suit()) ++counts[static_cast<std::size_t>(*card.suit())];
    }
    Suit best = Suit::hearts;
    int bestCount = counts[0];
    for (Suit suit : kAllSuits) {
        // The strict comparison leaves a tie with the earlier suit: counts of 2, 3, 3, 1 choose
        // the second.
        if (counts[static_cast<std::size_t>(suit)] > bestCount) {
            best = suit;
            bestCount = counts[static_cast<std::size_t>(suit)];
        }
    }
    return best;
}

std::optional<PlayingCard> AIPlayer::cutterToSell(const GameState& state) {
    const Player& me = state.aiPlayer();
    const auto seven = state.cutCardFor(me);
    if (!seven || !state.canSellCutter(me, *seven)) return std::nullopt;
    // Only asks whether any card is playable; when none is, the call returns before it draws
    // random numbers.
    if (chooseBestCard(state)) return std::nullopt;
    if (!state.canPlayCard(*seven)) return std::nullopt;
    return seven;
}

}  // namespace tavumo
