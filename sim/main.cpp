// tavumo-sim: plays rounds of the computer against a random human and checks the rules'
// invariants after every action. Exit code 0 when all held, 1 on a violation, 2 on bad usage.

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "arguments.h"
#include "simulation.h"

// Usage goes to standard output when it was asked for and to standard error after a problem. The
// parser never sets both, so the order of the two tests does not matter.
int main(int argc, char** argv) {
    const tavumo::SimulatorCommand command =
        tavumo::parseSimulatorArguments(std::vector<std::string_view>(argv + 1, argv + argc));
    if (command.help) {
        std::cout << tavumo::kSimulatorUsage;
        return 0;
    }
    if (command.problem) {
        std::cerr << "tavumo-sim: " << *command.problem << "\n" << tavumo::kSimulatorUsage;
        return 2;
    }
    const tavumo::SimulationOptions& options = command.options;

    const tavumo::SimulationReport report = tavumo::runSimulation(options);
    // A violation in round 1 leaves roundsPlayed at 0, and dividing by 1 then avoids a division by
    // zero. The double keeps fractions: 7 wins in 20 rounds print as 35.0.
    const double rounds = report.roundsPlayed > 0 ? report.roundsPlayed : 1;
    std::printf("mode:                 %s\n", std::string(tavumo::name(options.mode)).c_str());
    std::printf("seed:                 %llu\n", static_cast<unsigned long long>(options.seed));
    std::printf("rounds played:        %d\n", report.roundsPlayed);
    std::printf("computer win share:   %.1f %%\n", 100.0 * report.computerWins / rounds);
    std::printf("rounds ended by cut:  %.1f %%\n", 100.0 * report.roundsEndedByCut / rounds);
    std::printf("actions per round:    %.1f\n", static_cast<double>(report.actions) / rounds);
    std::printf("rounds per second:    %.0f\n",
                report.seconds > 0 ? report.roundsPlayed / report.seconds : 0.0);
    if (report.violation) {
        const auto& v = *report.violation;
        std::printf("\nVIOLATION in round %d: %s\n", v.round, v.fault.c_str());
        // The random sequences run on from round to round, so a violation in round 37 is reached
        // again only by playing the 36 before it. With --rounds 37 it comes up last.
        std::printf("replay with: tavumo-sim --rounds %d --mode %s --seed %llu\n", v.round,
                    std::string(tavumo::name(options.mode)).c_str(),
                    static_cast<unsigned long long>(options.seed));
        std::printf("last actions:\n");
        for (const auto& line : v.lastActions) std::printf("  %s\n", line.c_str());
        return 1;
    }
    return 0;
}
