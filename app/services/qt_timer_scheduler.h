#pragma once

// The match controller's clock in the game: each armed callback is a one-shot QTimer on the UI
// thread's event loop. The scheduler owns its timers, so when the table page that owns it goes,
// every pending computer step and result goes with it.

#include <QObject>

#include <unordered_map>

#include "controllers/scheduler.h"

class QTimer;

namespace tavumo {

class QtTimerScheduler final : public Scheduler {
public:
    QtTimerScheduler() = default;
    // Cancels every armed timer: none of their callbacks runs afterwards.
    ~QtTimerScheduler() override;
    QtTimerScheduler(const QtTimerScheduler&) = delete;
    QtTimerScheduler& operator=(const QtTimerScheduler&) = delete;

    TimerId arm(std::chrono::milliseconds delay, std::function<void()> callback) override;
    void cancel(TimerId id) override;
    bool isArmed(TimerId id) const override;

private:
    struct Armed {
        QTimer* timer;  // a child of `timers_`
        std::function<void()> callback;
    };
    void fire(TimerId id);

    // Parent of every timer not yet deleted, fired ones waiting for their deferred deletion too.
    QObject timers_;
    std::unordered_map<TimerId, Armed> armed_;
    TimerId nextId_ = 1;  // never reused, so a stale id cannot cancel a newer timer
};

}  // namespace tavumo
