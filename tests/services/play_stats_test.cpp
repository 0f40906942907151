// The round counters and the sound switch as they really persist: QSettings in a temporary
// folder, read back from disk, including files that were damaged by hand or by a crash.

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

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

}  // namespace
}  // namespace tavumo
