/*
 * Keeps the armed timers unsorted and searches for the earliest one whenever it fires. The clock
 * moves to a timer's due time before its callback runs, so delays armed inside the callback count
 * from that moment. Both ways of advancing repeat fireNext() up to a limit.
 */
#include "controllers/manual_scheduler.h"

#include <algorithm>

namespace tavumo {

Scheduler::TimerId ManualScheduler::arm(std::chrono::milliseconds delay,
                                        std::function<void()> callback) {
    const TimerId id = nextId_++;
    timers_.push_back(
        {id, now_ + std::max(delay, std::chrono::milliseconds(0)), std::move(callback)});
    return id;
}

void ManualScheduler::cancel(TimerId id) {
    std::erase_if(timers_, [id](const Timer& timer) { return timer.id == id; });
}

bool ManualScheduler::isArmed(TimerId id) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [id](const Timer& timer) { return timer.id == id; });
}

bool ManualScheduler::fireNext(std::chrono::milliseconds limit) {
    // Ids grow with arming order, so the smallest (due, id) is the next to fire.
    const auto next =
        std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
            return a.due != b.due ? a.due < b.due : a.id < b.id;
        });
    if (next == timers_.end() || next->due > limit) return false;
    now_ = std::max(now_, next->due);
    // Moved out and erased before the call, because the callback may arm or cancel timers and so
    // invalidate `next`.
    auto callback = std::move(next->callback);
    timers_.erase(next);
    callback();
    return true;
}

// With a timer due at 350 whose callback arms another for 90, advance(500) from zero fires at 350
// and 440 and ends at 500.
void ManualScheduler::advance(std::chrono::milliseconds by) {
    const auto target = now_ + by;
    while (fireNext(target)) {
    }
    now_ = target;
}

bool ManualScheduler::advanceToNext() {
    if (timers_.empty()) return false;
    const auto due =
        std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
            return a.due < b.due;
        })->due;
    // A callback that arms a zero delay is served in this call too; a delay of 1 ms waits for the
    // next.
    while (fireNext(due)) {
    }
    now_ = std::max(now_, due);
    return true;
}

}  // namespace tavumo
