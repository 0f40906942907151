// The artwork cache: the path of every card, and a start-up load that survives missing and
// broken card files while every other card still gets its picture.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QSet>
#include <QTemporaryDir>

#include <functional>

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
        warnings().clear();
        previousHandler_ = qInstallMessageHandler(captureWarning);
    }

    void TearDown() override {
        qInstallMessageHandler(previousHandler_);
        CardArtwork::resetForTesting();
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
    if (c.file) c.damage(root_.filePath(damaged));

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
        EXPECT_TRUE(warnings().first().contains(QStringLiteral("decoding ") + damaged))
            << qPrintable(warnings().first());
    } else {
        EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join(QLatin1Char('\n')));
    }
}

void truncateToHalf(const QString& filePath) {
    QFile file(filePath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() / 2));
}

INSTANTIATE_TEST_SUITE_P(
    Decks, CardArtworkLoad,
    testing::Values(DamageCase{"intact", nullptr, {}},
                    DamageCase{"missing", "7_clubs.png",
                               [](const QString& f) { ASSERT_TRUE(QFile::remove(f)); }},
                    DamageCase{"truncated", "king_hearts.png", truncateToHalf},
                    DamageCase{"not_a_png", "back_blue.png",
                               [](const QString& f) {
                                   QFile file(f);
                                   ASSERT_TRUE(
                                       file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                                   file.write("not a picture");
                               }}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(CardArtworkLoad, FinishedLoadIsSharedAndReadsNoFileAgain) {
    ASSERT_TRUE(waitFor(CardArtwork::load()));
    ASSERT_TRUE(QDir(root_.filePath(QStringLiteral("assets"))).removeRecursively());

    const QFuture<void> again = CardArtwork::load();
    EXPECT_TRUE(again.isFinished());
    EXPECT_TRUE(CardArtwork::image(CardArtwork::kBackPath).has_value());
    EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join(QLatin1Char('\n')));
}

}  // namespace
}  // namespace tavumo
