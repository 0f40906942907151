#pragma once

// What the game library finds in the sound library by name: a function that makes one player
// on QSoundEffect, owned by the caller. Call it on the UI thread.

#include "services/sound_player.h"

namespace tavumo {
inline constexpr const char* kSoundModuleFile = "sound.so";
inline constexpr const char* kNewSoundPlayerName = "tavumoNewSoundPlayer";
using NewSoundPlayer = SoundPlayer* (*)();
}  // namespace tavumo
