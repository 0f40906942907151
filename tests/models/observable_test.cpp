#include <gtest/gtest.h>

#include <string>

#include "models/observable.h"

namespace tavumo {
namespace {

TEST(Observable, CallsInOrderAndToleratesRemovalDuringTheCall) {
    Observable subject;
    std::string calls;
    Observable::Handle second = 0;
    const auto first = subject.addListener([&] {
        calls += 'a';
        subject.removeListener(second);  // removes a later listener before its turn
    });
    second = subject.addListener([&] { calls += 'b'; });
    Observable::Handle self = 0;
    self = subject.addListener([&] {
        calls += 'c';
        subject.removeListener(self);                // a one-shot listener
        subject.addListener([&] { calls += 'd'; });  // waits for the next notification
    });
    subject.notifyListeners();
    EXPECT_EQ(calls, "ac");
    subject.notifyListeners();
    EXPECT_EQ(calls, "acad");
    subject.removeListener(first);
    subject.disposeListeners();
    subject.notifyListeners();
    EXPECT_EQ(calls, "acad");
    EXPECT_FALSE(subject.hasListeners());
}

}  // namespace
}  // namespace tavumo
