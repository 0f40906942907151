/*
 * Judges a GameState through its public accessors and a count of its publications, without
 * changing it. check() looks at the state as it stands: the event count first, then, once a round
 * has started, the cards, the turn and the round's end. checkAction() compares the state after one
 * action with a snapshot and a publication count that the caller took just before it. Each returns
 * the first fault as text, so a later test can build on what the earlier ones have established.
 */
#include "invariant_checker.h"

#include <array>

namespace tavumo {

// The current eventCount is the baseline, so a checker may join late: a state at 7 events that
// then publishes 3 times must stand at 10. The listener captures `this`, so the checker has to
// stay at one address.
InvariantChecker::InvariantChecker(GameState& state)
    : state_(state),
      listener_(state.addListener([this] { ++publications_; })),
      firstEventCount_(state.eventCount()) {}

std::optional<std::string> InvariantChecker::check() const {
    if (state_.eventCount() - firstEventCount_ != publications_) {
        return "eventCount moved by " + std::to_string(state_.eventCount() - firstEventCount_) +
               " over " + std::to_string(publications_) + " publications";
    }
    // Before the first round there is no cutter card yet, which checkCards would report.
    if (state_.phase() == GamePhase::notStarted) return std::nullopt;
    if (auto fault = checkCards()) return fault;
    if (auto fault = checkTurn()) return fault;
    return checkRoundEnd();
}

std::optional<std::string> InvariantChecker::checkAction(const StateSnapshot& before,
                                                         std::uint64_t publishedBefore,
                                                         bool accepted) const {
    const std::uint64_t published = publications_ - publishedBefore;
    if (accepted) {
        if (published != 1) {
            return "an accepted action published " + std::to_string(published) + " events";
        }
        // Exactly one event was published, so lastEvent is the one this action caused.
        if (state_.lastEvent() == GameEvent::invalid) return "an accepted action published invalid";
        return std::nullopt;
    }
    if (published > 1) return "a refused action published " + std::to_string(published) + " events";
    if (published == 1 && state_.lastEvent() != GameEvent::invalid) {
        return "a refused action published a move";
    }
    if (!(StateSnapshot::of(state_) == before)) return "a refused action changed the game";
    return std::nullopt;
}

// Tallies the cards by cardIndex over four places. Sold cutters are not a fifth one: a sold seven
// stays in its owner's hand and would be counted twice.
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
        // In Classic mode slots 52 and 53 must stay at 0, which catches a stray Joker. A lost card
        // shows up as seen 0 times, a duplicated one as 2.
        const int expected = i < packSize ? 1 : 0;
        if (seen[i] != expected) {
            return "card #" + std::to_string(i) + " seen " + std::to_string(seen[i]) + " times";
        }
    }
    // The cutter is not added to the tally, as it names a card that already lies in one of the
    // four places.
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
    // The count and the value of a pick are set and cleared together.
    if ((pick > 0) != s.pickValue().has_value()) return "pick count and pick value disagree";
    if (pick > 0 && !s.topDiscard()) return "a pending pick on an empty table";
    // An empty pickValue does not equal joker, so without a pick there must be no colour either.
    if (s.pickColor().has_value() != (s.pickValue() == CardValue::joker)) {
        return "a pick colour without a Joker pick, or the reverse";
    }
    // The pick has to come from the card on top: a pick value of seven under a king is a fault.
    // For a Joker pick, isJoker() on the top card is enough.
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
    // The Ace of spades is excluded here because it allows any card instead of asking for a suit.
    if (s.phase() == GamePhase::choosingSuit) {
        const auto top = s.topDiscard();
        if (!top || top->value() != CardValue::ace || top->isAceOfSpades() || pick > 0) {
            return "choosing a suit without an Ace on top";
        }
    }
    // Tested only while playing, so a hand that is empty during the choice of a suit is not
    // reported.
    if (s.phase() == GamePhase::playing && (s.humanPlayer().hasWon() || s.aiPlayer().hasWon())) {
        return "a player holds no cards while the round goes on";
    }
    return std::nullopt;
}

std::optional<std::string> InvariantChecker::checkRoundEnd() const {
    const GameState& s = state_;
    const GameState::Outcome& outcome = s.outcome();
    // Until the round is over the outcome must equal a default one, so nothing may be left from
    // the round before.
    if (!s.isRoundOver()) {
        if (outcome != GameState::Outcome{}) return "an outcome while the round goes on";
        return std::nullopt;
    }
    const bool jokerMode = s.isJokerMode();
    // The points are counted afresh from the hands, with the mode, since handPoints depends on it.
    if (outcome.humanScore != s.humanPlayer().handPoints(jokerMode) ||
        outcome.aiScore != s.aiPlayer().handPoints(jokerMode)) {
        return "scores differ from the points left in the hands";
    }
    if (!outcome.winnerSeat) return "a finished round without a winner";
    const int winner = *outcome.winnerSeat;
    const auto seatName = [&](int seat) { return seat == 0 ? std::string("you") : "the computer"; };
    // A finished round is either gameOver, won by an empty hand, or a cut, which the rest of the
    // method judges.
    if (s.phase() == GamePhase::gameOver) {
        if (outcome.cutterSeat) return "a round won by an empty hand names a cutter";
        const Player& expected = winner == 0 ? s.humanPlayer() : s.aiPlayer();
        if (!expected.hasWon()) {
            return "the round ended with " + seatName(winner) + " winning without an empty hand";
        }
        return std::nullopt;
    }
    // A cut: the lower score wins, a tie goes to the player who cut with the cutter seven.
    const auto top = s.topDiscard();
    const auto cutter = s.cutterCard();
    if (!top || !cutter || top->value() != CardValue::seven || top->suit() != cutter->suit()) {
        return "a cut without the cutter seven on top";
    }
    if (!outcome.cutterSeat) return "a cut without a cutter";
    // If the computer cuts at 9 points against 9, it wins as the cutter; at 9 against the human's
    // 4, the human wins although the computer cut.
    int expected = *outcome.cutterSeat;
    if (outcome.humanScore < outcome.aiScore) expected = 0;
    if (outcome.aiScore < outcome.humanScore) expected = 1;
    if (winner != expected) {
        return "the cut went to " + seatName(winner) + " instead of " + seatName(expected);
    }
    return std::nullopt;
}

}  // namespace tavumo
