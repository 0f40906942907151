#pragma once

// The listener list shared by the game's observable objects (game state, controller, audio,
// statistics). Listeners run synchronously, in registration order, right after a change.
//
// Adding a listener gives a `Subscription`: the registration lasts as long as that object, so a
// screen that holds its subscriptions as members cannot leave a dangling listener behind, and a
// subscription that outlives its observable ends quietly. Only the observable itself notifies
// and disposes. During a notification a listener may remove itself or any other listener (a
// removed one is not called again, not even later in the same round) and may add listeners,
// which are first called by the next notification; a listener that throws leaves the list
// usable.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tavumo {

class Observable;

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    // Ends the registration now; nothing happens if it has ended or the observable is gone.
    void reset();
    // Whether the listener is still registered with a living observable.
    bool isActive() const;

private:
    friend class Observable;
    struct Registry;
    Subscription(std::weak_ptr<Registry> registry, std::uint64_t id)
        : registry_(std::move(registry)), id_(id) {}

    std::weak_ptr<Registry> registry_;
    std::uint64_t id_ = 0;
};

class Observable {
public:
    using Listener = std::function<void()>;

    Observable();
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;
    ~Observable();

    [[nodiscard]] Subscription addListener(Listener listener);
    bool hasListeners() const;

protected:
    // Calls every listener registered when the notification starts, in registration order.
    void notifyListeners();
    // Ends every registration; the owner disposes of the object before letting it go.
    void disposeListeners();

private:
    std::shared_ptr<Subscription::Registry> registry_;
};

}  // namespace tavumo
