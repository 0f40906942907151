#pragma once

// Gives every change of the game its sound: listens to one game state and maps the event it
// published last to a cue. Each published change sounds at most once, however many
// notifications arrive, and changes made before the director existed never sound. The end of
// a round is not sounded here: the table plays the win or lose cue with the result.

#include <cstdint>
#include <functional>
#include <optional>

#include "models/game_state.h"
#include "services/game_sound.h"

namespace tavumo {

class GameSoundDirector {
public:
    using PlaySound = std::function<void(GameSound)>;

    // Listens to `state`; either may go first.
    GameSoundDirector(GameState& state, PlaySound playSound);
    GameSoundDirector(const GameSoundDirector&) = delete;
    GameSoundDirector& operator=(const GameSoundDirector&) = delete;

    // Stops listening; the state itself belongs to the controller.
    void dispose();

    // The cue of an event, or nothing for the end of a round.
    static std::optional<GameSound> soundFor(GameEvent event);

private:
    void onEvent();

    GameState& state_;
    PlaySound playSound_;
    std::uint64_t revision_;
    Subscription listener_;
};

}  // namespace tavumo
