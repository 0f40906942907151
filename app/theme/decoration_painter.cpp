#include "theme/decoration_painter.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QImage>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "theme/pixmap_cache.h"

namespace tavumo {
namespace {

// Shadows are specified by a blur radius; the blur itself is a Gaussian of this sigma.
qreal sigmaFor(qreal blurRadius) {
    return blurRadius > 0 ? 0.57735 * blurRadius + 0.5 : 0;
}

// Three box blurs in a row come within a few percent of a Gaussian and cost the same whatever
// the radius: the half-widths of the three boxes for a given sigma.
std::array<int, 3> boxRadiiFor(qreal sigma) {
    constexpr int n = 3;
    const qreal ideal = std::sqrt(12 * sigma * sigma / n + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const qreal m =
        (12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4.0 * lower - 4);
    const int lowerCount = static_cast<int>(std::lround(m));
    std::array<int, 3> radii{};
    for (int i = 0; i < n; ++i) radii[i] = ((i < lowerCount ? lower : upper) - 1) / 2;
    return radii;
}

// One pass of a box blur along rows (step 1) or columns (step stride) of an alpha plane;
// beyond the edges everything is transparent.
void boxPass(const std::vector<int>& in, std::vector<int>& out, int lines, int length, int lineStep,
             int step, int radius) {
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        const int base = line * lineStep;
        int sum = 0;
        for (int i = 0; i <= std::min(radius, length - 1); ++i) sum += in[base + i * step];
        for (int i = 0; i < length; ++i) {
            out[base + i * step] = (sum + window / 2) / window;
            const int enter = i + radius + 1;
            const int leave = i - radius;
            if (enter < length) sum += in[base + enter * step];
            if (leave >= 0) sum -= in[base + leave * step];
        }
    }
}

// Blurs the alpha of `mask` (Format_Alpha8) in place with a Gaussian of `sigma` device pixels.
void blurAlpha(QImage& mask, qreal sigma) {
    if (sigma <= 0) return;
    const int width = mask.width();
    const int height = mask.height();
    std::vector<int> a(static_cast<std::size_t>(width) * height);
    std::vector<int> b(a.size());
    for (int y = 0; y < height; ++y) {
        const uchar* line = mask.constScanLine(y);
        for (int x = 0; x < width; ++x) a[static_cast<std::size_t>(y) * width + x] = line[x];
    }
    for (const int radius : boxRadiiFor(sigma)) {
        boxPass(a, b, height, width, width, 1, radius);
        boxPass(b, a, width, height, 1, width, radius);
    }
    for (int y = 0; y < height; ++y) {
        uchar* line = mask.scanLine(y);
        for (int x = 0; x < width; ++x) {
            line[x] =
                static_cast<uchar>(std::clamp(a[static_cast<std::size_t>(y) * width + x], 0, 255));
        }
    }
}

// The finished shadow pictures, by shape, blur, colour and pixel ratio; a round's status lines
// each bring a text shadow of their own, so the pictures are bounded by their bytes. What a frame
// of the full table copies (its cards, pills and buttons) takes well under the budget; the
// largest shadows, of the play area and the window's edge, are drawn once into the pictures of
// those surfaces, so they may go.
using ShadowCache = PixmapCache<QString>;

ShadowCache& shadowCache() {
    static ShadowCache cache(2 * 1024 * 1024);
    return cache;
}

// Turns a drawn shape (white on transparent, Format_Alpha8, with room around it) into its
// blurred shadow in `color`.
QImage tint(QImage mask, qreal sigma, const QColor& color, qreal dpr) {
    blurAlpha(mask, sigma * dpr);
    QImage shadow(mask.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(color);
    QPainter painter(&shadow);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, mask);
    painter.end();
    shadow.setDevicePixelRatio(dpr);
    return shadow;
}

QPixmap pixmapOf(const QImage& image) {
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(image.devicePixelRatio());
    return pixmap;
}

qreal ratioOf(const QPainter& painter) {
    return painter.device() ? painter.device()->devicePixelRatio() : 1.0;
}

QPainterPath roundedPath(const QRectF& rect, qreal radius) {
    QPainterPath path;
    const qreal r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    path.addRoundedRect(rect, r, r);
    return path;
}

// The blurred rounded box of `size` device pixels with `margin` logical pixels of room around it.
// A few tiles: one per radius, blur, ratio and length in use. Surfaces drawn on the worker use
// them too.
QImage blurredTile(QSize size, qreal radius, qreal sigma, qreal margin, qreal dpr) {
    static QMutex lock;
    static QHash<QString, QImage> tiles;
    const QString key = QStringLiteral("%1 %2 %3 %4 %5x%6")
                            .arg(radius)
                            .arg(sigma)
                            .arg(margin)
                            .arg(dpr)
                            .arg(size.width())
                            .arg(size.height());
    const QMutexLocker locked(&lock);
    if (const auto found = tiles.constFind(key); found != tiles.cend()) return *found;
    QImage tile(size, QImage::Format_Alpha8);
    tile.fill(0);
    QPainter shape(&tile);
    shape.setRenderHint(QPainter::Antialiasing);
    const qreal edge = margin * dpr;
    shape.fillPath(
        roundedPath(QRectF(QPointF(edge, edge), QSizeF(size) - QSizeF(2 * edge, 2 * edge)),
                    radius * dpr),
        Qt::white);
    shape.end();
    blurAlpha(tile, sigma * dpr);
    if (tiles.size() > 64) tiles.clear();
    tiles.insert(key, tile);
    return tile;
}

// How the shadow of a rounded box is put together from a small blurred tile: along a straight
// side, farther than the corner's radius and the blur's reach from any corner, the shadow is the
// same in every row (or column), so the tile's corners are copied as they are and its middle
// line stretched. A box too short for that along one axis (a pill, a bar) is blurred at its own
// length on that axis and stretched along the other. The tile depends only on the radius, the
// blur, the pixel ratio and the lengths not stretched, so a box at a new size blurs nothing.
struct TilePiece {
    QRect from;  // in the tile
    QRect to;    // in the shadow, whose top left is (0, 0)
};
struct StretchPlan {
    QSize tile;
    std::vector<TilePiece> pieces;
};

// The plan for a shadow of `extent` device pixels (the box and the margin on each side), or none
// when the box is too small along both axes for the tile's corners.
std::optional<StretchPlan> stretchPlan(QSizeF extent, qreal radius, qreal sigma, qreal margin,
                                       qreal dpr) {
    const QSize pixels(static_cast<int>(std::ceil(extent.width())),
                       static_cast<int>(std::ceil(extent.height())));
    const int corner =
        static_cast<int>(std::ceil((margin + std::max(radius, 0.0) + 3 * sigma) * dpr)) + 1;
    const int side = 2 * corner + 1;
    const bool acrossX = pixels.width() > side;
    const bool acrossY = pixels.height() > side;
    if (!acrossX && !acrossY) return std::nullopt;
    // Along one axis: the near corner as it is, the middle line stretched, the far corner placed
    // where the box's far edge falls to the nearest pixel; or the whole length as it is.
    struct Span {
        int from, length, to, stretched;
    };
    const auto spans = [corner, side](bool across, int length, qreal exact) {
        if (!across) return std::vector<Span>{{0, length, 0, length}};
        const int far = std::clamp(qRound(exact) - corner, corner + 1, length - corner);
        return std::vector<Span>{{0, corner, 0, corner},
                                 {corner, 1, corner, far - corner},
                                 {side - corner, corner, far, corner}};
    };
    StretchPlan plan;
    plan.tile = QSize(acrossX ? side : pixels.width(), acrossY ? side : pixels.height());
    for (const Span& x : spans(acrossX, pixels.width(), extent.width())) {
        for (const Span& y : spans(acrossY, pixels.height(), extent.height())) {
            plan.pieces.push_back({QRect(x.from, y.from, x.length, y.length),
                                   QRect(x.to, y.to, x.stretched, y.stretched)});
        }
    }
    return plan;
}

// The blurred shape of a rounded box as a mask of `extent` device pixels, put together from the
// tile; none when the box is too small for it.
QImage stretchedShadowMask(QSizeF extent, qreal radius, qreal sigma, qreal margin, qreal dpr) {
    const std::optional<StretchPlan> plan = stretchPlan(extent, radius, sigma, margin, dpr);
    if (!plan) return {};
    const QImage tile = blurredTile(plan->tile, radius, sigma, margin, dpr);
    QImage mask(static_cast<int>(std::ceil(extent.width())),
                static_cast<int>(std::ceil(extent.height())), QImage::Format_Alpha8);
    mask.fill(0);
    QPainter painter(&mask);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const TilePiece& piece : plan->pieces) painter.drawImage(piece.to, tile, piece.from);
    painter.end();
    return mask;
}

// One shadow of a rounded box, in its colour, with the blur's margin around the box.
QImage shadowPicture(QSizeF box, qreal radius, const BoxShadow& shadow, qreal dpr) {
    return tint(DecorationPainter::shadowMask(box, radius, shadow.blurRadius, dpr), 0,
                shadow.color, dpr);
}

// A box's shadow drawn straight from its tinted tile, piece by piece in device pixels, where the
// painter only moves (and scales by the pixel ratio): a widget or a card's picture. A box at a new
// size, such as a status line that widens by a pixel when a count changes, then costs no new
// picture at all. False where it cannot be drawn so (a scaled or turned painter, a box too small
// for the tile).
bool paintShadowFromTile(QPainter& painter, const QRectF& area, qreal radius,
                         const BoxShadow& shadow, qreal margin, qreal dpr) {
    if (painter.worldTransform().type() > QTransform::TxTranslate) return false;
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || !qFuzzyCompare(device.m11(), dpr) ||
        !qFuzzyCompare(device.m22(), dpr)) {
        return false;
    }
    const qreal sigma = sigmaFor(shadow.blurRadius);
    const std::optional<StretchPlan> plan =
        stretchPlan(area.size() * dpr, radius, sigma, margin, dpr);
    if (!plan) return false;
    const QString key = QStringLiteral("tile %1x%2 r%3 b%4 c%5 d%6")
                            .arg(plan->tile.width())
                            .arg(plan->tile.height())
                            .arg(radius)
                            .arg(shadow.blurRadius)
                            .arg(shadow.color.rgba(), 0, 16)
                            .arg(dpr);
    const QPixmap tile = shadowCache().get(key, [&] {
        return pixmapOf(tint(blurredTile(plan->tile, radius, sigma, margin, dpr), 0, shadow.color, 1));
    });
    const QPointF origin = device.map(area.topLeft());
    const QPoint at(qRound(origin.x()), qRound(origin.y()));
    painter.save();
    // In whole device pixels the pieces meet exactly: no seam, no doubled edge.
    painter.setWorldTransform((painter.worldTransform().inverted() * device).inverted());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const TilePiece& piece : plan->pieces) {
        painter.drawPixmap(piece.to.translated(at), tile, piece.from);
    }
    painter.restore();
    return true;
}

}  // namespace

void DecorationPainter::paintBox(QPainter& painter, const QRectF& box,
                                 const BoxDecoration& decoration) {
    paintShadows(painter, box, decoration);
    paintFillAndBorder(painter, box, decoration);
}

void DecorationPainter::paintShadows(QPainter& painter, const QRectF& box,
                                     const BoxDecoration& decoration) {
    if (box.isEmpty()) return;
    const qreal dpr = ratioOf(painter);
    for (const BoxShadow& shadow : decoration.shadows) {
        if (shadow.color.alpha() == 0) continue;
        const qreal margin = shadowMargin(shadow.blurRadius);
        const QRectF area = box.translated(shadow.offset).adjusted(-margin, -margin, margin, margin);
        if (paintShadowFromTile(painter, area, decoration.radius, shadow, margin, dpr)) continue;
        const QString key = QStringLiteral("box %1x%2 r%3 b%4 c%5 d%6")
                                .arg(box.width())
                                .arg(box.height())
                                .arg(decoration.radius)
                                .arg(shadow.blurRadius)
                                .arg(shadow.color.rgba(), 0, 16)
                                .arg(dpr);
        const QPixmap pixmap = shadowCache().get(
            key, [&] { return pixmapOf(shadowPicture(box.size(), decoration.radius, shadow, dpr)); });
        painter.drawPixmap(box.topLeft() + shadow.offset - QPointF(margin, margin), pixmap);
    }
}

void DecorationPainter::paintShadowsUncached(QPainter& painter, const QRectF& box,
                                             const BoxDecoration& decoration) {
    if (box.isEmpty()) return;
    const qreal dpr = ratioOf(painter);
    for (const BoxShadow& shadow : decoration.shadows) {
        if (shadow.color.alpha() == 0) continue;
        const qreal margin = shadowMargin(shadow.blurRadius);
        painter.drawImage(box.topLeft() + shadow.offset - QPointF(margin, margin),
                          shadowPicture(box.size(), decoration.radius, shadow, dpr));
    }
}

qreal DecorationPainter::shadowMargin(qreal blurRadius) {
    return std::ceil(3 * sigmaFor(blurRadius)) + 1;
}

QImage DecorationPainter::shadowMask(const QSizeF& box, qreal radius, qreal blurRadius,
                                     qreal devicePixelRatio, bool whole) {
    const qreal dpr = devicePixelRatio;
    const qreal sigma = sigmaFor(blurRadius);
    const qreal margin = shadowMargin(blurRadius);
    const QSize pixels(static_cast<int>(std::ceil((box.width() + 2 * margin) * dpr)),
                       static_cast<int>(std::ceil((box.height() + 2 * margin) * dpr)));
    if (!whole) {
        QImage mask = stretchedShadowMask((box + QSizeF(2 * margin, 2 * margin)) * dpr, radius,
                                          sigma, margin, dpr);
        if (!mask.isNull()) return mask;
    }
    QImage mask(pixels, QImage::Format_Alpha8);
    mask.fill(0);
    QPainter shape(&mask);
    shape.setRenderHint(QPainter::Antialiasing);
    shape.scale(dpr, dpr);
    shape.fillPath(roundedPath({margin, margin, box.width(), box.height()}, radius), Qt::white);
    shape.end();
    blurAlpha(mask, sigma * dpr);
    return mask;
}

void DecorationPainter::paintFillAndBorder(QPainter& painter, const QRectF& box,
                                           const BoxDecoration& decoration) {
    if (box.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outer = roundedPath(box, decoration.radius);
    painter.fillPath(outer, decoration.fillFor(box));
    if (decoration.border && decoration.border->width > 0) {
        // The border lies inside the box, its inner edge following a correspondingly smaller
        // radius.
        const qreal width = decoration.border->width;
        QPainterPath ring = outer;
        ring.addPath(roundedPath(box.adjusted(width, width, -width, -width),
                                 std::max(0.0, decoration.radius - width)));
        ring.setFillRule(Qt::OddEvenFill);
        painter.fillPath(ring, decoration.border->color);
    }
    painter.restore();
}

QRectF DecorationPainter::contentRect(const QRectF& box, const BoxDecoration& decoration) {
    const qreal width = decoration.border ? decoration.border->width : 0;
    return box.adjusted(width, width, -width, -width);
}

void DecorationPainter::paintText(QPainter& painter, const QRectF& rect, int flags,
                                  const QString& text, const TextStyle& style, const QFont& base) {
    if (text.isEmpty()) return;
    const QFont font = style.font(base);
    const QRectF bound = QFontMetricsF(font).boundingRect(rect, flags, text);
    const qreal dpr = ratioOf(painter);
    for (const BoxShadow& shadow : style.shadows) {
        if (shadow.color.alpha() == 0) continue;
        const qreal sigma = sigmaFor(shadow.blurRadius);
        const qreal margin = std::ceil(3 * sigma) + 2;
        const QString key = QStringLiteral("text %1 f%2 %3x%4 g%5 b%6 c%7 d%8")
                                .arg(text, font.key())
                                .arg(rect.width())
                                .arg(rect.height())
                                .arg(flags)
                                .arg(shadow.blurRadius)
                                .arg(shadow.color.rgba(), 0, 16)
                                .arg(dpr);
        const QPixmap pixmap = shadowCache().get(key, [&] {
            const QSize pixels(static_cast<int>(std::ceil((bound.width() + 2 * margin) * dpr)),
                               static_cast<int>(std::ceil((bound.height() + 2 * margin) * dpr)));
            QImage mask(pixels, QImage::Format_Alpha8);
            mask.fill(0);
            QPainter shape(&mask);
            shape.setRenderHint(QPainter::TextAntialiasing);
            shape.scale(dpr, dpr);
            shape.translate(margin - bound.left(), margin - bound.top());
            shape.setFont(font);
            shape.setPen(Qt::white);
            shape.drawText(rect, flags, text);
            shape.end();
            return pixmapOf(tint(std::move(mask), sigma, shadow.color, dpr));
        });
        painter.drawPixmap(bound.topLeft() + shadow.offset - QPointF(margin, margin), pixmap);
    }
    painter.save();
    painter.setFont(font);
    painter.setPen(style.color);
    painter.drawText(rect, flags, text);
    painter.restore();
}

QSizeF DecorationPainter::textSize(const QString& text, const TextStyle& style, const QFont& base) {
    return QFontMetricsF(style.font(base)).boundingRect(QRectF(), Qt::AlignLeft, text).size();
}

int DecorationPainter::shadowRenders() {
    return shadowCache().renders();
}
int DecorationPainter::shadowReuses() {
    return shadowCache().reuses();
}

}  // namespace tavumo
