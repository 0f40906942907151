#include "services/qt_timer_scheduler.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace tavumo {

QtTimerScheduler::~QtTimerScheduler() {
    // The callbacks go first (moved out, so one whose captures cancel in their destructor finds
    // an empty table); `timers_` then deletes the timers, which stops them.
    auto armed = std::move(armed_);
    armed_.clear();
}

Scheduler::TimerId QtTimerScheduler::arm(std::chrono::milliseconds delay,
                                         std::function<void()> callback) {
    const TimerId id = nextId_++;
    auto* timer = new QTimer(&timers_);
    timer->setSingleShot(true);
    // The computer's pacing is felt: a coarse timer could stretch 90 ms by several percent.
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [this, id] { fire(id); });
    armed_.emplace(id, Armed{timer, std::move(callback)});
    timer->start(std::max(delay, std::chrono::milliseconds(0)));
    return id;
}

void QtTimerScheduler::cancel(TimerId id) {
    const auto found = armed_.find(id);
    if (found == armed_.end()) return;
    // Never the timer that is firing now: that one left `armed_` before its callback started.
    delete found->second.timer;
    const auto callback = std::move(found->second.callback);  // dies after the table is consistent
    armed_.erase(found);
}

bool QtTimerScheduler::isArmed(TimerId id) const {
    return armed_.contains(id);
}

void QtTimerScheduler::fire(TimerId id) {
    const auto found = armed_.find(id);
    // Cancelled after the event loop had already picked the timer up.
    if (found == armed_.end()) return;
    auto callback = std::move(found->second.callback);
    found->second.timer->deleteLater();  // it is emitting right now
    armed_.erase(found);
    // The callback may arm, cancel or even destroy this scheduler: nothing here touches it after.
    callback();
}

}  // namespace tavumo
