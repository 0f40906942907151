// What the player may do at the table: every hand card, pile, button and key, from the game state
// and the table's flags, in the positions and moments where a slip would let a player act too
// early or lock them out.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "cards.h"
#include "screens/table/table_allowances.h"

namespace tavumo {
namespace {

using test::card;
using test::cards;

// The position: the player to move with 7H (the cutter seven, cheap enough to cut) and 9C on the
// nine of hearts; or the computer to move with the same hand.
void arrange(GameState& state, bool yourTurn, const char* hand = "7H 9C",
             const char* pile = "3S 9H") {
    state.arrange({.humanHand = cards(hand),
                   .aiHand = cards("5D 6S"),
                   .discardPile = cards(pile),
                   .drawPile = cards("KD QD JD 10D"),
                   .cutterCard = card("KH"),
                   .turn = {.currentPlayerIndex = yourTurn ? 0 : 1}});
}

// What may act, as a player finds it: the hand cards that take a tap, the piles, the bar's
// buttons, then the keys that act on a fresh press.
std::string allowed(const GameState& state, const TableAllowances& a) {
    QStringList parts;
    QStringList hand;
    for (const PlayingCard c : state.humanPlayer().hand()) {
        if (a.handCard(c)) hand.append(QString::fromStdString(test::text({c})));
    }
    parts.append(QStringLiteral("hand ") +
                 (hand.isEmpty() ? QStringLiteral("-") : hand.join(u',')));
    const auto on = [&](const char* name, bool flag) {
        if (flag) parts.append(QString::fromLatin1(name));
    };
    on("draw-pile", a.drawPile);
    on("cutter", a.cut);
    on("discard", a.discardPile);
    on("read", a.readTable);
    on("DRAW", a.drawButton);
    on("PASS", a.passButton);
    on("pause", a.pauseButton);
    on("sound", a.soundToggle);
    QString keys;
    for (const auto& [key, letter] : {std::pair{TableKey::move, 'A'},
                                      {TableKey::press, 'E'},
                                      {TableKey::draw, 'D'},
                                      {TableKey::pass, 'P'},
                                      {TableKey::cut, 'C'},
                                      {TableKey::mute, 'M'},
                                      {TableKey::pause, 'X'},
                                      {TableKey::tell, 'T'}}) {
        if (a.key(key, false)) keys.append(QLatin1Char(letter));
    }
    parts.append(QStringLiteral("keys ") + (keys.isEmpty() ? QStringLiteral("-") : keys));
    return parts.join(QStringLiteral(" | ")).toStdString();
}

struct Case {
    const char* name;
    bool yourTurn;
    TableFlags flags;
    const char* allows;
    const char* pile = "3S 9H";  // the discard pile, the top card last
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

constexpr TableFlags kLive{.dealt = true};

// clang-format off
const Case kCases[] = {
    {"your turn, nothing in the way", true, kLive,
     "hand 7♥,9♣ | draw-pile | cutter | discard | read | DRAW | pause | sound | keys AEDPCMXT"},
    {"the computer's turn: only the cut", false, kLive,
     "hand 7♥ | cutter | discard | read | pause | sound | keys AECMXT"},
    {"before the deal: a pause is held, nothing else", true, {.dealt = false},
     "hand - | pause | sound | keys MX"},
    {"paused", true, {.dealt = true, .paused = true},
     "hand - | sound | keys M"},
    {"your card in the air", true, {.dealt = true, .flightsInAir = 1},
     "hand - | discard | read | sound | keys AEMT"},
    {"the computer's cut in the air after yours landed", false,
     {.dealt = true, .flightsInAir = 1},
     "hand - | discard | read | sound | keys AEMT"},
    {"two cards in the air", true, {.dealt = true, .flightsInAir = 2},
     "hand - | discard | read | sound | keys AEMT"},
    {"the cutter choice open", true, {.dealt = true, .paused = true, .dialogOpen = true},
     "hand - | sound | keys M"},
    {"the suit picker open", true, {.dealt = true, .dialogOpen = true},
     "hand - | sound | keys M"},
    {"the result panel over the table", true, {.dealt = true, .resultShown = true},
     "hand - | keys -"},
    {"a single card on the discard pile: read, not spread", true, kLive,
     "hand 7♥,9♣ | draw-pile | cutter | read | DRAW | pause | sound | keys AEDPCMXT", "9H"},
    {"a card in the air while paused", true, {.dealt = true, .paused = true, .flightsInAir = 1},
     "hand - | sound | keys M"},
};
// clang-format on

class Allowances : public testing::TestWithParam<Case> {};

TEST_P(Allowances, FollowTheStateAndTheTablesFlags) {
    const Case& c = GetParam();
    GameState state(GameMode::classic, 5);
    arrange(state, c.yourTurn, "7H 9C", c.pile);
    const TableAllowances a = TableAllowances::from(state, c.flags);
    EXPECT_EQ(allowed(state, a), c.allows);
    // Every view reads the same answer: the seven answers a tap exactly when a cut is offered.
    EXPECT_EQ(a.cutSeven.has_value(), a.cut);
}

INSTANTIATE_TEST_SUITE_P(Moments, Allowances, testing::ValuesIn(kCases));

TEST(Allowances, AHeldKeyActsOnceExceptTheArrows) {
    GameState state(GameMode::classic, 5);
    arrange(state, true);
    const TableAllowances a = TableAllowances::from(state, kLive);
    for (const TableKey key : {TableKey::press, TableKey::draw, TableKey::pass, TableKey::cut,
                               TableKey::mute, TableKey::pause, TableKey::tell}) {
        SCOPED_TRACE(static_cast<int>(key));
        EXPECT_TRUE(a.key(key, false));
        EXPECT_FALSE(a.key(key, true));
    }
    EXPECT_TRUE(a.key(TableKey::move, true));
}

TEST(Allowances, TheBarFollowsWhatTheRulesAllow) {
    // After a draw: no second draw, a pass instead; the draw pile still answers (with the
    // state's reason) so the player hears why.
    GameState state(GameMode::classic, 5);
    state.arrange({.humanHand = cards("4C 9D"),
                   .aiHand = cards("5D 6S"),
                   .discardPile = cards("9H"),
                   .drawPile = cards("KD QD"),
                   .cutterCard = card("KH"),
                   .turn = {.hasDrawnThisTurn = true}});
    const TableAllowances a = TableAllowances::from(state, kLive);
    EXPECT_TRUE(a.drawPile);
    EXPECT_FALSE(a.canDraw);
    EXPECT_FALSE(a.drawButton);
    EXPECT_TRUE(a.passButton);
    EXPECT_FALSE(a.cut);  // no cutter seven in hand

    // The round over: nothing acts even without the result panel yet.
    state.arrange({.humanHand = cards("7H 4C"),
                   .aiHand = cards("5D"),
                   .discardPile = cards("9H"),
                   .drawPile = cards("KD"),
                   .cutterCard = card("KH"),
                   .turn = {.phase = GamePhase::gameOver}});
    const TableAllowances over = TableAllowances::from(state, kLive);
    EXPECT_FALSE(over.playCards || over.drawPile || over.drawButton || over.passButton || over.cut);
}

}  // namespace
}  // namespace tavumo
