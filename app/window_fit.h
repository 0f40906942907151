#pragma once

// Where the game's window opens on a screen, in logical pixels. At its full size (kWindowSize)
// near the top left corner where that fits with a window manager's frame around it; on a screen
// too small for that (a laptop, or a large screen at a large scale), at the largest 16:9 size
// that fits, in the middle of the free area; never smaller than kMinimumWindowSize, below which a
// page of the game would break. The host opens its window there, and the game prepares its first
// pictures for that size.

#include <QMargins>
#include <QPoint>
#include <QRect>

namespace tavumo {

// Where the window's frame goes when it opens at its full size, from the free area's corner.
inline constexpr QPoint kWindowOrigin{10, 10};
// Room kept for the frame a window manager draws around the game: a title bar above, thin edges
// elsewhere.
inline constexpr QMargins kFrameRoom{8, 40, 8, 8};

// The game's content area on a screen whose area free of panels and docks is `available`.
QRect openingGeometry(const QRect& available);

}  // namespace tavumo
