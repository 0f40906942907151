#pragma once

// The key-value store in which the game keeps the little it remembers between runs: the sound
// switch and the two round counters. Services reach it through this interface so that tests
// can hand them a store of their own.

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tavumo {

class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    // A value that is missing, or damaged on disk, reads as absent: the caller falls back to
    // its default, exactly as on a first run.
    virtual std::optional<bool> readBool(const QString& key) const = 0;
    // Counters only: anything that is not a whole number from 0 to INT_MAX reads as absent.
    virtual std::optional<int> readInt(const QString& key) const = 0;

    // Each write is on disk when it returns true.
    virtual bool writeBool(const QString& key, bool value) = 0;
    virtual bool writeInt(const QString& key, int value) = 0;
    // Flushes whatever is pending; true when the store is safely on disk.
    virtual bool sync() = 0;

    // Changes values as one step that no other copy of the game can come between, so that two
    // copies adding to the same counter lose nothing. Under a lock that every copy takes,
    // `change` reads the values as they stand on disk at that moment and writes the new ones,
    // which are stored together and synced once when it returns. Reads within `change` see the
    // store as it was when the step began. True when the new values are safely on disk; false
    // when the lock could not be had in time or the write failed.
    virtual bool update(const std::function<void(PreferencesStore& store)>& change) = 0;
};

// Services obtain a store when they need one; the game's own factory opens the QSettings store.
using PreferencesStoreFactory = std::function<std::unique_ptr<PreferencesStore>()>;

}  // namespace tavumo
