#pragma once

// One low-priority worker thread for the game's own background work while it starts and after
// (the logo's and the cloth's pictures, opening the sound library). Not Qt's global thread pool:
// the raster painter splits every tall fill and blend into pieces for that pool and waits for
// them, so a frame painted while a long job holds the global pool's threads would wait for it.
// The worker is stopped and joined before the application object goes.

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <memory>
#include <type_traits>
#include <utility>

namespace tavumo {

QThreadPool& startUpWorker();

// Runs `job` on `pool` and hands its result back as a future, with Qt Core alone (the Windows
// build's Qt has no Qt Concurrent). A job the pool drops before it runs (the worker cleared as
// the game ends) leaves its future cancelled, so no continuation of it runs.
template <typename Job>
QFuture<std::invoke_result_t<Job&>> runOn(QThreadPool& pool, Job job) {
    using Result = std::invoke_result_t<Job&>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    pool.start([promise, job = std::move(job)]() mutable {
        promise->addResult(job());
        promise->finish();
    });
    return future;
}

}  // namespace tavumo
