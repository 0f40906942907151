#pragma once

// GameAudio plays the table's twelve sound cues and owns the player's sound switch.
//
// One player per cue, all created and given their files together at start-up, so the first cue
// of each kind sounds without a loading delay and no file is ever loaded twice. Different cues
// overlap freely; repeats of one cue queue up behind each other and each restarts it from the
// beginning. `stop` cancels everything queued so far through a generation counter, and while
// the game is not the active application nothing is queued at all: cues are dropped, not
// saved for later. Everything runs on the UI thread; the completions returned here are only
// for those who care, the game itself never waits for a sound.

#include "models/observable.h"
#include "services/game_sound.h"
#include "services/preferences_store.h"
#include "services/sound_player.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace tavumo {

class GameAudio : public QObject, public Observable {
    Q_OBJECT

public:
    // The game's single instance, on QSoundEffect and QSettings, created on first use.
    static GameAudio& instance();

    GameAudio(SoundPlayerFactory players, PreferencesStoreFactory preferences,
              QObject* parent = nullptr);
    ~GameAudio() override;

    // The folder that holds "assets/"; by default "data" beside the executable. Set it before
    // initialize.
    void setAssetRoot(const QString& folder);
    QString assetRoot() const;

    // Reads the switch and starts loading every cue, without waiting for any of them.
    QFuture<void> initialize();
    // Queues one playback of the cue; the result completes once it has started, or at once
    // when nothing will sound (before initialize, switched off, not the active application).
    QFuture<void> play(GameSound sound);
    // Flips the switch and stores it; switching on confirms with the suit bell.
    QFuture<void> toggle();
    // Silences every cue now and drops every playback queued before it.
    QFuture<void> stop();

    bool enabled() const { return enabled_; }

    // Connected to the application's state by initialize: leaving the foreground silences the
    // game until it comes back.
    void onApplicationStateChanged(Qt::ApplicationState state);

Q_SIGNALS:
    // The switch changed; listeners of the observable hear of it first.
    void changed();

private:
    struct Load;

    std::shared_ptr<Load> load(GameSound sound);
    void whenLoaded(GameSound sound, std::function<void(SoundPlayer*)> then);
    void runPlayback(GameSound sound, std::uint64_t generation, std::function<void()> done);
    void stopFrom(std::shared_ptr<std::vector<SoundPlayer*>> players, std::size_t index,
                  std::function<void()> done);
    QString assetPath(GameSound sound) const;
    void notifyChanged();

    SoundPlayerFactory playerFactory_;
    PreferencesStoreFactory preferencesFactory_;
    QString assetRoot_;

    std::vector<std::pair<GameSound, std::unique_ptr<SoundPlayer>>> players_;  // creation order
    std::map<GameSound, std::shared_ptr<Load>> loading_;
    std::map<GameSound, QFuture<void>> chains_;
    std::unique_ptr<PreferencesStore> prefs_;
    bool initialized_ = false;
    bool enabled_ = true;
    bool appActive_ = true;
    std::uint64_t generation_ = 0;
};

}  // namespace tavumo
