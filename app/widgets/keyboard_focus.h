#pragma once

// Focus rings are for players who move with the keyboard: a control clicked with the mouse
// takes the focus too, but shows no ring for it.

#include <QWidget>

namespace tavumo {

// Whether the widget should show its focus ring: it has the focus and the player has been
// moving it with the keyboard.
inline bool showsFocus(const QWidget* widget) {
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

}  // namespace tavumo
