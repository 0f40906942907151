#pragma once

// Draws what the theme describes. Box shadows and text shadows are real Gaussian blurs, drawn
// once per size, radius and colour and then reused from a cache, so a page full of pills and
// cards costs a few pixmap copies per frame. A rounded box's shadow is put together from one
// small blurred tile for its radius and blur, so a box at a new size blurs nothing.

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include "theme/box_decoration.h"
#include "theme/text_style.h"

namespace tavumo {

class DecorationPainter {
public:
    DecorationPainter() = delete;

    // Shadows, fill and border of `box`. The border lies inside the box.
    static void paintBox(QPainter& painter, const QRectF& box, const BoxDecoration& decoration);
    static void paintShadows(QPainter& painter, const QRectF& box, const BoxDecoration& decoration);
    // The same shadows drawn afresh, without the UI thread's cache: safe on a worker thread
    // painting an image (a surface drawn once per size, where a cached copy would only go).
    static void paintShadowsUncached(QPainter& painter, const QRectF& box,
                                     const BoxDecoration& decoration);
    // Fill and border only, for widgets whose shadows are drawn around them by BoxShadowEffect.
    static void paintFillAndBorder(QPainter& painter, const QRectF& box,
                                   const BoxDecoration& decoration);
    // The rounded box less its border: where content goes.
    static QRectF contentRect(const QRectF& box, const BoxDecoration& decoration);

    // Text in `style` inside `rect` (Qt::Alignment and Qt::TextFlag flags), shadows first.
    // `base` supplies the family when the style names none.
    static void paintText(QPainter& painter, const QRectF& rect, int flags, const QString& text,
                          const TextStyle& style, const QFont& base = QFont());
    // The size the text takes in `style` (without its shadows).
    static QSizeF textSize(const QString& text, const TextStyle& style,
                           const QFont& base = QFont());

    // The alpha of a rounded box's shadow of `blurRadius`, for a box of `box` logical pixels at
    // `devicePixelRatio`, with the blur's margin around it: put together from the blurred tile
    // when the box is large enough for its corners, else blurred whole (`whole` forces that).
    static QImage shadowMask(const QSizeF& box, qreal radius, qreal blurRadius,
                             qreal devicePixelRatio, bool whole = false);
    // The margin that shadowMask() leaves around the box, in logical pixels.
    static qreal shadowMargin(qreal blurRadius);

    // Blurred shadow pictures drawn so far, and how often one was reused (tests, benchmarks).
    static int shadowRenders();
    static int shadowReuses();
};

}  // namespace tavumo
