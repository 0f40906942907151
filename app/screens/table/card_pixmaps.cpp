/*
 * Serves card pictures from one shared cache, drawing a picture when its key is not found. face()
 * and back() build the key from card, size, pixel ratio and artwork, and cached() looks it up or
 * paints. Callers then place the result with draw(), which relies on the same shadow room that
 * cached() left around the card.
 */
#include "screens/table/card_pixmaps.h"

#include <QHash>
#include <QPainter>

#include <cmath>
#include <optional>

#include "services/card_artwork.h"
#include "theme/app_theme.h"
#include "theme/pixmap_cache.h"
#include "widgets/card_painter.h"

namespace tavumo {
namespace {

// Takes the place of a cardIndex() in the key, so it must differ from every one of them.
constexpr int kBack = -1;

struct Key {
    int card = kBack;
    QSize pixels;
    // Kept beside the pixel size: 100 at ratio 1 and 50 at ratio 2 are both 100 pixels, but their
    // pictures differ in scale and shadow room.
    qreal dpr = 1;
    qint64 artwork = 0;  // the artwork's key; 0 while the drawn face stands in

    bool operator==(const Key&) const = default;
};

size_t qHash(const Key& key, size_t seed = 0) {
    // Covers the same fields as operator==; a field added to Key belongs here too.
    return qHashMulti(seed, key.card, key.pixels.width(), key.pixels.height(), key.dpr,
                      key.artwork);
}

PixmapCache<Key>& cache() {
    static PixmapCache<Key> instance(6 * 1024 * 1024);
    return instance;
}

// A picture drawn while another size of the card's artwork stood in is used once and not kept:
// the next paint, once the right size is in, draws and keeps the real one.
template <typename Paint>
QPixmap cached(const Key& key, QSizeF size, Paint paint) {
    if (const QPixmap* found = cache().find(key)) return *found;
    const qreal room = CardPixmaps::shadowRoom();
    // Rounded up so the shadow is not clipped: width 80 with room 12 at ratio 1.5 gives (80 + 24)
    // * 1.5 = 156 pixels.
    QPixmap pixmap(QSize(static_cast<int>(std::ceil((size.width() + 2 * room) * key.dpr)),
                         static_cast<int>(std::ceil((size.height() + 2 * room) * key.dpr))));
    pixmap.setDevicePixelRatio(key.dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const bool exact = paint(painter, QRectF(QPointF(room, room), size));
    // Painting must end before the pixmap is copied into the cache or returned.
    painter.end();
    if (exact) cache().insert(key, pixmap);
    return pixmap;
}

QSize pixelsOf(QSizeF size, qreal dpr) {
    return {qRound(size.width() * dpr), qRound(size.height() * dpr)};
}

qint64 artworkKey(const QString& path) {
    return CardArtwork::artworkKey(path);
}

}  // namespace

qreal CardPixmaps::shadowRoom() {
    return std::ceil(AppTheme::cardDecoration(false).shadowReach());
}

QPixmap CardPixmaps::face(const PlayingCard& card, QSizeF size, qreal devicePixelRatio) {
    // An empty size yields a null pixmap, which draw() ignores.
    if (size.isEmpty()) return {};
    const Key key{cardIndex(card), pixelsOf(size, devicePixelRatio), devicePixelRatio,
                  artworkKey(CardArtwork::pathFor(card))};
    return cached(key, size, [&](QPainter& painter, const QRectF& box) {
        return CardPainter::paintFace(painter, box, card);
    });
}

QPixmap CardPixmaps::back(QSizeF size, qreal devicePixelRatio) {
    if (size.isEmpty()) return {};
    const Key key{kBack, pixelsOf(size, devicePixelRatio), devicePixelRatio,
                  artworkKey(CardArtwork::kBackPath)};
    return cached(key, size, [](QPainter& painter, const QRectF& box) {
        return CardPainter::paintBack(painter, box);
    });
}

void CardPixmaps::draw(QPainter& painter, const QPixmap& pixmap, const QRectF& box) {
    if (pixmap.isNull()) return;
    const qreal room = shadowRoom();
    // Only the corner of box is used and nothing is scaled, so box must have the size the picture
    // was made for. With room 12, a box at (100, 50) puts the picture at (88, 38).
    painter.drawPixmap(box.topLeft() - QPointF(room, room), pixmap);
}

int CardPixmaps::renders() {
    return cache().renders();
}

}  // namespace tavumo
