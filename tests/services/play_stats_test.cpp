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
    // A folder where the settings file should be: every write fails, also for root.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(fileName_));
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
