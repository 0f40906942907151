// The artwork cache: the path of every card, and a start-up load that survives missing and
// broken card files while every other card still gets its picture.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMutex>
#include <QProcess>
#include <QSemaphore>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <set>
#include <string>

#include "services/card_artwork.h"

namespace tavumo {
namespace {

const QString kGeneratedAssets = QStringLiteral(TAVUMO_TEST_ASSET_DIR);

struct PathCase {
    PlayingCard card;
    const char* path;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.card << " -> " << c.path;
}

class CardArtworkPath : public testing::TestWithParam<PathCase> {};

TEST_P(CardArtworkPath, FollowsTheAssetScheme) {
    EXPECT_EQ(CardArtwork::pathFor(GetParam().card), QString::fromLatin1(GetParam().path));
}

INSTANTIATE_TEST_SUITE_P(
    Cards, CardArtworkPath,
    testing::Values(
        // The ten is named by its numeral, not by its enumerator.
        PathCase{{Suit::hearts, CardValue::ten}, "assets/cards/10_hearts.png"},
        PathCase{{Suit::diamonds, CardValue::two}, "assets/cards/2_diamonds.png"},
        PathCase{{Suit::spades, CardValue::ace}, "assets/cards/ace_spades.png"},
        PathCase{{Suit::clubs, CardValue::queen}, "assets/cards/queen_clubs.png"},
        PathCase{{Suit::clubs, CardValue::jack}, "assets/cards/jack_clubs.png"},
        PathCase{{Suit::hearts, CardValue::king}, "assets/cards/king_hearts.png"},
        PathCase{PlayingCard::joker(JokerColor::black), "assets/cards/joker_black.png"},
        PathCase{PlayingCard::joker(JokerColor::red), "assets/cards/joker_red.png"}));

TEST(CardArtworkDeck, ListsBackSuitsAndJokersOnceEachInDecodingOrder) {
    const QStringList paths = CardArtwork::deckPaths();
    ASSERT_EQ(paths.size(), 55);
    EXPECT_EQ(QSet<QString>(paths.begin(), paths.end()).size(), 55);
    EXPECT_EQ(paths.at(0), QStringLiteral("assets/cards/back_blue.png"));
    EXPECT_EQ(paths.at(0), CardArtwork::kBackPath);
    EXPECT_EQ(paths.at(1), QStringLiteral("assets/cards/ace_hearts.png"));
    EXPECT_EQ(paths.at(13), QStringLiteral("assets/cards/king_hearts.png"));
    EXPECT_EQ(paths.at(14), QStringLiteral("assets/cards/ace_diamonds.png"));
    EXPECT_EQ(paths.at(40), QStringLiteral("assets/cards/ace_spades.png"));
    EXPECT_EQ(paths.at(53), QStringLiteral("assets/cards/joker_red.png"));
    EXPECT_EQ(paths.at(54), QStringLiteral("assets/cards/joker_black.png"));
}

// ---- loading from a copy of the generated cards ----------------------------------------------

// The cache's reports of files it could not decode. The image decoder may add warnings of its
// own, from its threads, which are not counted.
QStringList& warnings() {
    static QStringList captured;
    return captured;
}
QMutex warningsLock;

void captureWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtWarningMsg || !message.startsWith(QStringLiteral("decoding "))) return;
    const QMutexLocker locker(&warningsLock);
    warnings() << message;
}

struct DamageCase {
    const char* name;
    const char* file;  // in assets/cards/, or none for an intact deck
    std::function<void(const QString& filePath)> damage;
    // A decoder that fails on the file by itself; none for the game's own decoder.
    std::function<void()> failDecoding = {};
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class CardArtworkLoad : public testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        const QDir source(kGeneratedAssets + QStringLiteral("/cards"));
        const QDir cards(root_.filePath(QStringLiteral("assets/cards")));
        ASSERT_TRUE(cards.mkpath(QStringLiteral(".")));
        for (const QString& name : source.entryList({QStringLiteral("*.png")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(source.filePath(name), cards.filePath(name)));
        CardArtwork::resetForTesting();
        CardArtwork::setAssetRoot(root_.path());
        CardArtwork::setDecoder({});
        warnings().clear();
        previousHandler_ = qInstallMessageHandler(captureWarning);
    }

    void TearDown() override {
        qInstallMessageHandler(previousHandler_);
        CardArtwork::resetForTesting();
        CardArtwork::setDecoder({});
    }

    static bool waitFor(const QFuture<void>& future) {
        QElapsedTimer clock;
        clock.start();
        while (!future.isFinished() && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return future.isFinished();
    }

    QTemporaryDir root_;
    QtMessageHandler previousHandler_ = nullptr;
};

TEST_P(CardArtworkLoad, CompletesAndCachesEveryReadableCard) {
    const DamageCase& c = GetParam();
    const QString damaged =
        c.file ? QStringLiteral("assets/cards/") + QLatin1String(c.file) : QString();
    if (c.damage) c.damage(root_.filePath(damaged));
    if (c.failDecoding) {
        // Every other file is read as the game reads it.
        CardArtwork::setDecoder(
            [damaged, fail = c.failDecoding](const QString& filePath, QString& error) {
                if (filePath.endsWith(damaged)) fail();
                QImageReader reader(filePath, "png");
                QImage image = reader.read();
                if (image.isNull()) error = reader.errorString();
                return image;
            });
    }

    // Start-up may ask more than once; it is one task, so every file is read and reported once.
    const QFuture<void> first = CardArtwork::load();
    const QFuture<void> second = CardArtwork::load();
    ASSERT_TRUE(waitFor(first));
    EXPECT_TRUE(second.isFinished());
    EXPECT_FALSE(first.isCanceled());

    int present = 0;
    for (const QString& path : CardArtwork::deckPaths()) {
        const std::optional<QImage> image = CardArtwork::image(path);
        if (path == damaged) {
            EXPECT_FALSE(image.has_value()) << qPrintable(path);
            continue;
        }
        ASSERT_TRUE(image.has_value()) << qPrintable(path);
        EXPECT_EQ(image->size(), QSize(250, 350)) << qPrintable(path);
        ++present;
    }
    EXPECT_EQ(present, c.file ? 54 : 55);
    EXPECT_FALSE(CardArtwork::image(QStringLiteral("assets/cards/11_hearts.png")).has_value());
    EXPECT_FALSE(CardArtwork::image(QStringLiteral("cards/ace_hearts.png")).has_value());

    if (c.file) {
        ASSERT_EQ(warnings().size(), 1) << qPrintable(warnings().join(QLatin1Char('\n')));
        EXPECT_TRUE(warnings().first().startsWith(QStringLiteral("decoding ") +
                                                  root_.filePath(damaged) + u':'))
            << qPrintable(warnings().first());
    } else {
        EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join(QLatin1Char('\n')));
    }
}

void truncateTo(const QString& filePath, qint64 size) {
    QFile file(filePath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(size < 0 ? file.size() / 2 : size));
}

std::uint32_t crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= std::uint8_t(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A well-formed picture header that claims 100000 by 100000 pixels (40 GB once decoded) in
// front of the card's own pixel data.
void claimEnormousSize(const QString& filePath) {
    QFile file(filePath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray png = file.readAll();
    ASSERT_EQ(png.mid(12, 4), QByteArray("IHDR"));
    const QByteArray side = QByteArray::fromHex("000186A0");  // 100000, big-endian
    png.replace(16, 4, side).replace(20, 4, side);
    const std::uint32_t crc = crc32(png.mid(12, 17));  // chunk type and data
    for (int i = 0; i < 4; ++i) png[29 + i] = char(crc >> (24 - 8 * i));
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(png), png.size());
    file.close();
    ASSERT_EQ(QImageReader(filePath).size(), QSize(100000, 100000)) << "the header must be valid";
}

void replaceByFolder(const QString& filePath) {
    ASSERT_TRUE(QFile::remove(filePath));
    ASSERT_TRUE(QDir().mkdir(filePath));
}

// A link to itself cannot be opened, also not by root, for whom no file is unreadable.
void makeUnreadable(const QString& filePath) {
    ASSERT_TRUE(QFile::remove(filePath));
    ASSERT_TRUE(QFile::link(filePath, filePath));
}

INSTANTIATE_TEST_SUITE_P(
    Decks, CardArtworkLoad,
    testing::Values(
        DamageCase{"intact", nullptr, {}},
        DamageCase{"missing", "7_clubs.png",
                   [](const QString& f) { ASSERT_TRUE(QFile::remove(f)); }},
        DamageCase{"unreadable", "ace_diamonds.png", makeUnreadable},
        DamageCase{"empty", "joker_black.png", [](const QString& f) { truncateTo(f, 0); }},
        DamageCase{"truncated", "king_hearts.png", [](const QString& f) { truncateTo(f, -1); }},
        DamageCase{"not_a_png", "back_blue.png",
                   [](const QString& f) {
                       QFile file(f);
                       ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                       file.write("not a picture");
                   }},
        DamageCase{"folder_in_its_place", "10_spades.png", replaceByFolder},
        DamageCase{"enormous_size_claimed", "queen_clubs.png", claimEnormousSize},
        // The decoder itself gives up: out of memory, or anything else it may throw.
        DamageCase{"decoding_out_of_memory", "jack_hearts.png", {}, [] { throw std::bad_alloc(); }},
        DamageCase{"decoding_throws_anything", "joker_red.png", {}, [] { throw 42; }}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(CardArtworkLoad, FinishedLoadIsSharedAndReadsNoFileAgain) {
    ASSERT_TRUE(waitFor(CardArtwork::load()));
    ASSERT_TRUE(QDir(root_.filePath(QStringLiteral("assets"))).removeRecursively());

    const QFuture<void> again = CardArtwork::load();
    EXPECT_TRUE(again.isFinished());
    EXPECT_TRUE(CardArtwork::image(CardArtwork::kBackPath).has_value());
    EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join(QLatin1Char('\n')));
}

// Everyone who waits for the deck hears of it once it is in (two tables, a page and its
// preparations), except one that has gone meanwhile; one that asks afterwards hears at once.
TEST_F(CardArtworkLoad, EveryoneWaitingForTheDeckHearsOfIt) {
    int heard = 0;
    QObject first;
    auto gone = std::make_unique<QObject>();
    QObject second;
    CardArtwork::whenLoaded(&first, [&] { ++heard; });
    CardArtwork::whenLoaded(gone.get(), [&] { heard += 100; });
    CardArtwork::whenLoaded(&second, [&] { ++heard; });
    gone.reset();
    ASSERT_TRUE(waitFor(CardArtwork::load()));
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, 2);
    CardArtwork::whenLoaded(&first, [&] { ++heard; });
    EXPECT_EQ(heard, 3);
}

// The menu waits only for the cards of its first frame: they are taken ahead of the rest, and
// their wait ends while the rest of the deck is still held back.
TEST_F(CardArtworkLoad, CardsAskedFirstArriveWhileTheRestIsHeldBack) {
    const QStringList first{CardArtwork::pathFor(PlayingCard(Suit::spades, CardValue::king)),
                            CardArtwork::pathFor(PlayingCard(Suit::clubs, CardValue::queen))};
    auto gate = std::make_shared<QSemaphore>();
    CardArtwork::setDecoder([first, gate](const QString& filePath, QString& error) {
        const bool asked = std::any_of(first.begin(), first.end(),
                                       [&](const QString& path) { return filePath.endsWith(path); });
        if (!asked) gate->acquire();  // the rest of the deck waits for the test
        QImageReader reader(filePath, "png");
        QImage image = reader.read();
        if (image.isNull()) error = reader.errorString();
        return image;
    });
    const QFuture<void> menu = CardArtwork::loadFirst(first);
    const bool arrived = waitFor(menu);
    EXPECT_FALSE(CardArtwork::isLoaded());
    gate->release(1000);
    ASSERT_TRUE(arrived) << "the cards asked for first waited for the rest of the deck";
    for (const QString& path : first) EXPECT_TRUE(CardArtwork::image(path)) << qPrintable(path);
    ASSERT_TRUE(waitFor(CardArtwork::load()));
    EXPECT_TRUE(CardArtwork::isLoaded());
}

// The deck is kept as its files' bytes and a few decoded pictures, not as 55 full-size images;
// a picture let go is decoded again under the same artwork key, so the card views' scaled
// pictures stay valid.
TEST_F(CardArtworkLoad, KeepsFewDecodedPicturesAndDecodesAgainUnderTheSameKey) {
    ASSERT_TRUE(waitFor(CardArtwork::load()));
    const QStringList paths = CardArtwork::deckPaths();
    const qint64 backKey = CardArtwork::artworkKey(CardArtwork::kBackPath);
    EXPECT_NE(backKey, 0);
    const std::optional<QImage> back = CardArtwork::image(CardArtwork::kBackPath);
    ASSERT_TRUE(back);
    for (const QString& path : paths) ASSERT_TRUE(CardArtwork::image(path)) << qPrintable(path);

    const qsizetype oneCard = 250 * 350 * 4;
    EXPECT_LE(CardArtwork::decodedBytes(), CardArtwork::kDecodedLimit * oneCard);
    EXPECT_GT(CardArtwork::fileBytes(), 0);
    EXPECT_LT(CardArtwork::fileBytes() + CardArtwork::decodedBytes(), 55 * oneCard / 2);

    const std::optional<QImage> again = CardArtwork::image(CardArtwork::kBackPath);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *back);
    EXPECT_EQ(CardArtwork::artworkKey(CardArtwork::kBackPath), backKey);
    std::set<qint64> keys;
    for (const QString& path : paths) keys.insert(CardArtwork::artworkKey(path));
    EXPECT_EQ(keys.size(), 55u);
    EXPECT_EQ(CardArtwork::artworkKey(QStringLiteral("assets/cards/11_hearts.png")), 0);
}

// ---- a whole process: start-up and exit -----------------------------------------------------

// Leaving while the decoders are still at work used to crash about one exit in ten: the decoder
// threads outlived the application object and the process's static objects.
TEST(CardArtworkExit, AProcessLeavesCleanlyDuringAndAfterTheLoad) {
    const QString probe = QStringLiteral(TAVUMO_CARD_ARTWORK_EXIT_PROBE);
    const QString data = QStringLiteral(TAVUMO_TEST_DATA_DIR);
    for (const char* when : {"leave-early", "finish"}) {
        const int runs = QLatin1String(when) == QLatin1String("finish") ? 5 : 25;
        for (int run = 0; run < runs; ++run) {
            SCOPED_TRACE(std::string(when) + " #" + std::to_string(run));
            QProcess process;
            process.start(probe, {data, QLatin1String(when)});
            ASSERT_TRUE(process.waitForFinished(60000)) << process.errorString().toStdString();
            const QByteArray errors = process.readAllStandardError();
            ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << errors.toStdString();
            ASSERT_EQ(process.exitCode(), 0) << errors.toStdString();
            ASSERT_FALSE(errors.contains("Sanitizer")) << errors.toStdString();
        }
    }
}

}  // namespace
}  // namespace tavumo
