#pragma once

// The simulator's command line, apart from main so that every message can be tested without
// starting the program.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simulation.h"

namespace tavumo {

inline constexpr std::string_view kSimulatorUsage =
    "usage: tavumo-sim [--rounds N] [--mode classic|joker] [--seed S]\n"
    "  --rounds N   rounds to play, from 1 to 2147483647 (default 1000)\n"
    "  --mode M     classic (52 cards) or joker (54 cards) (default classic)\n"
    "  --seed S     seed of the deals and of both players, from 0 to 18446744073709551615\n"
    "               (default 1)\n";

struct SimulatorCommand {
    SimulationOptions options;
    bool help = false;                   // print the usage and stop
    std::optional<std::string> problem;  // bad arguments: print it with the usage, exit code 2
};

// `arguments` without the program's name.
SimulatorCommand parseSimulatorArguments(const std::vector<std::string_view>& arguments);

}  // namespace tavumo
