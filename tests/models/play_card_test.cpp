/*
 * Checks which cards may be played and what a played card does: picks passed on or reduced, suits
 * named by an Ace, extra turns, the winning last card and the cutter seven. A test arranges hands,
 * piles and turn on a Table, acts through GameState, then reads back the message, the turn, the
 * pending pick and the recorded events. Later steps need the earlier ones, so a play that must
 * succeed stands in an ASSERT. Draw piles are listed with the next card first, discard piles with
 * the top card last.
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

// One position and one card to try on it. pick is 0 and the optionals are empty when no pick waits
// and no suit is named. An empty table string means that nothing has been played yet.
struct MatchCase {
    const char* name;
    GameMode mode;
    const char* table;  // discard pile, top last
    int pick;
    std::optional<CardValue> pickValue;
    std::optional<CardColor> pickColor;
    std::optional<Suit> required;
    bool anyCard;
    const char* card;
    bool playable;
};

TEST(Matching, TheCardAgainstTheTable) {
    constexpr auto C = GameMode::classic;
    constexpr auto J = GameMode::joker;
    constexpr auto two = CardValue::two;
    constexpr auto three = CardValue::three;
    constexpr auto joker = CardValue::joker;
    constexpr auto red = CardColor::red;
    constexpr auto black = CardColor::black;
    const std::optional<CardValue> none;
    const std::optional<CardColor> noColor;
    const std::optional<Suit> free;
    // A pending pick overrides the usual match: KH is refused on 2H although the suit fits. In
    // joker mode a pending three is answered by another three, by the two of its suit or by a
    // Joker of its colour; a pending Joker by the other Joker or by twos and threes of its colour.
    // In classic mode a three does not answer a two.
    const MatchCase cases[] = {
        {"first card: a Joker", J, "", 0, none, noColor, free, false, "RJ", true},
        {"first card: a seven", C, "", 0, none, noColor, free, false, "7S", true},
        {"same value", C, "9H", 0, none, noColor, free, false, "9S", true},
        {"same suit", C, "9H", 0, none, noColor, free, false, "4H", true},
        {"neither", C, "9H", 0, none, noColor, free, false, "4C", false},
        {"an Ace on anything", C, "9H", 0, none, noColor, free, false, "AD", true},
        {"required suit refuses another Ace", C, "AH", 0, none, noColor, Suit::clubs, false, "AD",
         false},
        {"required suit takes its Ace", C, "AH", 0, none, noColor, Suit::clubs, false, "AC", true},
        {"required suit takes its card", C, "AH", 0, none, noColor, Suit::clubs, false, "4C", true},
        {"Ace of spades beats a required suit", C, "AH", 0, none, noColor, Suit::clubs, false, "AS",
         true},
        {"Joker under a required suit", J, "AH", 0, none, noColor, Suit::clubs, false, "RJ", false},
        {"any card after the Ace of spades", J, "AS", 0, none, noColor, free, true, "RJ", true},
        {"Joker of the top's colour", J, "9H", 0, none, noColor, free, false, "RJ", true},
        {"Joker of the other colour", J, "9H", 0, none, noColor, free, false, "BJ", false},
        {"anything on a Joker", J, "RJ", 0, none, noColor, free, false, "4C", true},
        {"classic two pick: a two", C, "2H", 2, two, noColor, free, false, "2C", true},
        {"classic two pick: a three is no answer", C, "2H", 2, two, noColor, free, false, "3H",
         false},
        {"two pick: Ace of spades", C, "2H", 2, two, noColor, free, false, "AS", true},
        {"two pick: a plain card", C, "2H", 2, two, noColor, free, false, "KH", false},
        {"two pick: three of its suit", J, "2H", 2, two, noColor, free, false, "3H", true},
        {"two pick: three of another suit", J, "2H", 2, two, noColor, free, false, "3S", false},
        {"two pick: Joker of its colour", J, "2H", 2, two, noColor, free, false, "RJ", true},
        {"two pick: Joker of the other colour", J, "2H", 2, two, noColor, free, false, "BJ", false},
        {"three pick: any three", J, "3C", 3, three, noColor, free, false, "3H", true},
        {"three pick: two of its suit", J, "3C", 3, three, noColor, free, false, "2C", true},
        {"three pick: two of another suit", J, "3C", 3, three, noColor, free, false, "2H", false},
        {"three pick: Joker of its colour", J, "3C", 3, three, noColor, free, false, "BJ", true},
        {"three pick: Joker of the other colour", J, "3C", 3, three, noColor, free, false, "RJ",
         false},
        {"red Joker pick: the black Joker", J, "RJ", 5, joker, red, free, false, "BJ", true},
        {"red Joker pick: a red two", J, "RJ", 5, joker, red, free, false, "2H", true},
        {"red Joker pick: a black two", J, "RJ", 5, joker, red, free, false, "2C", false},
        {"red Joker pick: a red three", J, "RJ", 5, joker, red, free, false, "3D", true},
        {"black Joker pick: the red Joker", J, "RJ BJ", 5, joker, black, free, false, "RJ", true},
        {"black Joker pick: a black two", J, "RJ BJ", 5, joker, black, free, false, "2C", true},
        {"black Joker pick: a red two", J, "RJ BJ", 5, joker, black, free, false, "2H", false},
        {"Joker pick: Ace of spades", J, "RJ", 5, joker, red, free, false, "AS", true},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Table t(c.mode);
        // The tried card is the whole human hand and the turn is the human's by default, so a
        // refusal can come from the table alone. With KC as cutter the seven of clubs is the
        // special one; no row plays it, so 7S counts as an ordinary card.
        t.arrange({.humanHand = cards(c.card),
                   .aiHand = cards("5D"),
                   .discardPile = cards(c.table),
                   .drawPile = cards("KC"),
                   .cutterCard = card("KC"),
                   .turn = {.requiredSuit = c.required,
                            .pendingPickCount = c.pick,
                            .pickValue = c.pickValue,
                            .pickColor = c.pickColor,
                            .anyCardAllowed = c.anyCard}});
        EXPECT_EQ(t.state.canPlayCard(card(c.card)), c.playable);
        EXPECT_EQ(t.state.canPlayerPlayCard(t.you(), card(c.card)), c.playable);
        // The opponent holds 5D and is not to move, so the answer is no even where the table
        // accepts the card.
        EXPECT_FALSE(t.state.canPlayerPlayCard(t.opponent(), card(c.card)));
    }
}

// An answer of the same or greater strength hands the pick to the next player at the strength of
// the answer: 2H asks for 2, 3H on top of it asks for 3, not 5.
TEST(Picks, AnEqualOrStrongerAnswerPassesThePickOnAtItsOwnStrength) {
    Table t(GameMode::joker);
    // 9C is a spare: a player who plays the last card wins at once, and 2H would then start no
    // pick.
    t.arrange({.humanHand = cards("2H 9C"),
               .aiHand = cards("3H 3S 5D"),
               .discardPile = cards("9H"),
               .drawPile = cards("KC QC"),
               .cutterCard = card("KC")});
    ASSERT_TRUE(t.state.playCard(t.you(), card("2H")));
    EXPECT_EQ(t.state.message(), "You played 2♥! Next player picks 2!");
    EXPECT_FALSE(t.state.playCard(t.opponent(), card("3S")));  // wrong suit
    ASSERT_TRUE(t.state.playCard(t.opponent(), card("3H")));
    EXPECT_EQ(t.state.message(), "Opponent played 3♥! Next player picks 3! Your turn!");
    EXPECT_EQ(t.state.pendingPickCount(), 3);  // replaced, not added
    EXPECT_EQ(t.state.pickValue(), CardValue::three);
    EXPECT_EQ(t.events, (Events{GameEvent::penalty, GameEvent::invalid, GameEvent::penalty}));
}

// A weaker answer does not travel on. The answering player draws the difference in the same call
// and the turn moves on: 3C asks for 3, 2C covers 2, and 3 - 2 = 1 card is drawn.
TEST(Picks, AWeakerAnswerPicksTheDifferenceAtOnce) {
    Table t(GameMode::joker);
    t.arrange({.humanHand = cards("3C 9C"),
               .aiHand = cards("2C 5D"),
               .discardPile = cards("9C"),
               .drawPile = cards("KD QD"),
               .cutterCard = card("KH")});
    ASSERT_TRUE(t.state.playCard(t.you(), card("3C")));
    ASSERT_TRUE(t.state.playCard(t.opponent(), card("2C")));
    EXPECT_EQ(t.state.message(), "Opponent reduced the pick and picks 1 cards! Your turn!");
    EXPECT_EQ(t.hand(t.opponent()), "5♦ K♦");
    EXPECT_EQ(t.state.pendingPickCount(), 0);
    EXPECT_EQ(t.state.currentPlayerIndex(), 0);
    EXPECT_EQ(t.events.back(), GameEvent::draw);

    // Too few cards: the pile is rebuilt from the lower discards, and that is all there is.
    t.arrange({.humanHand = cards("RJ 9C"),
               .aiHand = cards("2H 5D"),
               .discardPile = {},
               .drawPile = {},
               .cutterCard = card("KH")});
    ASSERT_TRUE(t.state.playCard(t.you(), card("RJ")));
    ASSERT_TRUE(t.state.playCard(t.opponent(), card("2H")));
    // RJ asks for 5 and 2H covers 2, so 3 cards are owed. 2H is already on the discard pile and
    // stays there as its top; RJ beneath it is the one card that can form a new draw pile, so 1 of
    // 3 is drawn.
    EXPECT_EQ(t.state.message(), "Opponent reduced the pick and picks 1 of 3 cards! Your turn!");
    EXPECT_EQ(t.hand(t.opponent()), "5♦ JOKER★");
}

// Two Jokers are equal in strength, so the second one passes on 5 again and does not add to it,
// but the colour to answer changes to black. 2C then leaves 5 - 2 = 3 cards to draw.
TEST(Picks, JokerAgainstJokerThenATwoOfTheNewColour) {
    Table t(GameMode::joker);
    t.arrange({.humanHand = cards("RJ 2C 2H 9C"),
               .aiHand = cards("BJ 5D"),
               .discardPile = cards("9H"),
               .drawPile = cards("KD QD JD"),
               .cutterCard = card("KH")});
    ASSERT_TRUE(t.state.playCard(t.you(), card("RJ")));
    ASSERT_TRUE(t.state.playCard(t.opponent(), card("BJ")));
    EXPECT_EQ(t.state.pendingPickCount(), 5);
    EXPECT_EQ(t.state.pickColor(), CardColor::black);
    // The human holds 2H and is to move, so the colour of the pick is the one reason to refuse it;
    // 2H would have answered the red Joker.
    EXPECT_FALSE(t.state.canPlayerPlayCard(t.you(), card("2H")));
    ASSERT_TRUE(t.state.playCard(t.you(), card("2C")));
    EXPECT_EQ(t.state.message(), "You reduced the pick and picks 3 cards!");
    EXPECT_EQ(t.hand(t.you()), "2♥ 9♣ K♦ Q♦ J♦");
    EXPECT_EQ(t.state.currentPlayerIndex(), 1);
}

// The Ace of spades clears the waiting pick of 5 and frees the opponent from matching the top
// card. That freedom belongs to the turn: it survives a draw and ends with the pass.
TEST(PowerCards, TheAceOfSpadesSilencesThePickAndFreesTheNextPlayer) {
    Table t(GameMode::joker);
    t.arrange(
        {.humanHand = cards("AS 9C"),
         .aiHand = cards("2H 5D"),
         .discardPile = cards("RJ"),
         .drawPile = cards("KD QD"),
         .cutterCard = card("KH"),
         .turn = {
             .pendingPickCount = 5, .pickValue = CardValue::joker, .pickColor = CardColor::red}});
    ASSERT_TRUE(t.state.playCard(t.you(), card("AS")));
    EXPECT_EQ(t.state.message(),
              "You played Ace of Spades! All picks silenced. Opponent may play any card.");
    EXPECT_EQ(t.state.pendingPickCount(), 0);
    EXPECT_TRUE(t.state.anyCardAllowed());
    EXPECT_EQ(t.events, (Events{GameEvent::master}));
    // Still free after a draw in the same turn; gone once the turn ends.
    ASSERT_TRUE(t.state.drawCard(t.opponent()));
    EXPECT_TRUE(t.state.canPlayerPlayCard(t.opponent(), card("KD")));
    ASSERT_TRUE(t.state.passTurn(t.opponent()));
    EXPECT_FALSE(t.state.anyCardAllowed());
}

// An Ace takes two calls: playCard moves the round to choosingSuit and keeps the turn, then
// setRequiredSuit by the same player names the suit and hands the turn over.
TEST(PowerCards, AnAceNamesTheNextSuit) {
    Table t;
    t.arrange({.humanHand = cards("AH 9C"),
               .aiHand = cards("AD 5D 5C"),
               .discardPile = cards("9H"),
               .drawPile = cards("KD"),
               .cutterCard = card("KH")});
    ASSERT_TRUE(t.state.playCard(t.you(), card("AH")));
    EXPECT_EQ(t.state.phase(), GamePhase::choosingSuit);
    EXPECT_EQ(t.state.message(), "You played an Ace! Choose a suit.");
    EXPECT_EQ(t.state.currentPlayerIndex(), 0);
    EXPECT_FALSE(t.state.setRequiredSuit(Suit::clubs, t.opponent()));
    ASSERT_TRUE(t.state.setRequiredSuit(Suit::clubs, t.you()));
    EXPECT_EQ(t.state.message(), "You chose Clubs!");
    EXPECT_EQ(t.events, (Events{GameEvent::suit, GameEvent::suit}));
    // An Ace normally goes on anything, but under a named suit AD counts as a diamond, and clubs
    // are asked for.
    EXPECT_FALSE(t.state.canPlayerPlayCard(t.opponent(), card("AD")));
    EXPECT_FALSE(t.state.canPlayerPlayCard(t.opponent(), card("5D")));
    ASSERT_TRUE(t.state.playCard(t.opponent(), card("5C")));
    EXPECT_FALSE(t.state.requiredSuit());

    t.arrange({.humanHand = cards("9C"),
               .aiHand = cards("AD 5D"),
               .discardPile = cards("9D"),
               .drawPile = cards("KD"),
               .cutterCard = card("KH"),
               .turn = {.currentPlayerIndex = 1}});
    ASSERT_TRUE(t.state.playCard(t.opponent(), card("AD")));
    ASSERT_TRUE(t.state.setRequiredSuit(Suit::diamonds, t.opponent()));  // its own suit is fine
    EXPECT_EQ(t.state.message(), "Opponent chose Diamonds! Your turn!");
}

// An eight or a jack leaves the turn where it is but clears the mark of a draw. The human starts
// with the draw used up, so canDraw can turn true here through 8H alone.
TEST(PowerCards, AnEightOrAJackPlaysAgainWithAFreshDraw) {
    Table t;
    t.arrange({.humanHand = cards("8H JH 9C"),
               .aiHand = cards("5D"),
               .discardPile = cards("9H"),
               .drawPile = cards("KD QD"),
               .cutterCard = card("KH"),
               .turn = {.hasDrawnThisTurn = true}});
    ASSERT_TRUE(t.state.playCard(t.you(), card("8H")));
    EXPECT_EQ(t.state.message(), "You played 8♥. Extra turn!");
    EXPECT_EQ(t.state.currentPlayerIndex(), 0);
    EXPECT_TRUE(t.state.canDraw(t.you()));
    ASSERT_TRUE(t.state.playCard(t.you(), card("JH")));
    EXPECT_EQ(t.state.message(), "You played J♥. Extra turn!");
    EXPECT_EQ(t.events, (Events{GameEvent::play, GameEvent::play}));
}

// An empty hand outranks the card's own effect: AH does not stop to ask for a suit, 2H and RJ pass
// no pick on, and 8H gives no extra turn.
TEST(RoundEnd, TheLastCardWinsWhateverItIs) {
    for (const char* last : {"9C", "8H", "2H", "RJ", "AH", "AS"}) {
        SCOPED_TRACE(last);
        Table t(GameMode::joker);
        t.arrange({.humanHand = cards(last),
                   .aiHand = cards("5D KC"),
                   .discardPile = cards("9H"),
                   .drawPile = cards("KD"),
                   .cutterCard = card("KH")});
        ASSERT_TRUE(t.state.playCard(t.you(), card(last)));
        EXPECT_EQ(t.state.phase(), GamePhase::gameOver);
        EXPECT_EQ(t.state.winnerName(), "You");
        EXPECT_EQ(t.state.message(), "You wins!");
        EXPECT_EQ(t.state.humanScore(), 0);
        // The opponent is left with 5D and KC: 5 + 13 = 18 points.
        EXPECT_EQ(t.state.aiScore(), 18);
        EXPECT_EQ(t.events, (Events{GameEvent::end}));
    }
}

// The cutter's suit, here hearts from KH, decides which seven is held back. That seven is refused
// while it is unsold and the rest of the hand counts too much for a cut.
TEST(Cutter, OnlyTheUnsoldCutterSevenIsHeldBack) {
    Table t;
    const GameState::Arrangement position{.humanHand = cards("7H 7C KS QS"),
                                          .aiHand = cards("5D"),
                                          .discardPile = cards("9H"),
                                          .drawPile = cards("KD"),
                                          .cutterCard = card("KH")};
    t.arrange(position);
    // 7H fits 9H by suit, so the refusal comes from the cutter rule. King and Queen alone count 13
    // + 12 = 25, and a cut needs fewer than 20.
    EXPECT_FALSE(t.state.canPlayerPlayCard(t.you(), card("7H")));  // 25 points: no cut
    t.arrange({.humanHand = cards("7C 7H KS QS"),
               .aiHand = cards("5D"),
               .discardPile = cards("9C"),
               .drawPile = cards("KD"),
               .cutterCard = card("KH")});
    ASSERT_TRUE(t.state.playCard(t.you(), card("7C")));  // another suit's seven is ordinary
    auto sold = position;
    sold.soldCutters = cards("7H");
    t.arrange(sold);
    ASSERT_TRUE(t.state.playCard(t.you(), card("7H")));
    EXPECT_EQ(t.state.message(), "You played 7♥.");
}

// A screen hands over the card it shows, which is an element of the hand that the action
// changes: the card must still be the one played, sold or kept afterwards.
TEST(CardsFromTheHand, ActOnTheCardHandedOverNotOnItsNeighbour) {
    Table t;
    t.arrange({.humanHand = cards("9S KH 4C"),
               .aiHand = cards("5D 6D"),
               .discardPile = cards("3S"),
               .drawPile = cards("8D 9D 10D"),
               .cutterCard = card("KH")});
    // The argument is slot 0 of the hand. Once 9S is taken out, KH moves into that slot, so code
    // that read the argument again after the removal would put KH on the pile.
    ASSERT_TRUE(t.state.playCard(t.you(), t.you().hand()[0]));
    EXPECT_EQ(text(t.state.discardPile()), "3♠ 9♠");
    EXPECT_EQ(t.hand(t.you()), "K♥ 4♣");

    t.arrange({.humanHand = cards("KS 7H QC"),
               .aiHand = cards("5D"),
               .discardPile = cards("9C"),
               .drawPile = cards("4D 5C 6C"),
               .cutterCard = card("KH")});
    // Selling adds two cards to the very hand that holds the seven being sold.
    ASSERT_TRUE(t.state.sellCutter(t.you(), t.you().hand()[1]));
    EXPECT_EQ(text(t.state.soldCutters()), "7♥");
    EXPECT_EQ(t.hand(t.you()), "K♠ 7♥ Q♣ 4♦ 5♣");
    // The sold seven stays in the hand and must still be the card in slot 1 after two cards were
    // added. King, Queen, four and five remain, 34 points.
    EXPECT_EQ(t.state.scoreAfterRemovingCard(t.you(), t.you().hand()[1]), 13 + 12 + 4 + 5);
}

}  // namespace
}  // namespace tavumo
