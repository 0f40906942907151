#pragma once

// Rounds of ZIMOKA played through the real controller on a manual clock: the computer on its
// side, a seeded random human on the other who tries every kind of action, legal or not, at
// any moment (a cut during the computer's turn, a suit out of turn, a pause mid-flight).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/game_state.h"

namespace tavumo {

struct SimulationOptions {
    int rounds = 1000;
    GameMode mode = GameMode::classic;
    std::uint64_t seed = 1;
};

struct SimulationViolation {
    int round = 0;                         // 1-based
    std::string fault;                     // the violated fact
    std::vector<std::string> lastActions;  // oldest first
};

struct SimulationReport {
    int roundsPlayed = 0;
    int computerWins = 0;
    int roundsEndedByCut = 0;
    std::uint64_t actions = 0;  // accepted moves of both players, the deals not counted
    double seconds = 0;
    std::optional<SimulationViolation> violation;
};

SimulationReport runSimulation(const SimulationOptions& options);

}  // namespace tavumo
