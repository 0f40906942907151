#include "widgets/card_painter.h"

#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <functional>
#include <optional>

#include "services/card_artwork.h"
#include "services/game_fonts.h"
#include "theme/app_theme.h"
#include "theme/decoration_painter.h"
#include "theme/pixmap_cache.h"

namespace tavumo {
namespace {

const QColor kRedInk = QColor::fromRgba(0xFFD41F27);
const QColor kBlackInk = QColor::fromRgba(0xFF111820);
const QColor kBackBlue = QColor::fromRgba(0xFF1D355F);

QColor blend(const QColor& from, const QColor& to, qreal t) {
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t),
                            static_cast<float>(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

// The artwork scaled to a card box, kept per picture, size and pixel ratio: a hand of cards at
// one size is scaled once, not on every frame.
QPixmap scaledArtwork(const QString& path, const QSizeF& size, qreal dpr) {
    // A table shows about thirty different cards at a time; a round goes through more.
    static PixmapCache<QString> cache(4 * 1024 * 1024);
    // The artwork's own key, not the picture's: the cache keeps only a few decoded pictures,
    // and one decoded again is the same artwork.
    const qint64 artwork = CardArtwork::artworkKey(path);
    if (artwork == 0) return {};
    const QSize pixels(std::max(1, qRound(size.width() * dpr)),
                       std::max(1, qRound(size.height() * dpr)));
    const QString key = QStringLiteral("%1 %2x%3 %4")
                            .arg(path)
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(artwork);
    if (const QPixmap* found = cache.find(key)) return *found;
    const std::optional<QImage> image = CardArtwork::image(path);
    if (!image || image->isNull()) return {};
    QPixmap pixmap =
        QPixmap::fromImage(image->scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(dpr);
    cache.insert(key, pixmap);
    return pixmap;
}

QString rankIndex(const PlayingCard& card) {
    return QString::fromUtf8(card.valueLabel().data(),
                             static_cast<qsizetype>(card.valueLabel().size()));
}

QString suitSymbol(const PlayingCard& card) {
    if (!card.suit()) return QStringLiteral("★");
    const std::string_view text = symbol(*card.suit());
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Content of a card box: the picture stretched over it, clipped to the rounded corners.
void paintContent(QPainter& painter, const QRectF& content, qreal radius, const QString& path,
                  const std::function<void()>& fallback) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(content, radius, radius);
    painter.setClipPath(clip, Qt::IntersectClip);
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QPixmap artwork = scaledArtwork(path, content.size(), dpr);
    if (!artwork.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(content, artwork, QRectF(QPointF(0, 0), QSizeF(artwork.size())));
    } else {
        fallback();
    }
    painter.restore();
}

// The 4 by 4 grid of the drawn back: three lines each way, no frame.
void paintGridSymbol(QPainter& painter, const QRectF& box) {
    QPen pen(withAlpha(Qt::white, 0.54), box.width() / 12);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    for (int i = 1; i <= 3; ++i) {
        const qreal x = box.left() + box.width() * i / 4;
        const qreal y = box.top() + box.height() * i / 4;
        painter.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
        painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
    }
}

}  // namespace

BoxDecoration CardPainter::decorationFor(const QSizeF& size, qreal selection) {
    const qreal t = std::clamp(selection, 0.0, 1.0);
    const qreal radius = cornerRadius(size.width());
    const BoxDecoration resting = AppTheme::cardDecoration(false);
    if (t <= 0) return resting.withRadius(radius);
    const BoxDecoration selected = AppTheme::cardDecoration(true);
    if (t >= 1) return selected.withRadius(radius);
    BoxDecoration blended = resting.withRadius(radius);
    blended.border =
        BoxBorder{blend(resting.border->color, selected.border->color, t),
                  resting.border->width + (selected.border->width - resting.border->width) * t};
    return blended;
}

void CardPainter::paintFace(QPainter& painter, const QRectF& box, const PlayingCard& card,
                            qreal selection, bool withShadows) {
    if (box.isEmpty()) return;
    const BoxDecoration decoration = decorationFor(box.size(), selection);
    if (withShadows) {
        const qreal t = std::clamp(selection, 0.0, 1.0);
        const qreal radius = cornerRadius(box.width());
        painter.save();
        if (t < 1) {
            painter.setOpacity(painter.opacity() * (1 - t));
            DecorationPainter::paintShadows(painter, box,
                                            AppTheme::cardDecoration(false).withRadius(radius));
        }
        painter.restore();
        painter.save();
        if (t > 0) {
            painter.setOpacity(painter.opacity() * t);
            DecorationPainter::paintShadows(painter, box,
                                            AppTheme::cardDecoration(true).withRadius(radius));
        }
        painter.restore();
    }
    DecorationPainter::paintFillAndBorder(painter, box, decoration);
    const QRectF content = DecorationPainter::contentRect(box, decoration);
    paintContent(painter, content, decoration.radius, CardArtwork::pathFor(card), [&] {
        // The drawn face: rank over suit, or "JOKER", in the card's ink.
        QFont font;
        font.setFamilies(GameFonts::withFaces({GameFonts::kPlainFamily, GameFonts::kSymbolFamily}));
        font.setBold(true);
        const qreal size = (card.isJoker() ? 0.18 : 0.3) * box.width();
        font.setPixelSize(std::max(1, qRound(size)));
        painter.setFont(font);
        painter.setPen(card.isRed() ? kRedInk : kBlackInk);
        const QString text =
            card.isJoker() ? QStringLiteral("JOKER") : rankIndex(card) + u'\n' + suitSymbol(card);
        painter.drawText(box, Qt::AlignCenter, text);
    });
}

void CardPainter::paintBack(QPainter& painter, const QRectF& box, bool withShadows) {
    if (box.isEmpty()) return;
    const BoxDecoration decoration = decorationFor(box.size(), 0);
    if (withShadows) DecorationPainter::paintShadows(painter, box, decoration);
    DecorationPainter::paintFillAndBorder(painter, box, decoration);
    const QRectF content = DecorationPainter::contentRect(box, decoration);
    paintContent(painter, content, decoration.radius, CardArtwork::kBackPath, [&] {
        painter.fillRect(content, kBackBlue);
        const qreal edge = std::min(24.0, 0.45 * std::min(box.width(), box.height()));
        const qreal inset = edge / 12;  // the symbol's own margin
        QRectF symbol(0, 0, edge - 2 * inset, edge - 2 * inset);
        symbol.moveCenter(box.center());
        paintGridSymbol(painter, symbol);
    });
}

}  // namespace tavumo
