/*
 * Derives three translucent colours from a scheme and writes them, with the bar's measurements,
 * into one Qt style sheet. of() picks the colours; applyTo() formats them through css().
 */
#include "widgets/scroll_bar_look.h"

#include <QScrollBar>

#include "theme/box_decoration.h"
#include "theme/color_scheme.h"

namespace tavumo {
namespace {

// Alpha is written as an integer from 0 to 255, which Qt style sheets accept, unlike the web's
// fraction.
QString css(const QColor& colour) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

}  // namespace

ScrollBarLook ScrollBarLook::of(const ColorScheme& scheme) {
    return {.track = withAlpha(scheme.onSurface, 0.06),
            .thumb = withAlpha(scheme.onSurfaceVariant, 0.45),
            .thumbActive = withAlpha(scheme.onSurfaceVariant, 0.75)};
}

void ScrollBarLook::applyTo(QScrollBar* bar) const {
    // A style sheet rather than painting of our own: the bar's pressing and dragging then follow
    // exactly what is drawn.
    const int thumbRadius = kThickness / 2 - 2;
    // The 2px margins leave a thumb 10 - 4 = 6 thick, so radius 5 - 2 = 3 rounds its ends fully.
    // Each arg() fills the lowest marker left, so the calls must follow the numbering.
    bar->setStyleSheet(QStringLiteral(
                           "QScrollBar { background: %1; border: none; border-radius: %3px;"
                           " width: %2px; height: %2px; margin: 0; }"
                           "QScrollBar::handle { background: %4; border-radius: %5px;"
                           " margin: 2px; min-height: 32px; min-width: 32px; }"
                           "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %6; }"
                           "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0;"
                           " border: none; background: none; }"
                           "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
                           .arg(css(track))
                           .arg(kThickness)
                           .arg(kThickness / 2)
                           .arg(css(thumb))
                           .arg(thumbRadius)
                           .arg(css(thumbActive)));
}

}  // namespace tavumo
