/*
 * Stands in for real sound players until a library opened on a worker can make them. Players from
 * one factory share one Library, and making the first of them starts the opening. Until it reports
 * back, setSource parks the file and a promise; opened() then gives each waiting player its real
 * one and passes the answers on. Afterwards calls go straight through, or answer without sound
 * when the library gave no player.
 */
#include "services/loaded_sound_player.h"

#include "services/sound_module.h"
#include "services/start_up_worker.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QObject>

#include <algorithm>
#include <utility>
#include <vector>

namespace tavumo {

// The one opening of the sound library, and the players waiting for it.
struct LoadedSoundPlayer::Library {
    std::function<QString()> path;
    bool started = false;
    bool finished = false;
    NewSoundPlayer newPlayer = nullptr;
    std::vector<LoadedSoundPlayer*> waiting;  // in the order their files were given
    QObject context;                          // on the UI thread: where the opening reports

    void open(const std::shared_ptr<Library>& self) {
        if (started) return;
        started = true;
        // Asked for at the first player, not when the factory is built: GameAudio's path function
        // calls instance(), which is still under construction then.
        const QString file = path();
        // On a worker, since opening pulls in the multimedia module and its dependencies. Never
        // unloaded: the players' code lives in it.
        startUpWorker().start([file, weak = std::weak_ptr<Library>(self), target = &context] {
            QLibrary library(file);
            // Makes a missing symbol fail in load(), here on the worker, rather than at a later
            // call.
            library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
            NewSoundPlayer entry =
                library.load() ? reinterpret_cast<NewSoundPlayer>(
                                     library.resolve(kNewSoundPlayerName))
                               : nullptr;
            // Null both when the library did not load and when it lacks the entry function.
            if (entry == nullptr)
                qWarning().noquote()
                    << QStringLiteral("the game runs without sound: its sound library cannot be "
                                      "opened (%1)")
                           .arg(library.errorString());
            QMetaObject::invokeMethod(
                target,
                [weak, entry] {
                    // The worker itself touches neither finished, newPlayer nor waiting; they
                    // change here, on the thread of context.
                    if (const auto library = weak.lock()) library->opened(entry);
                },
                Qt::QueuedConnection);
        });
    }

    void opened(NewSoundPlayer entry) {
        finished = true;
        newPlayer = entry;
        // Every file given first, and only then anyone told: a cue waiting to sound starts once
        // all of them are loading.
        std::vector<std::pair<std::shared_ptr<QPromise<bool>>, QFuture<bool>>> answers;
        for (LoadedSoundPlayer* player : std::exchange(waiting, {}))
            answers.emplace_back(player->open(entry ? entry() : nullptr));
        // An answer that is already complete runs its continuation at once, hence a second loop.
        for (auto& [promise, answer] : answers) {
            answer.then([promise = promise](bool ok) {
                promise->addResult(ok);
                promise->finish();
            });
        }
    }
};

LoadedSoundPlayer::LoadedSoundPlayer(std::shared_ptr<Library> library)
    : library_(std::move(library)) {}

LoadedSoundPlayer::~LoadedSoundPlayer() {
    // The waiting list holds bare pointers, so a player must leave it before it goes.
    std::erase(library_->waiting, this);
}

void LoadedSoundPlayer::setVolume(double volume) {
    // Kept for the real player, which may not exist yet; open and setSource apply it.
    volume_ = volume;
    if (real_) real_->setVolume(volume);
}

QFuture<bool> LoadedSoundPlayer::setSource(const QString& filePath) {
    if (library_->finished) {
        if (!real_ && library_->newPlayer) real_.reset(library_->newPlayer());
        if (!real_) return QtFuture::makeReadyFuture(false);
        real_->setVolume(volume_);
        return real_->setSource(filePath);
    }
    source_ = filePath;
    sourceSet_ = std::make_shared<QPromise<bool>>();
    sourceSet_->start();
    // A second call before the opening replaces the file but keeps the player's single place in
    // the list.
    if (std::find(library_->waiting.begin(), library_->waiting.end(), this) ==
        library_->waiting.end())
        library_->waiting.push_back(this);
    return sourceSet_->future();
}

std::pair<std::shared_ptr<QPromise<bool>>, QFuture<bool>> LoadedSoundPlayer::open(
    SoundPlayer* real) {
    // Takes ownership of the real player; null means none could be made, and the parked promise is
    // then answered with false.
    real_.reset(real);
    std::shared_ptr<QPromise<bool>> promise = std::exchange(sourceSet_, nullptr);
    if (!real_) return {std::move(promise), QtFuture::makeReadyFuture(false)};
    real_->setVolume(volume_);
    return {std::move(promise), real_->setSource(source_)};
}

QFuture<bool> LoadedSoundPlayer::seekToStart() {
    return real_ ? real_->seekToStart() : QtFuture::makeReadyFuture(false);
}

QFuture<bool> LoadedSoundPlayer::start() {
    return real_ ? real_->start() : QtFuture::makeReadyFuture(false);
}

QFuture<bool> LoadedSoundPlayer::stop() {
    // Nothing sounds before the library is open.
    return real_ ? real_->stop() : QtFuture::makeReadyFuture(true);
}

SoundPlayerFactory LoadedSoundPlayer::factory(std::function<QString()> libraryPath) {
    auto library = std::make_shared<Library>();
    library->path = std::move(libraryPath);
    return [library] {
        // Called for every player, but started lets only the first call through.
        library->open(library);
        return std::make_unique<LoadedSoundPlayer>(library);
    };
}

}  // namespace tavumo
