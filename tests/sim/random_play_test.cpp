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
    pick.turn.pendingPickCount = 4;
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

// The checker decides who won and who cut from the facts, not from the status line, which a
// refused action after the round rewrites.
TEST(InvariantChecker, JudgesACutByItsFactsAfterTheStatusLineChanged) {
    GameState state(GameMode::classic, 1);
    InvariantChecker checker(state);
    state.startGame();
    const auto position = state.position();  // a sound pack; lay out a cut for each seat
    for (const int cutter : {0, 1}) {
        SCOPED_TRACE(cutter);
        std::vector<PlayingCard> pack = position.drawPile;
        for (const auto* cards : {&position.humanHand, &position.aiHand, &position.discardPile})
            pack.insert(pack.end(), cards->begin(), cards->end());
        std::erase_if(pack, [](PlayingCard c) {
            return c == card("7D") || c == card("9D") || c == card("KS") || c == card("QS");
        });
        GameState::Arrangement cut{.humanHand = cards(cutter == 0 ? "7D 9D" : "KS QS"),
                                   .aiHand = cards(cutter == 0 ? "KS QS" : "7D 9D"),
                                   .discardPile = {},
                                   .drawPile = pack,
                                   .cutterCard = card("KD"),
                                   .turn = {.currentPlayerIndex = cutter}};
        cut.discardPile.push_back(cut.drawPile.back());  // any card; a seven cuts on a 7 or a ♦
        cut.drawPile.pop_back();
        while (cut.discardPile.back().suit() != Suit::diamonds &&
               cut.discardPile.back().value() != CardValue::seven) {
            cut.drawPile.insert(cut.drawPile.begin(), cut.discardPile.back());
            cut.discardPile.back() = cut.drawPile.back();
            cut.drawPile.pop_back();
        }
        state.arrange(cut);
        const Player& mover = cutter == 0 ? state.humanPlayer() : state.aiPlayer();
        ASSERT_TRUE(state.performCut(mover));
        EXPECT_EQ(state.winnerSeat(), cutter);
        EXPECT_EQ(checker.check(), std::nullopt);
        EXPECT_FALSE(state.playCard(mover, mover.hand()[0]));
        EXPECT_EQ(state.message(), "The round is already over.");
        EXPECT_EQ(checker.check(), std::nullopt);
    }
}

}  // namespace
}  // namespace tavumo
