// tavumo-sim: plays rounds of the computer against a random human and checks the rules'
// invariants after every action. Exit code 0 when all held, 1 on a violation, 2 on bad usage.

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "simulation.h"

namespace {

constexpr std::string_view kUsage =
    "usage: tavumo-sim [--rounds N] [--mode classic|joker] [--seed S]\n"
    "  --rounds N   rounds to play, at least 1 (default 1000)\n"
    "  --mode M     classic (52 cards) or joker (54 cards) (default classic)\n"
    "  --seed S     seed of the deals and of both players (default 1)\n";

template <typename Number>
bool parseNumber(std::string_view text, Number& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

int usage(std::string_view problem) {
    std::cerr << "tavumo-sim: " << problem << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    tavumo::SimulationOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (i + 1 >= argc) return usage("missing value after " + std::string(flag));
        const std::string_view value = argv[++i];
        if (flag == "--rounds") {
            if (!parseNumber(value, options.rounds) || options.rounds < 1) {
                return usage("--rounds needs a whole number of at least 1, not '" +
                             std::string(value) + "'");
            }
        } else if (flag == "--mode") {
            if (value == "classic") {
                options.mode = tavumo::GameMode::classic;
            } else if (value == "joker") {
                options.mode = tavumo::GameMode::joker;
            } else {
                return usage("--mode is classic or joker, not '" + std::string(value) + "'");
            }
        } else if (flag == "--seed") {
            if (!parseNumber(value, options.seed)) {
                return usage("--seed needs a whole number, not '" + std::string(value) + "'");
            }
        } else {
            return usage("unknown option " + std::string(flag));
        }
    }

    const tavumo::SimulationReport report = tavumo::runSimulation(options);
    const double rounds = report.roundsPlayed > 0 ? report.roundsPlayed : 1;
    std::printf("mode:                 %s\n", std::string(tavumo::name(options.mode)).c_str());
    std::printf("rounds played:        %d\n", report.roundsPlayed);
    std::printf("computer win share:   %.1f %%\n", 100.0 * report.computerWins / rounds);
    std::printf("rounds ended by cut:  %.1f %%\n", 100.0 * report.roundsEndedByCut / rounds);
    std::printf("actions per round:    %.1f\n", static_cast<double>(report.actions) / rounds);
    std::printf("rounds per second:    %.0f\n",
                report.seconds > 0 ? report.roundsPlayed / report.seconds : 0.0);
    if (report.violation) {
        const auto& v = *report.violation;
        std::printf("\nVIOLATION in round %d: %s\n", v.round, v.fault.c_str());
        std::printf("replay with: tavumo-sim --rounds %d --mode %s --seed %llu\n", v.round,
                    std::string(tavumo::name(options.mode)).c_str(),
                    static_cast<unsigned long long>(options.seed));
        std::printf("last actions:\n");
        for (const auto& line : v.lastActions) std::printf("  %s\n", line.c_str());
        return 1;
    }
    return 0;
}
