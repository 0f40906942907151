// GameAudio against scripted players: which cues sound, in which order, and which are dropped
// when the switch, a stop or the application's state says so. A player's calls finish at once
// unless the test holds them, which is how "a start not yet accepted" or "a load still running"
// is staged.

#include <gtest/gtest.h>

#include <QFile>
#include <QLibrary>
#include <QPromise>
#include <QSet>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "services/game_audio.h"
#include "services/loaded_sound_player.h"
#include "services/qt_sound_player.h"

namespace tavumo {
namespace {

const QString kAssetRoot = QStringLiteral("/game/data");

// What the players did, shared by the test and every fake player of one GameAudio.
struct Stage {
    QStringList log;        // "load draw", "seek draw", "start draw", "stop draw"
    QSet<QString> held;     // calls that finish only when the test releases them
    QSet<QString> failing;  // calls that finish with a failure
    std::vector<std::pair<QString, std::shared_ptr<QPromise<bool>>>> pending;
    std::map<QString, double> volumes;
    QStringList sources;

    qsizetype count(const QString& call) const { return log.count(call); }

    // Finishes the oldest held call of that kind.
    void release(const QString& call) {
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->first != call) continue;
            const auto promise = it->second;
            pending.erase(it);
            promise->addResult(!failing.contains(call));
            promise->finish();
            return;
        }
        ADD_FAILURE() << "nothing held for " << call.toStdString();
    }
};

class FakePlayer final : public SoundPlayer {
public:
    explicit FakePlayer(std::shared_ptr<Stage> stage) : stage_(std::move(stage)) {}

    void setVolume(double volume) override { volume_ = volume; }
    QFuture<bool> setSource(const QString& filePath) override {
        name_ = filePath.section(u'/', -1).section(u'.', 0, 0);
        stage_->sources.append(filePath);
        stage_->volumes[name_] = volume_;
        return call(QStringLiteral("load"));
    }
    QFuture<bool> seekToStart() override { return call(QStringLiteral("seek")); }
    QFuture<bool> start() override { return call(QStringLiteral("start")); }
    QFuture<bool> stop() override { return call(QStringLiteral("stop")); }

private:
    QFuture<bool> call(const QString& what) {
        const QString entry = what + u' ' + name_;
        stage_->log.append(entry);
        if (!stage_->held.contains(entry)) {
            return QtFuture::makeReadyFuture(!stage_->failing.contains(entry));
        }
        auto promise = std::make_shared<QPromise<bool>>();
        promise->start();
        stage_->pending.emplace_back(entry, promise);
        return promise->future();
    }

    std::shared_ptr<Stage> stage_;
    QString name_;
    double volume_ = -1;
};

// The switch as the preferences store keeps it, shared across the GameAudio instances of a test.
struct StoredSwitch {
    std::optional<bool> value;
};

class FakePreferences final : public PreferencesStore {
public:
    explicit FakePreferences(std::shared_ptr<StoredSwitch> stored) : stored_(std::move(stored)) {}
    std::optional<bool> readBool(const QString&) const override { return stored_->value; }
    std::optional<int> readInt(const QString&) const override { return std::nullopt; }
    bool writeBool(const QString& key, bool value) override {
        EXPECT_EQ(key, QStringLiteral("game_sound_enabled"));
        stored_->value = value;
        return true;
    }
    bool writeInt(const QString&, int) override { return false; }
    bool sync() override { return true; }
    bool update(const std::function<void(PreferencesStore&)>& change) override {
        change(*this);
        return true;
    }

private:
    std::shared_ptr<StoredSwitch> stored_;
};

class GameAudioTest : public testing::Test {
protected:
    std::unique_ptr<GameAudio> makeAudio() {
        auto audio = std::make_unique<GameAudio>(
            [stage = stage_] { return std::make_unique<FakePlayer>(stage); },
            [stored = stored_] { return std::make_unique<FakePreferences>(stored); });
        audio->setAssetRoot(kAssetRoot);
        return audio;
    }

    // An initialised GameAudio whose start-up loads are already out of the log.
    std::unique_ptr<GameAudio> started() {
        auto audio = makeAudio();
        audio->initialize();
        stage_->log.clear();
        return audio;
    }

    std::shared_ptr<Stage> stage_ = std::make_shared<Stage>();
    std::shared_ptr<StoredSwitch> stored_ = std::make_shared<StoredSwitch>();
};

QStringList each(const QString& what) {
    QStringList calls;
    for (const GameSound sound : kAllGameSounds) {
        calls.append(what + u' ' + QLatin1String(gameSoundName(sound)));
    }
    return calls;
}

TEST_F(GameAudioTest, InitializeStartsEveryLoadAtOnceWithoutWaiting) {
    for (const QString& load : each(QStringLiteral("load"))) stage_->held.insert(load);
    auto audio = makeAudio();

    EXPECT_TRUE(audio->initialize().isFinished());
    EXPECT_EQ(stage_->log, each(QStringLiteral("load")));
    EXPECT_EQ(stage_->sources.first(), kAssetRoot + QStringLiteral("/assets/audio/deal.wav"));
    EXPECT_EQ(stage_->sources.last(), kAssetRoot + QStringLiteral("/assets/audio/lose.wav"));

    // Every player has its volume before its file, on the player's scale.
    ASSERT_EQ(stage_->volumes.size(), 12u);
    for (const auto& [name, volume] : stage_->volumes) {
        EXPECT_GT(volume, 0.0) << name.toStdString();
        EXPECT_LE(volume, 1.0) << name.toStdString();
    }

    // A second initialize neither reloads nor re-reads anything.
    audio->initialize();
    EXPECT_EQ(stage_->log.size(), 12);
}

// The table's own clatter (cards played and drawn) sits under the announcements, which share
// one volume, and the refusal sits under everything: it sounds often and must not nag.
TEST_F(GameAudioTest, TheClatterIsQuieterThanTheAnnouncementsAndTheRefusalQuietest) {
    auto audio = makeAudio();
    audio->initialize();
    const auto volume = [&](const char* name) {
        return stage_->volumes.at(QString::fromLatin1(name));
    };
    EXPECT_EQ(volume("play"), volume("draw"));
    EXPECT_LT(volume("play"), volume("deal"));
    EXPECT_LT(volume("invalid"), volume("play"));
    for (const char* announcement :
         {"penalty", "sell", "pass", "cut", "master", "suit", "win", "lose"}) {
        EXPECT_EQ(volume(announcement), volume("deal")) << announcement;
    }
}

TEST_F(GameAudioTest, PlayBeforeInitializeDoesNothing) {
    auto audio = makeAudio();
    EXPECT_TRUE(audio->play(GameSound::deal).isFinished());
    EXPECT_TRUE(stage_->log.isEmpty());
}

TEST_F(GameAudioTest, RepeatsOfOneCuePlayInOrderWhileOtherCuesOverlap) {
    stage_->held.insert(QStringLiteral("start draw"));
    auto audio = started();

    QFuture<void> first = audio->play(GameSound::draw);
    QFuture<void> second = audio->play(GameSound::draw);
    // The second draw waits for the first start to be accepted; a pass does not.
    audio->play(GameSound::pass);
    EXPECT_EQ(stage_->log,
              (QStringList{QStringLiteral("seek draw"), QStringLiteral("start draw"),
                           QStringLiteral("seek pass"), QStringLiteral("start pass")}));
    EXPECT_FALSE(first.isFinished());

    stage_->release(QStringLiteral("start draw"));
    EXPECT_TRUE(first.isFinished());
    EXPECT_FALSE(second.isFinished());
    EXPECT_EQ(stage_->log.mid(4),
              (QStringList{QStringLiteral("seek draw"), QStringLiteral("start draw")}));

    stage_->release(QStringLiteral("start draw"));
    EXPECT_TRUE(second.isFinished());
    EXPECT_EQ(stage_->count(QStringLiteral("stop draw")), 0);
}

TEST_F(GameAudioTest, StopDropsQueuedPlaybacksAndTheNextPlaySounds) {
    stage_->held.insert(QStringLiteral("load draw"));
    auto audio = makeAudio();
    audio->initialize();

    std::vector<QFuture<void>> queued;
    for (int i = 0; i < 3; ++i) queued.push_back(audio->play(GameSound::draw));
    stage_->log.clear();
    EXPECT_TRUE(audio->stop().isFinished());
    // Every player is stopped, in the order they were created.
    EXPECT_EQ(stage_->log, each(QStringLiteral("stop")));

    stage_->release(QStringLiteral("load draw"));
    for (const auto& playback : queued) EXPECT_TRUE(playback.isFinished());
    EXPECT_EQ(stage_->count(QStringLiteral("start draw")), 0);

    audio->play(GameSound::draw);
    EXPECT_EQ(stage_->count(QStringLiteral("start draw")), 1);
}

TEST_F(GameAudioTest, LeavingTheForegroundSilencesTheGameAndDropsCues) {
    for (const auto state :
         {Qt::ApplicationInactive, Qt::ApplicationHidden, Qt::ApplicationSuspended}) {
        SCOPED_TRACE(state);
        stage_ = std::make_shared<Stage>();
        auto audio = started();

        Q_EMIT qGuiApp->applicationStateChanged(state);
        EXPECT_EQ(stage_->log, each(QStringLiteral("stop")));
        EXPECT_TRUE(audio->play(GameSound::deal).isFinished());

        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QTest::qWait(10);
        EXPECT_EQ(stage_->count(QStringLiteral("start deal")), 0) << "a dropped cue came back";

        audio->play(GameSound::deal);
        EXPECT_EQ(stage_->count(QStringLiteral("start deal")), 1);
    }
}

TEST_F(GameAudioTest, StoredSwitchOffStartsSilentAndToggleOnConfirmsWithTheSuitBell) {
    stored_->value = false;
    auto audio = started();
    EXPECT_FALSE(audio->enabled());
    audio->play(GameSound::deal);
    EXPECT_TRUE(stage_->log.isEmpty());

    QSignalSpy changed(audio.get(), &GameAudio::changed);
    int heard = 0;
    auto watching = audio->addListener([&] { heard += audio->enabled() ? 1 : 100; });
    EXPECT_TRUE(audio->toggle().isFinished());
    EXPECT_TRUE(audio->enabled());
    EXPECT_EQ(heard, 1) << "listeners must see the new switch, once";
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(stored_->value, std::optional<bool>(true));
    EXPECT_EQ(stage_->log,
              (QStringList{QStringLiteral("seek suit"), QStringLiteral("start suit")}));

    // The next run starts with the switch on.
    auto nextRun = makeAudio();
    nextRun->initialize();
    EXPECT_TRUE(nextRun->enabled());
}

TEST_F(GameAudioTest, ToggleOffStopsAtOnceAndSilencesAStartInFlight) {
    stage_->held.insert(QStringLiteral("start win"));
    auto audio = started();
    QFuture<void> playing = audio->play(GameSound::win);

    stage_->log.clear();
    audio->toggle();
    // Without a turn of the event loop: everything is stopped and the switch is stored.
    EXPECT_FALSE(audio->enabled());
    EXPECT_EQ(stage_->log, each(QStringLiteral("stop")));
    EXPECT_EQ(stored_->value, std::optional<bool>(false));

    // The start that was already on its way is taken back once the player accepts it.
    stage_->release(QStringLiteral("start win"));
    EXPECT_TRUE(playing.isFinished());
    EXPECT_EQ(stage_->log.last(), QStringLiteral("stop win"));

    stage_->log.clear();
    EXPECT_TRUE(audio->play(GameSound::win).isFinished());
    EXPECT_TRUE(stage_->log.isEmpty());
}

TEST_F(GameAudioTest, AFailedLoadKeepsOnlyThatCueSilentForTheRun) {
    stage_->failing.insert(QStringLiteral("load lose"));
    auto audio = started();

    audio->play(GameSound::lose);
    audio->play(GameSound::lose);
    audio->play(GameSound::win);

    EXPECT_EQ(stage_->count(QStringLiteral("load lose")), 0) << "the failed load was repeated";
    EXPECT_EQ(stage_->count(QStringLiteral("start lose")), 0);
    EXPECT_EQ(stage_->count(QStringLiteral("start win")), 1);
}

// The players on the sound library that a worker opens while the game starts: cues played
// before it is open sound once it is, every cue's file is given together at that moment, and a
// library that cannot be opened leaves the game silent but running.
TEST_F(GameAudioTest, CuesPlayedBeforeTheSoundLibraryOpensSoundOnceItIs) {
    const QString library = QStringLiteral(TAVUMO_FAKE_SOUND_MODULE);
    GameAudio audio(LoadedSoundPlayer::factory([library] { return library; }),
                    [stored = stored_] { return std::make_unique<FakePreferences>(stored); });
    audio.setAssetRoot(kAssetRoot);
    audio.initialize();
    const QFuture<void> first = audio.play(GameSound::deal);
    const QFuture<void> second = audio.play(GameSound::lose);
    EXPECT_FALSE(first.isFinished()) << "the library cannot be open yet";

    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isFinished() && second.isFinished(); }, 5000));
    QLibrary opened(library);
    ASSERT_TRUE(opened.load()) << opened.errorString().toStdString();
    const auto log = reinterpret_cast<QStringList* (*)()>(opened.resolve("fakeSoundLog"));
    ASSERT_NE(log, nullptr);
    QStringList expected = each(QStringLiteral("load"));
    expected << QStringLiteral("start deal") << QStringLiteral("start lose");
    EXPECT_EQ(*log(), expected);
}

TEST_F(GameAudioTest, ASoundLibraryThatCannotBeOpenedLeavesEveryCueSilent) {
    const QTemporaryDir empty;
    const QString library = empty.filePath(QStringLiteral("sound.so"));
    GameAudio audio(LoadedSoundPlayer::factory([library] { return library; }),
                    [stored = stored_] { return std::make_unique<FakePreferences>(stored); });
    audio.initialize();
    const QFuture<void> played = audio.play(GameSound::win);
    EXPECT_TRUE(QTest::qWaitFor([&] { return played.isFinished(); }, 5000));
    EXPECT_TRUE(audio.stop().isFinished());
    EXPECT_TRUE(audio.toggle().isFinished());
}

// The QSoundEffect player on real files. Whether a sound server is running does not matter:
// the effect decodes its file either way, and it is the decoding that decides.
TEST(QtSoundPlayerTest, AGoodCueLoadsStartsEvenBeforeItIsReadyAndStops) {
    QtSoundPlayer good;
    good.setVolume(0.25);
    EXPECT_EQ(good.effect().volume(), 0.25f);
    EXPECT_EQ(good.effect().loopCount(), 1) << "a cue sounds once per start";
    EXPECT_TRUE(good.setSource(QStringLiteral(TAVUMO_TEST_ASSET_DIR "/audio/lose.wav")).result());
    // Straight after the source, as the deal of the first round may be: the start must not be
    // lost while the file is still loading.
    EXPECT_TRUE(good.seekToStart().result());
    EXPECT_TRUE(good.start().result());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return good.effect().status() == QSoundEffect::Ready; }, 3000))
        << "status " << good.effect().status();
    EXPECT_TRUE(QTest::qWaitFor([&] { return good.effect().isPlaying(); }, 3000));

    EXPECT_TRUE(good.stop().result());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !good.effect().isPlaying(); }, 3000));
    // And it plays again from the start once stopped.
    EXPECT_TRUE(good.start().result());
    EXPECT_TRUE(QTest::qWaitFor([&] { return good.effect().isPlaying(); }, 3000));
    good.stop();
}

TEST(QtSoundPlayerTest, AMissingOrBrokenFileNeverStarts) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString broken = dir.filePath(QStringLiteral("broken.wav"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4000, '\x5a'));
    file.close();

    QtSoundPlayer missing;
    EXPECT_FALSE(missing.setSource(dir.filePath(QStringLiteral("lose.wav"))).result());

    // A file that is there but is no sound fails a little later, once the effect has read it;
    // from then on it never starts.
    QtSoundPlayer garbage;
    garbage.setSource(broken);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !garbage.start().result(); }, 3000));
    EXPECT_FALSE(garbage.seekToStart().result());
    EXPECT_FALSE(garbage.effect().isPlaying());
}

}  // namespace
}  // namespace tavumo
