#pragma once

// A game state with a hand-laid position and a record of what it published.

#include <vector>

#include "cards.h"
#include "models/game_state.h"

namespace tavumo::test {

struct Table {
    explicit Table(GameMode mode = GameMode::classic) : state(mode, 5) {}
    void arrange(const GameState::Arrangement& arrangement) {
        state.arrange(arrangement);
        events.clear();
    }
    const Player& you() const { return state.humanPlayer(); }
    const Player& opponent() const { return state.aiPlayer(); }
    std::string hand(const Player& player) const { return text(player.hand()); }

    GameState state;
    std::vector<GameEvent> events;
    Subscription recorder = state.addListener([this] { events.push_back(*state.lastEvent()); });
};

}  // namespace tavumo::test
