/*
 * Checks how the computer picks a card, names a suit and offers its seven for sale. Most tests lay
 * out a fixed position; where a random term enters the score, the answers of many seeds are
 * gathered and compared as a set. The last test plays seeded rounds and asks only that each chosen
 * card is legal.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/ai_player.h"
#include "game_fixture.h"

namespace tavumo {
namespace {

using test::card;
using test::cards;
using test::Table;

// The computer to move with `hand` on `table`; cutter king of hearts unless given.
void position(Table& t, const char* hand, const char* table, int pick = 0,
              std::optional<CardValue> pickValue = std::nullopt, const char* cutter = "KH") {
    // Player 1 is the computer. The initializers must keep the order in which the struct declares
    // its members.
    t.arrange(
        {.humanHand = cards("9D"),
         .aiHand = cards(hand),
         .discardPile = cards(table),
         .drawPile = cards("4D 5D"),
         .cutterCard = card(cutter),
         .turn = {.currentPlayerIndex = 1, .pendingPickCount = pick, .pickValue = pickValue}});
}

// Every choice over many seeds, so the random term cannot hide a wrong weight.
std::set<std::string> choices(Table& t, int seeds = 200) {
    // A new player per seed makes a failure repeatable. The set has to match exactly, so an
    // expected card that never turns up fails as well, and too few seeds can lose a rare outcome.
    std::set<std::string> seen;
    for (int seed = 0; seed < seeds; ++seed) {
        AIPlayer ai(static_cast<std::uint64_t>(seed));
        const auto chosen = ai.chooseBestCard(t.state);
        seen.insert(chosen ? chosen->toString() : "nothing");
    }
    return seen;
}

TEST(ComputerCard, PrefersAttackAndHeavyCards) {
    struct Case {
        const char* name;
        GameMode mode;
        const char* hand;
        const char* table;
        std::set<std::string> chosen;
    };
    // The random term adds 0 to 4. Jack 41 and eight 38 are 3 apart, so either can win; two 90 and
    // Ace of spades 85 are 5 apart, so the Ace reaches at most 89 and always loses.
    const Case cases[] = {
        {"a two over a king and a five", GameMode::classic, "KC 5C 2C", "9C", {"2♣"}},
        {"a Joker over a two", GameMode::joker, "2H RJ", "9H", {"JOKER★"}},
        {"a three counts 3 in Classic", GameMode::classic, "3C 9C", "4C", {"9♣"}},
        {"a three is an attack in Joker mode", GameMode::joker, "4C 3C", "9C", {"3♣"}},
        {"Jack or eight, by the random term", GameMode::classic, "8C JC", "9C", {"8♣", "J♣"}},
        {"a king over a four, always", GameMode::classic, "4C KC", "9C", {"K♣"}},
        {"an eight over a king", GameMode::classic, "KC 8C", "9C", {"8♣"}},
        {"a two over the Ace of spades", GameMode::classic, "AS 2S", "9S", {"2♠"}},
        // 9 + 4 against 13 + 0 is a tie, and of equal scores the earlier card stays.
        {"ties go to the earlier card", GameMode::classic, "9C KC", "5C", {"9♣", "K♣"}},
        {"a tie never lets the later card in", GameMode::classic, "KC 9C", "5C", {"K♣"}},
        {"only playable cards", GameMode::classic, "KS 5C", "9C", {"5♣"}},
        {"nothing playable", GameMode::classic, "KS 5D", "9C", {"nothing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t(c.mode);
        position(t, c.hand, c.table);
        EXPECT_EQ(choices(t), c.chosen);
    }
}

TEST(ComputerCard, BaseScoresOfEveryKindOfCard) {
    struct Case {
        const char* card;
        int classic;
        int joker;  // -1: not in that mode's deck
    };
    const Case cases[] = {
        {"RJ", -1, 150}, {"3C", 3, 110},  {"2D", 90, 90}, {"AS", 85, 85},
        {"JH", 41, 41},  {"AC", 40, 40},  {"8S", 38, 38}, {"KD", 13, 13},
        {"QH", 12, 12},  {"10C", 10, 10}, {"4S", 4, 4},   {"7H", 7, 7},
    };
    Table classic(GameMode::classic);
    Table joker(GameMode::joker);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // Only the Classic check is skipped for -1. The three is scored in both modes but
        // differently, 3 against 110.
        if (c.classic >= 0) {
            EXPECT_EQ(AIPlayer::baseScore(classic.state, card(c.card)), c.classic);
        }
        EXPECT_EQ(AIPlayer::baseScore(joker.state, card(c.card)), c.joker);
    }
}

TEST(ComputerCard, UnderAPickTheAceOfSpadesElseTheFirstAnswer) {
    Table t(GameMode::joker);
    // By score the two of clubs would win, 90 against at most 85 + 4 = 89, and it also comes
    // first, so the Ace needs a rule of its own to be chosen.
    position(t, "2C AS 2D", "2H", 2, CardValue::two);
    EXPECT_EQ(choices(t), std::set<std::string>{"A♠"});
    position(t, "KD 3H 2D 2C", "2H", 2, CardValue::two);
    EXPECT_EQ(choices(t), std::set<std::string>{"3♥"});  // first in hand order, no weights
}

TEST(ComputerCard, CutsAheadOfAnyScoring) {
    Table t;
    position(t, "8C 7H 4D", "9H");  // 12 points besides the seven
    EXPECT_EQ(choices(t), std::set<std::string>{"7♥"});
}

TEST(ComputerSuit, TheSuitItHoldsMostOf) {
    struct Case {
        const char* hand;
        Suit suit;
    };
    // Two hearts against two spades is a tie that goes to hearts. Jokers count for no suit: two of
    // them alone still give hearts, while one beside a four of spades gives spades.
    for (const Case& c : {Case{"2H 5S 6H 9S", Suit::hearts}, Case{"4C 5D 6D 9D", Suit::diamonds},
                          Case{"RJ BJ", Suit::hearts}, Case{"RJ 4S", Suit::spades}}) {
        SCOPED_TRACE(c.hand);
        Table t(GameMode::joker);
        position(t, c.hand, "AH");
        EXPECT_EQ(AIPlayer(1).chooseSuit(t.state), c.suit);
    }
}

TEST(ComputerSale, OnlyWhenTheSevenIsTheOnlyWayOn) {
    struct Case {
        const char* name;
        const char* hand;
        const char* table;
        bool sells;
    };
    const Case cases[] = {
        {"the seven is the only card that fits", "7H KS QS", "9H", true},
        {"another card is playable", "7H KS QH", "9H", false},
        {"the seven would not fit afterwards", "7H KS QS", "9C", false},
        {"few points: it cuts instead", "7H 4S", "9H", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        position(t, c.hand, c.table);
        AIPlayer ai(3);
        EXPECT_EQ(ai.cutterToSell(t.state).has_value(), c.sells);
    }
}

// In random positions the computer only ever answers with a card it may play.
TEST(ComputerCard, AlwaysPlayableInRandomRounds) {
    for (GameMode mode : {GameMode::classic, GameMode::joker}) {
        GameState state(mode, 77);
        AIPlayer ai(78);
        for (int round = 0; round < 200; ++round) {
            state.startGame();
            // The cap on moves ends a round that might otherwise go on without a winner.
            for (int move = 0; move < 300 && state.phase() == GamePhase::playing; ++move) {
                const Player& mover = state.currentPlayer();
                if (state.currentPlayerIndex() == 1) {
                    if (auto chosen = ai.chooseBestCard(state)) {
                        // Checked before the card is played; a failure leaves the test at once, so
                        // the illegal move is not made.
                        ASSERT_TRUE(state.canPlayerPlayCard(mover, *chosen)) << chosen->toString();
                        state.playCard(mover, *chosen);
                    } else if (!state.passTurn(mover)) {
                        state.drawCard(mover);
                    }
                } else if (!state.drawCard(mover)) {
                    // The other player never plays a card: it draws, and passes when it cannot.
                    state.passTurn(mover);
                }
                // The loop runs only while the phase is playing, so a pending suit has to be
                // settled within the same move or the round would stop here.
                if (state.phase() == GamePhase::choosingSuit) {
                    state.setRequiredSuit(ai.chooseSuit(state), state.currentPlayer());
                }
            }
        }
    }
}

}  // namespace
}  // namespace tavumo
