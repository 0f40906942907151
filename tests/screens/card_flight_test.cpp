// A card flying over the table: where it is and how it is turned along the way, that it ends
// exactly once however it ends, leaves nothing behind and never stands in the way of a click.

#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <QPushButton>
#include <QVariantAnimation>

#include "cards.h"
#include "screen_test_support.h"
#include "screens/table/card_flight.h"

namespace tavumo {
namespace {

using namespace testing_support;
using test::card;

constexpr QPointF kFrom(80, 90);
constexpr QPointF kTo(320, 250);
constexpr QSizeF kCard(60, 84);

class Flight : public testing::Test {
protected:
    Flight() {
        overlay_ = new QWidget(&window_);
        overlay_->setGeometry(0, 0, 400, 340);
        overlay_->setAutoFillBackground(true);
        QPalette dark = overlay_->palette();
        dark.setColor(QPalette::Window, Qt::black);
        overlay_->setPalette(dark);
        showAndWait(&window_, {400, 340});
    }

    CardFlight* fly(int durationMs = CardFlight::kPlayMs) {
        return new CardFlight(overlay_, kFrom, kTo, kCard, card("AS"), durationMs);
    }
    CardFlight::Ended record() {
        return [this](bool cancelled) { endings_.push_back(cancelled); };
    }
    static QVariantAnimation* driver(CardFlight* flight) {
        return flight->findChild<QVariantAnimation*>();
    }
    static QPointF centreOf(const QRect& r) { return QRectF(r).center(); }

    QWidget window_;
    QPointer<QWidget> overlay_;
    std::vector<bool> endings_;
};

void expectNear(QPointF actual, QPointF expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

TEST_F(Flight, LeavesTiltedEasesOutAndLandsStraight) {
    EXPECT_DOUBLE_EQ(CardFlight::rotationAt(0), -0.12);
    EXPECT_DOUBLE_EQ(CardFlight::rotationAt(0.5), -0.06);
    EXPECT_DOUBLE_EQ(CardFlight::rotationAt(1), 0);
    expectNear(CardFlight::pointAt(kFrom, kTo, 0.25), QPointF(140, 130));

    QPointer<CardFlight> flight = fly();
    QVariantAnimation* clock = driver(flight);
    ASSERT_NE(clock, nullptr);
    struct Moment {
        int ms;
        qreal eased;
    };
    // Cubic ease-out: halfway in time the card has come seven eighths of the way.
    for (const Moment m : {Moment{0, 0.0}, Moment{90, 0.875}, Moment{180, 1.0}}) {
        SCOPED_TRACE(m.ms);
        clock->setCurrentTime(m.ms);
        EXPECT_NEAR(flight->progress(), m.eased, 1e-6);
        expectNear(flight->centre(), kFrom + (kTo - kFrom) * m.eased);
        EXPECT_NEAR(flight->rotation(), -0.12 * (1 - m.eased), 1e-6);
        // The card's area moves with it, is only as large as the turned card, and lies on
        // the layer.
        const QRect area = flight->cardArea();
        EXPECT_NEAR(centreOf(area).x(), flight->centre().x(), 1.0);
        EXPECT_NEAR(centreOf(area).y(), flight->centre().y(), 1.0);
        EXPECT_LT(area.width(), 2 * kCard.width());
        EXPECT_LT(area.height(), 1.6 * kCard.height());
        EXPECT_TRUE(flight->geometry().contains(area));
    }
    // Turned, the card needs a wider area than straight.
    clock->setCurrentTime(0);
    const int tiltedWidth = flight->cardArea().width();
    clock->setCurrentTime(180);
    EXPECT_GT(tiltedWidth, flight->cardArea().width());
    delete flight;
}

// Records the regions the table beneath is painted in.
class PaintRegions : public QObject {
public:
    explicit PaintRegions(QWidget* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
    std::vector<QRegion> regions;
};

// Painted beneath a clip of several rectangles, every picture of the table is blended through
// Qt's painting threads: a frame repaints one rectangle, the card's old and new places and
// little more.
TEST_F(Flight, AFrameRepaintsOneRectangleAroundTheCardsOldAndNewPlaces) {
    QPointer<CardFlight> flight = fly(60000);
    flight->start(record());
    driver(flight)->pause();
    QCoreApplication::processEvents();
    PaintRegions table(overlay_);
    for (const int ms : {300, 600, 2000, 8000}) {
        SCOPED_TRACE(ms);
        const QRect before = flight->cardArea();
        table.regions.clear();
        driver(flight)->setCurrentTime(ms);
        const QRect after = flight->cardArea();
        ASSERT_NE(before, after);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !table.regions.empty(); }, 1000));
        ASSERT_EQ(table.regions.size(), 1u);
        const QRegion painted = table.regions.front();
        EXPECT_EQ(painted.rectCount(), 1);
        EXPECT_TRUE(painted.contains(before));
        EXPECT_TRUE(painted.contains(after));
        EXPECT_TRUE(before.united(after).contains(painted.boundingRect()));
    }
    flight->cancel();
}

// Counter-clockwise on screen: the card's top right corner rises above its top left one.
TEST_F(Flight, TiltIsCounterClockwiseOnScreen) {
    QPointer<CardFlight> flight = fly(60000);
    flight->start(record());
    driver(flight)->pause();
    driver(flight)->setCurrentTime(0);
    const QImage table = overlay_->grab().toImage();
    int top = -1;
    for (int y = 0; y < table.height() && top < 0; ++y) {
        for (int x = 0; x < table.width(); ++x) {
            if (qGray(table.pixel(x, y)) > 160) {
                top = y;
                // The highest point of the card lies right of its centre.
                EXPECT_GT(x, kFrom.x()) << "at row " << y;
                break;
            }
        }
    }
    ASSERT_GE(top, 0) << "no card drawn";
    EXPECT_LT(top, kFrom.y() - kCard.height() / 2);  // raised above the straight card's top
    flight->cancel();
}

TEST_F(Flight, LandsOnceAndLeavesNothingBehind) {
    QPointer<CardFlight> flight = fly();
    // A widget laid on the table after the flight was made: the card still flies above it.
    auto* later = new QWidget(overlay_);
    later->show();
    flight->start(record());
    EXPECT_TRUE(flight->isVisible());
    EXPECT_EQ(overlay_->children().last(), flight.data());
    EXPECT_FALSE(flight->hasEnded());
    // Nor can the table lay anything over it while it flies.
    auto* drawnMeanwhile = new QWidget(overlay_);
    drawnMeanwhile->show();
    flight->showProgress(flight->progress());  // the next frame
    EXPECT_EQ(overlay_->children().last(), flight.data());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !endings_.empty(); }, 2000));
    EXPECT_EQ(endings_, std::vector<bool>{false});
    ASSERT_TRUE(QTest::qWaitFor([&] { return flight.isNull(); }, 1000)) << "the layer stayed";
    QTest::qWait(50);
    EXPECT_EQ(endings_.size(), 1u);
    EXPECT_TRUE(overlay_->findChildren<CardFlight*>().isEmpty());
}

// The clock ticks once a frame: a tick less than half a frame before the end is the flight's
// last, the card then stands on its place and lands once, and a tick earlier it still flies.
TEST_F(Flight, LandsOnTheFrameNearestItsEnd) {
    QPointer<CardFlight> flight = fly();
    flight->start(record());
    QVariantAnimation* clock = driver(flight);
    // Ticks set by hand, with no event let through in between.
    clock->setCurrentTime(CardFlight::kPlayMs - 10);
    EXPECT_LT(flight->progress(), 1.0) << "landed a frame early";
    {
        const PaintsOf paints(flight);
        clock->setCurrentTime(CardFlight::kPlayMs - 7);
        EXPECT_EQ(flight->progress(), 1.0);
        // The last step is drawn in its own tick, before the table hears of the landing.
        EXPECT_EQ(paints.count, 1);
        EXPECT_TRUE(endings_.empty());
    }
    expectNear(flight->centre(), kTo);
    EXPECT_EQ(flight->rotation(), 0.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !endings_.empty(); }, 1000));
    QTest::qWait(CardFlight::kPlayMs);
    EXPECT_EQ(endings_, std::vector<bool>{false});
}

TEST_F(Flight, CancelEndsAtOnceAndOnlyOnce) {
    QPointer<CardFlight> flight = fly();
    flight->start(record());
    QTest::qWait(40);
    flight->cancel();
    EXPECT_EQ(endings_, std::vector<bool>{true});
    EXPECT_FALSE(flight->isVisible());
    EXPECT_TRUE(flight->hasEnded());
    flight->cancel();         // again, before it is gone: harmless
    flight->start(record());  // and it does not fly again
    QTest::qWait(300);        // past the time it would have landed
    EXPECT_EQ(endings_, std::vector<bool>{true});
    EXPECT_TRUE(flight.isNull());
}

TEST_F(Flight, CancelInsideTheLandingIsHarmless) {
    QPointer<CardFlight> flight = fly(CardFlight::kDrawMs);
    flight->start([&](bool cancelled) {
        endings_.push_back(cancelled);
        if (flight) flight->cancel();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return flight.isNull(); }, 2000));
    EXPECT_EQ(endings_, std::vector<bool>{false});
}

// Whoever hears of the landing may leave the table at once; whoever leaves before the landing
// hears nothing from a half-gone table.
TEST_F(Flight, TheTableMayGoAtTheLandingOrBeforeIt) {
    {
        QPointer<CardFlight> flight = fly();
        flight->start([&](bool cancelled) {
            endings_.push_back(cancelled);
            delete overlay_.data();
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return overlay_.isNull(); }, 2000));
        EXPECT_EQ(endings_, std::vector<bool>{false});
        EXPECT_TRUE(flight.isNull());
    }
    {
        overlay_ = new QWidget(&window_);
        overlay_->resize(400, 340);
        overlay_->show();
        endings_.clear();
        QPointer<CardFlight> flight = fly();
        flight->start(record());
        QTest::qWait(30);
        delete overlay_.data();
        EXPECT_TRUE(flight.isNull());
        QTest::qWait(250);
        EXPECT_TRUE(endings_.empty());
    }
}

TEST_F(Flight, NoTableOrAnEmptyOneStillLands) {
    auto* none = new CardFlight(nullptr, kFrom, kTo, kCard, std::nullopt, CardFlight::kDrawMs);
    QPointer<CardFlight> orphan = none;
    orphan->start(record());
    EXPECT_FALSE(orphan->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return orphan.isNull(); }, 2000));

    auto* empty = new QWidget(&window_);
    empty->resize(0, 0);
    empty->show();
    QPointer<CardFlight> flight =
        new CardFlight(empty, kFrom, kTo, QSizeF(0, 0), std::nullopt, CardFlight::kDrawMs);
    flight->start(record());
    ASSERT_TRUE(QTest::qWaitFor([&] { return flight.isNull(); }, 2000));
    EXPECT_EQ(endings_, (std::vector<bool>{false, false}));
}

TEST_F(Flight, AClickGoesThroughTheFlyingCard) {
    auto* below = new QPushButton(QStringLiteral("below"), overlay_);
    below->setGeometry(0, 0, 400, 340);
    below->show();
    int clicks = 0;
    QObject::connect(below, &QPushButton::clicked, [&] { ++clicks; });

    QPointer<CardFlight> flight = fly(60000);
    flight->start(record());
    driver(flight)->pause();
    const QPoint under = flight->geometry().center();
    ASSERT_TRUE(flight->isVisible());
    ASSERT_TRUE(flight->geometry().contains(under));
    // Through the window, as a real pointer comes, so the table decides who is hit.
    QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {}, overlay_->mapTo(&window_, under));
    EXPECT_EQ(clicks, 1);
    flight->cancel();
}

}  // namespace
}  // namespace tavumo
