#pragma once

// A clock that only moves when told to, so every delay of the controller can be tested to the
// millisecond and thousands of rounds can be simulated without waiting.

#include <vector>

#include "controllers/scheduler.h"

namespace tavumo {

class ManualScheduler : public Scheduler {
public:
    TimerId arm(std::chrono::milliseconds delay, std::function<void()> callback) override;
    void cancel(TimerId id) override;
    bool isArmed(TimerId id) const override;

    std::chrono::milliseconds now() const { return now_; }
    // Moves the clock forward, firing every timer that falls due on the way (also those armed
    // by a firing callback), in order of their due time and, on a tie, of arming.
    void advance(std::chrono::milliseconds by);
    // Jumps to the next armed timer and fires it (and any due at the same moment); false when
    // nothing is armed.
    bool advanceToNext();
    std::size_t armedCount() const { return timers_.size(); }

private:
    struct Timer {
        TimerId id;
        std::chrono::milliseconds due;
        std::function<void()> callback;
    };
    // Fires the earliest timer due at or before `limit`; false when there is none.
    bool fireNext(std::chrono::milliseconds limit);

    std::vector<Timer> timers_;
    std::chrono::milliseconds now_{0};
    TimerId nextId_ = 1;
};

}  // namespace tavumo
