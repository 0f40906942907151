// SoundToggle against a GameAudio with silent players and a store held by the test: every
// toggle follows the one switch, pressing flips it and the next run starts from the stored
// value.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

#include "services/game_audio.h"
#include "widgets/sound_toggle.h"

namespace tavumo {
namespace {

// Runs SoundToggle widgets on a real GameAudio whose players do nothing and whose preferences live
// in one optional<bool> owned by the fixture. startRun() builds a new GameAudio over that same
// value, so dropping one and calling it again stands for restarting the game. The tests flip the
// switch by click, accessibility press or direct call, then compare the audio, the stored value
// and what the toggles show. Toggles hold on to the audio by reference, so each test creates the
// audio first and destroys it last.
class SilentPlayer final : public SoundPlayer {
public:
    void setVolume(double) override {}
    // An already finished future holding true: the caller sees success without waiting for an
    // event loop.
    QFuture<bool> setSource(const QString&) override { return QtFuture::makeReadyFuture(true); }
    QFuture<bool> seekToStart() override { return QtFuture::makeReadyFuture(true); }
    QFuture<bool> start() override { return QtFuture::makeReadyFuture(true); }
    QFuture<bool> stop() override { return QtFuture::makeReadyFuture(true); }
};

class HeldPreferences final : public PreferencesStore {
public:
    explicit HeldPreferences(std::shared_ptr<std::optional<bool>> stored)
        : stored_(std::move(stored)) {}
    // Before the first write *stored_ is empty, so the sound key reads the same as a key that was
    // never saved.
    std::optional<bool> readBool(const QString& key) const override {
        return key == QStringLiteral("game_sound_enabled") ? *stored_ : std::nullopt;
    }
    std::optional<int> readInt(const QString&) const override { return std::nullopt; }
    // Writes to other keys are dropped yet still report success.
    bool writeBool(const QString& key, bool value) override {
        if (key == QStringLiteral("game_sound_enabled")) *stored_ = value;
        return true;
    }
    bool writeInt(const QString&, int) override { return true; }
    bool sync() override { return true; }
    // The change works on this object directly, so its writes land in *stored_ at once, with no
    // batch to commit or roll back.
    bool update(const std::function<void(PreferencesStore&)>& change) override {
        change(*this);
        return true;
    }

private:
    // Shared with the fixture, so the value outlives the GameAudio that wrote it.
    std::shared_ptr<std::optional<bool>> stored_;
};

class SoundToggleTest : public testing::Test {
protected:
    // One run of the game: a fresh GameAudio reading the same store.
    std::unique_ptr<GameAudio> startRun() {
        // The second factory captures its own copy of the shared_ptr, so each store it makes
        // points at the same value.
        auto audio = std::make_unique<GameAudio>(
            [] { return std::make_unique<SilentPlayer>(); },
            [stored = stored_] { return std::make_unique<HeldPreferences>(stored); });
        audio->setAssetRoot(QStringLiteral("/nowhere"));
        (void)audio->initialize();
        return audio;
    }
    static QImage icon(SoundToggle& toggle) { return toggle.grab().toImage(); }

    // The pointer is never null; only the optional inside starts empty, which keeps the
    // dereferences in HeldPreferences valid.
    std::shared_ptr<std::optional<bool>> stored_ = std::make_shared<std::optional<bool>>();
};

TEST_F(SoundToggleTest, EveryToggleFollowsTheSwitchAndPressingPersistsIt) {
    auto audio = startRun();
    SoundToggle menu(*audio);
    SoundToggle table(*audio);
    EXPECT_EQ(menu.toolTip(), QStringLiteral("Mute sounds"));
    EXPECT_EQ(menu.accessibleName(), QStringLiteral("Mute sounds"));
    const QImage speaking = icon(menu);

    menu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::mouseClick(&menu, Qt::LeftButton);
    EXPECT_FALSE(audio->enabled());
    // Comparing with a filled optional tells a stored false from nothing stored.
    EXPECT_EQ(*stored_, std::optional<bool>(false));
    // Only menu was clicked, so table can have changed only by hearing of it from the audio.
    for (SoundToggle* toggle : {&menu, &table}) {
        EXPECT_EQ(toggle->toolTip(), QStringLiteral("Enable sounds"));
        EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Enable sounds"));
        // The state it left, said by a screen reader as it changes.
        EXPECT_EQ(toggle->accessibleDescription(), QStringLiteral("Sounds are off"));
    }
    const QImage muted = icon(table);
    EXPECT_NE(muted, speaking);

    // The accessibility press does what a click does, on the other toggle.
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&table);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::Button);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Enable sounds"));
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Polled, so the press may take effect after doAction() returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return audio->enabled(); }, 500));
    EXPECT_EQ(menu.toolTip(), QStringLiteral("Mute sounds"));
    EXPECT_EQ(node->text(QAccessible::Description), QStringLiteral("Sounds are on"));
    EXPECT_EQ(icon(menu), speaking);
    EXPECT_EQ(*stored_, std::optional<bool>(true));
}

TEST_F(SoundToggleTest, NextRunStartsFromTheStoredSwitch) {
    {
        // The inner scope ends the first run: toggle goes first, then audio, and only stored_
        // carries over.
        auto audio = startRun();
        SoundToggle toggle(*audio);
        toggle.click();
        ASSERT_FALSE(audio->enabled());
    }
    auto audio = startRun();
    SoundToggle toggle(*audio);
    // With an empty store the sound starts on, as the test above shows, so off here has to come
    // from the saved false.
    EXPECT_FALSE(audio->enabled());
    EXPECT_EQ(toggle.toolTip(), QStringLiteral("Enable sounds"));
}

TEST_F(SoundToggleTest, AToggleGoneBeforeTheAudioHearsNothingMore) {
    auto audio = startRun();
    {
        SoundToggle toggle(*audio);
        EXPECT_TRUE(audio->hasListeners());
    }
    // The toggle's destruction alone must have removed its listener, as the audio is still alive.
    EXPECT_FALSE(audio->hasListeners());
    (void)audio->toggle();  // would reach a destroyed toggle if it still listened
    EXPECT_FALSE(audio->enabled());
}

}  // namespace
}  // namespace tavumo
