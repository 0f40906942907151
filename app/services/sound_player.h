#pragma once

// One player per sound cue, as the platform offers it. Its calls may finish later on the UI
// thread, so each returns a completion: true when the call did what it was asked. The game
// never waits for a sound to end, only for a start to be accepted.

#include <QFuture>
#include <QString>

#include <functional>
#include <memory>

namespace tavumo {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Linear, from 0 (silent) to 1 (full); set once, before the source.
    virtual void setVolume(double volume) = 0;
    // Starts loading the sound file; false when this player will never be able to play it.
    virtual QFuture<bool> setSource(const QString& filePath) = 0;
    virtual QFuture<bool> seekToStart() = 0;
    // Completes once the player has accepted the start, not when the sound ends.
    virtual QFuture<bool> start() = 0;
    virtual QFuture<bool> stop() = 0;
};

using SoundPlayerFactory = std::function<std::unique_ptr<SoundPlayer>()>;

}  // namespace tavumo
