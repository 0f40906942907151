#include "services/settings_preferences_store.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QThread>

#include <memory>

namespace tavumo {

namespace {
const QString kOrganisation = QStringLiteral("Orvika Tech Solutions LTD");
const QString kApplication = QStringLiteral("TAVUMO");

// Another copy of the game holds the lock only for the few milliseconds of one write, so it is
// asked for again every few milliseconds (QLockFile's own wait starts at a tenth of a second
// and doubles), for at most two seconds before the update gives up.
constexpr int kLockWaitMs = 2000;
constexpr unsigned long kLockPollMs = 5;
// A lock whose owner is known to be gone is cleared at once; one whose owner cannot be told
// (killed between creating the lock and writing its name into it) is taken as left behind
// once it is a second old, well within the wait: a step takes milliseconds, its sync included.
constexpr int kStaleLockMs = 1000;

// Values are read back as text on purpose: QVariant's own conversions accept "maybe" as true
// and wrap an overlong number instead of refusing it, and a hand-edited or damaged file must
// never turn into a muted game or a negative round count.
std::optional<bool> boolFrom(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    if (!value.isValid()) return std::nullopt;
    const QString text = value.toString();
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return std::nullopt;
}

std::optional<int> intFrom(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    if (!value.isValid()) return std::nullopt;
    bool ok = false;
    const int number = value.toString().toInt(&ok);
    if (!ok || number < 0) return std::nullopt;
    return number;
}

bool syncSettings(QSettings& settings) {
    settings.sync();
    // A file that was damaged when it was read keeps reporting FormatError, yet QSettings
    // rewrites it in full on sync: only a failed write counts as a failure.
    return settings.status() != QSettings::AccessError;
}

bool isRegistry(const QSettings& settings) {
#ifdef Q_OS_WIN
    return settings.format() == QSettings::NativeFormat;
#else
    Q_UNUSED(settings);
    return false;
#endif
}

bool takeLock(QLockFile& lock) {
    const QDeadlineTimer deadline(kLockWaitMs);
    // tryLock also clears a lock left behind by a copy of the game that was killed holding it.
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired()) return false;
        QThread::msleep(kLockPollMs);
    }
    return true;
}

// ---- a settings file that is not settings ---------------------------------------------------
//
// QSettings reads any bytes as settings: a line of junk becomes a key of its own, which it then
// writes back percent-encoded on every save, and a folder in the file's place makes every save
// fail without a word. Before the store opens the file, a file whose lines are not all settings
// is set aside under a name of its own, for the player to look at, and replaced by the lines
// that are; a folder is set aside whole.

bool isSettingsLine(QStringView line) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) return true;
    for (const QChar c : line) {
        if (c.category() == QChar::Other_Control) return false;
    }
    if (line.startsWith(u'[')) return line.endsWith(u']') && line.size() > 2;
    const qsizetype equals = line.indexOf(u'=');
    if (equals <= 0) return false;
    // Keys as QSettings writes them: letters, digits and a few marks, the rest percent-encoded.
    for (const QChar c : line.first(equals).trimmed()) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && !QStringView(u"_-./%\\ ").contains(c))
            return false;
    }
    return true;
}

// The lines of the file that are settings, or none when every line is.
std::optional<QByteArray> settingsLinesOf(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError() && !text.contains(QChar(0))) {
        bool all = true;
        for (const QStringView line : QStringView(text).split(u'\n')) all = all && isSettingsLine(line);
        if (all) return std::nullopt;
    }
    // Undecodable bytes become replacement characters, so a line of junk is caught here too.
    QByteArray kept;
    for (const QByteArray& line : bytes.split('\n')) {
        QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = strict.decode(line);
        if (strict.hasError() || decoded.contains(QChar(0)) || !isSettingsLine(decoded)) continue;
        if (decoded.trimmed().isEmpty()) continue;
        kept += line + '\n';
    }
    return kept;
}

// The first free name beside the file: "TAVUMO.conf.damaged", then ".damaged.2" and on, so an
// earlier damaged file is never overwritten.
QString asideName(const QString& path) {
    const QString base = path + QStringLiteral(".damaged");
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + u'.' + QString::number(n);
    return name;
}

// Whether `path` is a file of settings, or nothing; otherwise sets it aside, puts the lines
// that could be read in its place and tells the player in one line. Only the first of the
// store's users in a run finds anything to do.
void setAsideDamagedFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return;
    std::optional<QByteArray> kept;
    QString what;
    if (info.isDir()) {
        kept = QByteArray();
        what = QStringLiteral("is a folder");
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return;  // the first save says what is wrong
        kept = settingsLinesOf(file.readAll());
        if (!kept) return;
        what = QStringLiteral("could not be read as settings");
    }
    const QString aside = asideName(path);
    if (!QDir().rename(path, aside)) {
        qWarning().noquote() << QStringLiteral(
                                    "the settings file %1 %2 and cannot be moved aside; the "
                                    "game starts from the default settings and cannot save them")
                                    .arg(path, what);
        return;
    }
    if (!kept->isEmpty()) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(*kept) != kept->size()) return;
        file.commit();
    }
    qWarning().noquote()
        << QStringLiteral("the settings file %1 %2: it is kept as %3, and the game goes on "
                          "with the settings that could be read and the defaults for the rest")
               .arg(path, what, aside);
}

// A store that cannot save says so once per file and run, not on every round.
void reportSaveFailure(const QString& path) {
    static QSet<QString> reported;
    if (reported.contains(path)) return;
    reported.insert(path);
    qWarning().noquote() << QStringLiteral(
                                "cannot save the settings in %1: the sound switch and the "
                                "round counts of this run will not be kept")
                                .arg(path);
}

// The store as update() hands it to the change: reads come from the settings as they were on
// disk when the step began, writes go to the store's own settings and are synced once, after
// the change.
class UpdateStep final : public PreferencesStore {
public:
    UpdateStep(const QSettings& onDisk, QSettings& target) : onDisk_(onDisk), target_(target) {}

    std::optional<bool> readBool(const QString& key) const override {
        return boolFrom(onDisk_, key);
    }
    std::optional<int> readInt(const QString& key) const override { return intFrom(onDisk_, key); }
    bool writeBool(const QString& key, bool value) override {
        target_.setValue(key, value);
        return true;
    }
    bool writeInt(const QString& key, int value) override {
        target_.setValue(key, value);
        return true;
    }
    bool sync() override { return true; }
    bool update(const std::function<void(PreferencesStore& store)>& change) override {
        change(*this);
        return true;
    }

private:
    const QSettings& onDisk_;
    QSettings& target_;
};

}  // namespace

SettingsPreferencesStore::SettingsPreferencesStore()
    : settings_(std::make_unique<QSettings>(kOrganisation, kApplication)) {
    if (isRegistry(*settings_)) return;
    // Opened once more after a repair: QSettings has read the file as it was.
    const QString path = settings_->fileName();
    setAsideDamagedFile(path);
    settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

SettingsPreferencesStore::SettingsPreferencesStore(const QString& filePath) {
    setAsideDamagedFile(filePath);
    settings_ = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
}

SettingsPreferencesStore::~SettingsPreferencesStore() = default;

std::optional<bool> SettingsPreferencesStore::readBool(const QString& key) const {
    return boolFrom(*settings_, key);
}

std::optional<int> SettingsPreferencesStore::readInt(const QString& key) const {
    return intFrom(*settings_, key);
}

// Single values are written like every change: under the lock, onto the file as it is now.
bool SettingsPreferencesStore::writeBool(const QString& key, bool value) {
    return update([&](PreferencesStore& store) { store.writeBool(key, value); });
}

bool SettingsPreferencesStore::writeInt(const QString& key, int value) {
    return update([&](PreferencesStore& store) { store.writeInt(key, value); });
}

bool SettingsPreferencesStore::sync() {
    if (syncSettings(*settings_)) return true;
    reportSaveFailure(settings_->fileName());
    return false;
}

QString SettingsPreferencesStore::updateLockPath() const {
    // The registry has no folder of its own: the lock goes to the user's local application
    // data, under the same company and product name.
    if (isRegistry(*settings_)) {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' +
               settings_->organizationName() + u'/' + settings_->applicationName() +
               QStringLiteral(".update.lock");
    }
    return settings_->fileName() + QStringLiteral(".update.lock");
}

bool SettingsPreferencesStore::update(const std::function<void(PreferencesStore& store)>& change) {
    const QString lockPath = updateLockPath();
    // On a first run the folder does not exist yet; QSettings would create it only on writing.
    QDir().mkpath(QFileInfo(lockPath).absolutePath());
    QLockFile lock(lockPath);
    lock.setStaleLockTime(kStaleLockMs);
    if (!takeLock(lock)) {
        reportSaveFailure(settings_->fileName());
        return false;
    }

    // QSettings keeps one parsed copy of each file per process and reads the file again only
    // when its size or its modification time (to the millisecond) changed, so counts that
    // another copy of the game rewrote within the same tick of the file system's clock would
    // go unseen. A private copy of the file, read by a QSettings of its own, shows what is on
    // disk now. The registry is always read afresh.
    std::unique_ptr<QTemporaryFile> copy;
    std::unique_ptr<QSettings> onDisk;
    if (!isRegistry(*settings_)) {
        copy = std::make_unique<QTemporaryFile>(
            QDir::temp().filePath(QStringLiteral("tavumo-settings-XXXXXX")));
        if (!copy->open()) return false;
        QFile file(settings_->fileName());
        if (file.open(QIODevice::ReadOnly) && copy->write(file.readAll()) < 0) return false;
        if (!copy->flush()) return false;
        onDisk = std::make_unique<QSettings>(copy->fileName(), settings_->format());
    }
    if (onDisk) {
        // The write starts from the file as it is now, so it carries every value another copy
        // stored since, not QSettings' memory of them.
        for (const QString& key : settings_->allKeys())
            if (!onDisk->contains(key)) settings_->remove(key);
        for (const QString& key : onDisk->allKeys()) settings_->setValue(key, onDisk->value(key));
    }
    UpdateStep step(onDisk ? *onDisk : *settings_, *settings_);
    change(step);
    return sync();
}

PreferencesStoreFactory SettingsPreferencesStore::factory() {
    return [] { return std::make_unique<SettingsPreferencesStore>(); };
}

}  // namespace tavumo
