#pragma once

// The twelve sound cues of the table. The order is fixed: the cues are loaded in it at start-up,
// and a cue's name is also the name of its file in the asset folder ("audio/deal.wav"). The
// volume each cue plays at lives here too, because the generator levels the files for it.

#include <array>
#include <cstdint>
#include <string_view>

namespace tavumo {

enum class GameSound : std::uint8_t {
    deal,
    play,
    draw,
    penalty,
    sell,
    pass,
    cut,
    master,
    suit,
    invalid,
    win,
    lose
};

inline constexpr std::array<GameSound, 12> kAllGameSounds = {
    GameSound::deal, GameSound::play,    GameSound::draw, GameSound::penalty,
    GameSound::sell, GameSound::pass,    GameSound::cut,  GameSound::master,
    GameSound::suit, GameSound::invalid, GameSound::win,  GameSound::lose,
};

constexpr std::string_view gameSoundName(GameSound sound) {
    constexpr std::string_view names[] = {"deal", "play",   "draw", "penalty", "sell", "pass",
                                          "cut",  "master", "suit", "invalid", "win",  "lose"};
    return names[static_cast<std::size_t>(sound)];
}

// The player's volume for a cue, from 0 (silent) to 1 (full). The table's own clatter (cards
// played and drawn) is set lower than the announcements, and the refusal lowest: it sounds often
// and must not nag. The files are levelled so that at these volumes the cues sound about
// equally loud, the round's outcome and the Ace of Spades a little louder.
constexpr double gameSoundVolume(GameSound sound) {
    switch (sound) {
        case GameSound::play:
        case GameSound::draw:
            return 0.42;
        case GameSound::invalid:
            return 0.28;
        default:
            return 0.58;
    }
}

}  // namespace tavumo
