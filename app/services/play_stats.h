#pragma once

// PlayStats counts the rounds the player has played and won on this machine, for the main
// menu, and keeps both counts across runs in the preferences store. The counts are read once
// per run; a round recorded before that read adds to the stored counts, never to zero, and
// every round is added to the counts as they stand on disk at that moment, so copies of the
// game running side by side all count.

#include "models/observable.h"
#include "services/preferences_store.h"

#include <QFuture>
#include <QObject>

#include <functional>
#include <vector>

namespace tavumo {

class PlayStats : public QObject, public Observable {
    Q_OBJECT

public:
    // The game's single instance, on QSettings, created on first use with both counts 0.
    static PlayStats& instance();

    explicit PlayStats(PreferencesStoreFactory preferences, QObject* parent = nullptr);

    // Starts the one read of the stored counts on the first call; every call completes when
    // that same read has finished.
    QFuture<void> load();
    // Counts one finished round (a cut counts like any other): adds it to the stored counts in
    // one write and shows the stored result, or, when the store fails, adds it to the counts in
    // memory.
    QFuture<void> record(bool won);

    int rounds() const { return rounds_; }
    int wins() const { return wins_; }

Q_SIGNALS:
    // The counts were read, or a round was recorded; listeners of the observable hear of it
    // first.
    void changed();

private:
    enum class LoadState { notLoaded, loading, loaded };

    void read();
    void whenLoaded(std::function<void()> then);
    void notifyChanged();

    PreferencesStoreFactory preferences_;
    int rounds_ = 0;
    int wins_ = 0;
    LoadState loadState_ = LoadState::notLoaded;
    std::vector<std::function<void()>> loadWaiters_;
};

}  // namespace tavumo
