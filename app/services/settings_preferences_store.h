#pragma once

// The preferences store on QSettings: the registry on Windows, an INI file under the user's
// configuration folder elsewhere. Writes are atomic, so a crash never leaves half a file.

#include "services/preferences_store.h"

#include <QSettings>

namespace tavumo {

class SettingsPreferencesStore final : public PreferencesStore {
public:
    // The game's own store, under the company and product name.
    SettingsPreferencesStore();
    // A store kept in the INI file at filePath, for tests in a temporary folder.
    explicit SettingsPreferencesStore(const QString& filePath);

    std::optional<bool> readBool(const QString& key) const override;
    std::optional<int> readInt(const QString& key) const override;
    bool writeBool(const QString& key, bool value) override;
    bool writeInt(const QString& key, int value) override;
    bool sync() override;

    static PreferencesStoreFactory factory();

private:
    QSettings settings_;
};

}  // namespace tavumo
