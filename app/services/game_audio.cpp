#include "services/game_audio.h"

#include "services/loaded_sound_player.h"
#include "services/sound_module.h"
#include "services/settings_preferences_store.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QPromise>

namespace tavumo {

namespace {

const QString kSwitchKey = QStringLiteral("game_sound_enabled");

// Continues once the future has finished, on the thread that finished it (the UI thread: the
// players report there), and not at all when the service is gone by then. A continuation with
// a context object would trip an assertion of Qt 6.4 if its context died first.
template <typename F>
void whenDone(QFuture<void> future, const QObject* owner, F f) {
    future.then([guard = QPointer<const QObject>(owner), f = std::move(f)]() mutable {
        if (guard) f();
    });
}

template <typename F>
void whenDone(QFuture<bool> future, const QObject* owner, F f) {
    future.then([guard = QPointer<const QObject>(owner), f = std::move(f)](bool ok) mutable {
        if (guard) f(ok);
    });
}

std::shared_ptr<QPromise<void>> startedPromise() {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    return promise;
}

}  // namespace

// The one load of a cue's player for the whole run; its result is the player, or none when the
// cue stays silent.
struct GameAudio::Load {
    bool finished = false;
    SoundPlayer* player = nullptr;
    std::vector<std::function<void(SoundPlayer*)>> waiters;
};

GameAudio& GameAudio::instance() {
    // Never destroyed: the players must not outlive the sound system at process exit.
    // The players come from the sound library in the data folder, which a worker opens while
    // the game starts; a cue played before it is open sounds once it is.
    static GameAudio* const audio = new GameAudio(LoadedSoundPlayer::factory([] {
        return instance().assetRoot() + QLatin1Char('/') + QLatin1String(kSoundModuleFile);
    }),
                                                  SettingsPreferencesStore::factory());
    return *audio;
}

GameAudio::GameAudio(SoundPlayerFactory players, PreferencesStoreFactory preferences,
                     QObject* parent)
    : QObject(parent),
      playerFactory_(std::move(players)),
      preferencesFactory_(std::move(preferences)) {}

GameAudio::~GameAudio() = default;

void GameAudio::setAssetRoot(const QString& folder) {
    assetRoot_ = folder;
}

QString GameAudio::assetRoot() const {
    if (!assetRoot_.isEmpty()) return assetRoot_;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data");
}

QFuture<void> GameAudio::initialize() {
    if (initialized_) return QtFuture::makeReadyFuture();
    if (preferencesFactory_) prefs_ = preferencesFactory_();
    const bool stored = prefs_ ? prefs_->readBool(kSwitchKey).value_or(true) : true;
    initialized_ = true;
    if (stored != enabled_) {
        enabled_ = stored;
        notifyChanged();
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &GameAudio::onApplicationStateChanged);
    }
    // All twelve at once: loading one and waiting before the others can leave the rest stuck
    // in Qt 6.4's sample cache.
    for (const GameSound sound : kAllGameSounds) load(sound);
    return QtFuture::makeReadyFuture();
}

std::shared_ptr<GameAudio::Load> GameAudio::load(GameSound sound) {
    std::shared_ptr<Load>& entry = loading_[sound];
    if (entry) return entry;
    entry = std::make_shared<Load>();
    const auto finish = [entry](SoundPlayer* player) {
        entry->finished = true;
        entry->player = player;
        for (auto& waiter : std::exchange(entry->waiters, {})) waiter(player);
    };

    std::unique_ptr<SoundPlayer> created = playerFactory_ ? playerFactory_() : nullptr;
    if (!created) {
        finish(nullptr);
        return entry;
    }
    SoundPlayer* player = created.get();
    players_.emplace_back(sound, std::move(created));
    player->setVolume(gameSoundVolume(sound));
    whenDone(player->setSource(assetPath(sound)), this,
             [finish, player](bool loaded) { finish(loaded ? player : nullptr); });
    return entry;
}

void GameAudio::whenLoaded(GameSound sound, std::function<void(SoundPlayer*)> then) {
    const std::shared_ptr<Load> entry = load(sound);
    if (entry->finished) {
        then(entry->player);
    } else {
        entry->waiters.push_back(std::move(then));
    }
}

QFuture<void> GameAudio::play(GameSound sound) {
    if (!initialized_ || !enabled_ || !appActive_) return QtFuture::makeReadyFuture();
    const std::uint64_t generation = generation_;

    // The chain link is only ever waited on by the next playback of this cue; the caller gets
    // a completion of its own, so whatever it attaches cannot break the chain.
    auto link = startedPromise();
    auto result = startedPromise();
    const auto found = chains_.find(sound);
    QFuture<void> previous = found == chains_.end() ? QtFuture::makeReadyFuture() : found->second;
    chains_[sound] = link->future();

    whenDone(previous, this, [this, sound, generation, link, result] {
        runPlayback(sound, generation, [link, result] {
            link->finish();
            result->finish();
        });
    });
    return result->future();
}

// One playback: the switch, the foreground and the generation are checked again after every
// wait, so a stop or a toggle silences even a playback that is already on its way.
void GameAudio::runPlayback(GameSound sound, std::uint64_t generation, std::function<void()> done) {
    const auto current = [this, generation] { return enabled_ && generation_ == generation; };
    whenLoaded(sound, [this, current, done](SoundPlayer* player) {
        if (!player || !appActive_ || !current()) return done();
        whenDone(player->seekToStart(), this, [this, current, done, player](bool sought) {
            if (!sought || !current()) return done();
            whenDone(player->start(), this, [this, current, done, player](bool started) {
                if (started && !current()) {
                    whenDone(player->stop(), this, [done](bool) { done(); });
                    return;
                }
                done();
            });
        });
    });
}

QFuture<void> GameAudio::toggle() {
    enabled_ = !enabled_;
    const bool switchedOn = enabled_;
    notifyChanged();

    auto result = startedPromise();
    auto persist = [this, switchedOn, result] {
        if (prefs_) prefs_->writeBool(kSwitchKey, enabled_);
        if (switchedOn) play(GameSound::suit);
        result->finish();
    };
    if (switchedOn) {
        persist();
    } else {
        whenDone(stop(), this, std::move(persist));
    }
    return result->future();
}

QFuture<void> GameAudio::stop() {
    ++generation_;
    auto snapshot = std::make_shared<std::vector<SoundPlayer*>>();
    for (const auto& entry : players_) snapshot->push_back(entry.second.get());
    auto result = startedPromise();
    stopFrom(std::move(snapshot), 0, [result] { result->finish(); });
    return result->future();
}

// One player after the other, in the order they were created; a player that fails to stop does
// not keep the others sounding.
void GameAudio::stopFrom(std::shared_ptr<std::vector<SoundPlayer*>> players, std::size_t index,
                         std::function<void()> done) {
    if (index == players->size()) return done();
    SoundPlayer* player = (*players)[index];
    whenDone(player->stop(), this,
             [this, players, index, done](bool) { stopFrom(players, index + 1, done); });
}

void GameAudio::onApplicationStateChanged(Qt::ApplicationState state) {
    appActive_ = state == Qt::ApplicationActive;
    if (!appActive_) stop();
}

QString GameAudio::assetPath(GameSound sound) const {
    const std::string_view name = gameSoundName(sound);
    return assetRoot() + QStringLiteral("/assets/audio/") +
           QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) +
           QStringLiteral(".wav");
}

// The one place where listeners hear of a change: the game's own listener list, then Qt's
// signal for widgets that prefer to connect.
void GameAudio::notifyChanged() {
    notifyListeners();
    Q_EMIT changed();
}

}  // namespace tavumo
