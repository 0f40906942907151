#pragma once

// The artwork cache of the 55 card pictures. Start-up waits for load(), which decodes every
// card image once, so that drawing a card never waits for a file or a decoder; the card views
// then look images up by path and draw their own fallback face when one is missing.

#include <QFuture>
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

    // The decoded picture, or none when it was not decoded (not yet, or its file was missing
    // or broken). Only for the UI thread.
    static std::optional<QImage> image(const QString& path);

    // Decodes every picture once. The first call starts the run's single decoding task; later
    // calls return the same task. Call it on the UI thread; the task completes through that
    // thread's event loop, also when files are missing or broken or their decoding throws
    // (each is reported once with qWarning as "decoding <path>: <reason>" and its card is drawn
    // with its fallback face). The decoder threads are stopped and joined before the
    // application object is destroyed.
    static QFuture<void> load();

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

    // Bytes held by the decoded pictures.
    static qsizetype decodedBytes();

    // Tests and benchmarks only: forget the decoded pictures and the finished decoding task so
    // the next load() starts afresh. Waits for a running task first.
    static void resetForTesting();
};

}  // namespace tavumo
