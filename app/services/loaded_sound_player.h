#pragma once

// The game's sound players, on the sound library that a worker thread opens while the game
// starts. Each player stands in for one on QSoundEffect: until the library is open it keeps its
// volume and file, and the completion of setSource waits; once it is open, the real players of
// all the cues asked for so far are made and given their files together, in the order they
// were asked for (loading some and then the others can leave the rest stuck in Qt 6.4's sample
// cache). A library that cannot be opened leaves every cue silent, as a broken file does.

#include "services/sound_player.h"

#include <QFuture>
#include <QPromise>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace tavumo {

class LoadedSoundPlayer final : public SoundPlayer {
public:
    struct Library;

    explicit LoadedSoundPlayer(std::shared_ptr<Library> library);
    ~LoadedSoundPlayer() override;

    void setVolume(double volume) override;
    QFuture<bool> setSource(const QString& filePath) override;
    QFuture<bool> seekToStart() override;
    QFuture<bool> start() override;
    QFuture<bool> stop() override;

    // Players on the library at `libraryPath()`, asked for when the first player is made; the
    // library is opened once for all of them.
    static SoundPlayerFactory factory(std::function<QString()> libraryPath);

private:
    friend struct Library;
    // Takes the real player and gives it the file: the completion to answer setSource with,
    // and the real player's answer.
    std::pair<std::shared_ptr<QPromise<bool>>, QFuture<bool>> open(SoundPlayer* real);

    std::shared_ptr<Library> library_;
    std::unique_ptr<SoundPlayer> real_;
    double volume_ = 1;
    QString source_;
    std::shared_ptr<QPromise<bool>> sourceSet_;
};

}  // namespace tavumo
