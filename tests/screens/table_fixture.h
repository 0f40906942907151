#pragma once

// The table page on a clock the test moves: real widgets offscreen, the flights on real
// (shortened) animations, positions laid by hand where a rule is under test.

#include <QApplication>

#include <gtest/gtest.h>

#include "cards.h"
#include "controllers/manual_scheduler.h"
#include "screen_test_support.h"
#include "screens/game_screen.h"
#include "screens/page_stack.h"
#include "screens/table/action_bar.h"
#include "services/game_audio.h"
#include "services/play_stats.h"
#include "widgets/playing_card_widget.h"

namespace tavumo {

using namespace std::chrono_literals;
using namespace testing_support;
using test::card;
using test::cards;

// Records which cues started, by file name.
class LoggingPlayer final : public SoundPlayer {
public:
    explicit LoggingPlayer(std::shared_ptr<QStringList> log) : log_(std::move(log)) {}
    void setVolume(double) override {}
    QFuture<bool> setSource(const QString& filePath) override {
        name_ = filePath.section(u'/', -1).section(u'.', 0, 0);
        return QtFuture::makeReadyFuture(true);
    }
    QFuture<bool> seekToStart() override { return QtFuture::makeReadyFuture(true); }
    QFuture<bool> start() override {
        log_->append(name_);
        return QtFuture::makeReadyFuture(true);
    }
    QFuture<bool> stop() override { return QtFuture::makeReadyFuture(true); }

private:
    std::shared_ptr<QStringList> log_;
    QString name_;
};

class Table : public testing::Test {
protected:
    Table()
        : stored_(std::make_shared<std::map<QString, int>>()),
          stats_(MemoryStore::factory(stored_)),
          audio_([log = sounds_] { return std::make_unique<LoggingPlayer>(log); },
                 MemoryStore::factory(stored_)) {
        audio_.initialize();
    }

    void open(GameMode mode = GameMode::classic, QSize size = {1280, 720}, std::uint64_t seed = 7) {
        stack_ = std::make_unique<PageStack>();
        stack_->push(new QWidget);  // the menu's place
        screen_ = new GameScreen(mode, stats_, audio_,
                                 {.seed = seed, .scheduler = &clock_, .animationScale = 0.25});
        stack_->push(screen_);
        showAndWait(stack_.get(), size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return state().eventCount() > 0; }, 2000));
        QTest::qWait(GameScreen::kDealMs / 4 + 30);  // the hands have faded in
    }

    GameState& state() { return screen_->controller().state(); }
    const Player& you() { return state().humanPlayer(); }

    // Lays a position and lets the table show it, as any change of the round would.
    void arrange(const GameState::Arrangement& position) {
        state().arrange(position);
        screen_->controller().pause();
        screen_->controller().resume();
    }

    // Waits until no card is in the air.
    bool landed() {
        return QTest::qWaitFor(
            [&] { return screen_->flights().empty() && !screen_->isAnimating(); }, 3000);
    }

    // Runs the computer's timers until it is the human's turn again (or the round is over).
    void letTheComputerPlay() {
        for (int step = 0; step < 200 && !screen_->controller().showResult(); ++step) {
            ASSERT_TRUE(landed());
            if (state().isHumanTurn() && state().phase() != GamePhase::choosingSuit) return;
            if (!clock_.advanceToNext()) QApplication::processEvents();
        }
    }

    ActionBar* bar() { return screen_->actionBar(); }
    PlayingCardWidget* inHand(std::string_view text) { return screen_->handCard(card(text)); }
    int played(const QString& cue) { return static_cast<int>(sounds_->count(cue)); }

    // Human to move on the nine of spades, the cutter card the king of clubs.
    GameState::Arrangement ninesPosition() {
        return {.humanHand = cards("KH 9H 4C"),
                .aiHand = cards("2D 5D 6D QC JD"),
                .discardPile = cards("3S 9S"),
                .drawPile = cards("10H 10D 10C 5H 5C 6C 6H 8D"),
                .cutterCard = card("KC"),
                .turn = {.currentPlayerIndex = 0}};
    }

    // Declared before the page so that they outlive it.
    ManualScheduler clock_;
    std::shared_ptr<QStringList> sounds_ = std::make_shared<QStringList>();
    std::shared_ptr<std::map<QString, int>> stored_;
    PlayStats stats_;
    GameAudio audio_;
    std::unique_ptr<PageStack> stack_;
    GameScreen* screen_ = nullptr;
};

}  // namespace tavumo
