// Where the game's window opens: at its full size where the screen's free area has room for it
// and a window manager's frame, else at the largest 16:9 size that fits, in the middle; never
// below the least size the game needs. All in logical pixels, as Qt hands them at any scale.

#include <gtest/gtest.h>

#include <QRect>

#include <ostream>

#include "app_entry.h"
#include "window_fit.h"

namespace tavumo {
namespace {

struct FitCase {
    const char* screen;
    QRect available;  // the screen's area free of panels and docks
    QRect expected;   // the window's content
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.screen;
}

class OpeningGeometry : public testing::TestWithParam<FitCase> {};

TEST_P(OpeningGeometry, FitsTheFreeAreaWithRoomForTheFrame) {
    const FitCase& c = GetParam();
    const QRect window = openingGeometry(c.available);
    EXPECT_EQ(window, c.expected);
    // 16:9 to the pixel, however far it had to shrink, unless it is held at the least size.
    if (window.width() > kMinimumWindowSize.width() &&
        window.height() > kMinimumWindowSize.height()) {
        EXPECT_EQ(window.width() * 9, window.height() * 16);
    }
    const QSize least = kMinimumWindowSize.grownBy(kFrameRoom);
    if (c.available.width() < least.width() || c.available.height() < least.height()) {
        // No room even for the least size: that size, its corner on the free area.
        EXPECT_EQ(window.size(), kMinimumWindowSize);
        EXPECT_TRUE(c.available.contains(window.topLeft()));
        return;
    }
    // The frame a window manager adds still lies on the screen's free area.
    EXPECT_TRUE(c.available.contains(window.marginsAdded(kFrameRoom)));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, OpeningGeometry,
    testing::Values(
        // Room to spare: the full size, 10 pixels in from the free area's corner.
        FitCase{"1920x1080", {0, 0, 1920, 1080}, {18, 50, 1280, 720}},
        FitCase{"1920x1080 with a top panel", {0, 32, 1920, 1048}, {18, 82, 1280, 720}},
        FitCase{"second screen, right of the first", {1920, 0, 2560, 1440}, {1938, 50, 1280, 720}},
        // 2560x1440 at scale 2: exactly 1280x720 logical, no room for the frame; the largest
        // 16:9 size inside, in the middle.
        FitCase{"2560x1440 at 2", {0, 0, 1280, 720}, {48, 43, 1184, 666}},
        FitCase{"1366x768 with a bottom panel", {0, 0, 1366, 728}, {83, 42, 1200, 675}},
        FitCase{"1920x1200 at 1.5", {0, 0, 1280, 800}, {8, 60, 1264, 711}},
        // Smaller than the game's least size and its frame: that size, from the free area's left
        // edge.
        FitCase{"640x480", {0, 0, 640, 480}, {8, 56, 640, 400}},
        FitCase{"800x600 at 2", {0, 0, 400, 300}, {8, 40, 640, 400}}));

}  // namespace
}  // namespace tavumo
