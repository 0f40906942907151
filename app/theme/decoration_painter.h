#pragma once

// Draws what the theme describes. Box shadows and text shadows are real Gaussian blurs, drawn
// once per size, radius and colour and then reused from a cache, so a page full of pills and
// cards costs a few pixmap copies per frame.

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

    // Blurred shadow pictures drawn so far, and how often one was reused (tests, benchmarks).
    static int shadowRenders();
    static int shadowReuses();
};

}  // namespace tavumo
