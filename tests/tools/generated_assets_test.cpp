// What the art generator and the font copy leave in the build's asset folder: every card the
// artwork cache asks for, the two logos, the icon sizes and the three font families.

#include <gtest/gtest.h>

#include <cstdlib>

#include <QCryptographicHash>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>

#include "services/card_artwork.h"
#include "services/game_fonts.h"

namespace tavumo {
namespace {

const QString kAssets = QStringLiteral(TAVUMO_TEST_ASSET_DIR);
constexpr QRgb kRed = 0xFFD41F27;
constexpr QRgb kNearBlack = 0xFF111820;

// The data folder's picture at an asset path such as "assets/cards/ace_hearts.png".
QImage decode(const QString& assetPath) {
    QImageReader reader(kAssets + QLatin1Char('/') + assetPath.section(QLatin1Char('/'), 1));
    QImage image = reader.read();
    return image.convertToFormat(QImage::Format_ARGB32);
}

double opaqueShare(const QImage& image) {
    qsizetype opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) == 255;
    return double(opaque) / double(image.width() * image.height());
}

int count(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

bool cornersClear(const QImage& image) {
    const int r = image.width() - 1;
    const int b = image.height() - 1;
    return qAlpha(image.pixel(0, 0)) == 0 && qAlpha(image.pixel(r, 0)) == 0 &&
           qAlpha(image.pixel(0, b)) == 0 && qAlpha(image.pixel(r, b)) == 0;
}

TEST(GeneratedCards, EveryCardIsAnIvoryFaceWithRoundedCorners) {
    QSet<QByteArray> pictures;
    for (const QString& path : CardArtwork::deckPaths()) {
        SCOPED_TRACE(path.toStdString());
        const QImage card = decode(path);
        ASSERT_FALSE(card.isNull());
        EXPECT_EQ(card.size(), QSize(250, 350));
        EXPECT_TRUE(cornersClear(card));
        EXPECT_EQ(qAlpha(card.pixel(125, 175)), 255);
        EXPECT_GT(opaqueShare(card), 0.97);
        pictures.insert(QCryptographicHash::hash(
            QByteArrayView(card.constBits(), card.sizeInBytes()), QCryptographicHash::Sha1));
    }
    // No two cards share a picture.
    EXPECT_EQ(pictures.size(), 55);
}

TEST(GeneratedCards, FacesUseOnlyTheirOwnSuitColour) {
    const auto check = [](const PlayingCard& card) {
        SCOPED_TRACE(card.toString());
        const QImage face = decode(CardArtwork::pathFor(card));
        const QRgb own = card.isRed() ? kRed : kNearBlack;
        const QRgb other = card.isRed() ? kNearBlack : kRed;
        EXPECT_GT(count(face, own), 200);
        EXPECT_EQ(count(face, other), 0);
    };
    for (const Suit suit : kAllSuits)
        for (const CardValue value : kSuitValues) check(PlayingCard(suit, value));
    check(PlayingCard::joker(JokerColor::red));
    check(PlayingCard::joker(JokerColor::black));
}

TEST(GeneratedLogos, GoldLogoAndPaleGlassLogoOnClearGround) {
    const QImage logo = decode(QStringLiteral("assets/images/logo.png"));
    const QImage glass = decode(QStringLiteral("assets/images/glass_logo_transparent.png"));
    for (const QImage* image : {&logo, &glass}) {
        ASSERT_FALSE(image->isNull());
        EXPECT_EQ(image->size(), QSize(900, 300));
        EXPECT_TRUE(cornersClear(*image));
    }
    EXPECT_GT(count(logo, 0xFFFFD45E), 5000);  // the wordmark's gold
    EXPECT_GT(count(logo, 0xFFF4C854), 1000);  // the jester's gold
    int strongestGlass = 0;
    qsizetype painted = 0;
    for (int y = 0; y < glass.height(); ++y) {
        for (int x = 0; x < glass.width(); ++x) {
            strongestGlass = std::max(strongestGlass, qAlpha(glass.pixel(x, y)));
            painted += qAlpha(glass.pixel(x, y)) > 0;
        }
    }
    // Glass lets the table show through: drawn, but nowhere close to opaque.
    EXPECT_GT(painted, 10000);
    EXPECT_LT(strongestGlass, 200);
}

TEST(GeneratedIcon, EverySizeIsARoundedTile) {
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage icon = decode(QStringLiteral("assets/images/icon_%1.png").arg(size));
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_TRUE(cornersClear(icon));
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }
}

// At 16 and 24 pixels the jester's pale face would be a blur: those sizes carry the gold cap
// alone, bold enough to fill a good part of the tile, with nothing pale in it.
TEST(GeneratedIcon, SmallSizesShowABoldGoldCapWithoutThePaleFace) {
    for (const int size : {16, 22, 24}) {
        SCOPED_TRACE(size);
        const QImage icon = decode(QStringLiteral("assets/images/icon_%1.png").arg(size));
        ASSERT_FALSE(icon.isNull());
        int gold = 0, pale = 0, inside = 0;
        for (int y = 2; y < size - 2; ++y) {
            for (int x = 2; x < size - 2; ++x) {
                const QColor c = icon.pixelColor(x, y);
                ++inside;
                gold += c.red() > 180 && c.green() > 150 && c.blue() < 140;
                pale += c.lightness() > 200 && c.saturation() < 100;
            }
        }
        EXPECT_GT(gold, inside / 5);
        EXPECT_EQ(pale, 0);
    }
}

// The copied files answer to the game's three family names once start-up has registered them.
TEST(CopiedFonts, TheGameFindsItsThreeFamiliesByName) {
    EXPECT_EQ(GameFonts::registerAll(kAssets + QStringLiteral("/..")), QStringList());
    const struct {
        const QString& name;
        const char* face;
    } families[] = {{GameFonts::kDefaultFamily, "Comic Neue"},
                    {GameFonts::kSymbolFamily, "DejaVu Sans"},
                    {GameFonts::kPlainFamily, "Roboto"}};
    for (const auto& family : families) {
        SCOPED_TRACE(family.face);
        EXPECT_EQ(QFontInfo(QFont(family.name)).family(), QLatin1String(family.face));
        // Without fontconfig's loose matching (Windows) only the substitution finds the face.
        EXPECT_TRUE(family.name == QLatin1String(family.face) ||
                    QFont::substitutes(family.name)
                        .contains(QLatin1String(family.face), Qt::CaseInsensitive));
    }
    // A list of the names, as the lettering and the card faces ask for them, finds the faces
    // too, in the order asked.
    QFont listed;
    listed.setFamilies(GameFonts::withFaces({GameFonts::kDefaultFamily, GameFonts::kPlainFamily}));
    EXPECT_EQ(QFontInfo(listed).family(), QStringLiteral("Comic Neue"));
    listed.setFamilies(GameFonts::withFaces({GameFonts::kSymbolFamily, GameFonts::kPlainFamily}));
    EXPECT_EQ(QFontInfo(listed).family(), QStringLiteral("DejaVu Sans"));
    const QFontMetrics symbols{QFont(GameFonts::kSymbolFamily)};
    for (const char16_t symbol : {u'♥', u'♦', u'♣', u'♠', u'★'}) {
        EXPECT_TRUE(symbols.inFont(QChar(symbol))) << int(symbol);
    }
}

TEST(CopiedFonts, MissingFilesAreReportedAndStartUpGoesOn) {
    EXPECT_EQ(GameFonts::registerAll(QStringLiteral("/nonexistent")).size(), 5);
}

QImage renderSvg(const QString& file, int size) {
    QSvgRenderer renderer(kAssets + QStringLiteral("/images/") + file);
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (!renderer.isValid()) return {};
    QPainter p(&image);
    renderer.render(&p);
    return image;
}

// The scalable icon is the largest picture in vector form: drawn at 128 pixels it matches the
// 128 pixel picture but for the edges that two painters smooth differently.
TEST(GeneratedIcon, TheScalableIconLooksLikeThePictures) {
    const QImage svg = renderSvg(QStringLiteral("icon.svg"), 128);
    const QImage png = decode(QStringLiteral("assets/images/icon_128.png"));
    ASSERT_FALSE(svg.isNull());
    ASSERT_FALSE(png.isNull());
    EXPECT_TRUE(cornersClear(svg));
    int differing = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const QRgb a = svg.pixel(x, y);
            const QRgb b = png.pixel(x, y);
            differing += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                             std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b)) >
                         48;
        }
    }
    EXPECT_LT(differing, 128 * 128 / 20);
}

// The symbolic icon is one grey on nothing, which the desktop recolours: the cap, filling a
// good part of its 16 pixels.
TEST(GeneratedIcon, TheSymbolicIconIsTheCapInOneColour) {
    const QImage icon = renderSvg(QStringLiteral("icon-symbolic.svg"), 16);
    ASSERT_FALSE(icon.isNull());
    int covered = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QColor c = QColor::fromRgba(icon.pixel(x, y));
            if (c.alpha() < 200) continue;  // edges blend in rounding
            ++covered;
            for (const int channel : {c.red(), c.green(), c.blue()})
                EXPECT_NEAR(channel, 0xBE, 2) << x << "," << y;
        }
    }
    EXPECT_GT(covered, 16 * 16 / 4);
}

}  // namespace
}  // namespace tavumo
