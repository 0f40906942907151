#pragma once

// The artwork cache of the 55 card pictures. load() reads and decodes every card file once, on a
// decoder thread; start-up waits only for the cards its first screen shows (loadFirst), and a
// table waits for the whole deck (whenLoaded). The cache keeps every file's compressed bytes and
// only the last few decoded pictures: what the game paints are the pictures scaled to each
// card's size, which the card views keep, so a picture is decoded again from its bytes only
// when a card is drawn at a new size. The card views look pictures up by path and draw their
// own fallback face when one is missing.

#include <QFuture>
#include <QObject>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "models/playing_card.h"

namespace tavumo {

class CardArtwork {
public:
    CardArtwork() = delete;

    // The one back design of the game.
    static const QString kBackPath;

    // "assets/cards/10_hearts.png", "assets/cards/joker_black.png": the card's picture,
    // relative to the asset root.
    static QString pathFor(const PlayingCard& card);
    // All 55 pictures in decoding order: the back; hearts, diamonds, clubs and spades from ace
    // to king; the red and the black Joker.
    static QStringList deckPaths();

    // The decoded picture, or none when it has none (not read yet, or its file was missing
    // or broken). A picture no longer among the last few decoded is decoded again from its
    // bytes, on this thread. Only for the UI thread.
    static std::optional<QImage> image(const QString& path);
    // The picture of `path` scaled smoothly to `pixels`, decoded from its bytes and scaled on a
    // decoder thread: for a card drawn at a size it was never drawn at, while another size of it
    // stands in. A null image when it has no picture. Call it on the UI thread.
    static QFuture<QImage> scaledLater(const QString& path, QSize pixels);
    // A number that names the picture of `path` for the whole run, the same after every
    // decoding of it, for the caches of drawn cards; 0 while it has none. Cheap.
    static qint64 artworkKey(const QString& path);

    // Reads and decodes every picture once. The first call starts the run's single decoding
    // task; later calls return the same task. Call it on the UI thread; the task completes
    // through that thread's event loop, also when files are missing or broken or their decoding
    // throws (each is reported once with qWarning as "decoding <path>: <reason>" and its card is
    // drawn with its fallback face). The decoder threads are stopped and joined before the
    // application object is destroyed.
    static QFuture<void> load();
    // The same run, with `paths` taken ahead of every file not yet started; completes once
    // these are in (with or without a picture), usually long before the rest of the deck.
    static QFuture<void> loadFirst(const QStringList& paths);
    // Whether the whole deck is in.
    static bool isLoaded();
    // Runs `then` once the whole deck is in (at once when it is), unless `context` is gone by
    // then; starts the load if nothing did.
    static void whenLoaded(const QObject* context, std::function<void()> then);

    // Reads one picture file into an image, or returns a null image and leaves the reason in
    // error; it may also throw. Runs on a decoder thread, several at a time.
    using Decoder = std::function<QImage(const QString& filePath, QString& error)>;
    // The game reads the PNG straight from its file; tests hand in decoders that fail. Set it
    // before a load(); an empty decoder restores the game's own.
    static void setDecoder(Decoder decoder);

    // The folder that holds "assets/"; by default the "data" folder beside the executable.
    // Set it before the first load().
    static void setAssetRoot(const QString& root);
    static QString assetRoot();

    // Bytes held by the decoded pictures kept, and by the files' compressed bytes.
    static qsizetype decodedBytes();
    static qsizetype fileBytes();
    // How many decoded pictures are kept at most: a picture is needed only while a card view
    // scales it to a new size, and the views keep what they scaled.
    static constexpr int kDecodedLimit = 4;

    // Tests and benchmarks only: forget the decoded pictures and the finished decoding task so
    // the next load() starts afresh. Waits for a running task first.
    static void resetForTesting();
};

}  // namespace tavumo
