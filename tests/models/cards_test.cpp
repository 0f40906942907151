/*
 * Checks the cards from the pack up to a dealt round: how Deck builds, deals and picks its cutter,
 * how GameState sets up a round from a seed, and what PlayingCard and Player report about points
 * and equality. The front of the pile is the top, where dealing starts, and the back is the
 * bottom, where the cutter lies. Piles are laid by hand with restore where the order matters, and
 * a fixed seed makes the rest repeatable.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "cards.h"
#include "models/deck.h"
#include "models/game_state.h"
#include "models/player.h"

namespace tavumo {
namespace {

using test::card;
using test::cards;
using test::text;

TEST(Deck, BuildsTheOrderedPackWithOrWithoutJokers) {
    Random random(1);
    Deck deck(random);
    deck.build(false);
    ASSERT_EQ(deck.cards().size(), 52u);
    EXPECT_EQ(deck.cards().front(), card("AH"));
    // Thirteen cards to a suit, so index 13 is the first of the second suit.
    EXPECT_EQ(deck.cards()[13], card("AD"));
    EXPECT_EQ(deck.cards().back(), card("KS"));
    // Building again replaces the pack: 54 cards, not 52 more on top of the first.
    deck.build(true);
    ASSERT_EQ(deck.cards().size(), 54u);
    EXPECT_EQ(deck.cards()[52], PlayingCard::joker(JokerColor::red));
    EXPECT_EQ(deck.cards()[53], PlayingCard::joker(JokerColor::black));
    // Relies on both the hash and the equality of PlayingCard, so two Jokers that compared equal
    // would leave only 53.
    const std::unordered_set<PlayingCard> distinct(deck.cards().begin(), deck.cards().end());
    EXPECT_EQ(distinct.size(), 54u);
}

TEST(Deck, DealsAlternatelyFromTheTop) {
    Random random(1);
    Deck deck(random);
    deck.build(false);
    const auto [human, computer] = deck.deal();
    // The human gets the first, third, fifth card and so on, up to seven each, which takes 14 of
    // the 52 and leaves 38.
    EXPECT_EQ(text(human), "A♥ 3♥ 5♥ 7♥ 9♥ J♥ K♥");
    EXPECT_EQ(text(computer), "2♥ 4♥ 6♥ 8♥ 10♥ Q♥ A♦");
    EXPECT_EQ(deck.cards().size(), 38u);
    // With too few cards dealing just stops: three cards give the human two and the computer one.
    deck.restore(cards("AH 2H 3H"), std::nullopt);
    const auto [few, fewer] = deck.deal();
    EXPECT_EQ(text(few), "A♥ 3♥");
    EXPECT_EQ(text(fewer), "2♥");
}

TEST(Deck, TheCutterIsNeverASevenOrAJoker) {
    struct Case {
        const char* pile;
        bool swapped;
    };
    // Only the last card of a pile matters. A seven or a Joker there has to give way to another
    // card, while K♦ stays, though a seven and a Joker lie above it.
    for (const Case& c :
         {Case{"4C 5D 9S 7H", true}, Case{"9H 7C 3S RJ", true}, Case{"4C 7H BJ KD", false}}) {
        SCOPED_TRACE(c.pile);
        Random random(3);
        Deck deck(random);
        const auto before = cards(c.pile);
        deck.restore(before, std::nullopt);
        deck.setCutterCard();
        ASSERT_TRUE(deck.cutterCard());
        EXPECT_EQ(deck.cutterCard(), deck.cards().back());
        EXPECT_NE(deck.cutterCard()->value(), CardValue::seven);
        EXPECT_FALSE(deck.cutterCard()->isJoker());
        // The vectors compare in order, so this shows whether the pile was rearranged.
        EXPECT_EQ(deck.cards() != before, c.swapped);
    }
    Random random(3);
    Deck sevens(random);
    sevens.restore(cards("7H 7C 7S"), std::nullopt);
    sevens.setCutterCard();
    // With nothing but sevens there is no card to swap in, so the cutter stays unset and callers
    // must be ready for that.
    EXPECT_FALSE(sevens.cutterCard());
}

TEST(Deck, SetUpOfARoundLeavesThePileWithTheCutterAtTheBottom) {
    for (GameMode mode : {GameMode::classic, GameMode::joker}) {
        GameState state(mode, 11);
        state.startGame();
        // The full pack less the 14 dealt: 52 gives 38, and 54 with Jokers gives 40. The cutter is
        // still counted in the pile.
        EXPECT_EQ(state.deck().cards().size(), mode == GameMode::classic ? 38u : 40u);
        EXPECT_EQ(state.cutterCard(), state.deck().cards().back());
        EXPECT_EQ(state.humanPlayer().hand().size(), 7u);
        EXPECT_EQ(state.aiPlayer().hand().size(), 7u);
    }
}

// A seed deals the same cards with every compiler and standard library.
TEST(Deck, ASeedAlwaysGivesTheSameDeal) {
    GameState state(GameMode::joker, 2026);
    state.startGame();
    // These hands pin the whole sequence of random numbers. A change to the shuffle, the order of
    // the pack or the number of draws before the deal will alter them.
    EXPECT_EQ(text(state.humanPlayer().hand()), "9♣ 4♦ 10♥ 5♦ Q♠ 10♦ 2♦");
    EXPECT_EQ(text(state.aiPlayer().hand()), "8♠ 3♣ 6♥ 8♣ J♦ 2♣ 7♦");
    EXPECT_EQ(state.cutterCard()->toString(), "5♣");
    EXPECT_EQ(state.currentPlayerIndex(), 1);
}

TEST(PlayingCard, TextColourAndPoints) {
    struct Case {
        const char* card;
        const char* text;
        CardColor color;
        int classicPoints;
        // Points under the Joker rules. Among these cards only the 3 differs, worth 3 in the
        // classic game and 30 here.
        int jokerPoints;
    };
    const Case cases[] = {
        {"10H", "10♥", CardColor::red, 10, 10},     {"AS", "A♠", CardColor::black, 60, 60},
        {"AD", "A♦", CardColor::red, 15, 15},       {"QD", "Q♦", CardColor::red, 12, 12},
        {"2C", "2♣", CardColor::black, 20, 20},     {"3C", "3♣", CardColor::black, 3, 30},
        {"4S", "4♠", CardColor::black, 4, 4},       {"JH", "J♥", CardColor::red, 11, 11},
        {"KC", "K♣", CardColor::black, 13, 13},     {"RJ", "JOKER★", CardColor::red, 50, 50},
        {"BJ", "JOKER★", CardColor::black, 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        const PlayingCard played = card(c.card);
        EXPECT_EQ(played.toString(), c.text);
        EXPECT_EQ(played.color(), c.color);
        EXPECT_EQ(played.colorLabel(), c.color == CardColor::red ? "red" : "black");
        EXPECT_EQ(played.points(false), c.classicPoints);
        EXPECT_EQ(played.points(true), c.jokerPoints);
    }
    // Both Jokers have the same text, so only their colour tells them apart, in equality and in
    // the hash.
    EXPECT_NE(card("RJ"), card("BJ"));
    EXPECT_NE(std::hash<PlayingCard>{}(card("RJ")), std::hash<PlayingCard>{}(card("BJ")));
}

TEST(Player, HandPointsAndRemoval) {
    Player player("You");
    EXPECT_EQ(player.handPoints(true), 0);
    player.addCards(cards("AS 2H 3C"));
    // 60 for A♠, 20 for the 2 and 30 for the 3; below, the 3 counts only 3, which makes 83.
    EXPECT_EQ(player.handPoints(true), 110);
    EXPECT_EQ(player.handPoints(false), 83);

    EXPECT_TRUE(
        player.removeCard(PlayingCard(Suit::hearts, CardValue::two)));  // a fresh equal value
    EXPECT_EQ(text(player.hand()), "A♠ 3♣");
    // The card is already gone: the call returns false and leaves the hand as it was.
    EXPECT_FALSE(player.removeCard(card("2H")));
    EXPECT_EQ(text(player.hand()), "A♠ 3♣");
    EXPECT_FALSE(player.hasWon());
}

}  // namespace
}  // namespace tavumo
