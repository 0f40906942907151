#pragma once

// How time reaches the match controller: one-shot callbacks after a delay. The game uses Qt
// timers on the event loop; tests and the simulator use a manual clock that they advance.

#include <chrono>
#include <cstdint>
#include <functional>

namespace tavumo {

class Scheduler {
public:
    using TimerId = std::uint64_t;

    virtual ~Scheduler() = default;

    // Runs `callback` once, `delay` from now, on the same thread.
    virtual TimerId arm(std::chrono::milliseconds delay, std::function<void()> callback) = 0;
    // Forgets an armed timer; unknown, fired or cancelled ids are ignored.
    virtual void cancel(TimerId id) = 0;
    // True while the timer is armed: neither fired nor cancelled.
    virtual bool isArmed(TimerId id) const = 0;
};

}  // namespace tavumo
