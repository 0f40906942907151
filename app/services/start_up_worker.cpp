#include "services/start_up_worker.h"

#include <QCoreApplication>
#include <QThread>

namespace tavumo {

QThreadPool& startUpWorker() {
    static QThreadPool* const pool = [] {
        auto* created = new QThreadPool;
        created->setMaxThreadCount(1);
        created->setThreadPriority(QThread::LowPriority);
        // Jobs not started yet are dropped, the running one is waited for.
        qAddPostRoutine([] {
            startUpWorker().clear();
            startUpWorker().waitForDone();
        });
        return created;
    }();
    return *pool;
}

}  // namespace tavumo
