#pragma once

// The preferences store on QSettings: the registry on Windows, an INI file under the user's
// configuration folder elsewhere. Writes are atomic, so a crash never leaves half a file, and
// update() takes a lock file beside the settings so that copies of the game running at the
// same time add to one another's counts instead of overwriting them. A file that is not
// settings is set aside as it opens, and a store that cannot save says so once; both in one
// line on Qt's message log (standard error).

#include "services/preferences_store.h"

#include <QSettings>

#include <memory>

namespace tavumo {

class SettingsPreferencesStore final : public PreferencesStore {
public:
    // The game's own store, under the company and product name.
    SettingsPreferencesStore();
    // A store kept in the INI file at filePath, for tests in a temporary folder.
    explicit SettingsPreferencesStore(const QString& filePath);
    ~SettingsPreferencesStore() override;

    std::optional<bool> readBool(const QString& key) const override;
    std::optional<int> readInt(const QString& key) const override;
    bool writeBool(const QString& key, bool value) override;
    bool writeInt(const QString& key, int value) override;
    bool sync() override;
    bool update(const std::function<void(PreferencesStore& store)>& change) override;

    // The lock file that update() holds while it reads and writes.
    QString updateLockPath() const;

    static PreferencesStoreFactory factory();

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace tavumo
