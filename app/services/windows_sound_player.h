#pragma once

// The sound player on Windows, where the game carries no Qt Multimedia: each cue is read into
// memory once and played through a waveOut stream of its own, which Windows mixes with the
// other cues and with whatever else the machine is playing.

#include "services/sound_player.h"

#include <memory>

namespace tavumo {

class WindowsSoundPlayer final : public SoundPlayer {
public:
    WindowsSoundPlayer();
    ~WindowsSoundPlayer() override;

    void setVolume(double volume) override;
    // Loads the whole file and opens the stream at once: the cues are short.
    QFuture<bool> setSource(const QString& filePath) override;
    QFuture<bool> seekToStart() override;
    QFuture<bool> start() override;
    QFuture<bool> stop() override;

private:
    struct Stream;  // keeps <windows.h> out of the game's headers

    double volume_ = 1;
    std::unique_ptr<Stream> stream_;
};

}  // namespace tavumo
