// The entry of the sound library on Windows, data/sound.dll beside the game library: the only
// piece of the game that links winmm. The game opens it on a worker thread after it has started,
// as it does the library on Qt Multimedia elsewhere.

#include "services/sound_module.h"
#include "services/windows_sound_player.h"

#include <string_view>
#include <type_traits>

extern "C" Q_DECL_EXPORT tavumo::SoundPlayer* tavumoNewSoundPlayer() {
    // The players ask once per process whether anything can sound, and say so if not.
    return new tavumo::WindowsSoundPlayer;
}

// The game finds the entry by this name and calls it through this type.
static_assert(std::string_view(tavumo::kNewSoundPlayerName) == "tavumoNewSoundPlayer");
static_assert(std::is_same_v<decltype(&tavumoNewSoundPlayer), tavumo::NewSoundPlayer>);
