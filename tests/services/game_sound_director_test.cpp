#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game_fixture.h"
#include "services/game_sound_director.h"

namespace tavumo {
namespace {

using test::card;
using test::cards;
using Sounds = std::vector<GameSound>;

TEST(GameSoundDirector, EachEventHasItsCueExceptTheEnd) {
    const std::pair<GameEvent, std::optional<GameSound>> table[] = {
        {GameEvent::deal, GameSound::deal}, {GameEvent::play, GameSound::play},
        {GameEvent::draw, GameSound::draw}, {GameEvent::penalty, GameSound::penalty},
        {GameEvent::sell, GameSound::sell}, {GameEvent::pass, GameSound::pass},
        {GameEvent::cut, GameSound::cut},   {GameEvent::master, GameSound::master},
        {GameEvent::suit, GameSound::suit}, {GameEvent::invalid, GameSound::invalid},
        {GameEvent::end, std::nullopt},
    };
    for (const auto& [event, sound] : table) {
        EXPECT_EQ(GameSoundDirector::soundFor(event), sound) << name(event);
    }
}

TEST(GameSoundDirector, SoundsEachChangeOnceAndNothingFromBeforeItsTime) {
    GameState state(GameMode::classic, 4);
    state.startGame();  // dealt before the director: never sounded
    Sounds played;
    GameSoundDirector director(state, [&](GameSound sound) { played.push_back(sound); });
    EXPECT_TRUE(played.empty());

    state.arrange({.humanHand = cards("9H"),
                   .aiHand = cards("KS 5D"),
                   .discardPile = cards("9C"),
                   .drawPile = cards("4D"),
                   .cutterCard = card("KD")});
    state.playCard(state.aiPlayer(), card("KS"));     // out of turn: invalid
    state.playCard(state.humanPlayer(), card("9H"));  // the last card: the end, no cue
    EXPECT_EQ(played, Sounds{GameSound::invalid});

    director.dispose();
    state.startGame();
    EXPECT_EQ(played, Sounds{GameSound::invalid});
}

TEST(GameSoundDirector, OutlivesTheStateItListensTo) {
    Sounds played;
    auto state = std::make_unique<GameState>(GameMode::classic, 4);
    auto director = std::make_unique<GameSoundDirector>(
        *state, [&](GameSound sound) { played.push_back(sound); });
    state->startGame();
    state.reset();  // the controller frees its state before the screen drops the director
    director.reset();
    EXPECT_EQ(played, Sounds{GameSound::deal});
}

}  // namespace
}  // namespace tavumo
