#include "services/play_stats.h"

#include "services/settings_preferences_store.h"

#include <QPromise>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

namespace tavumo {

namespace {
const QString kRoundsKey = QStringLiteral("free_rounds");
const QString kWinsKey = QStringLiteral("free_wins");

struct Counts {
    int rounds = 0;
    int wins = 0;
};

// A missing or damaged count reads as 0. Every win was a round played, so when the rounds were
// lost and the wins were not, the wins are the best count of rounds there is: the menu never
// shows more wins than rounds.
Counts storedCounts(const PreferencesStore& store) {
    Counts counts{store.readInt(kRoundsKey).value_or(0), store.readInt(kWinsKey).value_or(0)};
    counts.rounds = std::max(counts.rounds, counts.wins);
    return counts;
}

Counts withRound(Counts counts, bool won) {
    if (counts.rounds < INT_MAX) ++counts.rounds;
    if (won && counts.wins < counts.rounds) ++counts.wins;
    return counts;
}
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
        const Counts counts = storedCounts(*store);
        rounds_ = counts.rounds;
        wins_ = counts.wins;
    }
    loadState_ = LoadState::loaded;
    notifyChanged();
    for (auto& waiter : std::exchange(loadWaiters_, {})) waiter();
}

QFuture<void> PlayStats::record(bool won) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    whenLoaded([this, won, promise] {
        // The round is added to the counts stored now, not to the ones read at start-up: another
        // copy of the game may have recorded rounds since. Both counts go to disk in one write,
        // so a crash keeps either the old pair or the new one.
        Counts counts = withRound({rounds_, wins_}, won);
        if (const auto store = preferences_ ? preferences_() : nullptr) {
            Counts stored;
            const bool written = store->update([&](PreferencesStore& now) {
                stored = withRound(storedCounts(now), won);
                now.writeInt(kRoundsKey, stored.rounds);
                now.writeInt(kWinsKey, stored.wins);
            });
            // A failed write is not shown to the player: the round still counts on screen.
            if (written) counts = stored;
        }
        rounds_ = counts.rounds;
        wins_ = counts.wins;
        notifyChanged();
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
