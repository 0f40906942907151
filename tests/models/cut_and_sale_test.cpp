/*
 * Checks the two uses of the 7 of the cutter's suit: cutting, which ends the round and compares
 * the hands, and selling it for two cards, after which it plays like any other 7. Each test lays a
 * position with Table::arrange, asks the state what is allowed, makes the move and then looks at
 * the phase, the message and the published events. The last card of a discard pile is its top,
 * while a draw pile is taken from the front.
 */
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace tavumo {
namespace {

using test::card;
using test::cards;
using test::Table;
using Events = std::vector<GameEvent>;

// One position and the refusal it must give. An empty reason means the cut is allowed.
struct CutCase {
    const char* name;
    const char* hand;
    const char* table;
    int pick;
    std::optional<Suit> required;
    bool anyCard;
    std::vector<PlayingCard> sold;
    std::optional<std::string> reason;
};

// Cutter suit hearts throughout; the human holds the cards, the computer is to move, since a
// cut asks nothing about whose turn it is.
TEST(Cut, WhenItIsAllowedAndWhyNot) {
    // No suit is asked for.
    const std::optional<Suit> free;
    const CutCase cases[] = {
        {"17 points on a heart", "7H KS 4C", "9H", 0, free, false, {}, std::nullopt},
        {"on another seven", "7H KS 4C", "9C 7S", 0, free, false, {}, std::nullopt},
        {"25 points", "7H KS QC", "9H", 0, free, false, {}, "You need fewer than 20 points."},
        {"no cutter seven", "7C KS 4C", "9H", 0, free, false, {}, "You need the cutter-suit 7."},
        {"sold", "7H KS 4C", "9H", 0, free, false, cards("7H"), "This 7 has been sold."},
        {"first move of a round",
         "7H KS 4C",
         "",
         0,
         free,
         false,
         {},
         "The top card must be hearts or a 7."},
        {"a Joker on top",
         "7H KS 4C",
         "RJ",
         0,
         free,
         false,
         {},
         "The top card must be hearts or a 7."},
        {"pending pick",
         "7H KS 4C",
         "2H",
         2,
         free,
         false,
         {},
         "Answer the pending pick before cutting."},
        {"clubs named after the Ace of hearts",
         "7H KS 4C",
         "AH",
         0,
         Suit::clubs,
         false,
         {},
         "Follow the required suit or color before cutting."},
    };
    // Points are counted without the 7 itself. 7♥ K♠ 4♣ comes to 13 + 4 = 17 and may cut, while 7♥
    // K♠ Q♣ comes to 13 + 12 = 25 and may not.
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Table t(GameMode::joker);
        t.arrange({.humanHand = cards(c.hand),
                   .aiHand = cards("5D"),
                   .discardPile = cards(c.table),
                   .drawPile = cards("KD KH"),
                   .cutterCard = card("KH"),
                   .turn = {.currentPlayerIndex = 1,
                            .requiredSuit = c.required,
                            .pendingPickCount = c.pick,
                            .pickValue = c.pick ? std::optional(CardValue::two) : std::nullopt},
                   .soldCutters = c.sold});
        // The two questions have to come before performCut, which changes the state when it
        // succeeds. All three must agree, so a reason is given exactly when the cut is refused.
        EXPECT_EQ(t.state.cutUnavailableReason(t.you()), c.reason);
        EXPECT_EQ(t.state.canCut(t.you()), !c.reason.has_value());
        EXPECT_EQ(t.state.performCut(t.you()), !c.reason.has_value());
        // Table::arrange clears the record, so anything in it would come from the calls just made.
        if (c.reason) {
            EXPECT_TRUE(t.events.empty());  // refused silently
        }
    }
}

// With A♠ on top any card may be played, yet a cut still needs a top card of the cutter's suit or
// a 7. Spades as cutter suit fits, hearts does not.
TEST(Cut, AfterTheAceOfSpadesOnlyTheSpadesCutterFitsTheTable) {
    for (const auto& [cutter, seven, fits] :
         {std::tuple{"KS", "7S", true}, std::tuple{"KH", "7H", false}}) {
        SCOPED_TRACE(seven);
        Table t;
        t.arrange({.humanHand = cards(std::string(seven) + " 4C"),
                   .aiHand = cards("5D"),
                   .discardPile = cards("AS"),
                   .drawPile = cards("KD"),
                   .cutterCard = card(cutter),
                   .turn = {.anyCardAllowed = true}});
        EXPECT_EQ(t.state.canCut(t.you()), fits);
    }
}

TEST(Cut, TheLowerScoreWinsAndATieGoesToTheCutter) {
    struct Case {
        const char* human;
        const char* computer;
        const char* winner;
    };
    // Once the 7 is laid down the scores are 4 against 13, 13 against 4, and 9 against 9. The
    // human cuts each time, so the tie goes to "You", and the second case shows that a cutter can
    // lose.
    for (const Case& c : {Case{"7H 4C", "KD", "You"}, Case{"7H KC", "4D", "Opponent"},
                          Case{"7H 9C", "9D", "You"}}) {
        SCOPED_TRACE(c.human);
        Table t;
        t.arrange({.humanHand = cards(c.human),
                   .aiHand = cards(c.computer),
                   .discardPile = cards("9H"),
                   .drawPile = cards("KD"),
                   .cutterCard = card("KH"),
                   .turn = {.currentPlayerIndex = 1}});
        ASSERT_TRUE(t.state.performCut(t.you()));
        EXPECT_EQ(t.state.phase(), GamePhase::cutOccurred);
        EXPECT_EQ(t.state.winnerName(), c.winner);
        EXPECT_EQ(t.state.message(), "You performs a CUT!");
        // The hand is read after the cut, when the 7 has already left it, so the 7 does not count
        // against the cutter.
        EXPECT_EQ(t.state.humanScore(), t.you().handPoints(false));
        EXPECT_EQ(t.state.aiScore(), t.opponent().handPoints(false));
        EXPECT_EQ(t.state.topDiscard(), card("7H"));
        // One event for the whole move: laying down the 7 publishes nothing of its own.
        EXPECT_EQ(t.events, (Events{GameEvent::cut}));
    }
}

TEST(Cut, PlayingTheSevenOnYourTurnCutsToo) {
    Table t;
    t.arrange({.humanHand = cards("7H 4C"),
               .aiHand = cards("9D"),
               .discardPile = cards("9H"),
               .drawPile = cards("KD"),
               .cutterCard = card("KH")});
    // An unsold cutter 7 played as an ordinary card goes the way of a cut, with the same phase,
    // winner and single event as performCut. Here 4 points beat 9.
    ASSERT_TRUE(t.state.playCard(t.you(), card("7H")));
    EXPECT_EQ(t.state.phase(), GamePhase::cutOccurred);
    EXPECT_EQ(t.state.winnerName(), "You");
    EXPECT_EQ(t.events, (Events{GameEvent::cut}));
}

TEST(Sale, TwoCardsForTheSevenWhichThenPlaysAsAnyOther) {
    Table t;
    t.arrange({.humanHand = cards("7H KS QC"),
               .aiHand = cards("9D"),
               .discardPile = cards("9C"),
               .drawPile = cards("4D 5D 6D"),
               .cutterCard = card("KH")});
    // Has to be asked before the sale, which settles the question for this 7.
    ASSERT_TRUE(t.state.needsCutterDecision(t.you(), card("7H")));
    ASSERT_TRUE(t.state.sellCutter(t.you(), card("7H")));
    EXPECT_EQ(t.state.message(),
              "You sold the cutter and picked 2 cards. The 7 now plays as a normal card.");
    // The 7 stays in the hand and the first two cards of the draw pile join it at the end.
    EXPECT_EQ(t.hand(t.you()), "7♥ K♠ Q♣ 4♦ 5♦");
    // Selling does not end the turn. It does use up the draw, so the player can now only play a
    // card or pass.
    EXPECT_EQ(t.state.currentPlayerIndex(), 0);
    EXPECT_FALSE(t.state.canDraw(t.you()));
    EXPECT_TRUE(t.state.canPass(t.you()));
    EXPECT_FALSE(t.state.needsCutterDecision(t.you(), card("7H")));
    // A 7 can be sold once; the refused second try publishes nothing, as the single event below
    // shows.
    EXPECT_FALSE(t.state.sellCutter(t.you(), card("7H")));
    EXPECT_EQ(t.events, (Events{GameEvent::sell}));

    // Unsold, this 7 would cut: K♠ leaves 13 points and there is a 7 on top. Only soldCutters
    // makes the difference, so the round goes on after the play.
    auto soldPosition = GameState::Arrangement{.humanHand = cards("7H KS"),
                                               .aiHand = cards("9D"),
                                               .discardPile = cards("9C 7S"),
                                               .drawPile = cards("4D"),
                                               .cutterCard = card("KH"),
                                               .soldCutters = cards("7H")};
    t.arrange(soldPosition);
    EXPECT_TRUE(t.state.playCard(t.you(), card("7H")));  // on another seven
    EXPECT_EQ(t.state.phase(), GamePhase::playing);
}

TEST(Sale, NeedsTwoCardsThatCanBeDrawn) {
    struct Case {
        const char* pile;
        const char* table;
        bool allowed;
    };
    // The top discard stays on the table, so the cards to be had are the draw pile plus the
    // discards below the top. The four cases give 1, 2, 2 and 1, and a sale needs 2. The cutter
    // given to arrange is not in these piles and adds nothing.
    for (const Case& c : {Case{"4D", "9C", false}, Case{"4D", "9S 9C", true},
                          Case{"", "8S 9S 9C", true}, Case{"", "9S 9C", false}}) {
        SCOPED_TRACE(std::string(c.pile) + " / " + c.table);
        Table t;
        t.arrange({.humanHand = cards("7H KS QC"),
                   .aiHand = cards("9D"),
                   .discardPile = cards(c.table),
                   .drawPile = cards(c.pile),
                   .cutterCard = card("KH")});
        EXPECT_EQ(t.state.canSellCutter(t.you(), card("7H")), c.allowed);
    }
    Table t;  // not while a pick is pending, nor out of turn
    t.arrange({.humanHand = cards("7H KS QC"),
               .aiHand = cards("9D"),
               .discardPile = cards("2H"),
               .drawPile = cards("4D 5D"),
               .cutterCard = card("KH"),
               .turn = {.pendingPickCount = 2, .pickValue = CardValue::two}});
    // The draw pile holds two cards here, so a shortage can't be the cause of the refusal.
    EXPECT_FALSE(t.state.canSellCutter(t.you(), card("7H")));
    EXPECT_FALSE(t.state.canSellCutter(t.opponent(), card("7H")));
}

}  // namespace
}  // namespace tavumo
