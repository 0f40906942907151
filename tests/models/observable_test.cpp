#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "models/observable.h"

namespace tavumo {
namespace {

// Observers may only be notified by their owner; a test subject owns itself.
struct Subject : Observable {
    using Observable::disposeListeners;
    using Observable::notifyListeners;
};

TEST(Observable, RemovalDuringANotificationSkipsNobodyElse) {
    Subject subject;
    std::string calls;
    Subscription a, b, c, d;
    a = subject.addListener([&] {
        calls += 'a';
        b.reset();  // a middle listener, not yet called: must not run, nor shift c and d
    });
    b = subject.addListener([&] { calls += 'b'; });
    c = subject.addListener([&] {
        calls += 'c';
        c.reset();  // itself: a one-shot listener
    });
    d = subject.addListener([&] {
        calls += 'd';
        a.reset();  // an earlier listener, already called
    });
    subject.notifyListeners();
    EXPECT_EQ(calls, "acd");
    subject.notifyListeners();
    EXPECT_EQ(calls, "acdd");
    EXPECT_FALSE(a.isActive());
    EXPECT_TRUE(d.isActive());
}

TEST(Observable, ListenersAddedDuringANotificationWaitForTheNext) {
    Subject subject;
    std::string calls;
    std::vector<Subscription> added;
    auto adder = subject.addListener([&] {
        calls += 'a';
        if (added.empty()) added.push_back(subject.addListener([&] { calls += 'n'; }));
    });
    subject.notifyListeners();
    EXPECT_EQ(calls, "a");
    subject.notifyListeners();
    EXPECT_EQ(calls, "aan");
}

TEST(Observable, NestedNotificationsCallEveryListenerOncePerRound) {
    Subject subject;
    std::string calls;
    int depth = 0;
    auto first = subject.addListener([&] {
        calls += 'a';
        if (depth++ == 0) subject.notifyListeners();
    });
    Subscription second;
    second = subject.addListener([&] {
        calls += 'b';
        second.reset();  // removed inside the inner round: the outer round must skip it too
    });
    auto third = subject.addListener([&] { calls += 'c'; });
    subject.notifyListeners();
    EXPECT_EQ(calls, "aabcc");  // outer a, the inner round a b c, the outer round goes on with c
    subject.notifyListeners();
    EXPECT_EQ(calls, "aabccac");
}

TEST(Observable, AThrowingListenerLeavesTheListUsable) {
    Subject subject;
    std::string calls;
    bool fail = true;
    Subscription removed;
    auto thrower = subject.addListener([&] {
        calls += 't';
        removed.reset();
        if (fail) throw std::runtime_error("listener failed");
    });
    removed = subject.addListener([&] { calls += 'r'; });
    auto after = subject.addListener([&] { calls += 'x'; });
    EXPECT_THROW(subject.notifyListeners(), std::runtime_error);
    fail = false;
    subject.notifyListeners();
    EXPECT_EQ(calls, "ttx");
    thrower.reset();
    after.reset();
    EXPECT_FALSE(subject.hasListeners());  // removals are swept again once no round runs
}

TEST(Observable, SubscriptionsEndWithTheirObjectAndOutliveTheirObservable) {
    std::string calls;
    auto subject = std::make_unique<Subject>();
    {
        auto scoped = subject->addListener([&] { calls += 's'; });
        subject->notifyListeners();
    }
    subject->notifyListeners();
    EXPECT_EQ(calls, "s");
    EXPECT_FALSE(subject->hasListeners());

    Subscription moved = subject->addListener([&] { calls += 'm'; });
    Subscription target = std::move(moved);
    EXPECT_FALSE(moved.isActive());
    moved.reset();  // an empty subscription ends nothing
    subject->notifyListeners();
    EXPECT_EQ(calls, "sm");

    subject.reset();  // the observable goes first
    EXPECT_FALSE(target.isActive());
    target.reset();  // harmless, and so is the destructor
}

TEST(Observable, MoveAssignmentEndsTheRegistrationItReplaces) {
    Subject subject;
    std::string calls;
    Subscription held = subject.addListener([&] { calls += 'o'; });
    held = subject.addListener([&] { calls += 'n'; });
    subject.notifyListeners();
    EXPECT_EQ(calls, "n");
}

TEST(Observable, AnObservableDestroyedByItsListenerStopsCallingQuietly) {
    std::string calls;
    auto subject = std::make_unique<Subject>();
    auto killer = subject->addListener([&] {
        calls += 'k';
        subject.reset();  // e.g. a screen closing its table from a notification
    });
    auto later = subject->addListener([&] { calls += 'l'; });
    subject->notifyListeners();
    EXPECT_EQ(calls, "k");
    EXPECT_FALSE(later.isActive());
}

TEST(Observable, DisposalEndsEveryRegistrationEvenDuringANotification) {
    Subject subject;
    std::string calls;
    auto first = subject.addListener([&] {
        calls += 'a';
        subject.disposeListeners();
    });
    auto second = subject.addListener([&] { calls += 'b'; });
    subject.notifyListeners();
    subject.notifyListeners();
    EXPECT_EQ(calls, "a");
    EXPECT_FALSE(subject.hasListeners());
    EXPECT_FALSE(second.isActive());
}

}  // namespace
}  // namespace tavumo
