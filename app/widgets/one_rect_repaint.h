#pragma once

// Moving a widget over the table (a flying card, a dragged one) repaints its old place and its
// new one. Left to Qt these are two rectangles, and beneath a clip of several rectangles every
// picture of the table (the wood, the felt, each card and shadow) is blended row by row through
// Qt's painting threads: twice the CPU of one rectangle and thousands of thread wake-ups a
// second. The two places overlap from one frame to the next, so asking for the rectangle around
// both first makes the whole repaint that one rectangle, barely larger than the two.

#include <QGraphicsEffect>
#include <QRect>
#include <QWidget>

namespace tavumo {

// Places `widget` at `geometry` (in its parent's coordinates); while it is shown, its old and
// new places, shadows included, are repainted as one rectangle.
inline void placeInOneRepaint(QWidget* widget, const QRect& geometry) {
    if (geometry == widget->geometry()) return;
    QWidget* parent = widget->parentWidget();
    if (parent != nullptr && widget->isVisible()) {
        // What the widget paints beyond its box: the reach of its shadow effect.
        QRect drawn = widget->rect();
        if (const QGraphicsEffect* effect = widget->graphicsEffect(); effect && effect->isEnabled())
            drawn = effect->boundingRect().toAlignedRect();
        const QRect from = drawn.translated(widget->pos());
        const QRect to = drawn.translated(geometry.topLeft()).adjusted(
            0, 0, geometry.width() - widget->width(), geometry.height() - widget->height());
        parent->update(from.united(to));
    }
    widget->setGeometry(geometry);
}

}  // namespace tavumo
