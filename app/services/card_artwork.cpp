#include "card_artwork.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QObject>
#include <QPromise>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <memory>
#include <utility>

namespace tavumo {
namespace {

// Six files in flight on no more decoders than cores, at low priority where the system honours
// it (Windows does; Linux keeps them at normal priority): the first screen is painted while
// the deck decodes and must not stutter.
constexpr int kFilesInFlight = 6;

struct DecodeResult {
    QImage image;
    QString error;
};

struct Cache {
    QString assetRoot;
    QHash<QString, QImage> images;
    std::optional<QFuture<void>> decoding;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

QThreadPool& decoderPool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, kFilesInFlight));
        p->setThreadPriority(QThread::LowPriority);
        return p;
    }();
    return *pool;
}

// Continuations of the decoders run on the thread of this object, the UI thread.
QObject& uiContext() {
    static QObject* context = new QObject;
    return *context;
}

// Runs on a decoder thread: reads the file's bytes and decodes its first frame at its own size.
DecodeResult decodeFile(const QString& filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) return {{}, file.errorString()};
    QByteArray bytes = file.readAll();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");  // every card file is a PNG
    QImage image = reader.read();
    if (image.isNull()) return {{}, reader.errorString()};
    return {std::move(image), {}};
}

// One run of the deck: a shared cursor over the paths, only ever read and advanced on the UI
// thread, so no two loaders take the same picture.
struct DeckRun {
    QStringList paths;
    QString root;
    qsizetype cursor = 0;
    int loaders = 0;
    QPromise<void> done;
};

void takeNext(const std::shared_ptr<DeckRun>& run) {
    if (run->cursor >= run->paths.size()) {
        if (--run->loaders == 0) run->done.finish();
        return;
    }
    const QString path = run->paths.at(run->cursor++);
    QtConcurrent::run(&decoderPool(), decodeFile, QDir(run->root).filePath(path))
        .then(&uiContext(), [run, path](const DecodeResult& result) {
            if (result.image.isNull())
                qWarning().noquote() << QStringLiteral("decoding %1: %2").arg(path, result.error);
            else
                cache().images.insert(path, result.image);
            takeNext(run);
        });
}

QFuture<void> decodeDeck() {
    auto run = std::make_shared<DeckRun>();
    run->paths = CardArtwork::deckPaths();
    run->root = CardArtwork::assetRoot();
    run->loaders = kFilesInFlight;
    run->done.start();
    QFuture<void> future = run->done.future();
    for (int i = 0; i < kFilesInFlight; ++i) takeNext(run);
    return future;
}

// Words for the ace and the court cards; the numbers go by their label, so the ten is "10".
QString rankWord(const PlayingCard& card) {
    switch (card.value()) {
        case CardValue::ace:
            return QStringLiteral("ace");
        case CardValue::jack:
            return QStringLiteral("jack");
        case CardValue::queen:
            return QStringLiteral("queen");
        case CardValue::king:
            return QStringLiteral("king");
        default:
            return QString::fromUtf8(card.valueLabel());
    }
}

QString suitWord(Suit suit) {
    return QString::fromUtf8(name(suit));
}

}  // namespace

const QString CardArtwork::kBackPath = QStringLiteral("assets/cards/back_blue.png");

QString CardArtwork::pathFor(const PlayingCard& card) {
    if (card.isJoker()) {
        return card.jokerColor() == JokerColor::black
                   ? QStringLiteral("assets/cards/joker_black.png")
                   : QStringLiteral("assets/cards/joker_red.png");
    }
    return QStringLiteral("assets/cards/%1_%2.png").arg(rankWord(card), suitWord(*card.suit()));
}

QStringList CardArtwork::deckPaths() {
    QStringList paths{kBackPath};
    for (const Suit suit : kAllSuits)
        for (const CardValue value : kSuitValues) paths << pathFor(PlayingCard(suit, value));
    // Both Jokers, whatever the mode: the mode is chosen after start-up.
    paths << pathFor(PlayingCard::joker(JokerColor::red))
          << pathFor(PlayingCard::joker(JokerColor::black));
    return paths;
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

void CardArtwork::resetForTesting() {
    Cache& c = cache();
    if (c.decoding) {
        // The continuations run on this thread's event loop: keep it turning until they end.
        while (!c.decoding->isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    c.decoding.reset();
    c.images.clear();
}

}  // namespace tavumo
