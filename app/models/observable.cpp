#include "models/observable.h"

#include <algorithm>

namespace tavumo {

// Shared between the observable and its subscriptions; the observable owns the only strong
// reference outside a running notification, so a subscription sees it expire with its owner.
struct Subscription::Registry {
    struct Entry {
        std::uint64_t id;
        // Shared so that a listener survives its own removal while it runs.
        std::shared_ptr<Observable::Listener> listener;  // null once removed
    };

    void remove(std::uint64_t id) {
        for (auto& entry : entries) {
            if (entry.id == id) entry.listener.reset();
        }
        compactUnlessNotifying();
    }
    void compactUnlessNotifying() {
        if (notifying == 0) std::erase_if(entries, [](const Entry& e) { return !e.listener; });
    }

    std::vector<Entry> entries;
    std::uint64_t nextId = 1;
    int notifying = 0;
};

Subscription::Subscription(Subscription&& other) noexcept
    : registry_(std::move(other.registry_)), id_(other.id_) {
    other.registry_.reset();
    other.id_ = 0;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        registry_ = std::move(other.registry_);
        id_ = other.id_;
        other.registry_.reset();
        other.id_ = 0;
    }
    return *this;
}

void Subscription::reset() {
    if (auto registry = registry_.lock()) registry->remove(id_);
    registry_.reset();
    id_ = 0;
}

bool Subscription::isActive() const {
    const auto registry = registry_.lock();
    if (!registry) return false;
    return std::any_of(registry->entries.begin(), registry->entries.end(),
                       [this](const auto& e) { return e.id == id_ && e.listener; });
}

Observable::Observable() : registry_(std::make_shared<Subscription::Registry>()) {}

Observable::~Observable() {
    disposeListeners();
}

Subscription Observable::addListener(Listener listener) {
    const std::uint64_t id = registry_->nextId++;
    registry_->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return Subscription(registry_, id);
}

bool Observable::hasListeners() const {
    return std::any_of(registry_->entries.begin(), registry_->entries.end(),
                       [](const auto& e) { return static_cast<bool>(e.listener); });
}

void Observable::notifyListeners() {
    // Holding the registry keeps the loop safe even if a listener destroys this object.
    const std::shared_ptr<Subscription::Registry> registry = registry_;
    struct Round {
        Subscription::Registry& registry;
        ~Round() {
            --registry.notifying;
            registry.compactUnlessNotifying();
        }
    };
    ++registry->notifying;
    const Round round{*registry};
    // Listeners added during this notification wait for the next one. Entries are only swept
    // once the outermost notification has finished, so indices stay valid throughout.
    const std::size_t count = registry->entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (const auto listener = registry->entries[i].listener) (*listener)();
    }
}

void Observable::disposeListeners() {
    for (auto& entry : registry_->entries) entry.listener.reset();
    registry_->compactUnlessNotifying();
}

}  // namespace tavumo
