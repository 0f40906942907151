#include "invariant_checker.h"

#include <array>

namespace tavumo {

StateSnapshot StateSnapshot::of(const GameState& s) {
    StateSnapshot snap;
    snap.drawPile = s.deck().cards();
    snap.humanHand = s.humanPlayer().hand();
    snap.aiHand = s.aiPlayer().hand();
    snap.discardPile = s.discardPile();
    snap.soldCutters = s.soldCutters();
    snap.cutter = s.cutterCard();
    snap.phase = s.phase();
    snap.currentPlayerIndex = s.currentPlayerIndex();
    snap.requiredSuit = s.requiredSuit();
    snap.pendingPickCount = s.pendingPickCount();
    snap.pickValue = s.pickValue();
    snap.pickColor = s.pickColor();
    snap.hasDrawnThisTurn = s.hasDrawnThisTurn();
    snap.anyCardAllowed = s.anyCardAllowed();
    snap.winnerName = s.winnerName();
    snap.humanScore = s.humanScore();
    snap.aiScore = s.aiScore();
    return snap;
}

InvariantChecker::InvariantChecker(GameState& state)
    : state_(state),
      listener_(state.addListener([this] { ++publications_; })),
      firstEventCount_(state.eventCount()) {}

std::optional<std::string> InvariantChecker::check() const {
    if (state_.eventCount() - firstEventCount_ != publications_) {
        return "eventCount moved by " + std::to_string(state_.eventCount() - firstEventCount_) +
               " over " + std::to_string(publications_) + " publications";
    }
    if (state_.phase() == GamePhase::notStarted) return std::nullopt;
    if (auto fault = checkCards()) return fault;
    if (auto fault = checkTurn()) return fault;
    return checkRoundEnd();
}

std::optional<std::string> InvariantChecker::checkCards() const {
    std::array<int, 54> seen{};
    auto count = [&](const std::vector<PlayingCard>& cards) {
        for (const auto& card : cards) ++seen[static_cast<std::size_t>(cardIndex(card))];
    };
    count(state_.deck().cards());
    count(state_.humanPlayer().hand());
    count(state_.aiPlayer().hand());
    count(state_.discardPile());
    const std::size_t packSize = state_.isJokerMode() ? 54 : 52;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const int expected = i < packSize ? 1 : 0;
        if (seen[i] != expected) {
            return "card #" + std::to_string(i) + " seen " + std::to_string(seen[i]) + " times";
        }
    }
    const auto cutter = state_.cutterCard();
    if (!cutter) return "the round has no cutter card";
    if (cutter->value() == CardValue::seven || cutter->isJoker()) {
        return "the cutter card is " + cutter->toString();
    }
    return std::nullopt;
}

std::optional<std::string> InvariantChecker::checkTurn() const {
    const GameState& s = state_;
    const int pick = s.pendingPickCount();
    if (s.currentPlayerIndex() != 0 && s.currentPlayerIndex() != 1) return "no player to move";
    if (pick != 0 && pick != 2 && pick != 3 && pick != 5) {
        return "pending pick of " + std::to_string(pick);
    }
    if ((pick > 0) != s.pickValue().has_value()) return "pick count and pick value disagree";
    if (pick > 0 && !s.topDiscard()) return "a pending pick on an empty table";
    if (s.pickColor().has_value() != (s.pickValue() == CardValue::joker)) {
        return "a pick colour without a Joker pick, or the reverse";
    }
    if (pick > 0 && s.topDiscard() && s.pickValue() != s.topDiscard()->value() &&
        !(s.pickValue() == CardValue::joker && s.topDiscard()->isJoker())) {
        return "the pending pick does not match the attack card on top";
    }
    if (!s.isJokerMode() && pick > 0 && pick != 2) return "a pick other than 2 in Classic mode";
    if (s.requiredSuit() && pick > 0) return "a required suit and a pending pick at once";
    if (s.hasDrawnThisTurn() && pick > 0) return "a draw was counted while a pick is pending";
    if (s.phase() == GamePhase::playing && s.anyCardAllowed() &&
        !(s.topDiscard() && s.topDiscard()->isAceOfSpades())) {
        return "any card allowed without the Ace of spades on top";
    }
    if (s.phase() == GamePhase::choosingSuit) {
        const auto top = s.topDiscard();
        if (!top || top->value() != CardValue::ace || top->isAceOfSpades() || pick > 0) {
            return "choosing a suit without an Ace on top";
        }
    }
    if (s.phase() == GamePhase::playing && (s.humanPlayer().hasWon() || s.aiPlayer().hasWon())) {
        return "a player holds no cards while the round goes on";
    }
    return std::nullopt;
}

std::optional<std::string> InvariantChecker::checkRoundEnd() const {
    const GameState& s = state_;
    if (!s.isRoundOver()) {
        if (s.winnerName()) return "a winner while the round goes on";
        return std::nullopt;
    }
    const bool jokerMode = s.isJokerMode();
    if (s.humanScore() != s.humanPlayer().handPoints(jokerMode) ||
        s.aiScore() != s.aiPlayer().handPoints(jokerMode)) {
        return "scores differ from the points left in the hands";
    }
    if (!s.winnerName()) return "a finished round without a winner";
    const std::string& winner = *s.winnerName();
    if (s.phase() == GamePhase::gameOver) {
        const Player& expected = s.humanPlayer().hasWon() ? s.humanPlayer() : s.aiPlayer();
        if (!expected.hasWon() || winner != expected.name()) {
            return "the round ended with " + winner + " winning without an empty hand";
        }
        return std::nullopt;
    }
    // A cut: the lower score wins, a tie goes to the player who cut with the cutter seven.
    const auto top = s.topDiscard();
    const auto cutter = s.cutterCard();
    if (!top || !cutter || top->value() != CardValue::seven || top->suit() != cutter->suit()) {
        return "a cut without the cutter seven on top";
    }
    const std::string cutterName =
        s.message().starts_with("You ") ? s.humanPlayer().name() : s.aiPlayer().name();
    std::string expected = cutterName;
    if (s.humanScore() < s.aiScore()) expected = s.humanPlayer().name();
    if (s.aiScore() < s.humanScore()) expected = s.aiPlayer().name();
    if (winner != expected) return "the cut went to " + winner + " instead of " + expected;
    if (s.message() != cutterName + " performs a CUT!") return "cut message: " + s.message();
    return std::nullopt;
}

}  // namespace tavumo
