#include "window_fit.h"

#include <algorithm>

#include "app_entry.h"

namespace tavumo {

QRect openingGeometry(const QRect& available) {
    const QRect room = available.marginsRemoved(kFrameRoom);
    const QRect full(room.topLeft() + kWindowOrigin, kWindowSize);
    if (room.contains(full)) return full;

    // Whole steps of 16 by 9, so the window keeps the shape the pages are drawn for.
    const int steps = std::max(0, std::min(room.width() / 16, room.height() / 9));
    const QSize size = QSize(16 * steps, 9 * steps).expandedTo(kMinimumWindowSize);
    QRect fitted(QPoint(), size);
    fitted.moveCenter(room.center());
    // A screen smaller than the least the game needs: the window starts at the free area's
    // corner, and the player sees its top left part.
    if (size.width() > room.width()) fitted.moveLeft(room.left());
    if (size.height() > room.height()) fitted.moveTop(room.top());
    return fitted;
}

}  // namespace tavumo
