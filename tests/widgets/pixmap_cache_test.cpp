// The cache of finished pictures: it holds what fits its byte budget, and when a new picture
// overfills it the least recently used ones go.

#include <gtest/gtest.h>

#include <QPixmap>

#include "theme/pixmap_cache.h"

namespace tavumo {
namespace {

// A picture of `kib` KiB (four bytes a pixel), filled so that it can be told apart.
QPixmap picture(int kib) {
    QPixmap pixmap(16, 16 * kib);
    pixmap.fill(Qt::darkGreen);
    return pixmap;
}

TEST(PixmapCache, OverfilledTheLeastRecentlyUsedGoFirst) {
    PixmapCache<int> cache(100 * 1024);  // room for four pictures of 25 KiB
    for (int key = 1; key <= 4; ++key) cache.insert(key, picture(25));
    for (int key = 1; key <= 4; ++key) EXPECT_NE(cache.find(key), nullptr) << key;

    // The first is used again, so the second is now the least recently used.
    ASSERT_NE(cache.find(1), nullptr);
    cache.insert(5, picture(25));
    EXPECT_EQ(cache.find(2), nullptr);
    for (int key : {1, 3, 4, 5}) EXPECT_NE(cache.find(key), nullptr) << key;

    // Looked up in that order, the oldest in use are now 1 and 3: a picture as large as half the
    // budget pushes out those two.
    cache.insert(6, picture(50));
    EXPECT_EQ(cache.find(1), nullptr);
    EXPECT_EQ(cache.find(3), nullptr);
    for (int key : {4, 5, 6}) EXPECT_NE(cache.find(key), nullptr) << key;
}

TEST(PixmapCache, DrawsAPictureOnceAndOneLargerThanTheBudgetEveryTime) {
    PixmapCache<int> cache(100 * 1024);
    int drawn = 0;
    const auto draw = [&](int kib) {
        return [&drawn, kib] {
            ++drawn;
            return picture(kib);
        };
    };
    EXPECT_EQ(cache.get(1, draw(10)).height(), 160);
    EXPECT_EQ(cache.get(1, draw(10)).height(), 160);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(cache.renders(), 1);
    EXPECT_EQ(cache.reuses(), 1);

    // Too large to hold: drawn and handed out each time, and what was held stays.
    EXPECT_EQ(cache.get(2, draw(101)).height(), 16 * 101);
    EXPECT_EQ(cache.get(2, draw(101)).height(), 16 * 101);
    EXPECT_EQ(drawn, 3);
    EXPECT_NE(cache.find(1), nullptr);
}

}  // namespace
}  // namespace tavumo
