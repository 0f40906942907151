#include "models/observable.h"

#include <algorithm>

namespace tavumo {

Observable::Handle Observable::addListener(Listener listener) {
    const Handle handle = nextHandle_++;
    entries_.push_back({handle, std::move(listener)});
    return handle;
}

void Observable::removeListener(Handle handle) {
    for (auto& entry : entries_) {
        if (entry.handle == handle) entry.listener = nullptr;
    }
    if (notifying_ == 0) compact();
}

void Observable::notifyListeners() {
    // Listeners added during this notification wait for the next one; removed ones are skipped
    // and swept out once the outermost notification has finished.
    const std::size_t count = entries_.size();
    ++notifying_;
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        if (entries_[i].listener) {
            Listener listener = entries_[i].listener;  // survives its own removal
            listener();
        }
    }
    if (--notifying_ == 0) compact();
}

void Observable::disposeListeners() {
    for (auto& entry : entries_) entry.listener = nullptr;
    if (notifying_ == 0) compact();
}

bool Observable::hasListeners() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return static_cast<bool>(e.listener); });
}

void Observable::compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.listener; });
}

}  // namespace tavumo
