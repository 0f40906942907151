#pragma once

// A bounded cache of finished pictures (card faces at a size, shadows, scaled artwork): a page
// shows a few dozen different ones, each drawn once and then reused; when sizes keep changing (a
// window being resized) the least recently used go.

#include <QCache>
#include <QPixmap>

namespace tavumo {

template <typename Key>
class PixmapCache {
public:
    explicit PixmapCache(qsizetype limit) : cache_(limit) {}

    // The picture for `key`, drawn by `render` when it is not held.
    template <typename Render>
    QPixmap get(const Key& key, Render render) {
        if (const QPixmap* found = cache_.object(key)) {
            ++reuses_;
            return *found;
        }
        ++renders_;
        QPixmap pixmap = render();
        cache_.insert(key, new QPixmap(pixmap));
        return pixmap;
    }

    int renders() const { return renders_; }
    int reuses() const { return reuses_; }

private:
    QCache<Key, QPixmap> cache_;
    int renders_ = 0;
    int reuses_ = 0;
};

}  // namespace tavumo
