#pragma once

// The twelve sound cues of the table. The order is fixed: the cues are loaded in it at start-up,
// and a cue's name is also the name of its file in the asset folder ("audio/deal.wav").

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

}  // namespace tavumo
