// Work handed to one of the game's pools comes back as a future on the UI thread; work the pool
// drops before it runs (the game ending) leaves a cancelled future whose continuations never run.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include "services/start_up_worker.h"

namespace tavumo {
namespace {

TEST(RunOn, TheJobsResultArrivesOnTheContinuationsThread) {
    QThreadPool pool;
    QObject context;
    QThread* ranOn = nullptr;
    int seen = 0;
    runOn(pool, [&ranOn] {
        ranOn = QThread::currentThread();
        return 42;
    }).then(&context, [&seen](int value) { seen = value; });
    ASSERT_TRUE(QTest::qWaitFor([&seen] { return seen != 0; }, 5000));
    EXPECT_EQ(seen, 42);
    EXPECT_NE(ranOn, QThread::currentThread());
}

TEST(RunOn, AJobThePoolDropsLeavesACancelledFutureAndNoContinuation) {
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    QSemaphore release;
    // The one thread is held, so the second job waits in the queue until the pool is cleared.
    runOn(pool, [&release] {
        release.acquire();
        return 0;
    });
    bool continued = false;
    QObject context;
    QFuture<int> dropped = runOn(pool, [] { return 1; });
    dropped.then(&context, [&continued](int) { continued = true; });
    pool.clear();
    release.release();
    pool.waitForDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dropped.isCanceled());
    EXPECT_TRUE(dropped.isFinished());
    EXPECT_FALSE(continued);
}

}  // namespace
}  // namespace tavumo
