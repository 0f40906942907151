#pragma once

// The table page on a clock the test moves: real widgets offscreen, the flights on real
// (shortened) animations, positions laid by hand where a rule is under test.

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <stdexcept>

#include <gtest/gtest.h>

#include "cards.h"
#include "controllers/manual_scheduler.h"
#include "screen_test_support.h"
#include "screens/game_screen.h"
#include "screens/page_stack.h"
#include "screens/table/action_bar.h"
#include "screens/table/table_announcer.h"
#include "services/game_audio.h"
#include "services/play_stats.h"
#include "widgets/playing_card_widget.h"

namespace tavumo {

using namespace std::chrono_literals;
using namespace testing_support;
using test::card;
using test::cards;

// Records which cues started, and which were stopped, by file name.
class LoggingPlayer final : public SoundPlayer {
public:
    LoggingPlayer(std::shared_ptr<QStringList> log, std::shared_ptr<QStringList> stops)
        : log_(std::move(log)), stops_(std::move(stops)) {}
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
    QFuture<bool> stop() override {
        stops_->append(name_);
        return QtFuture::makeReadyFuture(true);
    }

private:
    std::shared_ptr<QStringList> log_;
    std::shared_ptr<QStringList> stops_;
    QString name_;
};

// What the announcer says, in order, from the moment of the call.
class Heard {
public:
    explicit Heard(GameScreen* screen) {
        announcer_ = screen->findChild<TableAnnouncer*>();
        if (announcer_ == nullptr) {
            ADD_FAILURE() << "the table has no announcer";
            return;
        }
        QObject::connect(announcer_, &TableAnnouncer::announced, &context_,
                         [this](const QString& text) { said_.append(text); });
    }
    TableAnnouncer* announcer() const { return announcer_; }
    const QStringList& said() const { return said_; }
    void clear() { said_.clear(); }
    // Waits out the moment the announcer gathers what it says; true once `count` were said.
    bool waitFor(qsizetype count = 1) {
        return QTest::qWaitFor([&] { return said_.size() >= count; },
                               TableAnnouncer::kMomentMs + 2000);
    }
    // Lets any announcement on its way come, for a check that nothing was said.
    void settle() { QTest::qWait(TableAnnouncer::kMomentMs + 100); }

private:
    QObject context_;
    QPointer<TableAnnouncer> announcer_;
    QStringList said_;
};

class Table : public testing::Test {
protected:
    Table()
        : stored_(std::make_shared<std::map<QString, int>>()),
          stats_(MemoryStore::factory(stored_)),
          audio_([log = sounds_,
                  stops = stops_] { return std::make_unique<LoggingPlayer>(log, stops); },
                 MemoryStore::factory(stored_)) {
        audio_.initialize();
    }

    // Shows a table on the menu's place; its round is dealt on the next turn of the event loop.
    void show(GameMode mode, QSize size, std::uint64_t seed, double animationScale = 0.25) {
        stack_ = std::make_unique<PageStack>();
        stack_->push(new QWidget);  // the menu's place
        screen_ =
            new GameScreen(mode, stats_, audio_,
                           {.seed = seed, .scheduler = &clock_, .animationScale = animationScale});
        stack_->push(screen_);
        stack_->resize(size);
        stack_->show();
    }

    void open(GameMode mode = GameMode::classic, QSize size = {1280, 720}, std::uint64_t seed = 7,
              double animationScale = 0.25) {
        show(mode, size, seed, animationScale);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(stack_.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return state().eventCount() > 0; }, 2000));
        ASSERT_TRUE(fadedIn());
        QTest::qWait(30);  // and the repaints it asked for
    }

    // The hand fades in with the deal; on a busy machine that runs past any fixed wait.
    bool fadedIn() {
        return QTest::qWaitFor(
            [&] {
                return std::ranges::all_of(page().handCards(),
                                           [](auto* card) { return card->opacity() >= 1; });
            },
            5000);
    }

    // The page, or a failed test when it has gone (a fault that closed it must not crash the
    // whole test program).
    GameScreen& page() {
        if (screen_.isNull()) {
            ADD_FAILURE() << "the table is gone";
            throw std::runtime_error("the table is gone");
        }
        return *screen_;
    }

    GameState& state() { return page().controller().state(); }
    const Player& you() { return state().humanPlayer(); }

    // Lays a position and lets the table show it, as any change of the round would.
    void arrange(const GameState::Arrangement& position) {
        state().arrange(position);
        page().controller().pause();
        page().controller().resume();
    }

    // Waits until no card is in the air.
    bool landed() {
        return QTest::qWaitFor([&] { return page().flights().empty() && !page().isAnimating(); },
                               3000);
    }

    // Runs the computer's timers until it is the human's turn again (or the round is over).
    void letTheComputerPlay() {
        for (int step = 0; step < 200 && !page().controller().showResult(); ++step) {
            ASSERT_TRUE(landed());
            if (state().isHumanTurn() && state().phase() != GamePhase::choosingSuit) return;
            if (!clock_.advanceToNext()) QApplication::processEvents();
        }
    }

    // The computer to move on the nine of spades with the five of spades to play, and its card
    // in the air.
    void computerCardInTheAir() {
        GameState::Arrangement position = ninesPosition();
        position.turn.currentPlayerIndex = 1;
        position.aiHand = cards("2D 5S QD");
        arrange(position);
        clock_.advance(440ms);
        ASSERT_EQ(page().flights().size(), 1u);
    }

    // You go out with your last card, the nine of hearts, and the result panel comes.
    void goOut() {
        GameState::Arrangement position = ninesPosition();
        position.humanHand = cards("9H");
        arrange(position);
        inHand("9H")->click();
        ASSERT_TRUE(landed());
        clock_.advance(GameController::resultDelay);
        ASSERT_NE(page().resultLayer(), nullptr);
    }

    ActionBar* bar() { return page().actionBar(); }
    PlayingCardWidget* inHand(std::string_view text) { return page().handCard(card(text)); }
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
    std::shared_ptr<QStringList> stops_ = std::make_shared<QStringList>();
    std::shared_ptr<std::map<QString, int>> stored_;
    PlayStats stats_;
    GameAudio audio_;
    std::unique_ptr<PageStack> stack_;
    QPointer<GameScreen> screen_;
};

}  // namespace tavumo
