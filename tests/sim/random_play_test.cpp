#include <gtest/gtest.h>

#include "cards.h"
#include "invariant_checker.h"
#include "simulation.h"

namespace tavumo {
namespace {

using test::card;
using test::cards;

class RandomPlay : public testing::TestWithParam<GameMode> {};

// Thousands of rounds with a human who tries anything at any time; every invariant is checked
// after every action, and the first violation names its round and the actions before it.
TEST_P(RandomPlay, EveryInvariantHoldsAfterEveryAction) {
    const SimulationReport report =
        runSimulation({.rounds = 3000, .mode = GetParam(), .seed = 2026});
    if (report.violation) {
        std::string trail;
        for (const auto& line : report.violation->lastActions) trail += "\n  " + line;
        FAIL() << "round " << report.violation->round << ": " << report.violation->fault << trail;
    }
    EXPECT_EQ(report.roundsPlayed, 3000);
    // The random human reaches the rarer corners too: cuts, and rounds it wins.
    EXPECT_GT(report.roundsEndedByCut, 100);
    EXPECT_GT(report.roundsPlayed - report.computerWins, 100);
}

INSTANTIATE_TEST_SUITE_P(BothModes, RandomPlay, testing::Values(GameMode::classic, GameMode::joker),
                         [](const auto& info) { return std::string(name(info.param)); });

TEST(InvariantChecker, NamesABrokenTable) {
    struct Case {
        const char* name;
        GameState::Arrangement position;
        const char* fault;
    };
    const auto full = [] {  // the whole pack, laid out soundly
        GameState::Arrangement a{.cutterCard = card("KD")};
        for (Suit suit : kAllSuits) {
            for (CardValue value : kSuitValues) a.drawPile.emplace_back(suit, value);
        }
        a.humanHand = {a.drawPile.back()};
        a.drawPile.pop_back();
        a.aiHand = {a.drawPile.back()};
        a.drawPile.pop_back();
        return a;
    };
    auto lost = full();
    lost.drawPile.pop_back();
    auto twice = full();
    twice.discardPile.push_back(twice.humanHand[0]);
    auto sevenCutter = full();
    sevenCutter.cutterCard = card("7D");
    auto pick = full();
    pick.pendingPickCount = 4;
    const Case cases[] = {
        {"a lost card", lost, "seen 0 times"},
        {"a card twice", twice, "seen 2 times"},
        {"a seven as cutter", sevenCutter, "the cutter card is 7♦"},
        {"an impossible pick", pick, "pending pick of 4"},
    };
    GameState sound(GameMode::classic, 1);
    sound.arrange(full());
    EXPECT_EQ(InvariantChecker(sound).check(), std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState state(GameMode::classic, 1);
        state.arrange(c.position);
        const auto fault = InvariantChecker(state).check();
        ASSERT_TRUE(fault);
        EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
    }
}

}  // namespace
}  // namespace tavumo
