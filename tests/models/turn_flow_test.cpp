/*
 * Follows a turn from the deal to its end: who starts, what a draw or a pass does, when the turn
 * changes hands and how refused actions are reported. A Table is arranged, one or more actions
 * run, and the message, the current player (0 is the human, 1 the opponent), the hands and the
 * events are compared. Events are counted from the last arrange, so a second position in the same
 * test starts with none.
 */
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace tavumo {
namespace {

using test::card;
using test::cards;
using test::Table;
using test::text;
using Events = std::vector<GameEvent>;

// The starting player is not fixed, so the message is checked against isHumanTurn for each of the
// eight seeds. The event count is read before startGame, because what matters is the growth by
// one, not the total.
TEST(RoundStart, DealsSevenEachAndPublishesTheDeal) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        GameState state(GameMode::classic, seed);
        const auto before = state.eventCount();
        state.startGame();
        EXPECT_TRUE(state.discardPile().empty());
        EXPECT_EQ(state.humanPlayer().hand().size(), 7u);
        EXPECT_EQ(state.aiPlayer().hand().size(), 7u);
        EXPECT_EQ(state.phase(), GamePhase::playing);
        EXPECT_EQ(state.lastEvent(), GameEvent::deal);
        EXPECT_EQ(state.eventCount(), before + 1);
        EXPECT_EQ(state.message(), state.isHumanTurn() ? "Your turn! Play any card."
                                                       : "Opponent starts. Waiting...");
    }
}

// 4C cannot go on 9H, but the drawn 9S can, so the turn stays. The draw is then used up: a second
// one is refused with an invalid event and brings no card, while passing becomes possible.
TEST(Drawing, ADrawThatFindsAPlayableCardKeepsTheTurn) {
    Table t;
    t.arrange({.humanHand = cards("4C"),
               .aiHand = cards("5D"),
               .discardPile = cards("9H"),
               .drawPile = cards("9S 3D"),
               .cutterCard = card("KD")});
    ASSERT_TRUE(t.state.drawCard(t.you()));
    EXPECT_EQ(t.state.message(), "You draws a card. You may play or pass.");
    EXPECT_EQ(t.state.currentPlayerIndex(), 0);
    EXPECT_FALSE(t.state.canDraw(t.you()));
    EXPECT_TRUE(t.state.canPass(t.you()));

    EXPECT_FALSE(t.state.drawCard(t.you()));
    EXPECT_EQ(t.state.message(), "You already picked from the deck. Play a card.");
    EXPECT_EQ(t.events, (Events{GameEvent::draw, GameEvent::invalid}));
    EXPECT_EQ(t.hand(t.you()), "4♣ 9♠");
}

// Neither 5D nor the drawn 3D fits 9H, so drawCard itself ends the turn and no pass is needed. The
// next player starts with the draw unused.
TEST(Drawing, ADrawThatFindsNothingPlayableHandsTheTurnOver) {
    Table t;
    t.arrange({.humanHand = cards("4C"),
               .aiHand = cards("5D"),
               .discardPile = cards("9H"),
               .drawPile = cards("3D 3S"),
               .cutterCard = card("KD"),
               .turn = {.currentPlayerIndex = 1}});
    ASSERT_TRUE(t.state.drawCard(t.opponent()));
    EXPECT_EQ(t.state.message(), "Opponent draws a card. Your turn!");
    EXPECT_EQ(t.state.currentPlayerIndex(), 0);
    EXPECT_TRUE(t.state.canDraw(t.you()));
}

// Drawing and passing out of turn leave neither event nor message, unlike playCard, which answers
// an out-of-turn card with a message and an invalid event.
TEST(Drawing, OutOfTurnActionsAreRefusedSilently) {
    Table t;
    t.arrange({.humanHand = cards("4C"),
               .aiHand = cards("5D"),
               .discardPile = cards("9H"),
               .drawPile = cards("3D"),
               .cutterCard = card("KD")});
    EXPECT_FALSE(t.state.drawCard(t.opponent()));
    EXPECT_FALSE(t.state.passTurn(t.opponent()));
    EXPECT_TRUE(t.events.empty());
    EXPECT_EQ(t.state.message(), "");
}

TEST(Passing, NeedsADrawAndNoPendingPick) {
    Table t;
    t.arrange({.humanHand = cards("4C"),
               .aiHand = cards("5D"),
               .discardPile = cards("9H"),
               .drawPile = cards("3D"),
               .cutterCard = card("KD")});
    EXPECT_FALSE(t.state.passTurn(t.you()));
    EXPECT_EQ(t.state.message(), "Pick from the deck before passing.");
    t.arrange({.humanHand = cards("4C"),
               .aiHand = cards("5D"),
               .discardPile = cards("2H"),
               .drawPile = cards("3D"),
               .cutterCard = card("KD"),
               .turn = {.pendingPickCount = 2, .pickValue = CardValue::two}});
    // The human has not drawn here either, yet the message speaks of the pick: a pending pick
    // takes precedence over the missing draw.
    EXPECT_FALSE(t.state.passTurn(t.you()));
    EXPECT_EQ(t.state.message(), "Answer the pick before passing.");
    EXPECT_EQ(t.events, (Events{GameEvent::invalid}));
}

TEST(Passing, OnlyTheHumanIsToldItIsTheirTurn) {
    Table t;
    t.arrange({.humanHand = cards("4C"),
               .aiHand = cards("5D"),
               .discardPile = cards("9H"),
               .drawPile = cards("3D"),
               .cutterCard = card("KD"),
               .turn = {.hasDrawnThisTurn = true}});
    ASSERT_TRUE(t.state.passTurn(t.you()));
    EXPECT_EQ(t.state.message(), "You passes.");
    EXPECT_EQ(t.state.currentPlayerIndex(), 1);
    t.arrange({.humanHand = cards("4C"),
               .aiHand = cards("5D"),
               .discardPile = cards("9H"),
               .drawPile = cards("3D"),
               .cutterCard = card("KD"),
               .turn = {.currentPlayerIndex = 1, .hasDrawnThisTurn = true}});
    ASSERT_TRUE(t.state.passTurn(t.opponent()));
    EXPECT_EQ(t.state.message(), "Opponent passes. Your turn!");
    EXPECT_EQ(t.events, (Events{GameEvent::pass}));
}

// Of the five discards 10D stays as the top, the four below become the new pile, one is drawn and
// three remain. The top has to stay, since the next card is matched against it.
TEST(Drawing, AnEmptyPileIsRebuiltFromTheLowerDiscards) {
    Table t;
    t.arrange({.humanHand = cards("4C"),
               .aiHand = cards("5D"),
               .discardPile = cards("9H 9C 10C 10S 10D"),
               .drawPile = {},
               .cutterCard = card("KD")});
    ASSERT_TRUE(t.state.drawCard(t.you()));
    EXPECT_EQ(t.state.discardPile(), cards("10D"));
    EXPECT_EQ(t.state.deck().cards().size(), 3u);
    EXPECT_EQ(t.you().hand().size(), 2u);
    // The lower discards are shuffled into the new pile: this table's seed pins their order
    // (the drawn card was its top), which no unshuffled pile gives.
    EXPECT_EQ(t.hand(t.you()), "4♣ 9♥");
    // This text and the hand above depend on the Table's seed and on the way the pile is shuffled;
    // a change to either calls for new expected values.
    EXPECT_EQ(text(t.state.deck().cards()), "10♣ 10♠ 9♣");
    EXPECT_EQ(t.state.cutterCard(), card("KD"));  // the cutter never changes in a round
}

TEST(Drawing, NothingLeftToDraw) {
    Table t;
    t.arrange({.humanHand = cards("4C"),
               .aiHand = cards("5D"),
               .discardPile = cards("9H"),
               .drawPile = {},
               .cutterCard = card("KD")});
    // The draw counts as done although no card came. If it were refused, a player with nothing to
    // play would be stuck, because passing needs a draw first.
    ASSERT_TRUE(t.state.drawCard(t.you()));
    EXPECT_EQ(t.state.message(), "No cards left to draw!");
    EXPECT_EQ(t.state.currentPlayerIndex(), 1);

    t.arrange({.humanHand = cards("4C"),
               .aiHand = cards("5D"),
               .discardPile = cards("2H"),
               .drawPile = {},
               .cutterCard = card("KD"),
               .turn = {.pendingPickCount = 2, .pickValue = CardValue::two}});
    ASSERT_TRUE(t.state.drawCard(t.you()));
    // The discard pile holds just 2H, which stays as the top, so 0 of 2 cards can be taken. The
    // shortfall is not carried over: the pick and the turn end all the same.
    EXPECT_EQ(t.state.message(), "You picks up 0 of 2 cards!");
    EXPECT_EQ(t.state.currentPlayerIndex(), 1);
    EXPECT_EQ(t.state.pendingPickCount(), 0);
}

// One drawCard call takes the whole pick: 6D, 6S and 8S leave the pile and QH stays. It clears the
// pick, passes the turn and records one draw event, not three.
TEST(Drawing, AForcedPickTakesTheCardsAndLosesTheTurn) {
    Table t(GameMode::joker);
    t.arrange(
        {.humanHand = cards("4C"),
         .aiHand = cards("5D"),
         .discardPile = cards("3H"),
         .drawPile = cards("6D 6S 8S QH"),
         .cutterCard = card("KD"),
         .turn = {.currentPlayerIndex = 1, .pendingPickCount = 3, .pickValue = CardValue::three}});
    ASSERT_TRUE(t.state.drawCard(t.opponent()));
    EXPECT_EQ(t.state.message(), "Opponent picks up 3 cards! Your turn!");
    EXPECT_EQ(t.hand(t.opponent()), "5♦ 6♦ 6♠ 8♠");
    EXPECT_FALSE(t.state.pickValue());
    EXPECT_EQ(t.state.currentPlayerIndex(), 0);
    EXPECT_EQ(t.events, (Events{GameEvent::draw}));
}

// A named suit binds until a card is played or a pick is taken; a draw and a pass leave it.
TEST(Drawing, ARequiredSuitOutlivesDrawsAndPassesButNotAForcedPick) {
    Table t;
    // The opponent has no club and draws 8D, so that turn ends by itself; the human holds clubs,
    // keeps the turn after drawing and has to pass. The named suit is thus checked across both
    // ways of ending a turn without a play.
    t.arrange({.humanHand = cards("4C 9C"),
               .aiHand = cards("5D 6D"),
               .discardPile = cards("AH"),
               .drawPile = cards("8D 9D"),
               .cutterCard = card("KD"),
               .turn = {.currentPlayerIndex = 1, .requiredSuit = Suit::clubs}});
    ASSERT_TRUE(t.state.drawCard(t.opponent()));  // nothing playable: the turn comes back
    EXPECT_EQ(t.state.requiredSuit(), Suit::clubs);
    EXPECT_EQ(t.state.currentPlayerIndex(), 0);
    ASSERT_TRUE(t.state.drawCard(t.you()));
    ASSERT_TRUE(t.state.passTurn(t.you()));
    EXPECT_EQ(t.state.requiredSuit(), Suit::clubs);

    t.arrange(
        {.humanHand = cards("4C"),
         .aiHand = cards("5D"),
         .discardPile = cards("2C"),
         .drawPile = cards("8D 9D"),
         .cutterCard = card("KD"),
         .turn = {
             .requiredSuit = Suit::clubs, .pendingPickCount = 2, .pickValue = CardValue::two}});
    ASSERT_TRUE(t.state.drawCard(t.you()));
    EXPECT_FALSE(t.state.requiredSuit());
}

// The rows also pin the order of the checks. 4C and QS do not fit 9D either, but a finished round,
// a wrong turn and a card not held are each reported ahead of the missing match.
TEST(RefusedPlays, EachReasonHasItsMessage) {
    struct Case {
        const char* name;
        GamePhase phase;
        int toMove;
        const char* card;
        const char* message;
    };
    const Case cases[] = {
        {"round over", GamePhase::gameOver, 0, "4C", "The round is already over."},
        {"not your turn", GamePhase::playing, 1, "4C", "Wait for your turn."},
        {"not held", GamePhase::playing, 0, "QS", "That card is not in You's hand."},
        {"cutter seven", GamePhase::playing, 0, "7D",
         "You need fewer than 20 points. Sell the 7 to play it without cutting, or keep it."},
        {"no match", GamePhase::playing, 0, "4C", "That card cannot be played."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        // 7D fits 9D by suit, so its refusal is due to the cutter alone: the rest of the hand
        // counts 4 + 13 + 12 = 29 points, and a cut needs fewer than 20.
        t.arrange({.humanHand = cards("4C 7D KS QD"),
                   .aiHand = cards("5D"),
                   .discardPile = cards("9D"),
                   .drawPile = cards("3D"),
                   .cutterCard = card("KD"),
                   .turn = {.currentPlayerIndex = c.toMove, .phase = c.phase}});
        EXPECT_FALSE(t.state.playCard(t.you(), card(c.card)));
        EXPECT_EQ(t.state.message(), c.message);
        EXPECT_EQ(t.events, (Events{GameEvent::invalid}));
        EXPECT_EQ(t.hand(t.you()), "4♣ 7♦ K♠ Q♦");
    }
}

}  // namespace
}  // namespace tavumo
