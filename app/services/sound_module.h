#pragma once

// What the game library finds in the sound library by name: a function that makes one player
// (on QSoundEffect on Linux, on the system's wave output on Windows), owned by the caller. Call
// it on the UI thread.

#include "services/sound_player.h"

namespace tavumo {
#ifdef _WIN32
inline constexpr const char* kSoundModuleFile = "sound.dll";
#else
inline constexpr const char* kSoundModuleFile = "sound.so";
#endif
inline constexpr const char* kNewSoundPlayerName = "tavumoNewSoundPlayer";
using NewSoundPlayer = SoundPlayer* (*)();
}  // namespace tavumo
