// The card views: their spoken names and roles, taps, the drawn faces where artwork is missing,
// and the selected look.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QEventLoop>
#include <QFuture>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "cards.h"
#include "services/card_artwork.h"
#include "widgets/box_shadow_effect.h"
#include "widgets/card_back_widget.h"
#include "widgets/card_painter.h"
#include "widgets/playing_card_widget.h"

namespace tavumo {
namespace {

using test::card;

struct NameCase {
    const char* card;
    const char* name;
};
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.card;
}

class CardNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(CardNameTest, IsAnnouncedByItsName) {
    const PlayingCardWidget view(card(GetParam().card), {76, 106});
    EXPECT_EQ(view.accessibleName().toStdString(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, CardNameTest,
    testing::Values(NameCase{"AS", "Ace of spades"}, NameCase{"10H", "Ten of hearts"},
                    NameCase{"2D", "Two of diamonds"}, NameCase{"7C", "Seven of clubs"},
                    NameCase{"QC", "Queen of clubs"}, NameCase{"KD", "King of diamonds"},
                    NameCase{"JS", "Jack of spades"}, NameCase{"RJ", "red Joker card"},
                    NameCase{"BJ", "black Joker card"}));

TEST(PlayingCardWidgetTest, IsAPressableButtonOnlyWithATapAction) {
    PlayingCardWidget view(card("AS"), {76, 106});
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->role(), QAccessible::Button);
    EXPECT_TRUE(node->actionInterface() == nullptr ||
                node->actionInterface()->actionNames().isEmpty());
    EXPECT_TRUE(view.testAttribute(Qt::WA_TransparentForMouseEvents));

    int taps = 0;
    view.setOnTap([&] { ++taps; });
    EXPECT_EQ(node->role(), QAccessible::Button);
    EXPECT_FALSE(node->state().disabled);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Ace of spades"));
    ASSERT_NE(node->actionInterface(), nullptr);
    ASSERT_TRUE(
        node->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(view.testAttribute(Qt::WA_TransparentForMouseEvents));

    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTest::mouseClick(&view, Qt::LeftButton);
    EXPECT_EQ(taps, 2);

    view.setOnTap({});
    EXPECT_NE(node->role(), QAccessible::Button);
}

TEST(PlayingCardWidgetTest, CornerRadiusFollowsTheWidth) {
    EXPECT_NEAR(CardPainter::decorationFor({76, 106}, 0).radius, 5.7, 1e-9);
    EXPECT_NEAR(CardPainter::decorationFor({34, 48}, 1).radius, 2.55, 1e-9);
    EXPECT_EQ(PlayingCardWidget(card("AS"), {76, 106}).size(), QSize(76, 106));
}

// The artwork decoded once for the suite, with the seven of clubs and the back unreadable.
class CardFaceTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        CardArtwork::resetForTesting();
        CardArtwork::setAssetRoot(QStringLiteral(TAVUMO_TEST_DATA_DIR));
        CardArtwork::setDecoder([](const QString& filePath, QString& error) {
            if (filePath.endsWith(QStringLiteral("7_clubs.png")) ||
                filePath.endsWith(QStringLiteral("back_blue.png"))) {
                error = QStringLiteral("unreadable");
                return QImage();
            }
            return QImage(filePath);
        });
        const QFuture<void> loading = CardArtwork::load();
        while (!loading.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    static void TearDownTestSuite() {
        CardArtwork::setDecoder({});
        CardArtwork::resetForTesting();
    }

    static QImage face(const char* text) {
        PlayingCardWidget view(card(text), {100, 140});
        return view.grab().toImage();
    }

    // Pixels of the region (fractions of the card) far from the ivory of the card.
    static int inked(const QImage& image, QRectF region) {
        int count = 0;
        const QColor ivory = QColor::fromRgba(0xFFFBF8F0);
        for (int y = int(region.top() * image.height()); y < int(region.bottom() * image.height());
             ++y) {
            for (int x = int(region.left() * image.width());
                 x < int(region.right() * image.width()); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - ivory.red()) + std::abs(c.green() - ivory.green()) +
                        std::abs(c.blue() - ivory.blue()) >
                    60) {
                    ++count;
                }
            }
        }
        return count;
    }
};

TEST_F(CardFaceTest, MissingArtworkGivesTheDrawnFaceWhileOthersKeepTheirs) {
    ASSERT_FALSE(CardArtwork::image(CardArtwork::pathFor(card("7C"))));
    ASSERT_TRUE(CardArtwork::image(CardArtwork::pathFor(card("8C"))));
    const QImage drawn = face("7C");
    const QImage artwork = face("8C");
    // The artwork has its corner index; the drawn face only its centred rank and symbol.
    const QRectF corner(0.08, 0.05, 0.2, 0.2);
    EXPECT_GT(inked(artwork, corner), 20);
    EXPECT_EQ(inked(drawn, corner), 0);
    EXPECT_GT(inked(drawn, QRectF(0.3, 0.2, 0.4, 0.6)), 50);
    EXPECT_EQ(inked(drawn, QRectF(0.05, 0.6, 0.2, 0.35)), 0);
    // Near-black ink for a club.
    bool nearBlack = false;
    for (int y = 0; y < drawn.height() && !nearBlack; ++y) {
        for (int x = 0; x < drawn.width() && !nearBlack; ++x) {
            nearBlack = qGray(drawn.pixel(x, y)) < 60;
        }
    }
    EXPECT_TRUE(nearBlack);
}

TEST_F(CardFaceTest, MissingBackGivesTheDarkBlueBack) {
    CardBackWidget back({100, 140});
    EXPECT_EQ(back.accessibleName(), QStringLiteral("Face-down card"));
    EXPECT_TRUE(back.testAttribute(Qt::WA_TransparentForMouseEvents));
    const QImage image = back.grab().toImage();
    EXPECT_EQ(image.pixelColor(20, 20), QColor::fromRgba(0xFF1D355F));
    // The grid symbol in the middle is lighter than the back.
    int light = 0;
    for (int y = 55; y < 85; ++y) {
        for (int x = 35; x < 65; ++x) light += qGray(image.pixel(x, y)) > 90 ? 1 : 0;
    }
    EXPECT_GT(light, 20);
}

TEST_F(CardFaceTest, SelectingLiftsTheCardAndLightsItsBorder) {
    QWidget table;
    table.resize(200, 200);
    table.setStyleSheet(QStringLiteral("background: #132B28"));
    table.setAutoFillBackground(true);
    auto* view = new PlayingCardWidget(card("7C"), {76, 106}, &table);
    view->move(60, 60);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    const auto above = [&] { return table.grab().toImage().pixelColor(98, 54); };
    const QColor background = above();

    view->setSelected(true);
    EXPECT_EQ(view->lift(), 0);  // it moves, it does not jump
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->lift() > 0 && view->lift() < 12; }, 150));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->lift() == 12; }, 400));
    // Six pixels above its place the card now shows: ivory.
    EXPECT_EQ(above(), QColor::fromRgba(0xFFFBF8F0));
    // The gold border runs along its top edge, 12 higher.
    const QColor border = table.grab().toImage().pixelColor(98, 48);
    EXPECT_GT(border.red(), 200);
    EXPECT_LT(border.blue(), 200);

    view->setSelected(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->lift() == 0; }, 400));
    EXPECT_EQ(above(), background);
}

// A card fading in with the deal, or left faint in the hand while it is dragged, is painted
// faint itself, not only its shadow: on black, its face shows at that share of its brightness.
TEST(CardOpacity, ThePaintedFaceTakesTheOpacity) {
    QWidget page;
    page.setAutoFillBackground(true);
    QPalette black = page.palette();
    black.setColor(QPalette::Window, Qt::black);
    page.setPalette(black);
    page.resize(200, 200);
    auto* view = new PlayingCardWidget(card("5D"), {76, 106}, &page);
    view->move(60, 40);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const QPoint middle = view->geometry().center();
    const auto brightness = [&](qreal opacity) {
        view->setOpacity(opacity);
        return qGray(page.grab().toImage().pixel(middle));
    };
    const int full = brightness(1);
    ASSERT_GT(full, 150);  // the ivory face
    for (const qreal opacity : {0.35, 0.6}) {
        SCOPED_TRACE(opacity);
        EXPECT_NEAR(brightness(opacity), opacity * full, 12);
    }
    EXPECT_EQ(brightness(0), 0);
    EXPECT_EQ(brightness(1), full);
}

// A lifted card that moves (dragged over the table) is copied from one picture of it and its
// shadows; the picture is drawn again only when the card's looks change.
TEST_F(CardFaceTest, ALiftedCardMovesAsOnePictureAndIsDrawnAgainWhenItChanges) {
    QWidget table;
    table.resize(400, 300);
    auto* view = new PlayingCardWidget(card("8C"), {100, 140}, &table);
    view->setSelected(true);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    const auto* shadow = qobject_cast<const BoxShadowEffect*>(view->graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    table.repaint();
    const int drawn = shadow->composedRenders();
    EXPECT_GE(drawn, 1);
    for (int step = 1; step <= 5; ++step) {
        view->move(20 * step, 40);
        table.repaint();
    }
    EXPECT_EQ(shadow->composedRenders(), drawn) << "a move drew the card again";

    view->setCard(card("9C"));
    table.repaint();
    EXPECT_EQ(shadow->composedRenders(), drawn + 1) << "the new face was never drawn";
}

// A card at a size it was never drawn at shows at once, from its picture at the last size, and
// sharpens into the picture scaled for the new size once the decoder thread has made it.
TEST_F(CardFaceTest, ANewSizeShowsTheCardAtOnceAndSharpensWhenItsPictureIsIn) {
    QWidget table;
    table.resize(400, 300);
    auto* view = new PlayingCardWidget(card("QH"), {100, 140}, &table);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    view->grab();
    const int before = CardPainter::refinements();

    view->resize(131, 183);
    const QImage first = view->grab().toImage();
    EXPECT_GT(inked(first, {0.2, 0.2, 0.6, 0.6}), 500) << "the card was missing in the first frame";

    ASSERT_TRUE(QTest::qWaitFor([&] { return CardPainter::refinements() > before; }, 5000));
    QTest::qWait(60);  // the batch's repaint
    const QImage refined = view->grab().toImage();
    PlayingCardWidget fresh(card("QH"), {131, 183});
    EXPECT_EQ(refined, fresh.grab().toImage()) << "the card stayed as it was stood in";
    EXPECT_NE(first, refined);
}

// A card growing to a new size, as a resized window lays it out, scales its picture once, for
// the size it grows to and while it grows: the sizes it passes through are drawn from the picture
// at hand, and each of them would otherwise send a picture to the decoder that is stale when it
// comes back.
TEST_F(CardFaceTest, AGrowingCardScalesItsPictureOnlyForTheSizeItGrowsTo) {
    QWidget table;
    table.resize(400, 300);
    auto* view = new PlayingCardWidget(card("KS"), {100, 140}, &table);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    view->grab();
    ASSERT_TRUE(QTest::qWaitFor([] { return CardPainter::pendingRefinements() == 0; }, 5000));
    const int before = CardPainter::refinements();

    int frames = 0;
    struct Frames : QObject {
        explicit Frames(int& count) : count_(count) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++count_;
            return false;
        }
        int& count_;
    } counter(frames);
    view->installEventFilter(&counter);
    view->setCardSize({137, 192});
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->size() == QSize(137, 192); }, 2000));
    EXPECT_GE(frames, 4) << "the card did not grow through the sizes between";
    EXPECT_EQ(CardPainter::refinements() - before, 1)
        << "the picture for the size it grows to was not ready when it got there";
    ASSERT_TRUE(QTest::qWaitFor([] { return CardPainter::pendingRefinements() == 0; }, 5000));
    EXPECT_EQ(CardPainter::refinements() - before, 1);
    QTest::qWait(60);  // the batch's repaint
    PlayingCardWidget fresh(card("KS"), {137, 192});
    EXPECT_EQ(view->grab().toImage(), fresh.grab().toImage());
}

}  // namespace
}  // namespace tavumo
