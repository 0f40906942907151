// The round counters and the sound switch as they really persist: QSettings in a temporary
// folder, read back from disk, including files that were damaged by hand or by a crash.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <QStringList>

#include <climits>
#include <memory>
#include <optional>
#include <vector>

#include "services/play_stats.h"
#include "services/settings_preferences_store.h"

namespace tavumo {
namespace {

class StoreFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString path() const { return dir_.filePath(fileName_); }

    void writeFile(const QByteArray& contents) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QByteArray fileContents() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    PreferencesStoreFactory factory() const {
        return [file = path()] { return std::make_unique<SettingsPreferencesStore>(file); };
    }

    // Waits on the event loop, as the game does, for a completion of the statistics.
    static bool settle(const QFuture<void>& future) {
        return QTest::qWaitFor([&] { return future.isFinished(); }, 2000);
    }

    QTemporaryDir dir_;
    QString fileName_ = QStringLiteral("TAVUMO.conf");
};

// ---- the preferences store ----------------------------------------------------------------

struct StoredValueCase {
    const char* stored;  // the line as it stands in the file
    std::optional<int> asInt;
    std::optional<bool> asBool;
};

void PrintTo(const StoredValueCase& c, std::ostream* out) {
    *out << '"' << c.stored << '"';
}

class DamagedValues : public StoreFile, public testing::WithParamInterface<StoredValueCase> {};

TEST_P(DamagedValues, ReadAsAbsentUnlessExactlyRight) {
    writeFile(QByteArray("[General]\nvalue=") + GetParam().stored + "\n");
    const SettingsPreferencesStore store(path());
    EXPECT_EQ(store.readInt(QStringLiteral("value")), GetParam().asInt);
    EXPECT_EQ(store.readBool(QStringLiteral("value")), GetParam().asBool);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DamagedValues,
    testing::Values(StoredValueCase{"12", 12, std::nullopt}, StoredValueCase{"0", 0, std::nullopt},
                    StoredValueCase{"2147483647", 2147483647, std::nullopt},
                    // Too big for a counter: must not wrap into some other number.
                    StoredValueCase{"99999999999", std::nullopt, std::nullopt},
                    StoredValueCase{"-4", std::nullopt, std::nullopt},
                    StoredValueCase{"abc", std::nullopt, std::nullopt},
                    StoredValueCase{"3.5", std::nullopt, std::nullopt},
                    StoredValueCase{"true", std::nullopt, true},
                    StoredValueCase{"false", std::nullopt, false},
                    // QVariant would call all of these true and mute nobody's choice.
                    StoredValueCase{"maybe", std::nullopt, std::nullopt},
                    StoredValueCase{"no", std::nullopt, std::nullopt},
                    StoredValueCase{"1", 1, std::nullopt}));

TEST_F(StoreFile, MissingKeysReadAsAbsentAndWritesReachTheDisk) {
    SettingsPreferencesStore store(path());
    EXPECT_EQ(store.readBool(QStringLiteral("game_sound_enabled")), std::nullopt);
    EXPECT_EQ(store.readInt(QStringLiteral("free_rounds")), std::nullopt);

    EXPECT_TRUE(store.writeBool(QStringLiteral("game_sound_enabled"), false));
    EXPECT_TRUE(store.writeInt(QStringLiteral("free_rounds"), 7));
    EXPECT_TRUE(fileContents().contains("game_sound_enabled=false"));
    EXPECT_TRUE(fileContents().contains("free_rounds=7"));
    EXPECT_EQ(SettingsPreferencesStore(path()).readBool(QStringLiteral("game_sound_enabled")),
              false);
}

// ---- a file that is not settings --------------------------------------------------------------

// The warnings the game prints while it lives, for the lines a player would see.
class Warnings {
public:
    Warnings() { previous_ = qInstallMessageHandler(capture); }
    ~Warnings() {
        qInstallMessageHandler(previous_);
        lines().clear();
    }
    Warnings(const Warnings&) = delete;
    Warnings& operator=(const Warnings&) = delete;
    static QStringList& lines() {
        static QStringList captured;
        return captured;
    }

private:
    static void capture(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg) lines() << text;
    }
    QtMessageHandler previous_ = nullptr;
};

struct DamagedFileCase {
    const char* name;
    QByteArray contents;   // what the file holds; none: a folder in its place
    const char* told;      // what the one line says after the path, or none for no line
    std::optional<bool> sound;  // what the store reads back
    std::optional<int> rounds;
    std::optional<int> wins;
};

void PrintTo(const DamagedFileCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedFiles : public StoreFile, public testing::WithParamInterface<DamagedFileCase> {};

TEST_P(DamagedFiles, AreKeptAsideWithOneLineAndWhatCanBeReadCarriesOn) {
    const DamagedFileCase& c = GetParam();
    const bool folder = c.contents.isNull();
    if (folder) {
        ASSERT_TRUE(QDir(dir_.path()).mkdir(fileName_));
        ASSERT_TRUE(QDir(path()).mkdir(QStringLiteral("inside")));
    } else {
        writeFile(c.contents);
    }
    const QString aside = path() + QStringLiteral(".damaged");
    const Warnings warnings;
    {
        SettingsPreferencesStore store(path());
        EXPECT_EQ(store.readBool(QStringLiteral("game_sound_enabled")), c.sound);
        EXPECT_EQ(store.readInt(QStringLiteral("free_rounds")), c.rounds);
        EXPECT_EQ(store.readInt(QStringLiteral("free_wins")), c.wins);
        // The sound switch saves, and nothing of the damage comes back with it.
        ASSERT_TRUE(store.writeBool(QStringLiteral("game_sound_enabled"), true));
    }
    const QByteArray written = fileContents();
    EXPECT_TRUE(written.contains("game_sound_enabled=true")) << written.toStdString();
    EXPECT_FALSE(written.contains('%')) << written.toStdString();
    if (c.rounds) {
        EXPECT_TRUE(written.contains("free_rounds=" + QByteArray::number(*c.rounds)));
    }
    // A second start finds a sound file and says nothing.
    SettingsPreferencesStore(path()).readBool(QStringLiteral("game_sound_enabled"));

    if (!c.told) {
        EXPECT_TRUE(Warnings::lines().isEmpty()) << Warnings::lines().join(u'\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(aside));
        return;
    }
    ASSERT_EQ(Warnings::lines().size(), 1) << Warnings::lines().join(u'\n').toStdString();
    const QString line = Warnings::lines().first();
    EXPECT_TRUE(line.startsWith(QStringLiteral("the settings file ") + path() + u' ' +
                                QLatin1String(c.told) + QStringLiteral(": it is kept as ") +
                                aside + u','))
        << line.toStdString();
    EXPECT_FALSE(line.contains(u'\n'));
    // The damaged file is kept as it was, for the player to look at.
    if (folder) {
        EXPECT_TRUE(QFileInfo(aside + QStringLiteral("/inside")).isDir());
    } else {
        QFile kept(aside);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.contents);
    }
}

const char kNotSettings[] = "could not be read as settings";

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFiles,
    testing::Values(
        DamagedFileCase{"random_bytes", QByteArray("\x89\x00\xff\xfe[[[=\n\x01garbage\xc3", 15),
                        kNotSettings, std::nullopt, std::nullopt, std::nullopt},
        DamagedFileCase{"junk_lines_among_good_ones",
                        "[General]\ngame_sound_enabled=false\n\x01\x02 junk\nfree_rounds=5\n"
                        "not a setting at all\nfree_wins=2\n\xff\xfe=1\n",
                        kNotSettings, false, 5, 2},
        DamagedFileCase{"cut_off_in_a_key", "[General]\nfree_rounds=9\nfree_wi", kNotSettings,
                        std::nullopt, 9, std::nullopt},
        DamagedFileCase{"unclosed_section", "[Gener\nfree_rounds=4\n", kNotSettings,
                        std::nullopt, 4, std::nullopt},
        DamagedFileCase{"folder_in_its_place", QByteArray(), "is a folder", std::nullopt,
                        std::nullopt, std::nullopt},
        // Settings with bad values are settings: each value reads as absent, as ever.
        DamagedFileCase{"bad_values", "[General]\nfree_rounds=lots\ngame_sound_enabled=maybe\n",
                        nullptr, std::nullopt, std::nullopt, std::nullopt},
        DamagedFileCase{"empty", "", nullptr, std::nullopt, std::nullopt, std::nullopt},
        DamagedFileCase{"comments_and_blank_lines",
                        "; by hand\n\n[General]\r\nfree_rounds = 3\r\n# end\n", nullptr,
                        std::nullopt, 3, std::nullopt}),
    [](const testing::TestParamInfo<DamagedFileCase>& info) { return std::string(info.param.name); });

TEST_F(StoreFile, AnEarlierDamagedFileIsNeverOverwritten) {
    const QString aside = path() + QStringLiteral(".damaged");
    {
        QFile earlier(aside);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the first damage");
    }
    writeFile("\x01\x02\x03");
    const Warnings warnings;
    SettingsPreferencesStore(path()).readInt(QStringLiteral("free_rounds"));
    QFile first(aside);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), QByteArray("the first damage"));
    QFile second(aside + QStringLiteral(".2"));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(second.readAll(), QByteArray("\x01\x02\x03"));
    ASSERT_EQ(Warnings::lines().size(), 1);
    EXPECT_TRUE(Warnings::lines().first().contains(aside + QStringLiteral(".2,")));
}

TEST_F(StoreFile, AFileThatCannotBeWrittenIsToldOnce) {
    // A file where the settings' folder should be: nothing can be created under it, not even
    // by root.
    writeFile("not a folder");
    const QString unwritable = path() + QStringLiteral("/TAVUMO.conf");
    const Warnings warnings;
    SettingsPreferencesStore store(unwritable);
    EXPECT_FALSE(store.writeBool(QStringLiteral("game_sound_enabled"), false));
    EXPECT_FALSE(store.writeInt(QStringLiteral("free_rounds"), 1));
    EXPECT_FALSE(SettingsPreferencesStore(unwritable).writeInt(QStringLiteral("free_wins"), 1));
    ASSERT_EQ(Warnings::lines().size(), 1) << Warnings::lines().join(u'\n').toStdString();
    EXPECT_EQ(Warnings::lines().first(),
              QStringLiteral("cannot save the settings in %1: the sound switch and the round "
                             "counts of this run will not be kept")
                  .arg(unwritable));
}

// ---- the statistics -----------------------------------------------------------------------

TEST_F(StoreFile, FirstRunCountsFromZeroAndStoresEveryRound) {
    PlayStats stats(factory());
    QSignalSpy changed(&stats, &PlayStats::changed);
    std::vector<int> roundsHeard;
    auto watching = stats.addListener([&] { roundsHeard.push_back(stats.rounds()); });
    ASSERT_TRUE(settle(stats.load()));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(stats.rounds(), 0);
    EXPECT_EQ(stats.wins(), 0);

    ASSERT_TRUE(settle(stats.record(false)));  // lost, perhaps to a cut
    EXPECT_EQ(stats.rounds(), 1);
    EXPECT_EQ(stats.wins(), 0);
    EXPECT_TRUE(fileContents().contains("free_rounds=1"));
    EXPECT_TRUE(fileContents().contains("free_wins=0"));

    ASSERT_TRUE(settle(stats.record(true)));
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(roundsHeard, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(fileContents().contains("free_rounds=2"));
    EXPECT_TRUE(fileContents().contains("free_wins=1"));

    // The next run finds them.
    PlayStats nextRun(factory());
    ASSERT_TRUE(settle(nextRun.load()));
    EXPECT_EQ(nextRun.rounds(), 2);
    EXPECT_EQ(nextRun.wins(), 1);
}

TEST_F(StoreFile, RoundsRecordedBeforeTheFirstReadAddToTheStoredCounts) {
    writeFile("[General]\nfree_rounds=5\nfree_wins=2\n");
    PlayStats stats(factory());

    // Two rounds, both waiting on the same read, before anyone asked for the counts.
    const QFuture<void> won = stats.record(true);
    const QFuture<void> lost = stats.record(false);
    EXPECT_EQ(stats.rounds(), 0) << "the counts were read before the event loop ran";
    ASSERT_TRUE(settle(won));
    ASSERT_TRUE(settle(lost));

    EXPECT_EQ(stats.rounds(), 7);
    EXPECT_EQ(stats.wins(), 3);
    EXPECT_TRUE(fileContents().contains("free_rounds=7"));
    EXPECT_TRUE(fileContents().contains("free_wins=3"));
}

TEST_F(StoreFile, ADamagedFileCountsFromZeroAndTheNextRoundRepairsIt) {
    const QByteArray damaged[] = {
        "[General]\nfree_rounds=lots\nfree_wins=99999999999\ngame_sound_enabled=maybe\n",
        QByteArray("\x00\xff\xfe[[[=\n\x01garbage", 16),
    };
    for (const QByteArray& contents : damaged) {
        SCOPED_TRACE(contents.toStdString());
        fileName_ = QString::number(&contents - damaged) + QStringLiteral(".conf");
        writeFile(contents);
        {
            PlayStats stats(factory());
            ASSERT_TRUE(settle(stats.load()));
            EXPECT_EQ(stats.rounds(), 0);
            EXPECT_EQ(stats.wins(), 0);
            ASSERT_TRUE(settle(stats.record(true)));
        }
        PlayStats nextRun(factory());
        ASSERT_TRUE(settle(nextRun.load()));
        EXPECT_EQ(nextRun.rounds(), 1);
        EXPECT_EQ(nextRun.wins(), 1);
    }
}

struct CountsCase {
    const char* rounds;  // the stored line's value, or none when the key is absent
    const char* wins;
    int shownRounds;
    int shownWins;
    int roundsAfterAWin;
    int winsAfterAWin;
};

void PrintTo(const CountsCase& c, std::ostream* out) {
    *out << "free_rounds=" << (c.rounds ? c.rounds : "(absent)")
         << " free_wins=" << (c.wins ? c.wins : "(absent)");
}

class DamagedCounts : public StoreFile, public testing::WithParamInterface<CountsCase> {};

TEST_P(DamagedCounts, NeverShowMoreWinsThanRoundsAndTheNextRoundAddsToWhatIsShown) {
    const CountsCase& c = GetParam();
    QByteArray contents = "[General]\n";
    if (c.rounds) contents += QByteArray("free_rounds=") + c.rounds + "\n";
    if (c.wins) contents += QByteArray("free_wins=") + c.wins + "\n";
    writeFile(contents);

    {
        PlayStats stats(factory());
        ASSERT_TRUE(settle(stats.load()));
        EXPECT_EQ(stats.rounds(), c.shownRounds);
        EXPECT_EQ(stats.wins(), c.shownWins);
        ASSERT_TRUE(settle(stats.record(true)));
        EXPECT_EQ(stats.rounds(), c.roundsAfterAWin);
        EXPECT_EQ(stats.wins(), c.winsAfterAWin);
    }
    PlayStats nextRun(factory());
    ASSERT_TRUE(settle(nextRun.load()));
    EXPECT_EQ(nextRun.rounds(), c.roundsAfterAWin);
    EXPECT_EQ(nextRun.wins(), c.winsAfterAWin);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCombination, DamagedCounts,
    testing::Values(CountsCase{nullptr, nullptr, 0, 0, 1, 1},  //
                    CountsCase{nullptr, "3", 3, 3, 4, 4},      //
                    CountsCase{nullptr, "many", 0, 0, 1, 1},   //
                    CountsCase{"5", nullptr, 5, 0, 6, 1},      //
                    CountsCase{"5", "3", 5, 3, 6, 4},          //
                    CountsCase{"5", "many", 5, 0, 6, 1},       //
                    CountsCase{"lots", nullptr, 0, 0, 1, 1},   //
                    // The rounds were lost, the wins were not: every win was a round.
                    CountsCase{"lots", "3", 3, 3, 4, 4}, CountsCase{"99999999999", "3", 3, 3, 4, 4},
                    CountsCase{"-5", "3", 3, 3, 4, 4}, CountsCase{"lots", "many", 0, 0, 1, 1},
                    // Edited by hand into more wins than rounds.
                    CountsCase{"2", "9", 9, 9, 10, 10},
                    // The counts stop at the largest whole number instead of wrapping.
                    CountsCase{"2147483647", "2147483647", INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                    CountsCase{"2147483647", "7", INT_MAX, 7, INT_MAX, 8}));

TEST_F(StoreFile, ARoundAddsToTheCountsOnDiskEvenWhenAnotherCopyRewroteThemInTheSameTick) {
    writeFile("[General]\nfree_rounds=6\nfree_wins=0\ngame_sound_enabled=false\n");
    PlayStats stats(factory());
    ASSERT_TRUE(settle(stats.record(false)));
    const QByteArray before = fileContents();
    ASSERT_TRUE(before.contains("free_rounds=7\n")) << before.toStdString();
    const QDateTime modified = QFileInfo(path()).lastModified();

    // Another copy of the game records rounds and turns the sound on. Its file has the same size
    // and, within the same tick of the file system's clock, the same modification time, so
    // nothing but the contents tells that it changed.
    QByteArray after = before;
    after.replace("free_rounds=7", "free_rounds=12")
        .replace("free_wins=0", "free_wins=5")
        .replace("game_sound_enabled=false", "game_sound_enabled=true");
    ASSERT_EQ(after.size(), before.size());
    writeFile(after);
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    ASSERT_TRUE(settle(stats.record(true)));
    EXPECT_EQ(stats.rounds(), 13);
    EXPECT_EQ(stats.wins(), 6);
    EXPECT_TRUE(fileContents().contains("free_rounds=13")) << fileContents().toStdString();
    EXPECT_TRUE(fileContents().contains("free_wins=6")) << fileContents().toStdString();
    EXPECT_TRUE(fileContents().contains("game_sound_enabled=true")) << fileContents().toStdString();
}

TEST_F(StoreFile, ARoundStillCountsOnScreenWhenTheStoreCannotBeWritten) {
    // A file where the settings' folder should be: every write fails, also for root.
    writeFile("not a folder");
    fileName_ += QStringLiteral("/TAVUMO.conf");
    PlayStats stats(factory());
    ASSERT_TRUE(settle(stats.record(true)));
    ASSERT_TRUE(settle(stats.record(false)));
    EXPECT_EQ(stats.rounds(), 2);
    EXPECT_EQ(stats.wins(), 1);
}

// ---- copies of the game running at the same time --------------------------------------------

const QString kRecorder = QStringLiteral(TAVUMO_PLAY_STATS_RECORDER);

// A recorder process: records `rounds` rounds (0: until killed), won or lost, with a pause.
std::unique_ptr<QProcess> startRecorder(const QString& file, int rounds, bool won, int pauseMs) {
    auto process = std::make_unique<QProcess>();
    // What a killed copy leaves in its temporary folder stays in the test's folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), QFileInfo(file).absolutePath());
    process->setProcessEnvironment(environment);
    process->start(kRecorder, {file, QString::number(rounds),
                               won ? QStringLiteral("won") : QStringLiteral("lost"),
                               QString::number(pauseMs)});
    return process;
}

struct OnDisk {
    QSettings::Status status;
    std::optional<int> rounds;
    std::optional<int> wins;
};

OnDisk readBack(const QString& file) {
    // A store of its own on the file, as the next start of the game would read it.
    const QSettings settings(file, QSettings::IniFormat);
    const SettingsPreferencesStore store(file);
    return {settings.status(), store.readInt(QStringLiteral("free_rounds")),
            store.readInt(QStringLiteral("free_wins"))};
}

TEST_F(StoreFile, TwoCopiesRecordingAtTheSameTimeEndWithTheSumOfTheirRounds) {
    writeFile("[General]\nfree_rounds=10\nfree_wins=4\n");
    constexpr int kRoundsEach = 25;
    // One copy wins every round and the other loses every round, so a lost write of either
    // shows in one of the two counts.
    const auto winner = startRecorder(path(), kRoundsEach, true, 2);
    const auto loser = startRecorder(path(), kRoundsEach, false, 2);
    for (QProcess* copy : {winner.get(), loser.get()}) {
        ASSERT_TRUE(copy->waitForFinished(60000)) << copy->errorString().toStdString();
        EXPECT_EQ(copy->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(copy->exitCode(), 0) << copy->readAllStandardError().toStdString();
        EXPECT_EQ(copy->readAllStandardOutput().count("recorded\n"), kRoundsEach);
    }

    const OnDisk counts = readBack(path());
    EXPECT_EQ(counts.rounds, 10 + 2 * kRoundsEach);
    EXPECT_EQ(counts.wins, 4 + kRoundsEach);
}

TEST_F(StoreFile, ACopyKilledWhileRecordingLeavesTheOldOrTheNewCountsAndNoLockInTheWay) {
    int rounds = 0;
    for (int attempt = 0; attempt < 6; ++attempt) {
        SCOPED_TRACE(attempt);
        // Records won rounds back to back until it is killed: rounds and wins stay equal in
        // every pair that reaches the disk.
        const auto copy = startRecorder(path(), 0, true, 0);
        ASSERT_TRUE(copy->waitForStarted(10000));
        QByteArray said;
        while (said.count("recorded\n") < attempt + 1) {
            ASSERT_TRUE(copy->waitForReadyRead(10000));
            said += copy->readAllStandardOutput();
        }
        QThread::usleep(static_cast<unsigned long>(attempt) * 700);  // somewhere in a round
        copy->kill();
        ASSERT_TRUE(copy->waitForFinished(10000));
        said += copy->readAllStandardOutput();
        const int reported = int(said.count("recorded\n"));

        const OnDisk counts = readBack(path());
        EXPECT_EQ(counts.status, QSettings::NoError);
        ASSERT_TRUE(counts.rounds.has_value());
        // The round under way when the copy died is on disk whole or not at all.
        EXPECT_GE(*counts.rounds, rounds + reported);
        EXPECT_LE(*counts.rounds, rounds + reported + 1);
        EXPECT_EQ(counts.wins, counts.rounds);

        // The next round is stored, whatever lock the dead copy left behind (even one it was
        // killed before it could write its name into).
        PlayStats stats(factory());
        ASSERT_TRUE(settle(stats.record(true)));
        rounds = *counts.rounds + 1;
        EXPECT_EQ(readBack(path()).rounds, rounds);
        EXPECT_EQ(readBack(path()).wins, rounds);
    }
}

}  // namespace
}  // namespace tavumo
