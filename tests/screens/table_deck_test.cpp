// A table opened in the moment after the menu appeared, while the deck is still decoding: the
// window keeps turning, nothing is dealt, and once the deck is in every dealt card shows its own
// picture, never a stand-in face.

#include <QElapsedTimer>
#include <QImageReader>
#include <QSemaphore>
#include <QTimer>

#include <memory>

#include "services/card_artwork.h"
#include "table_fixture.h"

namespace tavumo {
namespace {

class TableBeforeTheDeck : public Table {
protected:
    TableBeforeTheDeck() {
        CardArtwork::resetForTesting();
        CardArtwork::setAssetRoot(QStringLiteral(TAVUMO_TEST_DATA_DIR));
        // Every picture waits until the test lets the deck through.
        CardArtwork::setDecoder([gate = gate_](const QString& filePath, QString& error) {
            gate->acquire();
            gate->release();
            QImageReader reader(filePath, "png");
            QImage image = reader.read();
            if (image.isNull()) error = reader.errorString();
            return image;
        });
    }
    ~TableBeforeTheDeck() override {
        gate_->release();
        screen_ = nullptr;
        stack_.reset();
        CardArtwork::resetForTesting();
        CardArtwork::setDecoder({});
    }

    std::shared_ptr<QSemaphore> gate_ = std::make_shared<QSemaphore>();
};

TEST_F(TableBeforeTheDeck, WaitsWithoutFreezingAndDealsEveryCardWithItsOwnFace) {
    CardArtwork::load();
    stack_ = std::make_unique<PageStack>();
    stack_->push(new QWidget);
    screen_ = new GameScreen(GameMode::classic, stats_, audio_,
                             {.seed = 7, .scheduler = &clock_, .animationScale = 0.25});
    stack_->push(screen_);
    showAndWait(stack_.get(), {1280, 720});

    int ticks = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] { ++ticks; });
    beat.start(10);
    QTest::qWait(300);
    EXPECT_GT(ticks, 10) << "the window froze while the table waited";
    EXPECT_EQ(state().eventCount(), 0) << "dealt before the deck was in";
    EXPECT_TRUE(screen_->handCards().empty());

    gate_->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().eventCount() > 0; }, 10000));
    ASSERT_TRUE(landed());

    const std::vector<PlayingCardWidget*> hand = screen_->handCards();
    ASSERT_EQ(hand.size(), 7u);
    ASSERT_TRUE(fadedIn());
    for (PlayingCardWidget* shown : hand) {
        SCOPED_TRACE(PlayingCardWidget::semanticLabel(shown->card()).toStdString());
        EXPECT_NE(CardArtwork::artworkKey(shown->assetPath()), 0);
        // The same card drawn afresh now that its picture is in.
        PlayingCardWidget fresh(shown->card(), shown->cardSize());
        fresh.resize(shown->size());
        // Inside the rounded corners, where a card on the table and a window of its own
        // differ only by what lies behind them.
        const QRect face = shown->rect().adjusted(8, 8, -8, -8);
        EXPECT_EQ(shown->grab().toImage().copy(face), fresh.grab().toImage().copy(face));
    }
}

}  // namespace
}  // namespace tavumo
