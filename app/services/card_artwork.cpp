#include "card_artwork.h"

#include "services/card_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QImageReader>
#include <QObject>
#include <QPromise>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

namespace tavumo {
namespace {

// Six files in flight on as many decoders as there are cores (at most six). Start-up waits for
// the whole deck before it shows the first screen, so the interface thread has nothing else to
// do meanwhile, and every millisecond of the wait is felt by the player. Low priority where the
// system honours it (Windows does; Linux keeps them at normal priority).
constexpr int kFilesInFlight = 6;

struct DecodeResult {
    QImage image;
    QString error;
};

// The game's own decoder: the PNG straight from its file, at its own size. QImageReader refuses
// a picture that claims more pixels than its allocation limit allows.
QImage readPng(const QString& filePath, QString& error) {
    QImageReader reader(filePath, "png");  // every card file is a PNG
    QImage image = reader.read();
    if (image.isNull()) error = reader.errorString();
    return image;
}

// Runs on a decoder thread. Whatever becomes of the file, a result comes back: a card that
// cannot be decoded is drawn with its fallback face, and start-up must still complete.
DecodeResult decodeSafely(const CardArtwork::Decoder& decoder, const QString& root,
                          const QString& path) {
    try {
        QString error;
        QImage image = decoder(QDir(root).filePath(path), error);
        if (image.isNull()) return {{}, error.isEmpty() ? QStringLiteral("no picture") : error};
        return {std::move(image), {}};
    } catch (const std::exception& failure) {
        return {{}, QString::fromLocal8Bit(failure.what())};
    } catch (...) {
        return {{}, QStringLiteral("unknown failure")};
    }
}

// The decoder threads, and the object on the interface thread through whose event queue the
// pictures come back.
struct Decoders {
    QThreadPool pool;
    QObject context;
};

struct Cache {
    QString assetRoot;
    CardArtwork::Decoder decoder;
    QHash<QString, QImage> images;
    std::optional<QFuture<void>> decoding;
    std::unique_ptr<Decoders> decoders;

    ~Cache() { stopDecoders(); }

    // Ends the decoding in order: files not started yet are dropped, the running ones are
    // waited for, the threads are joined, and pictures still on their way back are dropped with
    // the context. Runs before the application object goes, and at the latest with the cache,
    // so no decoder thread is left while the process destroys its static objects.
    void stopDecoders() {
        if (!decoders) return;
        decoders->pool.clear();
        decoders->pool.waitForDone();
        decoders.reset();
    }
};

Cache& cache() {
    static Cache instance;
    return instance;
}

Decoders& decoders() {
    Cache& c = cache();
    if (!c.decoders) {
        c.decoders = std::make_unique<Decoders>();
        c.decoders->pool.setMaxThreadCount(
            std::clamp(QThread::idealThreadCount(), 1, kFilesInFlight));
        c.decoders->pool.setThreadPriority(QThread::LowPriority);
        qAddPostRoutine([] { cache().stopDecoders(); });
    }
    return *c.decoders;
}

// One run of the deck: a shared cursor over the paths, only ever read and advanced on the UI
// thread, so no two loaders take the same picture.
struct DeckRun {
    QStringList paths;
    QString root;
    CardArtwork::Decoder decoder;
    qsizetype cursor = 0;
    int loaders = 0;
    QPromise<void> done;
};

void takeNext(const std::shared_ptr<DeckRun>& run);

// Back on the interface thread, which alone touches the cache and the cursor.
void keep(const std::shared_ptr<DeckRun>& run, const QString& path, const DecodeResult& result) {
    // Named by its full path, so the player can find the file.
    if (result.image.isNull())
        qWarning().noquote() << QStringLiteral("decoding %1: %2")
                                    .arg(QDir(run->root).filePath(path), result.error);
    else
        cache().images.insert(path, result.image);
    takeNext(run);
}

void takeNext(const std::shared_ptr<DeckRun>& run) {
    if (run->cursor >= run->paths.size()) {
        if (--run->loaders == 0) run->done.finish();
        return;
    }
    const QString path = run->paths.at(run->cursor++);
    Decoders& d = decoders();
    d.pool.start([run, path, context = &d.context] {
        DecodeResult result = decodeSafely(run->decoder, run->root, path);
        QMetaObject::invokeMethod(
            context, [run, path, result = std::move(result)] { keep(run, path, result); },
            Qt::QueuedConnection);
    });
}

QFuture<void> decodeDeck() {
    auto run = std::make_shared<DeckRun>();
    run->paths = CardArtwork::deckPaths();
    run->root = CardArtwork::assetRoot();
    run->decoder = cache().decoder ? cache().decoder : readPng;
    run->loaders = kFilesInFlight;
    run->done.start();
    QFuture<void> future = run->done.future();
    for (int i = 0; i < kFilesInFlight; ++i) takeNext(run);
    return future;
}

}  // namespace

const QString CardArtwork::kBackPath = card_files::backPath();

QString CardArtwork::pathFor(const PlayingCard& card) {
    return card_files::pathFor(card);
}

QStringList CardArtwork::deckPaths() {
    return card_files::deckPaths();
}

std::optional<QImage> CardArtwork::image(const QString& path) {
    const auto found = cache().images.constFind(path);
    if (found == cache().images.cend()) return std::nullopt;
    return *found;
}

QFuture<void> CardArtwork::load() {
    Cache& c = cache();
    if (!c.decoding) c.decoding = decodeDeck();
    return *c.decoding;
}

void CardArtwork::setAssetRoot(const QString& root) {
    cache().assetRoot = root;
}

QString CardArtwork::assetRoot() {
    const QString& root = cache().assetRoot;
    return root.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/data") : root;
}

qsizetype CardArtwork::decodedBytes() {
    qsizetype total = 0;
    for (const QImage& image : std::as_const(cache().images)) total += image.sizeInBytes();
    return total;
}

void CardArtwork::setDecoder(Decoder decoder) {
    cache().decoder = std::move(decoder);
}

void CardArtwork::resetForTesting() {
    Cache& c = cache();
    if (c.decoding) {
        // The pictures come back through this thread's event loop: keep it turning until the
        // last one is in, then let the decoder threads finish with their tasks.
        while (!c.decoding->isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (c.decoders) c.decoders->pool.waitForDone();
    }
    c.decoding.reset();
    c.images.clear();
}

}  // namespace tavumo
