#pragma once

// The sound player on Qt Multimedia: one QSoundEffect per cue, which mixes with whatever else
// the machine is playing and takes no audio focus.

#include "services/sound_player.h"

#include <QSoundEffect>

namespace tavumo {

class QtSoundPlayer final : public SoundPlayer {
public:
    QtSoundPlayer();

    void setVolume(double volume) override;
    QFuture<bool> setSource(const QString& filePath) override;
    QFuture<bool> seekToStart() override;
    QFuture<bool> start() override;
    QFuture<bool> stop() override;

    // The game's players. Unlike a player made on its own, they first make sure that anything
    // can sound at all, and load nothing where nothing can.
    static SoundPlayerFactory factory();

    // The effect itself, read-only: whether the cue really loaded and is sounding.
    const QSoundEffect& effect() const { return effect_; }

private:
    bool failed() const;

    QSoundEffect effect_;
    bool asksForOutput_ = false;
};

}  // namespace tavumo
