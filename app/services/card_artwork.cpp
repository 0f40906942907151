#include "card_artwork.h"

#include "services/card_files.h"
#include "services/start_up_worker.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace tavumo {
namespace {

// At most six files in flight, on fewer decoder threads than there are cores: after the first
// frame the deck decodes while the player looks at the menu, and the interface thread must keep
// a core of its own (Linux ignores the low priority asked for below; Windows honours it).
constexpr int kFilesInFlight = 6;

struct DecodeResult {
    QByteArray bytes;  // the file as read, kept to decode the picture again later
    QImage image;
    QString error;
};

// The game's own decoder: the PNG from its bytes, at its own size. QImageReader refuses a
// picture that claims more pixels than its allocation limit allows.
QImage decodePng(const QByteArray& bytes, QString& error) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "png");  // every card file is a PNG
    QImage image = reader.read();
    if (image.isNull()) error = reader.errorString();
    return image;
}

// Runs on a decoder thread. Whatever becomes of the file, a result comes back: a card that
// cannot be decoded is drawn with its fallback face, and start-up must still complete.
DecodeResult decodeSafely(const CardArtwork::Decoder& decoder, const QString& root,
                          const QString& path) {
    try {
        const QString filePath = QDir(root).filePath(path);
        QFile file(filePath);
        if (!file.open(QIODevice::ReadOnly)) return {{}, {}, file.errorString()};
        QByteArray bytes = file.readAll();
        QString error;
        QImage image = decoder ? decoder(filePath, error) : decodePng(bytes, error);
        if (image.isNull())
            return {{}, {}, error.isEmpty() ? QStringLiteral("no picture") : error};
        return {std::move(bytes), std::move(image), {}};
    } catch (const std::exception& failure) {
        return {{}, {}, QString::fromLocal8Bit(failure.what())};
    } catch (...) {
        return {{}, {}, QStringLiteral("unknown failure")};
    }
}

// The decoder threads, and the object on the interface thread through whose event queue the
// pictures come back.
struct Decoders {
    QThreadPool pool;
    QObject context;
};

// One run of the deck: the paths not started yet, only ever read and changed on the UI thread,
// so no two loaders take the same picture.
struct DeckRun {
    QStringList queue;
    QString root;
    CardArtwork::Decoder decoder;
    int loaders = 0;
    QPromise<void> done;
};

// Someone waiting for a few of the pictures.
struct Waiter {
    QSet<QString> missing;
    std::shared_ptr<QPromise<void>> promise;
};

struct Cache {
    QString assetRoot;
    CardArtwork::Decoder decoder;
    // Every file read, compressed, under its path, with the number that names its picture.
    QHash<QString, QByteArray> files;
    QHash<QString, qint64> keys;
    qint64 lastKey = 0;
    // Paths whose file is in, with a picture or without.
    QSet<QString> finished;
    // The last decoded pictures, the most recent last.
    QHash<QString, QImage> decoded;
    QList<QString> recent;
    std::optional<QFuture<void>> decoding;
    std::shared_ptr<DeckRun> run;
    std::vector<Waiter> waiters;
    // Who waits for the whole deck (whenLoaded).
    std::vector<std::pair<QPointer<const QObject>, std::function<void()>>> loadWaiters;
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

    void keepDecoded(const QString& path, const QImage& image) {
        if (decoded.contains(path)) {
            recent.removeOne(path);
        } else if (recent.size() >= CardArtwork::kDecodedLimit) {
            decoded.remove(recent.takeFirst());
        }
        decoded.insert(path, image);
        recent.append(path);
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
            std::clamp(QThread::idealThreadCount() - 1, 1, kFilesInFlight));
        c.decoders->pool.setThreadPriority(QThread::LowPriority);
        qAddPostRoutine([] { cache().stopDecoders(); });
    }
    return *c.decoders;
}

void takeNext(const std::shared_ptr<DeckRun>& run);

// Back on the interface thread, which alone touches the cache and the queue.
void keep(const std::shared_ptr<DeckRun>& run, const QString& path, const DecodeResult& result,
          bool wanted) {
    Cache& c = cache();
    if (result.image.isNull()) {
        // Named by its full path, so the player can find the file.
        qWarning().noquote() << QStringLiteral("decoding %1: %2")
                                    .arg(QDir(run->root).filePath(path), result.error);
    } else {
        c.files.insert(path, result.bytes);
        c.keys.insert(path, ++c.lastKey);
        // Pictures someone waits for are about to be painted; the rest were only checked.
        if (wanted) c.keepDecoded(path, result.image);
    }
    c.finished.insert(path);
    // Waiters may ask for more as they finish: take them out first.
    std::vector<std::shared_ptr<QPromise<void>>> ready;
    for (auto it = c.waiters.begin(); it != c.waiters.end();) {
        it->missing.remove(path);
        if (it->missing.isEmpty()) {
            ready.push_back(it->promise);
            it = c.waiters.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& promise : ready) promise->finish();
    takeNext(run);
}

bool isWanted(const QString& path) {
    for (const Waiter& waiter : cache().waiters)
        if (waiter.missing.contains(path)) return true;
    return false;
}

void takeNext(const std::shared_ptr<DeckRun>& run) {
    if (run->queue.isEmpty()) {
        if (--run->loaders == 0) run->done.finish();
        return;
    }
    const QString path = run->queue.takeFirst();
    const bool wanted = isWanted(path);
    Decoders& d = decoders();
    d.pool.start([run, path, wanted, context = &d.context] {
        DecodeResult result = decodeSafely(run->decoder, run->root, path);
        QMetaObject::invokeMethod(
            context,
            [run, path, wanted, result = std::move(result)] { keep(run, path, result, wanted); },
            Qt::QueuedConnection);
    });
}

QFuture<void> decodeDeck(const QStringList& first) {
    auto run = std::make_shared<DeckRun>();
    run->queue = first;
    for (const QString& path : CardArtwork::deckPaths())
        if (!first.contains(path)) run->queue << path;
    run->root = CardArtwork::assetRoot();
    run->decoder = cache().decoder;
    run->loaders = kFilesInFlight;
    run->done.start();
    cache().run = run;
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
    Cache& c = cache();
    if (const auto found = c.decoded.constFind(path); found != c.decoded.cend()) return *found;
    const auto file = c.files.constFind(path);
    if (file == c.files.cend()) return std::nullopt;
    QString error;
    const QImage image = decodePng(*file, error);
    if (image.isNull()) return std::nullopt;  // it decoded once: only memory can be short now
    c.keepDecoded(path, image);
    return image;
}

QFuture<QImage> CardArtwork::scaledLater(const QString& path, QSize pixels) {
    Cache& c = cache();
    // Both are shared copies, only read on the decoder thread.
    const QImage decoded = c.decoded.value(path);
    const QByteArray bytes = c.files.value(path);
    return runOn(decoders().pool, [decoded, bytes, pixels]() -> QImage {
        QImage image = decoded;
        if (image.isNull() && !bytes.isEmpty()) {
            QString error;
            image = decodePng(bytes, error);
        }
        if (image.isNull() || pixels.isEmpty()) return {};
        return image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    });
}

qint64 CardArtwork::artworkKey(const QString& path) {
    return cache().keys.value(path, 0);
}

QFuture<void> CardArtwork::load() {
    return loadFirst({});
}

QFuture<void> CardArtwork::loadFirst(const QStringList& paths) {
    Cache& c = cache();
    QSet<QString> missing;
    for (const QString& path : paths)
        if (!c.finished.contains(path)) missing.insert(path);
    if (!c.decoding) {
        c.decoding = decodeDeck(paths);
    } else if (c.run) {
        // Ahead of the files not started yet, in the order asked.
        for (auto it = paths.crbegin(); it != paths.crend(); ++it)
            if (c.run->queue.removeOne(*it)) c.run->queue.prepend(*it);
    }
    if (paths.isEmpty()) return *c.decoding;
    if (missing.isEmpty()) return QtFuture::makeReadyFuture();
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    c.waiters.push_back({std::move(missing), promise});
    return promise->future();
}

bool CardArtwork::isLoaded() {
    const Cache& c = cache();
    return c.decoding && c.decoding->isFinished();
}

void CardArtwork::whenLoaded(const QObject* context, std::function<void()> then) {
    QFuture<void> deck = load();
    if (deck.isFinished()) return then();
    // A future runs one continuation only (a second one takes the first one's place): all who
    // wait are kept here, and one continuation tells them all. The deck finishes on this
    // thread, which runs it at once.
    Cache& c = cache();
    const bool first = c.loadWaiters.empty();
    c.loadWaiters.push_back({QPointer<const QObject>(context), std::move(then)});
    if (!first) return;
    deck.then([] {
        const auto waiters = std::exchange(cache().loadWaiters, {});
        for (const auto& [guard, waiting] : waiters) {
            if (guard) waiting();
        }
    });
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
    for (const QImage& image : std::as_const(cache().decoded)) total += image.sizeInBytes();
    return total;
}

qsizetype CardArtwork::fileBytes() {
    qsizetype total = 0;
    for (const QByteArray& bytes : std::as_const(cache().files)) total += bytes.size();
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
    c.run.reset();
    c.waiters.clear();
    c.loadWaiters.clear();
    c.files.clear();
    c.keys.clear();
    c.finished.clear();
    c.decoded.clear();
    c.recent.clear();
}

}  // namespace tavumo
