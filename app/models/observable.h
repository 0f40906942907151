#pragma once

// The listener list shared by the game's observable objects (game state, controller, audio,
// statistics). Listeners run synchronously, in registration order, right after a change; a
// listener may remove itself (or another) while being called.

#include <cstdint>
#include <functional>
#include <vector>

namespace tavumo {

class Observable {
public:
    using Listener = std::function<void()>;
    using Handle = std::uint64_t;

    Observable() = default;
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    Handle addListener(Listener listener);
    void removeListener(Handle handle);
    void notifyListeners();
    // Drops every listener; the owner calls it when it is disposed of.
    void disposeListeners();
    bool hasListeners() const;

private:
    struct Entry {
        Handle handle;
        Listener listener;  // empty once removed during a notification
    };
    void compact();

    std::vector<Entry> entries_;
    Handle nextHandle_ = 1;
    int notifying_ = 0;
};

}  // namespace tavumo
