/*
 * Runs QtTimerScheduler on the real Qt event loop and checks when its callbacks run, in what
 * order, and which must stay silent. Callbacks write to locals captured by reference, and the
 * tests turn the loop only in qWaitFor and qWait, so nothing should have run before the first
 * wait. The last test paces a GameController with the same scheduler, using a seed found
 * beforehand in ManualScheduler's virtual time.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "controllers/game_controller.h"
#include "controllers/manual_scheduler.h"
#include "services/qt_timer_scheduler.h"

namespace tavumo {
namespace {

using std::chrono::milliseconds;

// Timing is asserted loosely: never early by more than a fifth, and late by anything up to a
// busy machine's two seconds.
constexpr int patience = 2000;

struct ArmCase {
    const char* name;
    std::vector<int> delays;     // timer `i` is called 'a' + i
    std::vector<int> cancelled;  // cancelled right after all are armed
    // Its length also tells the wait how many callbacks to expect, so cancelled timers must be
    // left out; otherwise the wait runs to its limit.
    std::string expectedOrder;
};

void PrintTo(const ArmCase& c, std::ostream* out) {
    *out << c.name;
}

class ArmAndCancel : public testing::TestWithParam<ArmCase> {};

TEST_P(ArmAndCancel, FiresWhatIsArmedInDueOrderAndNothingCancelled) {
    const ArmCase& c = GetParam();
    QtTimerScheduler clock;
    QElapsedTimer elapsed;
    elapsed.start();
    std::string order;
    std::vector<Scheduler::TimerId> ids;
    std::vector<qint64> firedAt(c.delays.size(), -1);
    std::vector<bool> armedWhileRunning(c.delays.size(), true);
    for (std::size_t i = 0; i < c.delays.size(); ++i) {
        // i is captured by value because the loop changes it before a callback runs. ids[i] exists
        // inside the callback only because arm returns first and its id is then pushed; a callback
        // run inside arm would read past the end.
        ids.push_back(clock.arm(milliseconds(c.delays[i]), [&, i] {
            order += static_cast<char>('a' + i);
            firedAt[i] = elapsed.elapsed();
            armedWhileRunning[i] = clock.isArmed(ids[i]);
        }));
    }
    for (const int i : c.cancelled) {
        clock.cancel(ids[static_cast<std::size_t>(i)]);
        clock.cancel(ids[static_cast<std::size_t>(i)]);  // twice is harmless
    }
    EXPECT_TRUE(order.empty()) << "a callback ran inside arm or cancel";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const bool cancelled = std::find(c.cancelled.begin(), c.cancelled.end(),
                                         static_cast<int>(i)) != c.cancelled.end();
        EXPECT_EQ(clock.isArmed(ids[i]), !cancelled) << "timer " << i;
    }
    const auto done = [&] { return order.size() >= c.expectedOrder.size(); };
    EXPECT_TRUE(QTest::qWaitFor(done, patience));
    QTest::qWait(30);  // room for a cancelled or repeating timer to show itself
    EXPECT_EQ(order, c.expectedOrder);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_FALSE(clock.isArmed(ids[i])) << "timer " << i;
        if (firedAt[i] < 0) continue;
        // Integer arithmetic: 25 ms gives 100 / 5 = 20 as the earliest allowed time, and -5 gives
        // -4, which any recorded time passes.
        EXPECT_GE(firedAt[i], c.delays[i] * 4 / 5) << "timer " << i << " came early";
        EXPECT_FALSE(armedWhileRunning[i]) << "timer " << i << " still armed in its callback";
    }
    clock.cancel(9999);  // an id it never gave out
}

// In the second case a, b and c are due at 40, 10 and 25 ms, hence bca. In the last, -5 must not
// overtake the 0 armed before it.
INSTANTIATE_TEST_SUITE_P(
    QtTimerScheduler, ArmAndCancel,
    testing::Values(ArmCase{"one", {50}, {}, "a"},
                    ArmCase{"dueOrderNotArmingOrder", {40, 10, 25}, {}, "bca"},
                    ArmCase{"cancelledNeverRuns", {10, 20}, {0}, "b"},
                    ArmCase{"allCancelled", {5, 10}, {0, 1}, ""},
                    ArmCase{"zeroAndNegativeRunOnTheLoopNotAtOnce", {0, -5}, {}, "ab"}),
    [](const testing::TestParamInfo<ArmCase>& info) { return std::string(info.param.name); });

TEST(QtTimerScheduler, CallbackCancelsOthersAndItself) {
    QtTimerScheduler clock;
    std::string order;
    // The ids are declared ahead and captured by reference, since the callback reads them at 15
    // ms, after the arm calls have filled them in.
    Scheduler::TimerId self = 0;
    Scheduler::TimerId later = 0;
    Scheduler::TimerId sameMoment = 0;
    self = clock.arm(milliseconds(15), [&] {
        order += 'a';
        clock.cancel(self);  // already under way: ignored
        clock.cancel(later);
        clock.cancel(sameMoment);
    });
    // Due together with `self`: its event may already be picked up when `self` runs.
    sameMoment = clock.arm(milliseconds(15), [&] { order += 'x'; });
    later = clock.arm(milliseconds(40), [&] { order += 'y'; });
    const auto kept = clock.arm(milliseconds(30), [&] { order += 'b'; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return order.size() >= 2; }, patience));
    // b came at about 30 ms, so this wait passes the 40 ms at which y would have run.
    QTest::qWait(30);
    EXPECT_EQ(order, "ab");
    EXPECT_FALSE(clock.isArmed(later));
    EXPECT_FALSE(clock.isArmed(kept));
}

TEST(QtTimerScheduler, CallbackArmsAgainWithAFreshId) {
    QtTimerScheduler clock;
    std::vector<Scheduler::TimerId> ids;
    // step captures itself by reference, so it must outlive the timers that call it. The first run
    // grows ids from 1 to 2, the second from 2 to 3, and the third arms nothing, which ends the
    // chain.
    std::function<void()> step = [&] {
        if (ids.size() < 3) ids.push_back(clock.arm(milliseconds(5), step));
    };
    ids.push_back(clock.arm(milliseconds(5), step));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ids.size() == 3; }, patience));
    // The third timer is armed; the first two are spent, and their ids name nothing else.
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    EXPECT_NE(ids[0], ids[2]);
    EXPECT_FALSE(clock.isArmed(ids[0]));
    EXPECT_FALSE(clock.isArmed(ids[1]));
    ASSERT_TRUE(clock.isArmed(ids[2]));
    clock.cancel(ids[0]);
    clock.cancel(ids[1]);
    EXPECT_TRUE(clock.isArmed(ids[2])) << "a stale id cancelled a newer timer";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !clock.isArmed(ids[2]); }, patience));
    EXPECT_EQ(ids.size(), 3u);
}

TEST(QtTimerScheduler, NothingRunsAfterTheSchedulerIsGone) {
    int ran = 0;
    {
        QtTimerScheduler clock;
        clock.arm(milliseconds(0), [&] { ++ran; });
        clock.arm(milliseconds(10), [&] { ++ran; });
    }
    // Destroyed by its own callback, as when the table page goes from inside a timer's step.
    auto owned = std::make_unique<QtTimerScheduler>();
    bool destroyed = false;
    owned->arm(milliseconds(5), [&] {
        // The callback goes on after deleting the scheduler that runs it, and reads its capture to
        // set destroyed, so the callable must stay alive until it returns.
        owned.reset();
        destroyed = true;
    });
    owned->arm(milliseconds(5), [&] { ++ran; });  // due together with the destruction
    owned->arm(milliseconds(15), [&] { ++ran; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return destroyed; }, patience));
    QTest::qWait(40);
    EXPECT_EQ(ran, 0);
}

// A seed whose first round the computer starts with a card it can play.
std::uint64_t seedWhereComputerOpensWithACard() {
    // No upper limit: the search ends only when a seed fits. The computer is player 1, and its
    // hand must be exactly one card smaller after both delays, so a seed where the hand stays or
    // grows is passed over.
    for (std::uint64_t seed = 1;; ++seed) {
        ManualScheduler manual;
        GameController probe(GameMode::classic, manual, seed);
        probe.startGame();
        if (probe.state().currentPlayerIndex() != 1) continue;
        const auto hand = probe.state().aiPlayer().hand().size();
        manual.advance(GameController::aiTurnDelay + GameController::aiStepDelay);
        if (probe.state().aiPlayer().hand().size() == hand - 1) return seed;
    }
}

TEST(QtTimerScheduler, PacesTheComputersFirstMove) {
    const std::uint64_t seed = seedWhereComputerOpensWithACard();
    QtTimerScheduler clock;
    GameController controller(GameMode::classic, clock, seed);
    const auto& state = controller.state();
    // Zero keeps the listener from recording anything while startGame is still dealing; the real
    // count is set afterwards.
    std::size_t handBefore = 0;
    qint64 playedAt = -1;
    QElapsedTimer elapsed;
    const Subscription watching = controller.addListener([&] {
        if (playedAt < 0 && handBefore > 0 && state.aiPlayer().hand().size() < handBefore) {
            playedAt = elapsed.elapsed();
        }
    });
    // Started before startGame, hence before the computer's delay begins, so the reading cannot be
    // shorter than the real wait.
    elapsed.start();
    controller.startGame();
    ASSERT_EQ(state.currentPlayerIndex(), 1);
    handBefore = state.aiPlayer().hand().size();
    EXPECT_TRUE(controller.aiThinking());
    EXPECT_TRUE(QTest::qWaitFor([&] { return playedAt >= 0; }, patience));
    const milliseconds pacing = GameController::aiTurnDelay + GameController::aiStepDelay;
    EXPECT_GE(playedAt, pacing.count()) << "the computer played before its think and step";
    EXPECT_EQ(state.aiPlayer().hand().size(), handBefore - 1);
    EXPECT_FALSE(controller.aiThinking());
}

}  // namespace
}  // namespace tavumo
