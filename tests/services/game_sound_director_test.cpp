// The sound director as the table uses it: moves made on a real game state, and the cues a fake
// sound player hears, in order. Each kind of move is played out from a small position, so a
// move that sounds the wrong cue, sounds twice or sounds when it should not shows here.

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "cards.h"
#include "controllers/game_controller.h"
#include "controllers/manual_scheduler.h"
#include "services/game_sound_director.h"

namespace tavumo {

void PrintTo(GameSound sound, std::ostream* out) {
    *out << gameSoundName(sound);
}

namespace {

using test::card;
using test::cards;
using Sounds = std::vector<GameSound>;

struct MoveCase {
    const char* name;
    GameState::Arrangement position;
    std::function<void(GameState&)> moves;
    Sounds heard;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

GameState::Arrangement at(const char* hand, const char* table, const char* pile = "4D 5D 6D") {
    return {.humanHand = cards(hand),
            .aiHand = cards("KS 5C"),
            .discardPile = cards(table),
            .drawPile = cards(pile),
            .cutterCard = card("KH")};
}

const MoveCase kMoves[] = {
    {"a matching card",
     at("9H 4C", "9C"),
     [](GameState& s) { s.playCard(s.humanPlayer(), card("9H")); },
     {GameSound::play}},
    {"a card drawn, then the turn passed",
     at("4C KD", "9H", "9D"),
     [](GameState& s) {
         s.drawCard(s.humanPlayer());
         s.passTurn(s.humanPlayer());
     },
     {GameSound::draw, GameSound::pass}},
    {"an attack with a two",
     at("2C 4D", "9C"),
     [](GameState& s) { s.playCard(s.humanPlayer(), card("2C")); },
     {GameSound::penalty}},
    {"the attacked player picks up",
     [] {
         auto position = at("4D KD", "2C");
         position.turn.pendingPickCount = 2;
         position.turn.pickValue = CardValue::two;
         return position;
     }(),
     [](GameState& s) { s.drawCard(s.humanPlayer()); },
     {GameSound::draw}},
    {"the Ace of Spades",
     at("AS 4D", "9S"),
     [](GameState& s) { s.playCard(s.humanPlayer(), card("AS")); },
     {GameSound::master}},
    {"an Ace, then the suit it names",
     at("AH 4D", "9H"),
     [](GameState& s) {
         s.playCard(s.humanPlayer(), card("AH"));
         s.setRequiredSuit(Suit::clubs, s.humanPlayer());
     },
     {GameSound::suit, GameSound::suit}},
    {"the cutter seven sold",
     at("7H KS QC", "9C"),
     [](GameState& s) { s.sellCutter(s.humanPlayer(), card("7H")); },
     {GameSound::sell}},
    {"the cut",
     at("7H 4C", "9H"),
     [](GameState& s) { s.playCard(s.humanPlayer(), card("7H")); },
     {GameSound::cut}},
    {"a refused card, and the computer out of turn",
     at("4C 5D", "9H"),
     [](GameState& s) {
         s.playCard(s.humanPlayer(), card("4C"));
         s.playCard(s.aiPlayer(), card("KS"));
     },
     {GameSound::invalid, GameSound::invalid}},
    // The table plays win or lose with the result; the director stays silent.
    {"the last card ends the round",
     at("9H", "9C"),
     [](GameState& s) { s.playCard(s.humanPlayer(), card("9H")); },
     {}},
};

class EveryMove : public testing::TestWithParam<MoveCase> {};

TEST_P(EveryMove, SoundsItsOwnCueOnce) {
    GameState state(GameMode::classic, 7);
    state.arrange(GetParam().position);
    Sounds heard;
    GameSoundDirector director(state, [&](GameSound sound) { heard.push_back(sound); });
    GetParam().moves(state);
    EXPECT_EQ(heard, GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(GameSoundDirector, EveryMove, testing::ValuesIn(kMoves));

TEST(GameSoundDirector, TheDealOfANewRoundSounds) {
    GameState state(GameMode::joker, 4);
    Sounds heard;
    GameSoundDirector director(state, [&](GameSound sound) { heard.push_back(sound); });
    state.startGame();
    state.startGame();  // play again
    EXPECT_EQ(heard, (Sounds{GameSound::deal, GameSound::deal}));
}

// A listener ahead of the director (the controller, on the table) may change the state again
// while the state is still announcing a change. The director then meets the newer change twice,
// once in the nested announcement and once in the outer one, and sounds it once.
TEST(GameSoundDirector, AChangeMadeDuringAnAnnouncementSoundsOnce) {
    GameState state(GameMode::classic, 4);
    state.arrange(at("9H 4C", "9C"));
    bool replied = false;
    const auto ahead = state.addListener([&] {
        if (replied) return;
        replied = true;
        state.playCard(state.humanPlayer(), card("4C"));  // no longer the human's turn
    });
    Sounds heard;
    GameSoundDirector director(state, [&](GameSound sound) { heard.push_back(sound); });
    state.playCard(state.humanPlayer(), card("9H"));
    EXPECT_EQ(heard, Sounds{GameSound::invalid});
}

TEST(GameSoundDirector, NothingFromBeforeItsTimeOrAfterDisposal) {
    GameState state(GameMode::classic, 4);
    state.startGame();
    Sounds heard;
    GameSoundDirector director(state, [&](GameSound sound) { heard.push_back(sound); });
    EXPECT_TRUE(heard.empty()) << "the deal before the director sounded";

    state.arrange(at("9H 4C", "9C"));
    state.playCard(state.humanPlayer(), card("9H"));
    EXPECT_EQ(heard, Sounds{GameSound::play});

    director.dispose();
    state.startGame();
    state.playCard(state.aiPlayer(), card("KS"));
    EXPECT_EQ(heard, Sounds{GameSound::play});
}

// Wired as the table wires it, after the controller: the human's move, the computer's paced
// reply and a refusal sound in the order they happen, each once.
TEST(GameSoundDirector, FollowsTheControllersRoundInOrder) {
    ManualScheduler clock;
    GameController controller(GameMode::classic, clock, 3);
    std::deque<GameController::Completion> landings;
    controller.setOnAIPlay([&](const PlayingCard&, GameController::Completion done) {
        landings.push_back(std::move(done));
    });
    Sounds heard;
    GameSoundDirector director(controller.state(),
                               [&](GameSound sound) { heard.push_back(sound); });

    controller.state().arrange({.humanHand = cards("9H 4C 5S"),
                                .aiHand = cards("9D KC QC"),
                                .discardPile = cards("9C"),
                                .drawPile = cards("4D 5D 6D"),
                                .cutterCard = card("KH")});
    ASSERT_TRUE(controller.playHumanCard(card("9H")));
    EXPECT_EQ(heard, Sounds{GameSound::play});
    EXPECT_FALSE(controller.playHumanCard(card("4C")));  // the computer's turn
    EXPECT_EQ(heard, (Sounds{GameSound::play, GameSound::invalid}));

    clock.advance(std::chrono::milliseconds(440));  // thinks, then its card flies
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_EQ(heard.size(), 2u) << "the computer's card sounded before it landed";
    landings.front()(true);
    EXPECT_EQ(heard, (Sounds{GameSound::play, GameSound::invalid, GameSound::play}));
}

TEST(GameSoundDirector, OutlivesTheStateItListensTo) {
    Sounds played;
    auto state = std::make_unique<GameState>(GameMode::classic, 4);
    auto director = std::make_unique<GameSoundDirector>(
        *state, [&](GameSound sound) { played.push_back(sound); });
    state->startGame();
    state.reset();  // the controller frees its state before the screen drops the director
    director->dispose();
    director.reset();
    EXPECT_EQ(played, Sounds{GameSound::deal});
}

}  // namespace
}  // namespace tavumo
