#include "services/settings_preferences_store.h"

namespace tavumo {

namespace {
const QString kOrganisation = QStringLiteral("Orvika Tech Solutions LTD");
const QString kApplication = QStringLiteral("TAVUMO");
}  // namespace

SettingsPreferencesStore::SettingsPreferencesStore() : settings_(kOrganisation, kApplication) {}

SettingsPreferencesStore::SettingsPreferencesStore(const QString& filePath)
    : settings_(filePath, QSettings::IniFormat) {}

// Values are read back as text on purpose: QVariant's own conversions accept "maybe" as true
// and wrap an overlong number instead of refusing it, and a hand-edited or damaged file must
// never turn into a muted game or a negative round count.
std::optional<bool> SettingsPreferencesStore::readBool(const QString& key) const {
    const QVariant value = settings_.value(key);
    if (!value.isValid()) return std::nullopt;
    const QString text = value.toString();
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return std::nullopt;
}

std::optional<int> SettingsPreferencesStore::readInt(const QString& key) const {
    const QVariant value = settings_.value(key);
    if (!value.isValid()) return std::nullopt;
    bool ok = false;
    const int number = value.toString().toInt(&ok);
    if (!ok || number < 0) return std::nullopt;
    return number;
}

bool SettingsPreferencesStore::writeBool(const QString& key, bool value) {
    settings_.setValue(key, value);
    return sync();
}

bool SettingsPreferencesStore::writeInt(const QString& key, int value) {
    settings_.setValue(key, value);
    return sync();
}

bool SettingsPreferencesStore::sync() {
    settings_.sync();
    // A file that was damaged when it was read keeps reporting FormatError, yet QSettings
    // rewrites it in full on sync: only a failed write counts as a failure.
    return settings_.status() != QSettings::AccessError;
}

PreferencesStoreFactory SettingsPreferencesStore::factory() {
    return [] { return std::make_unique<SettingsPreferencesStore>(); };
}

}  // namespace tavumo
