#pragma once

// The game's scroll bars: a slim rounded thumb on a faint track, without arrows, in the colours
// of the page they scroll (the gold scheme's in dialogs, the rules page's gold on its dark panel).
// The toolkit's own grey bar would be the one grey thing on the page.

#include <QColor>

class QScrollBar;

namespace tavumo {

struct ColorScheme;

struct ScrollBarLook {
    QColor track;
    QColor thumb;
    QColor thumbActive;  // under the pointer or dragged

    static constexpr int kThickness = 10;

    // The standard controls' bar, from the scheme.
    static ScrollBarLook of(const ColorScheme& scheme);
    // Puts the look on a bar; it keeps working as any scroll bar does.
    void applyTo(QScrollBar* bar) const;
};

}  // namespace tavumo
