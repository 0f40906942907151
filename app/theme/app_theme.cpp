/*
 * Builds the game's text styles and box decorations as plain values from fixed colours and sizes.
 * Buttons and bars pass their rim and gradient colours through one beveled shape, while the card,
 * vignette and play area fill in a decoration of their own. Nothing is painted here; gradients
 * stay relative to a box until a brush is made for one.
 */
#include "theme/app_theme.h"

namespace tavumo {
namespace {

constexpr int kBlack = 900;

TextStyle style(QColor color, qreal size, QList<BoxShadow> shadows) {
    TextStyle result;
    result.color = color;
    result.size = size;
    result.weight = kBlack;
    result.letterSpacing = 0;
    result.shadows = std::move(shadows);
    return result;
}

QColor argb(QRgb value) {
    return QColor::fromRgba(value);
}

}  // namespace

// Several of these values are also written out as literals below: kGold in the pill and title
// lettering, kOffWhite in the button lettering, kHighlightGold and kJesterGold as rims. A change
// of shade has to be made in both places.
const QColor AppTheme::kGold = QColor::fromRgba(0xFFFFD45E);
const QColor AppTheme::kAccentGold = QColor::fromRgba(0xFFE9C66B);
const QColor AppTheme::kHighlightGold = QColor::fromRgba(0xFFFFE28A);
const QColor AppTheme::kJesterGold = QColor::fromRgba(0xFFF4C854);
const QColor AppTheme::kOffWhite = QColor::fromRgba(0xFFFFFAEF);

TextStyle AppTheme::pillTextStyle(qreal size) {
    return style(argb(0xFFFFD45E), size, {{Qt::black, {1, 2}, 2}});
}

TextStyle AppTheme::engravedTextStyle(qreal size) {
    return style(withAlpha(argb(0xFF8B4D19), 0.55), size,
                 {{argb(0x77FFE1A1), {-1, -1}, 1}, {argb(0x88401405), {1, 2}, 2}});
}

TextStyle AppTheme::titleTextStyle() {
    return style(argb(0xFFFFD45E), 48, {{Qt::black, {2, 4}, 4}, {argb(0x88FFD45E), {0, 0}, 16}});
}

TextStyle AppTheme::buttonTextStyle() {
    return style(argb(0xFFFFFAEF), 22, {{argb(0xAA000000), {1, 3}, 3}});
}

// The gradient runs from top to bottom with its colours evenly spaced, so three colours sit at 0,
// 0.5 and 1. The black shadow falls 5 below the box, and the glow is shifted 2 upwards to light
// the top edge.
BoxDecoration AppTheme::beveledDecoration(const QColor& border, const QColor& glow,
                                          const QList<QColor>& gradient, qreal radius) {
    BoxDecoration decoration;
    decoration.gradient = BoxGradient::vertical(gradient);
    decoration.border = BoxBorder{border, 1.8};
    decoration.radius = radius;
    decoration.shadows = {{withAlpha(Qt::black, 0.5), {0, 5}, 8}, {glow, {0, -2}, 6}};
    return decoration;
}

BoxDecoration AppTheme::redButtonDecoration(qreal radius) {
    const QColor rim = argb(0xFFFF4048);
    return beveledDecoration(withAlpha(rim, 0.35), withAlpha(rim, 0.20),
                             {argb(0xFFFF434B), argb(0xFFD71924), argb(0xFF9C1118)}, radius);
}

BoxDecoration AppTheme::goldButtonDecoration(qreal radius) {
    const QColor rim = argb(0xFFFFE28A);
    return beveledDecoration(withAlpha(rim, 0.65), withAlpha(rim, 0.22),
                             {argb(0xFFFFD66A), argb(0xFFFFB31D), argb(0xFFD67E0F)}, radius);
}

BoxDecoration AppTheme::brownBarDecoration(qreal radius) {
    const QColor rim = argb(0xFFF4C854);
    return beveledDecoration(withAlpha(rim, 0.28), withAlpha(rim, 0.10),
                             {argb(0xFF253632), argb(0xFF152420)}, radius);
}

BoxDecoration AppTheme::cardDecoration(bool selected) {
    BoxDecoration decoration;
    decoration.color = argb(0xFFFBF8F0);
    decoration.radius = 5;
    // Selection widens the shadow as well as recolouring it: shadowReach() gives 27 for the
    // selected card and 15 for the other, so room left around a card must allow for the larger.
    if (selected) {
        decoration.border = BoxBorder{kHighlightGold, 2.0};
        decoration.shadows = {{withAlpha(kHighlightGold, 0.54), {1, 4}, 12}};
    } else {
        decoration.border = BoxBorder{argb(0xFFCCC9C0), 0.65};
        decoration.shadows = {{withAlpha(Qt::black, 0.36), {1, 4}, 5}};
    }
    return decoration;
}

BoxDecoration AppTheme::vignetteDecoration() {
    BoxDecoration decoration;
    // Naming QGradientStops picks the overload that keeps these positions instead of spacing
    // colours evenly. In a 1280 by 720 box the radius is 0.95 × 720 = 684, so the middle stays
    // clear out to about 376, and the corners, 734 away, keep the last stop's 42% black.
    decoration.gradient = BoxGradient::radial({0, 0}, 0.95,
                                              QGradientStops{{0.55, argb(0x00000000)},
                                                             {0.78, withAlpha(Qt::black, 0.08)},
                                                             {1.0, withAlpha(Qt::black, 0.42)}});
    return decoration;
}

BoxDecoration AppTheme::playAreaDecoration() {
    BoxDecoration decoration;
    // The light sits up and left of the middle: in a 1000 by 500 box the centre is at (400, 150)
    // and the radius is 600.
    decoration.gradient = BoxGradient::radial(
        {-0.2, -0.4}, 1.2, {argb(0xFF24735B), argb(0xFF154B3A), argb(0xFF0C3027)});
    decoration.border = BoxBorder{argb(0xFF483021), 7};
    decoration.radius = 64;
    decoration.shadows = {{withAlpha(Qt::black, 0.46), {0, 6}, 12},
                          {withAlpha(Qt::white, 0.12), {0, -2}, 4}};
    return decoration;
}

}  // namespace tavumo
