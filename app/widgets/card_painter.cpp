#include "widgets/card_painter.h"

#include <QApplication>
#include <QHash>
#include <QPainterPath>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QPixmap>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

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

// The artwork scaled to card boxes, kept per picture, size and pixel ratio: a hand of cards at
// one size is scaled once, not on every frame. A card wanted at a size it was never scaled to is
// drawn at once from the last size it was scaled to, stretched, and scaled smoothly to the new
// size on a decoder thread; the window is painted again when the new pictures are in. So a
// resized window shows every card in its first frame, and the cards sharpen a frame or two later.
class ScaledArtwork {
public:
    struct Found {
        QPixmap pixmap;
        bool exact = false;
    };

    static ScaledArtwork& instance() {
        static ScaledArtwork artwork;
        return artwork;
    }

    // `wish` false: a stand-in is enough, nothing is scaled for this size.
    Found find(const QString& path, QSize pixels, qreal dpr, bool wish = true) {
        // The artwork's own key, not the picture's: the cache keeps only a few decoded
        // pictures, and one decoded again is the same artwork.
        const qint64 artwork = CardArtwork::artworkKey(path);
        if (artwork == 0) return {};
        const QString key = keyOf(path, pixels, artwork);
        if (const QPixmap* found = cache_.find(key)) return {*found, true};
        // Another size of the same picture still held stands in.
        const QString prefix = path + u' ';
        const QString suffix = u' ' + QString::number(artwork);
        if (const QPixmap* other = cache_.findAny([&](const QString& held) {
                return held.startsWith(prefix) && held.endsWith(suffix);
            })) {
            const QPixmap standIn = *other;
            if (wish) request(path, pixels, dpr, artwork);
            return {standIn, false};
        }
        // Never drawn at any size: nothing to stand in, so it is scaled here and now.
        const std::optional<QImage> image = CardArtwork::image(path);
        if (!image || image->isNull()) return {};
        QPixmap pixmap = QPixmap::fromImage(
            image->scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(dpr);
        keep(key, pixmap);
        return {pixmap, true};
    }

    // Runs `then` once every picture of `paths` at `pixels` is scaled (at once when they are),
    // unless `context` is gone by then.
    void whenReady(const QStringList& paths, QSize pixels, qreal dpr, const QObject* context,
                   std::function<void()> then) {
        Waiter waiter{{}, context, std::move(then)};
        for (const QString& path : paths) {
            const qint64 artwork = CardArtwork::artworkKey(path);
            const QString key = keyOf(path, pixels, artwork);
            if (artwork == 0 || cache_.find(key) != nullptr) continue;
            waiter.keys.insert(key);
            request(path, pixels, dpr, artwork);
        }
        if (waiter.keys.isEmpty()) {
            waiter.then();
            return;
        }
        waiters_.push_back(std::move(waiter));
    }

    // Asks for the picture of `path` at `pixels` unless it is held or on its way.
    void prepare(const QString& path, QSize pixels, qreal dpr) {
        const qint64 artwork = CardArtwork::artworkKey(path);
        if (artwork == 0 || cache_.find(keyOf(path, pixels, artwork)) != nullptr) return;
        request(path, pixels, dpr, artwork);
    }

    int refinements() const { return refinements_; }
    int pending() const { return static_cast<int>(pending_.size()); }

private:
    struct Waiter {
        QSet<QString> keys;
        QPointer<const QObject> context;
        std::function<void()> then;
    };
    struct Wish {
        QString path;
        QString key;
        QSize pixels;
        qreal dpr = 1;
        qint64 artwork = 0;
    };

    static QString keyOf(const QString& path, QSize pixels, qint64 artwork) {
        return QStringLiteral("%1 %2x%3 %4")
            .arg(path)
            .arg(pixels.width())
            .arg(pixels.height())
            .arg(artwork);
    }

    void keep(const QString& key, const QPixmap& pixmap) { cache_.insert(key, pixmap); }

    // One picture at a time goes to the decoder thread, the newest wish first: while a window's
    // edge is dragged, or a card grows into its place, the sizes passed by are not worth the
    // wait, and the oldest wishes go when too many pile up.
    void request(const QString& path, QSize pixels, qreal dpr, qint64 artwork) {
        const QString key = keyOf(path, pixels, artwork);
        if (pending_.contains(key)) return;
        // A card wished for at a newer size (a window being resized, a card growing into its
        // place) makes its older wishes moot; a view still showing an older size asks again.
        for (qsizetype i = wishes_.size() - 1; i >= 0; --i) {
            if (wishes_[i].path == path) settle(wishes_.takeAt(i).key);
        }
        pending_.insert(key);
        wishes_.append({path, key, pixels, dpr, artwork});
        if (wishes_.size() > kMostWishes) settle(wishes_.takeFirst().key);
        next();
    }

    // A wish is over, fulfilled or not: whoever waited only for it goes on.
    void settle(const QString& key) {
        pending_.remove(key);
        std::vector<Waiter> ready;
        for (auto it = waiters_.begin(); it != waiters_.end();) {
            it->keys.remove(key);
            if (it->keys.isEmpty()) {
                ready.push_back(std::move(*it));
                it = waiters_.erase(it);
            } else {
                ++it;
            }
        }
        // Told on a later turn of the event loop, never inside a paint that asked for a picture.
        for (Waiter& waiter : ready) {
            QMetaObject::invokeMethod(
                &context_,
                [waiter = std::move(waiter)] {
                    if (waiter.context) waiter.then();
                },
                Qt::QueuedConnection);
        }
    }

    void next() {
        if (scaling_ || wishes_.isEmpty()) return;
        scaling_ = true;
        const Wish wish = wishes_.takeLast();
        // The picture is taken in on a later turn of the event loop, never inside the paint
        // that asked for it, even when the decoder was done before the paint was.
        CardArtwork::scaledLater(wish.path, wish.pixels)
            .then(&context_, [this, wish](QImage image) {
                QMetaObject::invokeMethod(
                    &context_, [this, wish, image]() { arrive(wish, image); },
                    Qt::QueuedConnection);
            });
    }

    void arrive(const Wish& wish, const QImage& image) {
        scaling_ = false;
        if (!image.isNull() && CardArtwork::artworkKey(wish.path) == wish.artwork) {
            QPixmap pixmap = QPixmap::fromImage(image);
            pixmap.setDevicePixelRatio(wish.dpr);
            keep(wish.key, pixmap);
            ++refinements_;
            repaintSoon();
        }
        settle(wish.key);
        next();
    }

    // The pictures come back one by one; the windows are painted again once for a batch.
    void repaintSoon() {
        if (repaintPending_) return;
        repaintPending_ = true;
        QTimer::singleShot(kBatchMs, &context_, [this] {
            repaintPending_ = false;
            Q_EMIT CardRefinements::instance().arrived();
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible()) window->update();
            }
        });
    }

    static constexpr int kBatchMs = 16;
    static constexpr int kMostWishes = 128;
    // A table shows about thirty different cards at a time; a round goes through more.
    PixmapCache<QString> cache_{4 * 1024 * 1024};
    QSet<QString> pending_;  // wished for or being scaled
    QList<Wish> wishes_;
    std::vector<Waiter> waiters_;
    bool scaling_ = false;
    QObject context_;
    bool repaintPending_ = false;
    int refinements_ = 0;
};

QSize pixelsFor(const QSizeF& size, qreal dpr) {
    return {std::max(1, qRound(size.width() * dpr)), std::max(1, qRound(size.height() * dpr))};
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

// Content of a card box: the picture stretched over it, clipped to the rounded corners. False
// when another size of the picture stood in for this one.
bool paintContent(QPainter& painter, const QRectF& content, qreal radius, const QString& path,
                  const std::function<void()>& fallback,
                  CardPainter::Sizing sizing = CardPainter::Sizing::settled) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(content, radius, radius);
    painter.setClipPath(clip, Qt::IntersectClip);
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const ScaledArtwork::Found artwork =
        ScaledArtwork::instance().find(path, pixelsFor(content.size(), dpr), dpr,
                                       sizing == CardPainter::Sizing::settled);
    if (!artwork.pixmap.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(content, artwork.pixmap,
                           QRectF(QPointF(0, 0), QSizeF(artwork.pixmap.size())));
    } else {
        fallback();
    }
    painter.restore();
    return artwork.exact || artwork.pixmap.isNull();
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

bool CardPainter::paintFace(QPainter& painter, const QRectF& box, const PlayingCard& card,
                            qreal selection, bool withShadows, Sizing sizing) {
    if (box.isEmpty()) return true;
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
    return paintContent(painter, content, decoration.radius, CardArtwork::pathFor(card), [&] {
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
    }, sizing);
}

bool CardPainter::paintBack(QPainter& painter, const QRectF& box, bool withShadows) {
    if (box.isEmpty()) return true;
    const BoxDecoration decoration = decorationFor(box.size(), 0);
    if (withShadows) DecorationPainter::paintShadows(painter, box, decoration);
    DecorationPainter::paintFillAndBorder(painter, box, decoration);
    const QRectF content = DecorationPainter::contentRect(box, decoration);
    return paintContent(painter, content, decoration.radius, CardArtwork::kBackPath, [&] {
        painter.fillRect(content, kBackBlue);
        const qreal edge = std::min(24.0, 0.45 * std::min(box.width(), box.height()));
        const qreal inset = edge / 12;  // the symbol's own margin
        QRectF symbol(0, 0, edge - 2 * inset, edge - 2 * inset);
        symbol.moveCenter(box.center());
        paintGridSymbol(painter, symbol);
    });
}

CardRefinements& CardRefinements::instance() {
    static CardRefinements refinements;
    return refinements;
}

namespace {

QSize contentPixels(QSizeF cardSize, qreal dpr) {
    const BoxDecoration decoration = CardPainter::decorationFor(cardSize, 0);
    return pixelsFor(DecorationPainter::contentRect(QRectF(QPointF(), cardSize), decoration).size(),
                     dpr);
}

}  // namespace

void CardPainter::whenReady(const std::vector<PlayingCard>& cards, QSizeF cardSize,
                            qreal devicePixelRatio, const QObject* context,
                            std::function<void()> then) {
    QStringList paths;
    for (const PlayingCard& card : cards) paths << CardArtwork::pathFor(card);
    if (cardSize.isEmpty()) paths.clear();
    ScaledArtwork::instance().whenReady(paths, contentPixels(cardSize, devicePixelRatio),
                                        devicePixelRatio, context, std::move(then));
}

void CardPainter::prepareFace(const PlayingCard& card, QSizeF cardSize, qreal devicePixelRatio) {
    if (cardSize.isEmpty()) return;
    ScaledArtwork::instance().prepare(CardArtwork::pathFor(card),
                                      contentPixels(cardSize, devicePixelRatio), devicePixelRatio);
}

int CardPainter::refinements() {
    return ScaledArtwork::instance().refinements();
}

int CardPainter::pendingRefinements() {
    return ScaledArtwork::instance().pending();
}

}  // namespace tavumo
