#pragma once

// A bounded cache of finished pictures (card faces at a size, shadows, scaled artwork): a page
// shows a few dozen different ones, each drawn once and then reused. It holds at most a budget
// of bytes (a round shows dozens of status lines, each with a shadow of its own); beyond it, and
// when sizes keep changing (a window being resized), the least recently used go.

#include <QCache>
#include <QPixmap>

#include <algorithm>

namespace tavumo {

template <typename Key>
class PixmapCache {
public:
    explicit PixmapCache(qint64 budgetBytes)
        : cache_(static_cast<qsizetype>(std::max<qint64>(1, budgetBytes / 1024))) {}

    // The picture for `key`, drawn by `render` when it is not held.
    template <typename Render>
    QPixmap get(const Key& key, Render render) {
        if (const QPixmap* found = find(key)) return *found;
        QPixmap pixmap = render();
        insert(key, pixmap);
        return pixmap;
    }

    // The picture held for `key`, or none; counts as a use.
    const QPixmap* find(const Key& key) {
        const QPixmap* found = cache_.object(key);
        if (found != nullptr) ++reuses_;
        return found;
    }

    // Some picture held whose key passes `test` (another size of the same picture), or none.
    template <typename Test>
    const QPixmap* findAny(Test test) {
        const QList<Key> keys = cache_.keys();
        for (const Key& key : keys) {
            if (test(key)) return cache_.object(key);
        }
        return nullptr;
    }

    void insert(const Key& key, const QPixmap& pixmap) {
        ++renders_;
        const qint64 bytes = qint64(pixmap.width()) * pixmap.height() * 4;
        cache_.insert(key, new QPixmap(pixmap),
                      static_cast<qsizetype>(std::max<qint64>(1, bytes / 1024)));
    }

    int renders() const { return renders_; }
    int reuses() const { return reuses_; }

private:
    QCache<Key, QPixmap> cache_;  // costs in KiB
    int renders_ = 0;
    int reuses_ = 0;
};

}  // namespace tavumo
