#pragma once

// The facts that must hold after every action of a round, whatever the players do: every card
// of the mode's pack exactly once across pile, hands and discards; a cutter that is never a
// seven or a Joker; a consistent phase, turn and pick; one eventCount step per publication;
// and at the end of a round, scores equal to the hands' points and the right winner.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/game_state.h"

namespace tavumo {

// Everything an action may change, for checking that a refused action changed nothing.
struct StateSnapshot {
    GameState::Arrangement position;
    GameState::Outcome outcome;

    static StateSnapshot of(const GameState& state) { return {state.position(), state.outcome()}; }
    bool operator==(const StateSnapshot&) const = default;
};

class InvariantChecker {
public:
    // Listens to `state` to count its publications; the state must outlive the checker.
    explicit InvariantChecker(GameState& state);
    InvariantChecker(const InvariantChecker&) = delete;
    InvariantChecker& operator=(const InvariantChecker&) = delete;

    // The first violated fact, or nothing when the state is sound.
    std::optional<std::string> check() const;
    // Judges one action from the position and the publication count before it: an accepted
    // action publishes exactly one event, a refused one changes nothing but the status line
    // and publishes at most its `invalid`.
    std::optional<std::string> checkAction(const StateSnapshot& before,
                                           std::uint64_t publishedBefore, bool accepted) const;
    std::uint64_t publications() const { return publications_; }

private:
    std::optional<std::string> checkCards() const;
    std::optional<std::string> checkTurn() const;
    std::optional<std::string> checkRoundEnd() const;

    GameState& state_;
    Subscription listener_;
    std::uint64_t publications_ = 0;
    std::uint64_t firstEventCount_;
};

}  // namespace tavumo
