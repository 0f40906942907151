#include "services/play_stats.h"

#include "services/settings_preferences_store.h"

#include <QPromise>
#include <QTimer>

#include <climits>
#include <memory>
#include <utility>

namespace tavumo {

namespace {
const QString kRoundsKey = QStringLiteral("free_rounds");
const QString kWinsKey = QStringLiteral("free_wins");
}  // namespace

PlayStats& PlayStats::instance() {
    static PlayStats* const stats = new PlayStats(SettingsPreferencesStore::factory());
    return *stats;
}

PlayStats::PlayStats(PreferencesStoreFactory preferences, QObject* parent)
    : QObject(parent), preferences_(std::move(preferences)) {}

QFuture<void> PlayStats::load() {
    // Each caller gets a completion of its own, so any number of them can wait on the one read.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    whenLoaded([promise] { promise->finish(); });
    return promise->future();
}

void PlayStats::whenLoaded(std::function<void()> then) {
    if (loadState_ == LoadState::loaded) return then();
    loadWaiters_.push_back(std::move(then));
    if (loadState_ == LoadState::loading) return;
    loadState_ = LoadState::loading;
    // The store is read from the event loop, like every other platform call of the game, so
    // the menu that asks for the counts is shown first.
    QTimer::singleShot(0, this, [this] { read(); });
}

void PlayStats::read() {
    if (const auto store = preferences_ ? preferences_() : nullptr) {
        rounds_ = store->readInt(kRoundsKey).value_or(0);
        wins_ = store->readInt(kWinsKey).value_or(0);
    }
    loadState_ = LoadState::loaded;
    notifyChanged();
    for (auto& waiter : std::exchange(loadWaiters_, {})) waiter();
}

QFuture<void> PlayStats::record(bool won) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    whenLoaded([this, won, promise] {
        if (rounds_ < INT_MAX) ++rounds_;
        if (won && wins_ < INT_MAX) ++wins_;
        notifyChanged();
        // A failed write is not shown to the player: the counts on screen are already right.
        if (const auto store = preferences_ ? preferences_() : nullptr) {
            store->writeInt(kRoundsKey, rounds_);
            store->writeInt(kWinsKey, wins_);
        }
        promise->finish();
    });
    return promise->future();
}

// The one place where listeners hear of a change: the game's own listener list, then Qt's
// signal for widgets that prefer to connect.
void PlayStats::notifyChanged() {
    notifyListeners();
    Q_EMIT changed();
}

}  // namespace tavumo
