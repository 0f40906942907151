// The theme's values where a wrong one would show, and the blurred shadows it is drawn with.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include <QImage>
#include <QPainter>

#include "theme/app_theme.h"
#include "theme/decoration_painter.h"

namespace tavumo {
namespace {

TEST(AppThemeTest, SelectedCardDiffersInBorderAndGlowOnly) {
    const BoxDecoration resting = AppTheme::cardDecoration(false);
    const BoxDecoration selected = AppTheme::cardDecoration(true);
    EXPECT_EQ(resting.color, QColor::fromRgba(0xFFFBF8F0));
    EXPECT_EQ(selected.color, resting.color);
    EXPECT_EQ(resting.radius, 5);
    ASSERT_TRUE(resting.border && selected.border);
    EXPECT_DOUBLE_EQ(resting.border->width, 0.65);
    EXPECT_DOUBLE_EQ(selected.border->width, 2.0);
    EXPECT_EQ(resting.border->color, QColor::fromRgba(0xFFCCC9C0));
    EXPECT_EQ(selected.border->color, QColor::fromRgba(0xFFFFE28A));
    ASSERT_EQ(resting.shadows.size(), 1);
    ASSERT_EQ(selected.shadows.size(), 1);
    EXPECT_EQ(resting.shadows[0].offset, selected.shadows[0].offset);
    EXPECT_EQ(resting.shadows[0].offset, QPointF(1, 4));
    EXPECT_EQ(resting.shadows[0].blurRadius, 5);
    EXPECT_EQ(selected.shadows[0].blurRadius, 12);
    EXPECT_EQ(resting.shadows[0].color, withAlpha(Qt::black, 0.36));
    EXPECT_EQ(selected.shadows[0].color, withAlpha(QColor::fromRgba(0xFFFFE28A), 0.54));
}

TEST(AppThemeTest, BeveledDecorationsShareTheirShape) {
    const BoxDecoration gold = AppTheme::goldButtonDecoration(28);
    const BoxDecoration red = AppTheme::redButtonDecoration(28);
    const BoxDecoration brown = AppTheme::brownBarDecoration(28);
    for (const BoxDecoration* other : {&red, &brown}) {
        EXPECT_EQ(other->radius, gold.radius);
        EXPECT_EQ(other->border->width, 1.8);
        EXPECT_EQ(other->border->width, gold.border->width);
        ASSERT_EQ(other->shadows.size(), 2);
        EXPECT_EQ(other->shadows[0], gold.shadows[0]);  // the same drop shadow
        EXPECT_EQ(other->shadows[1].offset, QPointF(0, -2));
        EXPECT_EQ(other->shadows[1].blurRadius, 6);
        EXPECT_NE(other->border->color, gold.border->color);
        EXPECT_NE(other->shadows[1].color, gold.shadows[1].color);
        EXPECT_NE(other->gradient, gold.gradient);
    }
    EXPECT_EQ(gold.shadows[0], (BoxShadow{withAlpha(Qt::black, 0.5), {0, 5}, 8}));
    EXPECT_EQ(brown.gradient->stops.first().second, QColor::fromRgba(0xFF253632));
    EXPECT_EQ(red.border->color, withAlpha(QColor::fromRgba(0xFFFF4048), 0.35));
    EXPECT_EQ(AppTheme::brownBarDecoration(18).radius, 18);
}

TEST(AppThemeTest, TextStylesKeepTheirShadowsInOrder) {
    const TextStyle title = AppTheme::titleTextStyle();
    EXPECT_EQ(title.size, 48);
    EXPECT_EQ(title.weight, 900);
    ASSERT_EQ(title.shadows.size(), 2);
    EXPECT_EQ(title.shadows[0], (BoxShadow{Qt::black, {2, 4}, 4}));
    EXPECT_EQ(title.shadows[1], (BoxShadow{QColor::fromRgba(0x88FFD45E), {0, 0}, 16}));
    const TextStyle engraved = AppTheme::engravedTextStyle(46);
    EXPECT_EQ(engraved.color, withAlpha(QColor::fromRgba(0xFF8B4D19), 0.55));
    EXPECT_EQ(engraved.shadows[0].offset, QPointF(-1, -1));
    EXPECT_EQ(AppTheme::pillTextStyle(15).size, 15);
    EXPECT_EQ(AppTheme::buttonTextStyle().color, QColor::fromRgba(0xFFFFFAEF));
}

// A black box of 60 by 40 with one shadow, on white, read back along a line below it.
QImage shadowed(const BoxShadow& shadow) {
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    BoxDecoration decoration;
    decoration.color = Qt::transparent;
    decoration.radius = 6;
    decoration.shadows = {shadow};
    DecorationPainter::paintShadows(painter, QRectF(30, 30, 60, 40), decoration);
    return image;
}

TEST(DecorationPainterTest, ShadowsAreBlurredAndDrawnOncePerShape) {
    const BoxShadow shadow{Qt::black, {0, 5}, 8};
    const int rendersBefore = DecorationPainter::shadowRenders();
    const QImage first = shadowed(shadow);
    EXPECT_EQ(DecorationPainter::shadowRenders(), rendersBefore + 1);
    const int reusesBefore = DecorationPainter::shadowReuses();
    EXPECT_EQ(shadowed(shadow), first);
    EXPECT_EQ(DecorationPainter::shadowRenders(), rendersBefore + 1);
    EXPECT_EQ(DecorationPainter::shadowReuses(), reusesBefore + 1);

    // Moved down by 5: dark inside, fading out gradually below the box's edge at 75, gone far off.
    const auto grey = [&](int y) { return qGray(first.pixel(60, y)); };
    EXPECT_LT(grey(55), 40);
    EXPECT_GT(grey(112), 250);
    int shades = 0;
    for (int y = 70; y < 90; ++y) {
        if (grey(y) > 30 && grey(y) < 225) ++shades;
        EXPECT_LE(grey(y), grey(y + 1)) << y;
    }
    EXPECT_GE(shades, 6) << "a hard edge, not a blur";
    // The blur is symmetric about the moved box (rows 35 to 74): as dark 6 rows above it as 6
    // rows below it.
    EXPECT_NEAR(grey(35 - 6), grey(74 + 6), 2);
}

struct StretchCase {
    const char* name;
    QSizeF box;
    qreal radius;
    qreal blur;
    qreal ratio;
};

void PrintTo(const StretchCase& c, std::ostream* out) {
    *out << c.name;
}

class StretchedShadow : public testing::TestWithParam<StretchCase> {};

// A shadow put together from the small blurred tile is the shadow blurred whole: the corners,
// the stretched sides and the middle, whatever the size, ratio and shape.
TEST_P(StretchedShadow, MatchesTheShadowBlurredWhole) {
    const StretchCase& c = GetParam();
    const QImage stretched = DecorationPainter::shadowMask(c.box, c.radius, c.blur, c.ratio);
    const QImage whole = DecorationPainter::shadowMask(c.box, c.radius, c.blur, c.ratio, true);
    ASSERT_EQ(stretched.size(), whole.size());
    int worst = 0;
    QPoint at;
    for (int y = 0; y < whole.height(); ++y) {
        const uchar* a = stretched.constScanLine(y);
        const uchar* b = whole.constScanLine(y);
        for (int x = 0; x < whole.width(); ++x) {
            if (std::abs(a[x] - b[x]) > worst) {
                worst = std::abs(a[x] - b[x]);
                at = {x, y};
            }
        }
    }
    // Within the rounding of the box's fractional far edge to a whole pixel.
    EXPECT_LE(worst, 8) << "at " << at.x() << "," << at.y();
    // Solid inside, nothing at the edges of the picture.
    const QPoint middle(whole.width() / 2, whole.height() / 2);
    EXPECT_GT(qAlpha(stretched.pixel(middle)), 240);
    EXPECT_EQ(qAlpha(stretched.pixel(0, 0)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, StretchedShadow,
    testing::Values(StretchCase{"card", {96.3, 134.8}, 7.2, 5, 1},
                    StretchCase{"selectedCardAt2x", {96.3, 134.8}, 7.2, 12, 2},
                    StretchCase{"cardAt1_5x", {70, 98}, 5.25, 5, 1.5},
                    StretchCase{"playArea", {1204, 380}, 64, 12, 1},
                    StretchCase{"pill", {640, 36}, 18, 8, 1},
                    StretchCase{"tallBar", {30, 400}, 10, 6, 2},
                    StretchCase{"tooSmallToStretch", {24, 24}, 4, 8, 1}),
    [](const testing::TestParamInfo<StretchCase>& info) { return std::string(info.param.name); });

struct PlacedCase {
    const char* name;
    QRectF box;  // logical pixels, anywhere within a pixel
    qreal radius;
    qreal blur;
    qreal ratio;
    bool lowBar;  // too low for the tile's corners: a new height is a new tile
};

void PrintTo(const PlacedCase& c, std::ostream* out) {
    *out << c.name;
}

class PlacedShadow : public testing::TestWithParam<PlacedCase> {};

// `box`'s shadow in half-black painted on white, as the window would show it.
QImage paintedShadow(const PlacedCase& c, const QRectF& box) {
    const QSize logical(static_cast<int>(box.right()) + 60, static_cast<int>(box.bottom()) + 60);
    QImage canvas(logical * c.ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(c.ratio);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    BoxDecoration decoration;
    decoration.color = Qt::transparent;
    decoration.radius = c.radius;
    decoration.shadows = {BoxShadow{withAlpha(Qt::black, 0.5), {0, 0}, c.blur}};
    DecorationPainter::paintShadows(painter, box, decoration);
    return canvas;
}

// Drawn where it lies, a box's shadow is the shape blurred whole, within a device pixel of its
// place, with no seam where its pieces meet; and a box that changes size (a status line that
// widens when a count changes, a card laid out anew) draws no new picture for its shadow.
TEST_P(PlacedShadow, IsTheShapeBlurredWholeAndCostsNoPictureAtANewSize) {
    const PlacedCase& c = GetParam();
    const QImage painted = paintedShadow(c, c.box);

    const QImage whole = DecorationPainter::shadowMask(c.box.size(), c.radius, c.blur, c.ratio, true);
    const qreal margin = DecorationPainter::shadowMargin(c.blur);
    const QPointF origin = (c.box.topLeft() - QPointF(margin, margin)) * c.ratio;
    int best = 256;
    for (const int x : {int(std::floor(origin.x())), int(std::ceil(origin.x()))}) {
        for (const int y : {int(std::floor(origin.y())), int(std::ceil(origin.y()))}) {
            int worst = 0;
            for (int row = 0; row < painted.height(); ++row) {
                for (int column = 0; column < painted.width(); ++column) {
                    const QPoint at(column - x, row - y);
                    const int alpha = whole.rect().contains(at) ? whole.constScanLine(at.y())[at.x()] : 0;
                    const int expected = 255 - (alpha * 128 + 127) / 255;
                    worst = std::max(worst, std::abs(qGray(painted.pixel(column, row)) - expected));
                }
            }
            best = std::min(best, worst);
        }
    }
    EXPECT_LE(best, 5);

    const int renders = DecorationPainter::shadowRenders();
    for (const qreal wider : {1.0, 2.0, 37.5}) {
        paintedShadow(c, c.box.adjusted(0, 0, wider, 0));
        if (!c.lowBar) paintedShadow(c, c.box.adjusted(0, 0, 0, wider));
    }
    EXPECT_EQ(DecorationPainter::shadowRenders(), renders);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, PlacedShadow,
    testing::Values(PlacedCase{"statusLine", {13.4, 20.25, 1004, 42}, 26, 8, 1, true},
                    PlacedCase{"cardAt1_5x", {7.3, 9.6, 102.857, 144}, 7.71, 5, 1.5, false},
                    PlacedCase{"selectedCardAt2x", {10, 10.5, 96.3, 134.8}, 7.2, 12, 2, false}),
    [](const testing::TestParamInfo<PlacedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavumo
