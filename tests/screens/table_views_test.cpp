// The table's drawn pieces: the discard pile's poses and box, the draw pile's layers, the
// cutter's glow, the opponent's rows, the bars, and the play area that places them.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <vector>

#include "screen_test_support.h"
#include "screens/table/card_pixmaps.h"
#include "screens/table/discard_pile_view.h"
#include "screens/table/opponent_hand_view.h"
#include "screens/table/pile_group.h"
#include "screens/table/play_area.h"
#include "screens/table/table_pill.h"
#include "services/card_artwork.h"

namespace tavumo {
namespace {

using namespace testing_support;

// The full table at 1280 by 720: cards 144 high.
const QSizeF kCard(144.0 * 5 / 7, 144);

// Builds the deck in a fixed order, suit by suit with the two jokers last, so tests can name cards
// by position: deck[7] is the same card everywhere, and deck[52] and deck[53] are the red and the
// black joker.
std::vector<PlayingCard> wholeDeck() {
    std::vector<PlayingCard> deck;
    for (const Suit suit : kAllSuits) {
        for (const CardValue value : kSuitValues) deck.emplace_back(suit, value);
    }
    deck.push_back(PlayingCard::joker(JokerColor::red));
    deck.push_back(PlayingCard::joker(JokerColor::black));
    return deck;
}

// The widget and its children as they paint themselves, on a transparent ground.
QImage grabbed(QWidget* widget) {
    // The image has one pixel for each logical pixel of the widget, so widget coordinates can be
    // used as image coordinates without scaling.
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined memory; without the fill, untouched places would read as random
    // colours instead of alpha 0.
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps the window's background out of the picture,
    // so the alpha values read later come from what the pieces paint themselves.
    widget->render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// Rounds to the nearest pixel. The colour comes back with its alpha divided out, so a
// half-transparent brown still shows its full red and green, and alpha can be checked separately.
QColor pixel(const QImage& image, QPointF at) {
    return image.pixelColor(at.toPoint());
}

// --- Discard pile ---------------------------------------------------------------------------

struct Spread {
    // The bounds start the wrong way round, far outside any pose, so the first value added becomes
    // both the lowest and the highest.
    qreal lo = 1e9;
    qreal hi = -1e9;
    void add(qreal v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
};

// Every card at every place stays within the design's ranges, and uses most of them: the three
// random numbers are drawn, scaled and centred as they should be.
TEST(DiscardPose, StaysWithinTheRangesOfStackedAndSpreadPiles) {
    // Both layouts go through the same loop, since they share the three random numbers and differ
    // in the lean and offset of the place and in the width of the ranges.
    for (const bool expanded : {false, true}) {
        const int shown = expanded ? DiscardPileView::kSpreadCount : DiscardPileView::kStackedCount;
        Spread rotation, dx, dy;
        int sameNumber = 0;
        int samples = 0;
        for (const PlayingCard card : wholeDeck()) {
            for (int i = 0; i < shown; ++i) {
                const auto pose = DiscardPileView::poseFor(card, i, shown, expanded, kCard);
                // The place counted from the middle of the row: with six shown it runs from -2.5
                // to 2.5, with twelve from -5.5 to 5.5.
                const qreal c = i - (shown - 1) / 2.0;
                // What is left once the place's own lean and offset are taken away.
                const qreal r = expanded ? pose.rotation - 0.09 * c : pose.rotation;
                // A spread card is moved sideways by 0.34 of a card width per place, about 35
                // pixels here; taking that away leaves the random part. A stacked card has no such
                // offset.
                const qreal x =
                    expanded ? pose.shift.x() - c * kCard.width() * 0.34 : pose.shift.x();
                rotation.add(r);
                dx.add(x);
                dy.add(pose.shift.y());
                // r1 and r2 recovered from the pose: they are two numbers, not one.
                const qreal r1 = r / 0.34 + 0.5;
                // Undoes the scaling and centring, x = (r2 - 0.5) * range, with a range of 20
                // pixels spread and 24 stacked. A stacked shift of 6 gives 6 / 24 + 0.5 = 0.75.
                const qreal r2 = x / (expanded ? 20.0 : 24.0) + 0.5;
                // Adds one when both numbers agree to within rounding. If one number served for
                // both the lean and the shift, every sample would count here.
                sameNumber += std::abs(r1 - r2) < 1e-9;
                ++samples;
            }
        }
        SCOPED_TRACE(expanded ? "spread" : "stacked");
        // Half the range on either side of zero. The upper bounds below are strict and the lower
        // ones are not, as fits random numbers that include 0 but stop short of 1.
        const qreal halfX = expanded ? 10 : 12;
        const qreal halfY = expanded ? 19 : 10;
        EXPECT_GE(rotation.lo, -0.17);
        EXPECT_LT(rotation.hi, 0.17);
        EXPECT_GE(dx.lo, -halfX);
        EXPECT_LT(dx.hi, halfX);
        EXPECT_GE(dy.lo, -halfY);
        EXPECT_LT(dy.hi, halfY);
        // Staying inside the bounds would also hold for poses that hardly vary, so the samples
        // must cover at least 80 % of the range: 0.272 of the 0.34 radians here, and likewise for
        // both shifts.
        EXPECT_GT(rotation.hi - rotation.lo, 0.8 * 0.34);
        EXPECT_GT(dx.hi - dx.lo, 0.8 * 2 * halfX);
        EXPECT_GT(dy.hi - dy.lo, 0.8 * 2 * halfY);
        // A few chance matches are allowed: 54 cards at 6 stacked places make 324 samples, so
        // fewer than 32 may agree.
        EXPECT_LT(sameNumber, samples / 10);
    }
}

// Same card in the same place: same pose, whatever lies around it; the pose comes from the card
// and its place, so a stacked card keeps it while the pile grows and moves once the window
// slides over it.
TEST(DiscardPose, FollowsTheCardAndItsPlace) {
    const std::vector<PlayingCard> deck = wholeDeck();
    // Packs the pose into a tuple so that two poses compare in one step, exactly and without a
    // tolerance: the same input must give the very same numbers.
    auto pose = [](const PlayingCard& card, int i, int n, bool expanded) {
        const auto p = DiscardPileView::poseFor(card, i, n, expanded, kCard);
        return std::tuple(p.rotation, p.shift.x(), p.shift.y());
    };
    EXPECT_EQ(pose(deck[7], 3, 6, false), pose(deck[7], 3, 6, false));
    // The number of cards shown must not matter in a stacked pile; otherwise the cards would shift
    // each time another one is laid on them.
    EXPECT_EQ(pose(deck[7], 3, 6, false), pose(deck[7], 3, 4, false));
    EXPECT_NE(pose(deck[7], 3, 6, false), pose(deck[7], 2, 6, false));
    EXPECT_NE(pose(deck[7], 3, 6, false), pose(deck[8], 3, 6, false));
    // The jokers have no suit and value to tell them apart, so their colour has to enter the pose
    // too.
    EXPECT_NE(pose(deck[52], 0, 6, false), pose(deck[53], 0, 6, false));

    DiscardPileView view;
    view.setCardSize(kCard);
    // Five cards leave one place free in the stacked window of six, so the next card can be added
    // without pushing one out.
    std::vector<PlayingCard> pile(deck.begin(), deck.begin() + 5);
    view.setPile(pile);
    const auto before = view.shownCards();
    pile.push_back(deck[20]);
    view.setPile(pile);
    const auto after = view.shownCards();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(after[i], before[i]);
        EXPECT_EQ(pose(after[i], i, 6, false), pose(before[i], i, 5, false));
    }
    // A seventh card slides the window: the oldest shown card moves to another place.
    pile.push_back(deck[21]);
    // The pile is now deck[0] to deck[4], deck[20] and deck[21]. Six fit, so deck[0] drops out and
    // deck[1] goes from place 1 to place 0, which gives it a new pose.
    view.setPile(pile);
    EXPECT_EQ(view.shownCards().front(), deck[1]);
    EXPECT_NE(pose(deck[1], 0, 6, false), pose(deck[1], 1, 6, false));
}

// One row of the window test: the size of the pile, the layout, and how many of its last cards
// must be shown.
struct WindowCase {
    int pile;
    bool expanded;
    int shown;
};

// GoogleTest finds this by its argument type and prints the text in failure messages in place of
// the struct's raw bytes.
void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.pile << (c.expanded ? " spread" : " stacked");
}

class DiscardWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(DiscardWindow, ShowsTheMostRecentCards) {
    const WindowCase& c = GetParam();
    const std::vector<PlayingCard> deck = wholeDeck();
    // Takes the first cards of the deck, so a case can ask for at most 54.
    const std::vector<PlayingCard> pile(deck.begin(), deck.begin() + c.pile);
    DiscardPileView view;
    view.setPile(pile);
    view.setExpanded(c.expanded);
    // Compares the cards in order as well as in number: the window is the tail of the pile, oldest
    // first. For an empty pile both ends meet and nothing is expected.
    const std::vector<PlayingCard> expected(pile.end() - c.shown, pile.end());
    EXPECT_EQ(view.shownCards(), expected);
}

// The cases sit around the limits: six and seven cards around the stacked limit of 6, and twelve
// and thirty for the spread limit of 12. The same thirty cards show 12 or 6 by layout alone.
INSTANTIATE_TEST_SUITE_P(Piles, DiscardWindow,
                         testing::Values(WindowCase{0, false, 0}, WindowCase{1, false, 1},
                                         WindowCase{6, false, 6}, WindowCase{7, false, 6},
                                         WindowCase{8, true, 8}, WindowCase{12, true, 12},
                                         WindowCase{30, true, 12}, WindowCase{30, false, 6}));

// The card here is a round 100 by 140 instead of the table's size, so the expected boxes are whole
// numbers: 2.15 by 1.35 cards stacked, 3.6 by 1.8 spread.
TEST(DiscardBox, ChangesBetweenItsSizesOver220ms) {
    const QSizeF card(100, 140);
    EXPECT_EQ(DiscardPileView::boxSizeFor(false, card), QSizeF(215, 189));
    EXPECT_EQ(DiscardPileView::boxSizeFor(true, card), QSizeF(360, 252));

    QWidget table;
    auto* view = new DiscardPileView(&table);
    view->setCardSize(card);
    // Not on screen yet: the box takes its size at once.
    view->setExpanded(true);
    EXPECT_EQ(view->boxSize(), QSizeF(360, 252));
    // Back to the stacked size while still hidden, so that the change on screen below starts from
    // 215 by 189.
    view->setExpanded(false);
    showAndWait(&table, {900, 600});

    // Attached after the hidden changes, so it counts just the steps of the visible one.
    QSignalSpy changes(view, &DiscardPileView::boxSizeChanged);
    view->setExpanded(true);
    // The view keeps its animation as a child object, which lets the test take hold of it without
    // an accessor.
    auto* animation = view->findChild<QVariantAnimation*>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->duration(), 220);
    // Paused, the animation no longer follows real time; setCurrentTime then moves it by hand, and
    // a slow machine cannot disturb the halfway check.
    animation->pause();
    animation->setCurrentTime(110);
    // Halfway through the 220 ms the box must be halfway in size, 287.5 by 220.5. This holds for a
    // linear curve or one symmetric about its middle, so another easing would need other numbers.
    EXPECT_NEAR(view->boxSize().width(), (215 + 360) / 2.0, 0.5);
    EXPECT_NEAR(view->boxSize().height(), (189 + 252) / 2.0, 0.5);
    EXPECT_GE(view->width(), view->boxSize().width());
    const int stepsSoFar = static_cast<int>(changes.count());
    EXPECT_GE(stepsSoFar, 1);
    animation->setCurrentTime(220);
    EXPECT_EQ(view->boxSize(), QSizeF(360, 252));
    // Reaching the end must be announced too, or a parent that places the view by this signal
    // would stay one step behind.
    EXPECT_GT(changes.count(), stepsSoFar);
}

// The view reaches beyond its box for leaning cards, but only the box answers a tap.
TEST(DiscardBox, OnlyTheBoxTakesTaps) {
    QWidget table;
    auto* view = new DiscardPileView(&table);
    view->setCardSize(kCard);
    int taps = 0;
    view->setOnTap([&] { ++taps; });
    showAndWait(&table, {900, 600});
    const QRectF box = view->boxRect();
    EXPECT_NEAR(box.center().x(), view->width() / 2.0, 1);
    click(view, box.center().toPoint());
    EXPECT_EQ(taps, 1);
    // Four pixels left of the box but still sent to the view, level with its middle: the count
    // must stay at one.
    click(view, QPoint(qRound(box.left()) - 4, qRound(box.center().y())));
    EXPECT_EQ(taps, 1);
}

TEST(DiscardPaint, DrawsNothingWhenEmptyAndScalesNoCardOnRepaint) {
    QWidget table;
    auto* view = new DiscardPileView(&table);
    view->setCardSize(kCard);
    showAndWait(&table, {900, 600});
    const QImage empty = grabbed(view);
    // Looks at every seventh pixel in both directions, which is enough to find a card and far
    // quicker than reading them all. The assertion ends the test at the first painted pixel.
    for (int y = 0; y < empty.height(); y += 7) {
        for (int x = 0; x < empty.width(); x += 7) ASSERT_EQ(qAlpha(empty.pixel(x, y)), 0);
    }
    const std::vector<PlayingCard> deck = wholeDeck();
    view->setPile({deck.begin(), deck.begin() + 5});
    const QImage stacked = grabbed(view);
    // The same five cards spread: the middle of the pile looks different.
    view->setExpanded(true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view->boxSize() == DiscardPileView::boxSizeFor(true, kCard); }, 2000));
    // The spread view is larger than the stacked one. Comparing a cut-out of equal size matters,
    // because images of different sizes are unequal whatever they show.
    QRect middle(QPoint(0, 0), stacked.size());
    middle.moveCenter(view->rect().center());
    EXPECT_NE(grabbed(view).copy(middle), stacked);

    view->setPile({deck.begin(), deck.begin() + 8});
    const QImage first = grabbed(view);
    // The top card lies over the middle of the box: its ivory shows there.
    const QColor ivory =
        pixel(first, view->boxRect().center() + QPointF(0, 0.35 * kCard.height()));
    EXPECT_GT(ivory.red(), 200);
    // A running count of card pictures drawn. The same pile painted again must give the same image
    // and leave the count alone, which shows that repaints reuse the finished pictures.
    const int drawn = CardPixmaps::renders();
    EXPECT_EQ(grabbed(view), first);
    EXPECT_EQ(CardPixmaps::renders(), drawn);
    // A ninth card must change the picture, so the equality above cannot come from a view that has
    // stopped following its pile.
    view->setPile({deck.begin(), deck.begin() + 9});
    EXPECT_NE(grabbed(view), first);
}

// The most recent card lies on top: of a red ace under a black two, only black ink shows in the
// middle of the pile.
TEST(DiscardPaint, DrawsTheMostRecentCardOnTop) {
    QWidget table;
    auto* view = new DiscardPileView(&table);
    view->setCardSize(kCard);
    showAndWait(&table, {900, 600});
    // Both orders are tried, so neither colour can pass merely by being missed by the thresholds
    // below.
    for (const bool blackOnTop : {true, false}) {
        const PlayingCard red(Suit::hearts, CardValue::ace);
        const PlayingCard black(Suit::clubs, CardValue::two);
        view->setPile(blackOnTop ? std::vector{red, black} : std::vector{black, red});
        const QImage image = grabbed(view);
        const QPointF middle = view->boxRect().center();
        int redInk = 0;
        int blackInk = 0;
        for (int y = -40; y <= 40; ++y) {
            // The patch stays inside the top card however it lies. Its corner at (25, 40), turned
            // by 0.17 radians, reaches about 31 pixels across; with a shift of 12 that is 43, less
            // than the half card width of 51.
            for (int x = -25; x <= 25; ++x) {
                const QColor c = pixel(image, middle + QPointF(x, y));
                redInk += c.red() > 150 && c.green() < 90;
                // Full alpha is required because transparent pixels have red and green of 0 and
                // would otherwise count as black ink.
                blackInk += c.red() < 90 && c.green() < 90 && c.alpha() == 255;
            }
        }
        EXPECT_EQ(redInk > 0, !blackOnTop);
        EXPECT_EQ(blackInk > 0, blackOnTop);
    }
}

// --- Draw pile and cutter card ----------------------------------------------------------------

struct LayerCase {
    int count;
    int layers;
};

void PrintTo(const LayerCase& c, std::ostream* out) {
    *out << c.count << " cards";
}

// With the back's red of 29 and blue of 95 the difference is 66, well above 40. Asking for full
// alpha keeps the see-through placeholder and faded cards from counting as a back.
bool isBack(const QColor& color) {
    // The drawn back's dark blue (#1D355F): far more blue than red.
    return color.alpha() == 255 && color.blue() > color.red() + 40;
}

class DrawPileLayers : public testing::TestWithParam<LayerCase> {};

TEST_P(DrawPileLayers, ShowUpToThreeBacksOrTheEmptyPlaceholder) {
    const LayerCase& c = GetParam();
    QWidget table;
    auto* pile = new DrawPileButton(&table);
    pile->setCardSize(kCard);
    pile->setCount(c.count);
    showAndWait(&table, {400, 400});
    EXPECT_EQ(pile->layers(), c.layers);
    // The card's 102.86 by 144 plus 30 pixels each way, rounded. The size is the same for every
    // count, so the pile does not move its neighbours as it runs out.
    EXPECT_EQ(pile->size(), QSize(133, 174));
    const QImage image = grabbed(pile);
    const qreal w = kCard.width();
    // Halfway down the top back, which starts 8 pixels from the top: 8 + 72 = 80.
    const qreal midY = 8 + kCard.height() / 2;
    // Pixel columns just inside the right edge of the top back (at x 8), of the middle one (at
    // 10.5) beyond the top one, and of the deepest (at 13) beyond the middle one.
    EXPECT_EQ(isBack(pixel(image, {std::floor(8 + w) - 3, midY})), c.layers >= 1);
    // Column 111 is just past the top back, which ends at 110.86, and still on the middle one,
    // which ends at 113.36.
    EXPECT_EQ(isBack(pixel(image, {std::ceil(8 + w), midY})), c.layers >= 2);
    // Column 114 is past the middle back and still on the deepest one, which ends at 115.86.
    EXPECT_EQ(isBack(pixel(image, {std::ceil(10.5 + w), midY})), c.layers >= 3);
    // The placeholder's dark brown at 35 %, left of its "EMPTY".
    const QColor placeholder = pixel(image, {14, midY});
    // Column 14 is inside the top back as well, so the same pixel shows the placeholder when the
    // pile is empty and a back otherwise.
    if (c.layers == 0) {
        EXPECT_NEAR(placeholder.alphaF(), 0.35, 0.03);
        EXPECT_NEAR(placeholder.red(), 0x4A, 4);
        EXPECT_NEAR(placeholder.green(), 0x26, 4);
    } else {
        EXPECT_TRUE(isBack(placeholder));
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, DrawPileLayers,
                         testing::Values(LayerCase{0, 0}, LayerCase{1, 1}, LayerCase{2, 2},
                                         LayerCase{3, 3}, LayerCase{40, 3}));

TEST(CutterCard, GlowsGreenAroundTheCardAndTakesTapsOnlyOnIt) {
    QWidget table;
    auto* cutter = new CutterCardButton(&table);
    cutter->setCardSize(kCard);
    showAndWait(&table, {400, 400});
    EXPECT_FALSE(cutter->isVisible());  // no cutter card this round
    cutter->setCard(PlayingCard(Suit::hearts, CardValue::seven));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cutter->isVisible(); }, 1000));
    const QRectF card = cutter->cardRect();
    // Lying on its side.
    EXPECT_NEAR(card.width(), kCard.height(), 0.01);
    // Width and height change places for the card on its side: 144 wide and about 103 high.
    EXPECT_NEAR(card.height(), kCard.width(), 0.01);

    // Eight pixels left of the card, in the margin the glow is painted in. The same point is later
    // clicked, so it must be visible glow and yet no part of the button.
    const QPointF beside(card.left() - 8, card.center().y());
    const QColor dark = pixel(grabbed(cutter), beside);
    cutter->setGlowing(true);
    const QColor lit = pixel(grabbed(cutter), beside);
    EXPECT_LT(dark.alpha(), 40);
    EXPECT_GT(lit.alpha(), 60);
    // Alpha alone would also rise for a shadow; the green must stand clearly above the red.
    EXPECT_GT(lit.green(), lit.red() + 80);

    int cuts = 0;
    QObject::connect(cutter, &QAbstractButton::clicked, [&] { ++cuts; });
    click(cutter, beside.toPoint());
    EXPECT_EQ(cuts, 0);
    click(cutter, card.center().toPoint());
    EXPECT_EQ(cuts, 1);
}

TEST(PileGroup, PlacesTheCutterUnderTheDrawPile) {
    QWidget table;
    auto* group = new PileGroup(&table);
    group->setCardSize(kCard);
    group->cutterCard()->setCard(PlayingCard(Suit::spades, CardValue::four));
    const QSize hint = group->sizeHint();
    // A height of 320 puts the middle at 160, where the box is expected to be centred, while the
    // width is the one the group asks for.
    group->setGeometry(0, 0, hint.width(), 320);
    showAndWait(&table, {500, 400});
    const qreal w = kCard.width();
    const qreal h = kCard.height();
    const QRectF box = group->boxRect();
    EXPECT_NEAR(box.right(), group->width(), 0.5);
    EXPECT_NEAR(box.center().y(), 160, 0.5);
    EXPECT_NEAR(box.width(), 2.1 * w, 0.01);
    EXPECT_NEAR(box.height(), 1.9 * h, 0.01);
    // The cards start a little inside the box, by 0.05 of a card width and 0.125 of its height:
    // about 5 and 18 pixels here. Both piles are measured from this corner.
    const QPointF groupAt = box.topLeft() + QPointF(0.05 * w, 0.125 * h);
    const QPointF pileAt = group->drawPile()->geometry().topLeft();
    EXPECT_NEAR(pileAt.x(), groupAt.x() + 0.66 * w, 1);
    EXPECT_NEAR(pileAt.y(), groupAt.y(), 1);
    // The cutter button is larger than its card because of the glow, so the card's corner is
    // mapped into the group's coordinates instead of using the button's own position.
    const QPointF cutterAt =
        group->cutterCard()->mapTo(group, group->cutterCard()->cardRect().topLeft().toPoint());
    EXPECT_NEAR(cutterAt.x(), groupAt.x(), 1);
    EXPECT_NEAR(cutterAt.y(), groupAt.y() + 0.24 * h, 1);
    // The draw pile lies over the cutter card where they meet.
    const QPoint overlap = group->drawPile()->geometry().center();
    // childAt returns the topmost child at a point. Measured from the cards' corner, the pile's
    // middle is near (134, 87), and the cutter card spans 0 to 144 across and about 35 to 137
    // down, so both lie there and the stacking order decides.
    EXPECT_EQ(group->childAt(overlap), group->drawPile());
}

// --- Accessibility --------------------------------------------------------------------------

TEST(TableAccessibility, NamesEveryPieceForScreenReaders) {
    QWidget table;
    auto* drawPile = new DrawPileButton(&table);
    auto* cutter = new CutterCardButton(&table);
    auto* discard = new DiscardPileView(&table);
    auto* pill = new TablePill(PillIcon::stars, QStringLiteral("0 POINTS"), false, &table);
    auto* status = new StatusLine(&table);
    auto* hand = new OpponentHandView(&table);
    status->setText(QStringLiteral("Your turn: match the seven of hearts or draw a card"));
    // Too narrow for the message, so the line paints a shortened text; a screen reader must still
    // get the whole of it.
    status->resize(120, 40);
    // Changed after construction, so the name has to follow the text and not the one the pill was
    // made with.
    pill->setText(QStringLiteral("12 POINTS"));
    hand->setHand(5, kCard);
    drawPile->setCanDraw(true);

    struct Expected {
        QWidget* widget;
        QAccessible::Role role;
        QString name;
    };
    // Roles matter besides names: what can be pressed is a button, what can just be read is static
    // text.
    const Expected cases[] = {
        {drawPile, QAccessible::Button, QStringLiteral("Draw a card")},
        {cutter, QAccessible::Button, QStringLiteral("Cutter card")},
        {discard, QAccessible::Button, QStringLiteral("Discard pile")},
        {pill, QAccessible::StaticText, QStringLiteral("12 POINTS")},
        {status, QAccessible::StaticText, status->text()},
        {hand, QAccessible::StaticText, QStringLiteral("Opponent's hand")},  // read, not pressed
    };
    for (const Expected& c : cases) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), c.role) << c.name.toStdString();
        EXPECT_EQ(node->text(QAccessible::Name), c.name);
    }
    EXPECT_EQ(drawPile->objectName(), QStringLiteral("draw-pile"));
    // The number of cards is in the description, so the name stays the same while the hand grows
    // and shrinks.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(hand)->text(QAccessible::Description),
              QStringLiteral("5 cards"));
    drawPile->setCanDraw(false);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(drawPile)->text(QAccessible::Name),
              QStringLiteral("Draw pile unavailable"));

    // Pressed from the bus exactly as by a tap.
    int draws = 0;
    // The pile is still marked unavailable from the step above, and a press must reach clicked all
    // the same: setCanDraw changes the name but does not disable the button.
    QObject::connect(drawPile, &QAbstractButton::clicked, [&] { ++draws; });
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(drawPile);
    ASSERT_NE(node->actionInterface(), nullptr);
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Waits instead of checking at once, so a press delivered on a later turn of the event loop
    // counts too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return draws == 1; }, 1000));
}

// --- Bars ------------------------------------------------------------------------------------

TEST(StatusLine, EndsWithAnEllipsisWhenTheMessageDoesNotFit) {
    StatusLine status;
    const QString message = QStringLiteral("The computer played the Ace of Spades: no pick");
    status.setText(message);
    // At its own size hint the line must show the whole message, so the shortening below comes
    // from the width alone.
    status.resize(status.sizeHint());
    EXPECT_EQ(status.shownText(), message);
    status.resize(160, status.sizeHint().height());
    const QString shown = status.shownText();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << shown.toStdString();
    EXPECT_LT(shown.size(), message.size());
    // The ellipsis is one character; without it the rest must be the start of the message, so the
    // text is cut at its end and not in the middle.
    EXPECT_TRUE(message.startsWith(shown.chopped(1)));
    // The compact bar's smaller lettering fits more of it.
    status.setCompact(true);
    EXPECT_GT(status.shownText().size(), shown.size());
    // Compared with a new line that has no text, so the height must come from the lettering and
    // not from the message.
    EXPECT_LT(status.sizeHint().height(), StatusLine().sizeHint().height());
}

TEST(TablePill, FitsItsTextAndShrinksWhenCompact) {
    TablePill pill(PillIcon::comedyMasks, QStringLiteral("JOKER"));
    const QSize full = pill.sizeHint();
    pill.setText(QStringLiteral("JOKER TABLE"));
    EXPECT_GT(pill.sizeHint().width(), full.width());
    // The first text again, so that the next comparison differs from the full size in compactness
    // alone.
    pill.setText(QStringLiteral("JOKER"));
    pill.setCompact(true);
    EXPECT_LT(pill.sizeHint().width(), full.width());
    EXPECT_LT(pill.sizeHint().height(), full.height());
}

// --- Opponent's hand -------------------------------------------------------------------------

TEST(OpponentHand, KeepsOneRowTo41CardsAndBreaksIntoTwoAt42) {
    OpponentHandView hand;
    // The widget's height is whole pixels, so 110.56 becomes 111; the rectangles below are still
    // checked in fractions.
    hand.resize(1224, qRound(OpponentHandView::heightFor(kCard)));
    EXPECT_NEAR(OpponentHandView::heightFor(kCard), 0.74 * 144 + 4, 1e-9);

    hand.setHand(41, kCard);
    QList<QRectF> rects = hand.cardRects();
    ASSERT_EQ(rects.size(), 41);
    // A back at full size would be 0.74 of 102.86, about 76.1 wide. In a row of 41 the cards have
    // shrunk to less than half of that, the narrowest this test expects before the hand breaks in
    // two.
    EXPECT_NEAR(rects[0].width(), 37.1, 0.05);
    for (const QRectF& r : rects) EXPECT_EQ(r.top(), 0);
    // The space left of the first card equals the space right of the last, which means the row is
    // centred.
    EXPECT_NEAR(rects.front().left(), 1224 - rects.back().right(), 1e-6);

    hand.setHand(42, kCard);
    rects = hand.cardRects();
    ASSERT_EQ(rects.size(), 42);
    // Rows hang from the top, each centred across; later cards lie further right.
    EXPECT_EQ(rects[0].top(), 0);
    // Cards 0 to 20 make the first row and 21 to 41 the second: 42 splits into two equal rows,
    // filled in order.
    EXPECT_EQ(rects[20].top(), 0);
    // The second row starts four pixels below the first; the cards' own height, not the widget's,
    // sets where.
    EXPECT_NEAR(rects[21].top(), rects[0].height() + 4, 1e-9);
    EXPECT_NEAR(rects[0].left(), 1224 - rects[20].right(), 1e-6);
    EXPECT_NEAR(rects[21].left(), 1224 - rects[41].right(), 1e-6);
    EXPECT_LT(rects[0].left(), rects[1].left());

    // A short last row is centred on its own.
    hand.setHand(3, kCard);
    rects = hand.cardRects();
    EXPECT_NEAR(rects[0].left(), 1224 - rects[2].right(), 1e-6);
    // With room to spare the cards go back to 0.74 of their full width and do not stretch to fill
    // the row.
    EXPECT_NEAR(rects[0].width(), 0.74 * kCard.width(), 1e-9);
    hand.setHand(0, kCard);
    EXPECT_TRUE(hand.cardRects().isEmpty());
}

TEST(OpponentHand, FadesInWithTheDeal) {
    QWidget table;
    auto* hand = new OpponentHandView(&table);
    hand->setGeometry(0, 0, 600, qRound(OpponentHandView::heightFor(kCard)));
    hand->setHand(3, kCard);
    showAndWait(&table, {600, 200});
    // Below the back's grid symbol.
    const QPointF middle = hand->cardRects()[1].center() + QPointF(0, 30);
    EXPECT_TRUE(isBack(pixel(grabbed(hand), middle)));
    hand->setOpacity(0.5);
    EXPECT_NEAR(pixel(grabbed(hand), middle).alphaF(), 0.5, 0.02);
    // Values out of range are held at the nearest end, -1 at 0 and 7 at 1, so an animation that
    // overshoots cannot give an invalid opacity.
    hand->setOpacity(-1);
    EXPECT_EQ(hand->opacity(), 0);
    EXPECT_EQ(pixel(grabbed(hand), middle).alpha(), 0);
    hand->setOpacity(7);
    EXPECT_EQ(hand->opacity(), 1);
}

// --- Play area -------------------------------------------------------------------------------

struct AreaCase {
    const char* name;
    int width;
    bool compact;
    qreal cardHeight;
    // expected
    qreal boxWidth;
    // How far the discard pile's centre lies below the centre of the box, in pixels.
    qreal drop;
    // The space between the right edge of the pile group's box and that of the play area's box.
    qreal inset;
};

void PrintTo(const AreaCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayAreaLayout : public testing::TestWithParam<AreaCase> {};

TEST_P(PlayAreaLayout, PlacesThePilesInTheBox) {
    const AreaCase& c = GetParam();
    QWidget table;
    auto* area = new PlayArea(&table);
    const QSizeF card(c.cardHeight * 5 / 7, c.cardHeight);
    // The card size and the compact flag decide the margins and the places of the piles, so both
    // come from the case instead of being worked out from the width.
    area->setMetrics(c.compact, card);
    area->setGeometry(0, 0, c.width, 320);
    showAndWait(&table, {c.width, 400});
    const QRectF box = area->boxRect();
    // The space left at each side is 38 pixels in the full case, 80 in the wide one and 14 in the
    // compact one, so the box is not a fixed share of the width.
    EXPECT_NEAR(box.width(), c.boxWidth, 0.5);
    EXPECT_NEAR(box.center().x(), c.width / 2.0, 0.5);
    EXPECT_EQ(box.height(), 320);

    const QRectF pile = area->discardPile()->geometry();
    // The pile sits half a card left of the middle, about 51 pixels for the full table, while the
    // group keeps to the right edge.
    EXPECT_NEAR(pile.center().x(), box.center().x() - card.width() / 2, 1);
    EXPECT_NEAR(pile.center().y(), box.center().y() + c.drop, 1);

    const PileGroup* group = area->pileGroup();
    // boxRect is in the group's own coordinates; adding the group's position brings it into the
    // area's, where the box is measured.
    const QRectF groupBox = group->boxRect().translated(group->pos());
    EXPECT_NEAR(groupBox.right(), box.right() - c.inset, 1);
    EXPECT_NEAR(groupBox.center().y(), box.center().y(), 1);

    // Spreading re-centres the pile as its box grows.
    area->discardPile()->setExpanded(true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return area->discardPile()->boxSize() == DiscardPileView::boxSizeFor(true, card); },
        2000));
    // The pile widget is larger now, so keeping its centre means its corner must have moved as the
    // box grew.
    const QRectF spread = area->discardPile()->geometry();
    EXPECT_NEAR(spread.center().x(), pile.center().x(), 1);
    EXPECT_NEAR(spread.center().y(), pile.center().y(), 1);
}

INSTANTIATE_TEST_SUITE_P(Tables, PlayAreaLayout,
                         testing::Values(AreaCase{"full", 1224, false, 144, 1148, 4, 20},
                                         AreaCase{"wide", 1600, false, 156, 1440, 4, 20},
                                         AreaCase{"compact", 852, true, 60, 824, 2, 8}));

// The highlight lies over the box without taking the tap meant for the pile beneath.
TEST(PlayAreaHighlight, TintsTheBoxGreenAndLetsTapsThrough) {
    QWidget table;
    auto* area = new PlayArea(&table);
    area->setMetrics(false, kCard);
    area->setGeometry(0, 0, 1224, 320);
    showAndWait(&table, {1224, 400});
    const QRectF box = area->boxRect();
    const QPointF rim(box.center().x(), 1);
    // A spot of bare cloth, clear of the piles and of the logo. The logo is at most 420 wide
    // around the middle at 574, so it starts at 364, far right of this point at 160.
    const QPointF cloth(box.left() + 160, box.bottom() - 40);
    const QImage off = grabbed(area);
    area->setDropHighlight(true);
    const QImage on = grabbed(area);
    // Without the highlight the rim is more red than green, so the green below cannot be the rim's
    // own colour.
    EXPECT_GT(pixel(off, rim).red(), pixel(off, rim).green());
    EXPECT_GT(pixel(on, rim).green(), pixel(on, rim).red() + 80);
    const int greener = pixel(on, cloth).green() - pixel(off, cloth).green();
    // The cloth is tinted faintly: enough to measure, but at most 20 steps so that it stays
    // recognisable. The rim carries the strong signal.
    EXPECT_GE(greener, 6);
    EXPECT_LE(greener, 20);

    int taps = 0;
    area->discardPile()->setOnTap([&] { ++taps; });
    click(area->discardPile(), area->discardPile()->boxRect().center().toPoint());
    EXPECT_EQ(taps, 1);
}

// Paints the play area with different asset folders. The asset root is shared by the whole
// program, so it is remembered at the start and put back at the end, or later tests would look for
// their pictures in a deleted folder.
class TableLogo : public testing::Test {
protected:
    void TearDown() override { CardArtwork::setAssetRoot(previous_); }

    // An asset folder whose glass logo is `logo` (none when null).
    QString folderWith(const QImage& logo) {
        // The folder is removed with its QTemporaryDir, so the object is kept in dirs_ until the
        // fixture goes; the returned path is valid for the whole test.
        auto dir = std::make_unique<QTemporaryDir>();
        // A null picture leaves the folder empty, which is how a missing logo is set up.
        if (!logo.isNull()) {
            QDir(dir->path()).mkpath(QStringLiteral("assets/images"));
            logo.save(dir->filePath(QStringLiteral("assets/images/glass_logo_transparent.png")));
        }
        const QString path = dir->path();
        dirs_.push_back(std::move(dir));
        return path;
    }

    QImage areaWith(const QString& root, bool compact) {
        // Set before the area is built, so that the new area looks for its logo in this folder.
        CardArtwork::setAssetRoot(root);
        QWidget table;
        auto* area = new PlayArea(&table);
        area->setMetrics(compact, kCard);
        area->setGeometry(0, 0, 1224, 320);
        area->resize(1224, 320);
        // The box and the loaded flag are copied into the fixture because the area is destroyed on
        // return; the next call overwrites both.
        box_ = area->boxRect();
        loaded_ = PlayArea::logoLoaded();
        // The first paint shows the box while its cloth and logo are drawn on the worker.
        grabbed(area);
        // EXPECT and not ASSERT, since an assertion that returns early cannot be used in a
        // function with a result. After the wait the second grab has the finished cloth and logo.
        EXPECT_TRUE(QTest::qWaitFor([&] { return area->settled(); }, 5000));
        return grabbed(area);
    }

    QString previous_ = CardArtwork::assetRoot();
    std::vector<std::unique_ptr<QTemporaryDir>> dirs_;
    QRectF box_;
    bool loaded_ = false;
};

TEST_F(TableLogo, ShowsThePictureFaintOrTheEngravedWord) {
    // A picture that loads but shows nothing gives the plain cloth: with no picture at all the
    // engraved word would appear instead.
    QImage clear(200, 100, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    QImage red(200, 100, QImage::Format_ARGB32);
    red.fill(Qt::red);
    const QString clearRoot = folderWith(clear);
    const QString redRoot = folderWith(red);
    const QString missingRoot = folderWith(QImage());

    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "full");
        const QImage bare = areaWith(clearRoot, compact);
        // Checked straight after its own call, as the flag holds the state of the latest area
        // alone.
        EXPECT_TRUE(loaded_);
        const QImage word = areaWith(missingRoot, compact);
        EXPECT_FALSE(loaded_);
        const QImage logo = areaWith(redRoot, compact);
        const QPointF centre = box_.center();

        // The red picture, 420 (260) wide and half as high, at 12 %.
        const qreal width = compact ? 260 : 420;
        // How much redder the logo makes a pixel than the plain cloth at the same point, so the
        // cloth's own pattern cancels out.
        auto reddened = [&](QPointF at) { return pixel(logo, at).red() - pixel(bare, at).red(); };
        const QColor under = pixel(bare, centre);
        // Laying red at 12 % over the cloth moves its red value 12 % of the way to 255: from 55 it
        // would rise by 0.12 * 200 = 24.
        EXPECT_NEAR(reddened(centre), 0.12 * (255 - under.red()), 3);
        // Four pixels inside the lower right corner, at (206, 101) from the centre for the full
        // size; the next two checks are four pixels outside the right and bottom edges. Together
        // they fix the picture's size.
        EXPECT_GT(reddened(centre + QPointF(width / 2 - 4, width / 4 - 4)), 10);
        EXPECT_EQ(reddened(centre + QPointF(width / 2 + 4, 0)), 0);
        EXPECT_EQ(reddened(centre + QPointF(0, width / 4 + 4)), 0);

        // The word changes the cloth only around the middle.
        int nearMiddle = 0;
        int elsewhere = 0;
        for (int y = 0; y < word.height(); ++y) {
            for (int x = 0; x < word.width(); ++x) {
                // The cloth has to come out identical in both images, pixel for pixel, or its
                // differences would be counted as lettering.
                if (word.pixel(x, y) == bare.pixel(x, y)) continue;
                const bool inMiddle =
                    std::abs(x - centre.x()) < 220 && std::abs(y - centre.y()) < 70;
                (inMiddle ? nearMiddle : elsewhere)++;
            }
        }
        // More than 500 changed pixels mean that a word is really drawn; the next check keeps it
        // within 220 pixels to the sides and 70 up and down.
        EXPECT_GT(nearMiddle, 500);
        EXPECT_EQ(elsewhere, 0);
    }
}

}  // namespace
}  // namespace tavumo
