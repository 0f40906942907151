/*
 * Feeds lists of words to parseSimulatorArguments and checks the command that comes back. A good
 * list gives options, with defaults for whatever was left out; a help request sets help; a bad
 * list gives one text in problem, compared word for word. Changing a message, a default or a limit
 * therefore means changing the tables here too.
 */
#include "arguments.h"

#include <gtest/gtest.h>

namespace tavumo {
namespace {

TEST(SimulatorArguments, ReadsEveryOptionAndKeepsTheDefaultsOfTheOthers) {
    struct Case {
        std::vector<std::string_view> arguments;
        int rounds;
        GameMode mode;
        std::uint64_t seed;
    };
    // The first row fixes the defaults. The fourth gives the options in another order, with the
    // largest values that a 32-bit int and a 64-bit unsigned seed can hold.
    const Case cases[] = {
        {{}, 1000, GameMode::classic, 1},
        {{"--rounds", "7"}, 7, GameMode::classic, 1},
        {{"--mode", "joker", "--seed", "0"}, 1000, GameMode::joker, 0},
        {{"--seed", "18446744073709551615", "--rounds", "2147483647", "--mode", "classic"},
         2147483647,
         GameMode::classic,
         18446744073709551615ULL},
        {{"--rounds", "1", "--rounds", "3"}, 3, GameMode::classic, 1},  // the last one counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const SimulatorCommand command = parseSimulatorArguments(c.arguments);
        ASSERT_EQ(command.problem, std::nullopt);
        EXPECT_FALSE(command.help);
        EXPECT_EQ(command.options.rounds, c.rounds);
        EXPECT_EQ(command.options.mode, c.mode);
        EXPECT_EQ(command.options.seed, c.seed);
    }
}

TEST(SimulatorArguments, AsksForHelpBeforeLookingAtTheRest) {
    EXPECT_TRUE(parseSimulatorArguments({"--help"}).help);
    // A valid option before -h and an unknown one after it both give way: help is set and --bogus
    // is not reported.
    const SimulatorCommand command = parseSimulatorArguments({"--rounds", "5", "-h", "--bogus"});
    EXPECT_TRUE(command.help);
    EXPECT_EQ(command.problem, std::nullopt);
}

TEST(SimulatorArguments, NamesWhatIsWrong) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string_view problem;
    };
    // Bad numbers get one of two texts. A whole number outside the limits, such as -5 or
    // 2147483648, is answered with the range; text not accepted as a number, such as 10x or +3, is
    // told that a whole number is needed. The value is quoted as typed, even when it is too large
    // for the option's type.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--rounds=10"}, "unknown option '--rounds=10'"},
        {{"--rounds", "10", "stray"}, "unexpected argument 'stray'"},
        {{"1000"}, "unexpected argument '1000'"},
        {{"--seed"}, "missing value after --seed"},
        {{"--mode", "joker", "--rounds"}, "missing value after --rounds"},
        {{"--mode", "nonsense"}, "--mode is classic or joker, not 'nonsense'"},
        {{"--rounds", "0"}, "--rounds must be from 1 to 2147483647, not 0"},
        {{"--rounds", "-5"}, "--rounds must be from 1 to 2147483647, not -5"},
        {{"--rounds", "2147483648"}, "--rounds must be from 1 to 2147483647, not 2147483648"},
        {{"--rounds", "ten"}, "--rounds needs a whole number from 1 to 2147483647, not 'ten'"},
        {{"--rounds", "10x"}, "--rounds needs a whole number from 1 to 2147483647, not '10x'"},
        {{"--rounds", ""}, "--rounds needs a whole number from 1 to 2147483647, not ''"},
        {{"--seed", "-1"}, "--seed must be from 0 to 18446744073709551615, not -1"},
        {{"--seed", "18446744073709551616"},
         "--seed must be from 0 to 18446744073709551615, not 18446744073709551616"},
        {{"--seed", "+3"}, "--seed needs a whole number from 0 to 18446744073709551615, not '+3'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const SimulatorCommand command = parseSimulatorArguments(c.arguments);
        // Comparing whole optionals makes a missing problem an ordinary mismatch, with no empty
        // optional dereferenced.
        EXPECT_EQ(command.problem, std::optional<std::string>(c.problem));
        EXPECT_FALSE(command.help);
    }
}

}  // namespace
}  // namespace tavumo
