/*
 * Drives a scheduler whose clock the test moves by hand, with each callback appending its letter
 * so that one string records the firing order.
 */
#include <gtest/gtest.h>

#include <string>

#include "controllers/manual_scheduler.h"

namespace tavumo {
namespace {

using std::chrono::milliseconds;

TEST(ManualScheduler, FiresInDueOrderIncludingTimersArmedOnTheWay) {
    ManualScheduler clock;
    std::string fired;
    clock.arm(milliseconds(30), [&] { fired += 'b'; });
    const auto cancelled = clock.arm(milliseconds(20), [&] { fired += 'x'; });
    clock.arm(milliseconds(10), [&] {
        fired += 'a';
        clock.arm(milliseconds(5), [&] { fired += 'c'; });  // due at 15
    });
    clock.arm(milliseconds(30), [&] { fired += 'd'; });  // same moment, armed later
    EXPECT_TRUE(clock.isArmed(cancelled));
    clock.cancel(cancelled);
    EXPECT_FALSE(clock.isArmed(cancelled));
    // Stops 1 ms short of 30: a fires at 10 and arms c for 10 + 5 = 15, which this same call must
    // still reach.
    clock.advance(milliseconds(29));
    EXPECT_EQ(fired, "ac");
    EXPECT_EQ(clock.now(), milliseconds(29));
    clock.advance(milliseconds(1));
    EXPECT_EQ(fired, "acbd");
    EXPECT_FALSE(clock.advanceToNext());
}

}  // namespace
}  // namespace tavumo
