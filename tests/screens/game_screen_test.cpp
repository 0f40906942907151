// The table as a player meets it: real widgets offscreen, the controller on a clock the test
// moves, the flights on real (shortened) animations. Positions are laid by hand where a rule is
// under test, and whole rounds are played through the table's own controls.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include <cstdlib>
#include <functional>
#include <set>

#include "cards.h"
#include "controllers/manual_scheduler.h"
#include "screen_test_support.h"
#include "screens/game_screen.h"
#include "screens/page_stack.h"
#include "screens/result_screen.h"
#include "screens/table/action_bar.h"
#include "screens/table/card_flight.h"
#include "screens/table/card_pixmaps.h"
#include "screens/table/discard_pile_view.h"
#include "screens/table/opponent_hand_view.h"
#include "screens/table/pile_group.h"
#include "screens/table/play_area.h"
#include "screens/table/player_hand_view.h"
#include "screens/table/table_announcer.h"
#include "screens/table/table_button.h"
#include "screens/table/table_dialogs.h"
#include "screens/table/table_pill.h"
#include "services/game_audio.h"
#include "services/play_stats.h"
#include "table_fixture.h"
#include "widgets/game_button.h"
#include "widgets/playing_card_widget.h"
#include "widgets/sound_toggle.h"

namespace tavumo {
namespace {

using namespace std::chrono_literals;
using namespace testing_support;
using test::card;
using test::cards;

// What a screen reader reads after the name.
QString described(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Description) : QStringLiteral("<none>");
}

// ---- playing cards --------------------------------------------------------------------------

TEST_F(Table, ARefusedCardShowsTheStatesReasonAndFliesNothing) {
    open();
    arrange(ninesPosition());
    sounds_->clear();

    click(inHand("KH"));
    EXPECT_TRUE(page().flights().empty());
    EXPECT_FALSE(page().isAnimating());
    EXPECT_EQ(you().hand(), cards("KH 9H 4C"));
    EXPECT_FALSE(state().message().empty());
    EXPECT_EQ(page().statusLine()->text(), QString::fromStdString(state().message()));
    EXPECT_EQ(played(QStringLiteral("invalid")), 1);
}

TEST_F(Table, APlayableCardFliesFirstAndLandsOnThePileAfterwards) {
    open();
    arrange(ninesPosition());

    click(inHand("9H"));
    ASSERT_EQ(page().flights().size(), 1u);
    EXPECT_EQ(page().flights().front()->face(), card("9H"));
    // In the air: hidden in the hand, not yet on the pile, and the controls wait.
    EXPECT_EQ(inHand("9H")->opacity(), 0);
    EXPECT_EQ(state().topDiscard(), card("9S"));
    EXPECT_FALSE(bar()->drawButton()->isEnabled());
    click(inHand("4C"));  // a second card while the first flies does nothing
    EXPECT_EQ(page().flights().size(), 1u);

    ASSERT_TRUE(landed());
    EXPECT_EQ(state().topDiscard(), card("9H"));
    EXPECT_EQ(you().hand(), cards("KH 4C"));
    EXPECT_EQ(inHand("9H"), nullptr);
    EXPECT_EQ(page().playArea()->discardPile()->shownCards().back(), card("9H"));
}

TEST_F(Table, ResizingTheWindowWhileACardFliesStillLandsItOnANewLayout) {
    open();
    arrange(ninesPosition());
    click(inHand("9H"));
    ASSERT_EQ(page().flights().size(), 1u);
    stack_->resize(880, 600);
    QApplication::processEvents();
    ASSERT_TRUE(landed());
    EXPECT_EQ(state().topDiscard(), card("9H"));
    EXPECT_TRUE(page().playArea()->isCompact());
    QTest::qWait(PlayingCardWidget::kAnimationMs + 50);  // the cards settle at their new size
    for (PlayingCardWidget* widget : page().handCards()) {
        EXPECT_EQ(widget->opacity(), 1);
        EXPECT_TRUE(page().handArea()->rect().contains(widget->geometry()));
    }
}

TEST_F(Table, ACardDraggedOntoTheTableIsPlayedAndOneDroppedElsewhereGoesBack) {
    open();
    arrange(ninesPosition());
    PlayingCardWidget* nine = inHand("9H");
    const QPoint grab = nine->rect().center();
    const auto dragTo = [&](PlayingCardWidget* widget, QPoint target) {
        QTest::mousePress(widget, Qt::LeftButton, {}, grab);
        QTest::mouseMove(widget, grab + QPoint(0, -30));
        QTest::mouseMove(widget, widget->mapFrom(screen_, target));
        QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFrom(screen_, target));
    };

    // Onto the hand area: nothing happens and the card shows again in its place.
    dragTo(nine, page().handArea()->geometry().center() + QPoint(0, 40));
    EXPECT_TRUE(page().flights().empty());
    EXPECT_EQ(nine->opacity(), 1);
    EXPECT_EQ(page().findChild<QWidget*>(QStringLiteral("dragged-card")), nullptr);

    // A card the table refuses, dropped on it, changes nothing either.
    dragTo(inHand("KH"), page().tablePoint().toPoint());
    EXPECT_TRUE(page().flights().empty());
    EXPECT_EQ(you().hand(), cards("KH 9H 4C"));
    EXPECT_FALSE(page().playArea()->dropHighlight());

    // Over the table the lifted copy follows the pointer, the card's place shows it faintly and
    // the table lights up; the drop plays it.
    const QPoint table = page().tablePoint().toPoint();
    QTest::mousePress(nine, Qt::LeftButton, {}, grab);
    QTest::mouseMove(nine, grab + QPoint(0, -30));
    QTest::mouseMove(nine, nine->mapFrom(screen_, table));
    const QWidget* copy = page().findChild<QWidget*>(QStringLiteral("dragged-card"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->geometry().contains(table));
    EXPECT_NEAR(nine->opacity(), 0.35, 1e-9);
    EXPECT_TRUE(page().playArea()->dropHighlight());
    QTest::mouseRelease(nine, Qt::LeftButton, {}, nine->mapFrom(screen_, table));
    EXPECT_FALSE(page().playArea()->dropHighlight());
    ASSERT_TRUE(landed());
    EXPECT_EQ(state().topDiscard(), card("9H"));
}

// Beneath a clip of several rectangles every picture of the table is blended through Qt's
// painting threads: each step of the lifted card repaints one rectangle around its old and new
// places, in every widget beneath it.
TEST_F(Table, EachStepOfADraggedCardRepaintsOneRectangle) {
    open();
    arrange(ninesPosition());
    ASSERT_TRUE(landed());
    PlayingCardWidget* nine = inHand("9H");
    const QPoint grab = nine->rect().center();
    QTest::mousePress(nine, Qt::LeftButton, {}, grab);
    QTest::mouseMove(nine, grab + QPoint(0, -30));
    const QWidget* copy = page().findChild<QWidget*>(QStringLiteral("dragged-card"));
    ASSERT_NE(copy, nullptr);
    QCoreApplication::processEvents();

    struct Regions : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                seen.emplace_back(watched->objectName(),
                                  static_cast<QPaintEvent*>(event)->region().rectCount());
            }
            return false;
        }
        std::vector<std::pair<QString, int>> seen;
    } regions;
    qApp->installEventFilter(&regions);
    // Over the table, where it lights up once; from there on only the card moves.
    const QPoint table = page().tablePoint().toPoint();
    QTest::mouseMove(nine, nine->mapFrom(screen_, table));
    ASSERT_TRUE(page().playArea()->dropHighlight());
    QTest::qWait(50);
    for (const QPoint step : {QPoint(6, -4), QPoint(30, 12), QPoint(-25, 30)}) {
        SCOPED_TRACE(step.x());
        regions.seen.clear();
        QTest::mouseMove(nine, nine->mapFrom(screen_, table + step));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !regions.seen.empty(); }, 1000));
        QCoreApplication::processEvents();
        for (const auto& [name, rects] : regions.seen) EXPECT_EQ(rects, 1) << name.toStdString();
    }
    qApp->removeEventFilter(&regions);
    QTest::mouseRelease(nine, Qt::LeftButton, {}, nine->mapFrom(screen_, table));
}

TEST_F(Table, NoCardCanBeDraggedOnTheOpponentsTurn) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.turn.currentPlayerIndex = 1;
    arrange(position);
    PlayingCardWidget* nine = inHand("9H");
    QTest::mousePress(nine, Qt::LeftButton, {}, nine->rect().center());
    QTest::mouseMove(nine, nine->rect().center() + QPoint(0, -60));
    EXPECT_EQ(page().findChild<QWidget*>(QStringLiteral("dragged-card")), nullptr);
    QTest::mouseRelease(nine, Qt::LeftButton, {}, nine->rect().center() + QPoint(0, -60));
    EXPECT_EQ(you().hand(), cards("KH 9H 4C"));
}

// ---- the computer's moves -------------------------------------------------------------------

TEST_F(Table, TheComputersCardFliesBeforeItLandsAndItsHandIsShownOneShort) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.aiHand = cards("2D 5S QD");
    position.turn.currentPlayerIndex = 1;
    arrange(position);

    clock_.advance(440ms);  // thinking and the step before the card leaves its hand
    ASSERT_EQ(page().flights().size(), 1u);
    EXPECT_TRUE(page().isOpponentCardInFlight());
    EXPECT_EQ(page().opponentHand()->count(), 2);
    EXPECT_EQ(state().topDiscard(), card("9S"));
    ASSERT_TRUE(landed());
    EXPECT_EQ(state().topDiscard(), card("5S"));
    EXPECT_FALSE(page().isOpponentCardInFlight());
    EXPECT_EQ(page().opponentHand()->count(), 2);
}

// ---- the action bar -------------------------------------------------------------------------

TEST_F(Table, DrawAndPassFollowTheTurn) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.humanHand = cards("KH 4C");
    position.drawPile = cards("10S 10D 10C 5H");  // a draw that can be played
    arrange(position);
    EXPECT_EQ(bar()->turnPill()->text(), QStringLiteral("YOUR TURN"));
    EXPECT_TRUE(bar()->drawButton()->isEnabled());
    EXPECT_FALSE(bar()->passButton()->isEnabled());

    click(bar()->drawButton());
    // The drawn card takes its place unseen while a card flies from the pile to it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page().flights().empty(); }, 1000));
    EXPECT_EQ(page().flights().front()->face(), card("10S"));
    EXPECT_TRUE(page().incomingCards().contains(card("10S")));
    EXPECT_EQ(inHand("10S")->opacity(), 0);
    ASSERT_TRUE(landed());
    EXPECT_TRUE(page().incomingCards().empty());
    EXPECT_GT(inHand("10S")->opacity(), 0);
    EXPECT_FALSE(bar()->drawButton()->isEnabled());
    EXPECT_TRUE(bar()->passButton()->isEnabled());

    // A tap on the pile now is refused with the state's reason.
    sounds_->clear();
    click(page().playArea()->pileGroup()->drawPile());
    EXPECT_EQ(page().statusLine()->text(),
              QStringLiteral("You already picked from the deck. Play a card."));
    EXPECT_EQ(played(QStringLiteral("invalid")), 1);

    click(bar()->passButton());
    EXPECT_EQ(bar()->turnPill()->text(), QStringLiteral("OPPONENT"));
    EXPECT_FALSE(bar()->drawButton()->isEnabled());
    EXPECT_FALSE(bar()->passButton()->isEnabled());
}

TEST_F(Table, APickOfThreeIsTakenInOnePressAndShowsWhenTheFirstCardLands) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.discardPile = cards("9S 3S");
    position.turn.pendingPickCount = 3;
    position.turn.pickValue = CardValue::three;
    arrange(position);
    // A three answers only in Joker mode; in Classic the pick stands as laid.
    EXPECT_EQ(bar()->drawButton()->label(), QStringLiteral("PICK 3"));

    click(bar()->drawButton());
    EXPECT_EQ(you().hand().size(), 6u);
    EXPECT_EQ(page().incomingCards().size(), 3u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page().flights().empty(); }, 1000));
    EXPECT_EQ(page().flights().size(), 1u);
    ASSERT_TRUE(landed());
    EXPECT_TRUE(page().incomingCards().empty());
    for (const std::string_view drawn : {"10H", "10D", "10C"}) {
        EXPECT_GT(inHand(drawn)->opacity(), 0) << drawn;
    }
}

// ---- dialogs --------------------------------------------------------------------------------

TEST_F(Table, TheCutterSevenAsksFirstAndKeepingItChangesNothing) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.humanHand = cards("7C KH QH 9H");  // 25 points beside the seven
    arrange(position);

    click(inHand("7C"));
    CutterChoiceDialog* dialog = page().cutterDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(page().controller().isPaused());
    EXPECT_FALSE(dialog->cutButton()->isEnabled());
    EXPECT_TRUE(dialog->textLabel()->text().contains(
        QStringLiteral("Cut unavailable: You need fewer than 20 points.")));
    click(inHand("9H"));  // the table waits for the answer
    EXPECT_TRUE(page().flights().empty());

    click(dialog->keepButton());
    EXPECT_TRUE(QTest::qWaitFor([&] { return page().cutterDialog() == nullptr; }, 2000));
    EXPECT_FALSE(page().controller().isPaused());
    EXPECT_EQ(you().hand(), cards("7C KH QH 9H"));
    EXPECT_EQ(state().phase(), GamePhase::playing);
}

TEST_F(Table, SellingASevenThatFitsTheTablePlaysItAtOnce) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.humanHand = cards("7C KH QH 9H");
    position.discardPile = cards("3S 9C");
    arrange(position);

    click(inHand("7C"));
    ASSERT_NE(page().cutterDialog(), nullptr);
    ASSERT_TRUE(page().cutterDialog()->sellButton()->isEnabled());
    click(page().cutterDialog()->sellButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page().flights().empty(); }, 2000));
    EXPECT_EQ(page().flyingCard(), card("7C"));
    ASSERT_TRUE(landed());
    EXPECT_EQ(state().topDiscard(), card("7C"));
    EXPECT_EQ(you().hand(), cards("KH QH 9H 10H 10D"));
}

TEST_F(Table, CuttingEndsTheRoundWithTheSevenOnTheTableAndCountsItOnce) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.humanHand = cards("7C 4H 3D");
    position.discardPile = cards("3S 9C");  // a cut needs clubs or a seven on top
    arrange(position);
    EXPECT_TRUE(bar()->cutButton()->isVisible());
    EXPECT_EQ(bar()->cutButton()->label(), QStringLiteral("CUT"));
    EXPECT_TRUE(page().playArea()->pileGroup()->cutterCard()->isGlowing());

    click(bar()->cutButton());
    ASSERT_NE(page().cutterDialog(), nullptr);
    click(page().cutterDialog()->cutButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page().flights().empty(); }, 2000));
    ASSERT_TRUE(landed());
    EXPECT_EQ(state().phase(), GamePhase::cutOccurred);

    sounds_->clear();
    clock_.advance(450ms);
    ASSERT_NE(page().resultLayer(), nullptr);
    EXPECT_TRUE(page().resultLayer()->isVisible());
    // The controller keeps notifying while the panel is up; the round counts once.
    page().controller().pause();
    page().controller().resume();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stats_.rounds() == 1; }, 2000));
    QTest::qWait(50);
    EXPECT_EQ(stats_.wins(), state().humanWon() ? 1 : 0);
    EXPECT_EQ(played(state().humanWon() ? QStringLiteral("win") : QStringLiteral("lose")), 1)
        << sounds_->join(u' ').toStdString();
}

TEST_F(Table, TheSuitPickerOpensAfterAnAceAndItsChoiceNamesTheSuit) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.humanHand = cards("AH 4C");
    arrange(position);

    click(inHand("AH"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page().suitPicker() != nullptr; }, 2000));
    // Escape does not close it.
    QTest::keyClick(page().suitPicker(), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_NE(page().suitPicker(), nullptr);
    EXPECT_TRUE(page().suitPicker()->isVisible());

    click(page().suitPicker()->suitButton(Suit::spades));
    EXPECT_EQ(state().requiredSuit(), Suit::spades);
    EXPECT_EQ(bar()->statusText()->text(), QStringLiteral("SUIT ♠"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page().suitPicker() == nullptr; }, 2000));
}

// ---- pause, play again, leaving -------------------------------------------------------------

TEST_F(Table, PauseWaitsForTheFlightAndClosingTheDialogResumes) {
    open();
    arrange(ninesPosition());
    click(inHand("9H"));
    click(bar()->pauseButton());
    EXPECT_EQ(page().pauseDialog(), nullptr);
    EXPECT_FALSE(page().controller().isPaused());
    ASSERT_TRUE(landed());

    click(bar()->pauseButton());
    ASSERT_NE(page().pauseDialog(), nullptr);
    EXPECT_TRUE(page().controller().isPaused());
    EXPECT_EQ(clock_.armedCount(), 0u);  // the computer's move waits
    QTest::keyClick(page().pauseDialog(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page().pauseDialog() == nullptr; }, 2000));
    EXPECT_FALSE(page().controller().isPaused());
    EXPECT_GT(clock_.armedCount(), 0u);
}

TEST_F(Table, PlayAgainTappedTwiceDealsOneNewRound) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.humanHand = cards("9H");
    arrange(position);
    click(inHand("9H"));
    ASSERT_TRUE(landed());
    clock_.advance(450ms);
    ASSERT_NE(page().resultLayer(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stats_.rounds() == 1; }, 2000));

    int deals = 0;
    const Subscription counting = state().addListener([&] {
        if (state().lastEvent() == GameEvent::deal) ++deals;
    });
    GameButton* again = page().resultLayer()->playAgainButton();
    click(again);
    click(again);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page().resultLayer() == nullptr; }, 2000));
    QApplication::processEvents();
    EXPECT_EQ(deals, 1);
    EXPECT_EQ(you().hand().size(), 7u);
    EXPECT_EQ(stats_.rounds(), 1);  // the new round counts when it ends
    EXPECT_FALSE(page().isDiscardExpanded());
}

TEST_F(Table, LeavingWithTheComputersMovePendingPlaysNothingAfterwards) {
    open();
    computerCardInTheAir();
    const QPointer<CardFlight> flight = page().flights().front();

    click(bar()->pauseButton());  // ignored during the flight
    ASSERT_TRUE(landed());
    clock_.advance(1ms);
    click(bar()->pauseButton());
    ASSERT_NE(page().pauseDialog(), nullptr);
    sounds_->clear();
    click(page().pauseDialog()->menuButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen_.isNull(); }, 2000));
    EXPECT_EQ(stack_->depth(), 1);
    EXPECT_EQ(clock_.armedCount(), 0u);
    EXPECT_TRUE(flight.isNull());
    EXPECT_TRUE(sounds_->isEmpty());
    QTest::qWait(50);
    EXPECT_EQ(stats_.rounds(), 0);  // an abandoned round is not counted
}

TEST_F(Table, LeavingMidFlightRemovesTheFlyingCardAndNothingLandsLater) {
    open();
    computerCardInTheAir();
    const QPointer<CardFlight> flight = page().flights().front();
    sounds_->clear();

    delete screen_;  // the page goes while the card is in the air
    screen_ = nullptr;
    EXPECT_TRUE(flight.isNull() || !flight->isVisible());
    QTest::qWait(100);
    EXPECT_TRUE(flight.isNull());
    EXPECT_EQ(clock_.armedCount(), 0u);
    EXPECT_TRUE(sounds_->isEmpty());
}

// The player's eight lands while the computer's out-of-turn cut is still in the air: the table
// stays closed until the last card has landed.
TEST_F(Table, TheTableStaysClosedUntilTheLastCardInTheAirHasLanded) {
    open(GameMode::classic, {1280, 720}, 7, 4);  // slow flights, to look between the landings
    GameState::Arrangement position = ninesPosition();
    position.humanHand = cards("KH 8C 4D");  // the eight plays again
    position.aiHand = cards("7C 3D");        // the cutting seven, 3 points left
    position.discardPile = cards("3S 9C");
    arrange(position);
    click(inHand("8C"));
    ASSERT_EQ(page().flights().size(), 1u);
    const QPointer<CardFlight> yours = page().flights().front();
    QTest::qWait(200);
    clock_.advance(440ms);  // meanwhile the computer cuts
    ASSERT_EQ(page().flights().size(), 2u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return yours.isNull() || yours->hasEnded(); }, 3000));
    ASSERT_EQ(page().flights().size(), 1u);  // the computer's seven still flies
    ASSERT_TRUE(state().isHumanTurn());
    EXPECT_EQ(page().flightsInAir(), 1);
    EXPECT_FALSE(bar()->drawButton()->isEnabled());
    EXPECT_FALSE(page().playArea()->pileGroup()->drawPile()->isEnabled());
    EXPECT_FALSE(page().playArea()->pileGroup()->cutterCard()->isEnabled());
    // The cards keep the keyboard, but a tap on one does nothing.
    EXPECT_FALSE(page().allowances().playCards);
    click(inHand("KH"));
    EXPECT_TRUE(you().hand() == cards("KH 4D"));
    click(bar()->pauseButton());
    EXPECT_EQ(page().pauseDialog(), nullptr);
    EXPECT_FALSE(page().controller().isPaused());
    ASSERT_TRUE(landed());
}

// MENU on the result panel while a card is still in the air and the round's cue sounds: the
// flight is cancelled and the sound stopped.
TEST_F(Table, LeavingThroughMenuCancelsTheFlightsAndStopsTheSound) {
    open(GameMode::classic, {1280, 720}, 7, 8);
    computerCardInTheAir();
    const QPointer<CardFlight> flight = page().flights().front();
    // The round is over while the card flies (as when the other player went out meanwhile).
    GameState::Arrangement position = ninesPosition();
    position.turn = {.phase = GamePhase::gameOver};
    arrange(position);
    clock_.advance(GameController::resultDelay);
    ASSERT_NE(page().resultLayer(), nullptr);
    ASSERT_FALSE(sounds_->isEmpty());
    const QString cue = sounds_->back();  // the round's win or lose cue
    stops_->clear();
    // As the menu comes back, before the page itself goes: nothing is left in the air.
    bool grounded = false;
    QObject::connect(stack_.get(), &PageStack::pageChanged,
                     [&] { grounded = flight.isNull() || flight->hasEnded(); });

    click(page().resultLayer()->menuButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen_.isNull(); }, 2000));
    EXPECT_EQ(stack_->depth(), 1);
    EXPECT_TRUE(grounded);
    EXPECT_TRUE(stops_->contains(cue)) << stops_->join(u' ').toStdString();
}

TEST_F(Table, ACardTheTableRefusesLightsNothingWhileItHoversOverTheTable) {
    open();
    arrange(ninesPosition());
    PlayingCardWidget* king = inHand("KH");  // neither suit nor value of the nine of spades
    const QPoint grab = king->rect().center();
    const QPoint table = page().tablePoint().toPoint();
    QTest::mousePress(king, Qt::LeftButton, {}, grab);
    QTest::mouseMove(king, grab + QPoint(0, -30));
    QTest::mouseMove(king, king->mapFrom(screen_, table));
    ASSERT_NE(page().findChild<QWidget*>(QStringLiteral("dragged-card")), nullptr);
    EXPECT_FALSE(page().playArea()->dropHighlight());
    QTest::mouseMove(inHand("KH"), inHand("KH")->mapFrom(screen_, table + QPoint(10, 5)));
    EXPECT_FALSE(page().playArea()->dropHighlight());
    QTest::mouseRelease(king, Qt::LeftButton, {}, king->mapFrom(screen_, table));
    EXPECT_EQ(you().hand(), cards("KH 9H 4C"));
}

// Run once at the screen's own ratio and once more by CTest at twice the pixels: the window keeps
// its logical size and every card is drawn at the screen's ratio, never scaled up from 1x.
// Pixels of two frames of one size whose colours differ by more than `tolerance` in a channel.
int differing(const QImage& a, const QImage& b, int tolerance = 0) {
    if (a.size() != b.size()) return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance ||
                std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance) {
                ++count;
            }
        }
    }
    return count;
}

// A resize shows the whole table in its first frame, from the pictures at hand (the wood, the
// cloth and the cards at the old size, stretched), and once the pictures for the new size are
// drawn on the workers, exactly what a table opened at that size shows.
TEST_F(Table, AResizeShowsTheWholeTableAtOnceAndSettlesAsATableOpenedAtThatSize) {
    const QSize bigger(1600, 900);
    PageStack opened;
    opened.push(new QWidget);
    auto* table = new GameScreen(GameMode::classic, stats_, audio_,
                                 {.seed = 7, .scheduler = &clock_, .animationScale = 0.25});
    opened.push(table);
    opened.resize(bigger);
    opened.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opened));
    open(GameMode::classic, {1280, 720}, 7);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto cards = table->handCards();
            return !cards.empty() &&
                   std::ranges::all_of(cards, [](auto* card) { return card->opacity() >= 1; });
        },
        5000));

    stack_->resize(bigger);
    const auto frame = [](QWidget& window) {
        return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // The cards take their new places at once and grow into their new size.
    const auto places = [&] {
        std::vector<QRect> rects;
        for (PlayingCardWidget* card : page().handCards())
            rects.emplace_back(card->mapTo(stack_.get(), QPoint(0, 0)), card->size());
        return rects;
    };
    const QImage first = frame(*stack_);
    const std::vector<QRect> firstPlaces = places();
    QImage settled;
    QImage fresh;
    const bool same = QTest::qWaitFor(
        [&] {
            settled = frame(*stack_);
            fresh = frame(opened);
            return differing(settled, fresh) == 0;
        },
        5000);
    EXPECT_TRUE(same) << differing(settled, fresh) << " pixels differ from a table opened at "
                      << "that size: a picture was never drawn for the new size";
    // The first frame is never black, never the old frame and never misses a card: it is
    // the settled one but for the grain, the cloth and the edges of the stretched pictures.
    EXPECT_LT(differing(first, settled, 60), first.width() * first.height() / 15);
    const std::vector<QRect> settledPlaces = places();
    ASSERT_EQ(firstPlaces.size(), settledPlaces.size());
    for (std::size_t i = 0; i < firstPlaces.size(); ++i) {
        // Seen from afar, as a card's look and colours, whatever its size and its fine lines.
        const auto afar = [](const QImage& frame, const QRect& place) {
            return frame.copy(place).scaled(10, 14, Qt::IgnoreAspectRatio,
                                            Qt::SmoothTransformation);
        };
        EXPECT_LT(differing(afar(first, firstPlaces[i]), afar(settled, settledPlaces[i]), 40), 10)
            << "card " << i << " was not in its place";
    }
}

// The table paints every pixel of its place: whatever lies beneath it is never drawn, not even at
// a new size, where it would be a fill of the whole window before the table is drawn over it.
TEST_F(Table, NothingBeneathTheTableIsDrawn) {
    open();
    QPalette beneath = stack_->palette();
    beneath.setColor(QPalette::Window, Qt::magenta);
    stack_->setPalette(beneath);
    stack_->setAutoFillBackground(true);
    {
        const PaintsOf paints(stack_.get());
        stack_->resize(1600, 900);
        QTest::qWait(400);  // the cards grow into their new size
        EXPECT_EQ(paints.count, 0);
    }
    const QImage frame = stack_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int magenta = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) magenta += frame.pixel(x, y) == qRgb(255, 0, 255);
    }
    EXPECT_EQ(magenta, 0);
}

TEST_F(Table, TheWindowAndTheCardsFollowTheScreensPixelRatio) {
    const qreal asked = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                            ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                            : 1.0;
    open();
    const qreal ratio = stack_->devicePixelRatioF();
    EXPECT_EQ(ratio, asked);
    EXPECT_EQ(page().size(), QSize(1280, 720));
    for (PlayingCardWidget* widget : page().handCards()) {
        const QPixmap drawn = widget->grab();
        EXPECT_EQ(drawn.devicePixelRatio(), ratio);
        EXPECT_EQ(drawn.size(), widget->size() * ratio);
    }
    const QSizeF size = page().flightCardSize();
    const QPixmap face = CardPixmaps::face(card("9H"), size, ratio);
    EXPECT_EQ(face.devicePixelRatio(), ratio);
    EXPECT_GE(face.width(), qRound(size.width() * ratio));
}

// However a drag ends, nothing of the lifted card (its gold border, its glow) stays on the
// window: what the window shows equals a fresh paint of the page.
TEST_F(Table, ADragLeavesNoPaintBehindHoweverItEnds) {
    open();
    arrange(ninesPosition());
    // Paint left behind stays until something paints over it, and here nothing does: the clock
    // is held. So the window is given a while to finish the repaints and short transitions that
    // were asked for (slow under the sanitizers), and must then match.
    const auto shownEqualsFresh = [&] {
        QRect differing;
        const auto compare = [&] {
            const QImage shown = stack_->screen()
                                     ->grabWindow(stack_->winId())
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32);
            const QImage fresh = stack_->grab().toImage().convertToFormat(QImage::Format_RGB32);
            differing = shown.size() == fresh.size() ? QRect() : shown.rect();
            for (int y = 0; y < shown.height() && shown.size() == fresh.size(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    if (shown.pixel(x, y) != fresh.pixel(x, y)) differing |= QRect(x, y, 1, 1);
                }
            }
            return differing.isEmpty();
        };
        const bool same = QTest::qWaitFor(compare, 2000);
        EXPECT_TRUE(same) << "left painted: " << differing.x() << "," << differing.y() << " "
                          << differing.width() << "x" << differing.height();
        return same;
    };
    ASSERT_TRUE(shownEqualsFresh());  // the comparison itself holds on a settled table
    PlayingCardWidget* king = inHand("KH");
    const QPoint grab = king->rect().center();
    const QPoint wood(page().width() / 2, page().playArea()->y() - 2);
    const QPoint table = page().tablePoint().toPoint();
    // Dropped outside the play area, then a refused card dropped on it.
    for (const QPoint to : {wood, table}) {
        QTest::mousePress(king, Qt::LeftButton, {}, grab);
        QTest::mouseMove(king, grab + QPoint(0, -30));
        QTest::mouseMove(king, king->mapFrom(screen_, to));
        QTest::qWait(30);
        QTest::mouseRelease(king, Qt::LeftButton, {}, king->mapFrom(screen_, to));
        EXPECT_TRUE(shownEqualsFresh()) << to.x() << "," << to.y();
    }
    // Cancelled by Escape over the table: the card goes back, and the release plays nothing.
    QTest::mousePress(king, Qt::LeftButton, {}, grab);
    QTest::mouseMove(king, grab + QPoint(0, -30));
    QTest::mouseMove(king, king->mapFrom(screen_, table));
    QTest::keyClick(stack_->focusWidget() ? stack_->focusWidget() : stack_.get(), Qt::Key_Escape);
    EXPECT_EQ(page().findChild<QWidget*>(QStringLiteral("dragged-card")), nullptr);
    EXPECT_EQ(page().pauseDialog(), nullptr);
    EXPECT_TRUE(shownEqualsFresh());
    QTest::mouseRelease(king, Qt::LeftButton, {}, king->mapFrom(screen_, table));
    EXPECT_EQ(you().hand(), cards("KH 9H 4C"));
}

// When the round ends, by an emptied hand or by a cut, the computer's cards turn face up before
// the result panel comes, and a screen reader hears them in the hand's description; the next
// round deals them face down.
TEST_F(Table, TheComputersCardsTurnFaceUpWhenTheRoundEnds) {
    struct Ending {
        const char* name;
        const char* hand;
        const char* pile;
        bool cut;
    };
    for (const Ending& ending : {Ending{"your hand emptied", "9H", "3S 9S", false},
                                 Ending{"your cut", "7C 4H 3D", "3S 9C", true}}) {
        SCOPED_TRACE(ending.name);
        open();
        GameState::Arrangement position = ninesPosition();
        position.humanHand = cards(ending.hand);
        position.discardPile = cards(ending.pile);
        position.aiHand = cards("2D 5S QD");
        arrange(position);
        OpponentHandView* opponent = page().opponentHand();
        EXPECT_TRUE(opponent->revealed().empty());
        EXPECT_EQ(opponent->accessibleDescription(), QStringLiteral("3 cards"));
        if (ending.cut) {
            click(bar()->cutButton());
            ASSERT_NE(page().cutterDialog(), nullptr);
            click(page().cutterDialog()->cutButton());
            ASSERT_TRUE(QTest::qWaitFor([&] { return !page().flights().empty(); }, 2000));
        } else {
            click(inHand("9H"));
        }
        ASSERT_TRUE(landed());
        ASSERT_TRUE(state().isRoundOver());
        EXPECT_EQ(opponent->revealed(), cards("2D 5S QD"));
        EXPECT_EQ(opponent->accessibleDescription(),
                  QStringLiteral("3 cards: Two of diamonds, Five of spades, Queen of diamonds"));
        // The flip ends before the result panel is due.
        static_assert(OpponentHandView::kFlipMs < GameController::resultDelay.count());
        ASSERT_TRUE(QTest::qWaitFor([&] { return opponent->flip() == 1; }, 1000));
        EXPECT_EQ(page().resultLayer(), nullptr);
        clock_.advance(GameController::resultDelay);
        ASSERT_NE(page().resultLayer(), nullptr);
    }

    click(page().resultLayer()->playAgainButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page().resultLayer() == nullptr; }, 2000));
    EXPECT_TRUE(page().opponentHand()->revealed().empty());
    EXPECT_EQ(page().opponentHand()->accessibleDescription(), QStringLiteral("7 cards"));
}

// The result panel's lettering reads only in pieces; the whole result (who won, how, and both
// scores) is said once as it opens, and again on T.
TEST_F(Table, TheRoundsEndIsSaidOnceAsTheResultPanelOpensAndAgainOnT) {
    struct Ending {
        const char* name;
        std::function<void(GameState::Arrangement&)> change;
        const char* said;
    };
    const std::vector<Ending> endings{
        {"your hand emptied", [](GameState::Arrangement& p) { p.humanHand = cards("9H"); },
         "You win by emptying your hand. Points left: you 0, opponent 37"},
        {"your cut",
         [](GameState::Arrangement& p) {
             p.humanHand = cards("7C 4H 3D");
             p.discardPile = cards("3S 9C");
         },
         "You win after your cut. Points left: you 7, opponent 37"},
        {"the computer's hand emptied",
         [](GameState::Arrangement& p) {
             p.aiHand = cards("5S");
             p.turn.currentPlayerIndex = 1;
         },
         "Opponent wins by emptying its hand. Points left: you 26, opponent 0"},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        open();
        GameState::Arrangement position = ninesPosition();
        position.aiHand = cards("2D 5S QD");
        ending.change(position);
        arrange(position);
        Heard heard(screen_);
        if (!state().isHumanTurn()) {
            letTheComputerPlay();
        } else if (you().hand().size() > 1) {
            click(bar()->cutButton());
            ASSERT_NE(page().cutterDialog(), nullptr);
            click(page().cutterDialog()->cutButton());
            ASSERT_TRUE(QTest::qWaitFor([&] { return !page().flights().empty(); }, 2000));
        } else {
            click(inHand("9H"));
        }
        ASSERT_TRUE(landed());
        clock_.advance(GameController::resultDelay);
        ASSERT_NE(page().resultLayer(), nullptr);
        heard.settle();
        const QString said = QString::fromUtf8(ending.said);
        EXPECT_EQ(heard.said().filter(said).size(), 1) << heard.said().join(u'|').toStdString();
        // The table keeps syncing under the panel: nothing is said again.
        page().controller().pause();
        page().controller().resume();
        heard.settle();
        EXPECT_EQ(heard.said().filter(QStringLiteral("Points left")).size(), 1);

        heard.clear();
        QTest::keyClick(stack_->focusWidget(), Qt::Key_T);
        heard.settle();
        EXPECT_EQ(heard.said(), QStringList{said});
        EXPECT_NE(page().resultLayer(), nullptr);
    }
}

// When a cut becomes possible it is said once, with the key that makes it; the cut button says
// what it does.
TEST_F(Table, ACutIsOfferedOnceWhenItBecomesPossibleAndTheCutButtonSaysWhatItDoes) {
    open();
    Heard heard(screen_);
    arrange(ninesPosition());
    heard.settle();
    EXPECT_TRUE(heard.said().filter(QStringLiteral("cut")).isEmpty());

    GameState::Arrangement position = ninesPosition();
    position.humanHand = cards("7C 4H 3D");
    position.discardPile = cards("3S 9C");
    position.turn.currentPlayerIndex = 1;  // the opponent's turn: a cut is offered all the same
    position.aiHand = cards("4D 5D");      // nothing to play: it draws
    arrange(position);
    heard.settle();
    const QString offer = QStringLiteral("You can cut with the Seven of clubs. Press C");
    EXPECT_EQ(heard.said().filter(offer).size(), 1) << heard.said().join(u'|').toStdString();
    EXPECT_EQ(
        described(bar()->cutButton()),
        QStringLiteral("Cut with the Seven of clubs: the round ends and the lower points win"));
    // Still possible through the computer's draw and the table's syncs: not said again.
    letTheComputerPlay();
    page().controller().pause();
    page().controller().resume();
    heard.settle();
    ASSERT_TRUE(state().canCut(you()));
    EXPECT_EQ(heard.said().filter(offer).size(), 1) << heard.said().join(u'|').toStdString();

    // Too dear to cut: the button offers the sale or the keep, with the state's reason.
    position.humanHand = cards("7C KH QH 9H");
    position.turn.currentPlayerIndex = 0;
    ASSERT_TRUE(landed());  // the computer's drawn card
    arrange(position);
    heard.settle();
    EXPECT_EQ(bar()->cutButton()->label(), QStringLiteral("CUTTER 7"));
    EXPECT_EQ(described(bar()->cutButton()),
              QStringLiteral("Sell or keep the Seven of clubs. You need fewer than 20 points."));

    // Possible again: offered again.
    position.humanHand = cards("7C 4H 3D");
    arrange(position);
    heard.settle();
    EXPECT_EQ(heard.said().filter(offer).size(), 2);
}

// A card says where it lies in the hand. The card the keyboard is on keeps its place until it
// takes the keyboard again, so a draw does not make the screen reader read it out unasked.
TEST_F(Table, EachCardOfTheHandSaysItsPlace) {
    open();
    GameState::Arrangement position = ninesPosition();
    arrange(position);
    const auto places = [&] {
        QStringList said;
        for (PlayingCardWidget* widget : page().handCards()) said << described(widget);
        return said;
    };
    EXPECT_EQ(places(), QStringList({QStringLiteral("1 of 3"), QStringLiteral("2 of 3"),
                                     QStringLiteral("3 of 3")}));
    inHand("KH")->setFocus(Qt::OtherFocusReason);
    // A card comes while the King has the keyboard; the table syncs as on any change.
    position.humanHand = cards("KH 9H 4C 10S");
    state().arrange(position);
    stack_->resize(1281, 720);
    QApplication::processEvents();
    ASSERT_EQ(stack_->focusWidget(), inHand("KH"));
    EXPECT_EQ(places(), QStringList({QStringLiteral("1 of 3"), QStringLiteral("2 of 4"),
                                     QStringLiteral("3 of 4"), QStringLiteral("4 of 4")}));
    inHand("9H")->setFocus(Qt::OtherFocusReason);
    inHand("KH")->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(places(), QStringList({QStringLiteral("1 of 4"), QStringLiteral("2 of 4"),
                                     QStringLiteral("3 of 4"), QStringLiteral("4 of 4")}));
}

// At the table M says the sound's new state: the keyboard is elsewhere, so the button's new
// name alone would go unheard.
TEST_F(Table, MSaysTheSoundsNewState) {
    open();
    arrange(ninesPosition());
    QTest::qWait(TableAnnouncer::kMomentMs + 100);  // what the change itself said
    Heard heard(screen_);
    QTest::keyClick(stack_->focusWidget(), Qt::Key_M);
    heard.settle();
    EXPECT_EQ(heard.said(), QStringList{QStringLiteral("Sounds off")});
    EXPECT_EQ(bar()->soundToggle()->accessibleName(), QStringLiteral("Enable sounds"));
    QTest::keyClick(stack_->focusWidget(), Qt::Key_M);
    ASSERT_TRUE(heard.waitFor(2));
    EXPECT_EQ(heard.said().back(), QStringLiteral("Sounds on"));
}

// Counts what reaches any object of the program.
class EventCounter : public QObject {
public:
    int timers = 0;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer) ++timers;
        if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest) ++paints;
        return false;
    }
};

TEST_F(Table, WhileNothingMovesNoTimerFiresAndNothingRepaints) {
    open();
    arrange(ninesPosition());
    ASSERT_TRUE(landed());
    QTest::qWait(GameScreen::kDealMs);  // the deal's fade-in and every card's settling are over
    EventCounter counter;
    qApp->installEventFilter(&counter);
    QTest::qWait(400);
    qApp->removeEventFilter(&counter);
    EXPECT_EQ(counter.timers, 0);
    EXPECT_EQ(counter.paints, 0);
}

// ---- the table's reading ----------------------------------------------------------------------

TEST_F(Table, TheDiscardPileSpreadsOnATapWhenItHoldsMoreThanOneCard) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.discardPile = cards("9S");
    arrange(position);
    click(page().playArea()->discardPile());
    EXPECT_FALSE(page().isDiscardExpanded());

    position.discardPile = cards("3S 4S 5S 6S 7S 8S 9S 10S");
    arrange(position);
    click(page().playArea()->discardPile());
    EXPECT_TRUE(page().isDiscardExpanded());
    EXPECT_EQ(page().playArea()->discardPile()->shownCards().size(), 8u);
    click(page().playArea()->discardPile());
    EXPECT_EQ(page().playArea()->discardPile()->shownCards().size(), 6u);
}

TEST_F(Table, FlightsFallBackToFixedPointsOfThePageWhereNothingIsLaidOut) {
    open();
    const double w = page().width();
    const double h = page().height();
    EXPECT_EQ(page().tablePoint(), *page().centerOf(page().playArea()->discardPile()));
    page().playArea()->discardPile()->resize(0, 0);
    page().handArea()->resize(0, 0);
    page().opponentHand()->resize(0, 0);
    EXPECT_EQ(page().centerOf(page().handArea()), std::nullopt);
    EXPECT_EQ(page().tablePoint(), QPointF(0.5 * w, 0.45 * h));
    EXPECT_EQ(page().humanDrawPoint(), QPointF(0.5 * w, h - 0.78 * 106));
    EXPECT_EQ(page().opponentDrawPoint(), QPointF(0.5 * w, 0.65 * 106));
}

struct TableSizeCase {
    QSize size;
    bool compact;
    double cardHeight;
};

void PrintTo(const TableSizeCase& c, std::ostream* out) {
    *out << c.size.width() << 'x' << c.size.height();
}

class TableSizes : public Table, public testing::WithParamInterface<TableSizeCase> {};

TEST_P(TableSizes, TheTableFillsThePageTopToBottom) {
    const TableSizeCase& c = GetParam();
    open(GameMode::joker, c.size);
    EXPECT_EQ(page().modePill()->text(), QStringLiteral("JOKER"));
    EXPECT_EQ(page().playArea()->isCompact(), c.compact);
    EXPECT_NEAR(page().flightCardSize().height(), c.cardHeight, 0.01);
    // A card flies at the size it has in the hand, on either side of every breakpoint.
    for (PlayingCardWidget* widget : page().handCards()) {
        EXPECT_NEAR(widget->cardSize().width(), page().flightCardSize().width(), 0.01);
        EXPECT_NEAR(widget->cardSize().height(), page().flightCardSize().height(), 0.01);
    }
    EXPECT_NEAR(page().handArea()->height(), std::ceil(c.cardHeight + 12), 1);
    // Top to bottom without overlaps: the top bar, the opponent, the play area, the hand and
    // the action bar, all inside the page.
    const QList<QWidget*> column = {page().statusLine(), page().opponentHand(), page().playArea(),
                                    page().handArea(), page().actionBar()};
    for (qsizetype i = 1; i < column.size(); ++i) {
        EXPECT_GE(column[i]->y(), column[i - 1]->geometry().bottom()) << i;
    }
    EXPECT_LE(page().actionBar()->geometry().bottom(), c.size.height());
    EXPECT_GT(page().playArea()->height(), c.cardHeight);
    // Every card of the hand lies inside its area.
    for (PlayingCardWidget* widget : page().handCards()) {
        EXPECT_TRUE(page().handArea()->rect().contains(widget->geometry()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TableSizes,
    testing::Values(TableSizeCase{{1280, 720}, false, 144}, TableSizeCase{{880, 600}, true, 84},
                    // The breakpoints: 900 wide and 430 high.
                    TableSizeCase{{899, 720}, true, 84}, TableSizeCase{{900, 720}, false, 144},
                    TableSizeCase{{1280, 429}, true, 84}, TableSizeCase{{1280, 430}, false, 86},
                    // The least size the window can be given.
                    TableSizeCase{{640, 400}, true, 80}));

// How many rows your hand takes: one while its cards stay readable in it, even when they have to
// narrow; another before they would get narrower than a readable width; but never one that
// leaves the play area less than 1.9 card heights.
struct HandRowsCase {
    QSize window;
    int cards;
    int rows;
    // Whether the cards must be narrower than the table's card (in one row: still readable, or
    // not readable but with no room for a second row).
    bool narrowed;
};

void PrintTo(const HandRowsCase& c, std::ostream* out) {
    *out << c.cards << " cards in " << c.window.width() << 'x' << c.window.height();
}

class HandRows : public Table, public testing::WithParamInterface<HandRowsCase> {
protected:
    // The first `count` cards that are nowhere else in the nines position.
    static std::vector<PlayingCard> freeCards(int count) {
        std::vector<PlayingCard> all = cards(
            "2H 3H 4H 7H 8H 9H JH QH KH AH 3D 4D 7D 9D QD KD AD 2C 3C 4C 8C 9C JC AC "
            "2S 4S 5S 6S 7S 8S 10S JS QS KS AS");
        all.erase(all.begin() + count, all.end());
        return all;
    }
};

TEST_P(HandRows, OneRowWhileReadableAnotherBeforeUnreadableIfThePlayAreaKeepsItsRoom) {
    const HandRowsCase& c = GetParam();
    open(GameMode::classic, c.window);
    GameState::Arrangement position = ninesPosition();
    position.humanHand = freeCards(c.cards);
    arrange(position);
    const std::vector<PlayingCardWidget*> hand = page().handCards();
    ASSERT_EQ(hand.size(), static_cast<std::size_t>(c.cards));

    // The cards that were in hand shrink to their new size over a moment.
    const QWidget* area = page().handArea();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::ranges::all_of(
                hand, [&](const QWidget* w) { return area->rect().contains(w->geometry()); });
        },
        3000));
    const double card = page().flightCardSize().width();
    std::set<int> rows;
    double narrowest = card;
    for (PlayingCardWidget* widget : hand) {
        EXPECT_TRUE(area->rect().contains(widget->geometry()));
        rows.insert(widget->y());
        narrowest = std::min(narrowest, widget->cardSize().width());
    }
    EXPECT_EQ(static_cast<int>(rows.size()), c.rows);
    EXPECT_EQ(narrowest < card - 0.5, c.narrowed) << "cards " << narrowest << " of " << card;
    if (c.rows > 1) {
        EXPECT_GE(narrowest, PlayerHandView::kReadableCardWidth - 0.01);
        EXPECT_GE(page().playArea()->height(),
                  GameScreen::kPlayAreaRoom * page().flightCardSize().height() - 1);
    }
    EXPECT_GE(page().handArea()->y(), page().playArea()->geometry().bottom());

    // Back to a short hand: one row of cards at the table's size.
    position.humanHand = cards("KH 9H 4C");
    arrange(position);
    rows.clear();
    for (PlayingCardWidget* widget : page().handCards()) {
        rows.insert(widget->y());
        EXPECT_NEAR(widget->cardSize().width(), card, 0.01);
    }
    EXPECT_EQ(rows.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, HandRows,
    testing::Values(
        // Narrow windows: a hand that fits with its cards narrowed, but still readable, keeps one
        // row; one card more, and the cards would get unreadable: two rows.
        HandRowsCase{{640, 900}, 13, 1, true}, HandRowsCase{{640, 900}, 14, 2, false},
        HandRowsCase{{600, 900}, 17, 2, false}, HandRowsCase{{640, 900}, 3, 1, false},
        // Low and wide: a very long hand narrows below a readable width in one row, but a
        // second row would take the play area's room.
        HandRowsCase{{1280, 480}, 32, 1, true}, HandRowsCase{{900, 430}, 24, 1, true}));

// ---- whole rounds ---------------------------------------------------------------------------

// Plays as a careful beginner would, through the table's own controls only: answer an open
// dialog, else play the first card the table takes, else draw, else pass.
class WholeRounds : public Table, public testing::WithParamInterface<GameMode> {
protected:
    // One step of the human; false when there was nothing to do.
    bool act() {
        if (SuitPickerDialog* picker = page().suitPicker()) {
            click(picker->suitButton(Suit::clubs));
            return true;
        }
        if (CutterChoiceDialog* dialog = page().cutterDialog()) {
            for (QPushButton* button :
                 {dialog->cutButton(), dialog->sellButton(), dialog->keepButton()}) {
                if (button->isEnabled()) {
                    click(button);
                    return true;
                }
            }
        }
        if (page().isAnimating() || !state().isHumanTurn()) return false;
        if (bar()->cutButton()->isVisible() && state().canCut(you())) {
            click(bar()->cutButton());
            return true;
        }
        for (PlayingCardWidget* widget : page().handCards()) {
            if (state().canPlayerPlayCard(you(), widget->card()) && widget->isEnabled() &&
                !state().needsCutterDecision(you(), widget->card())) {
                click(widget);
                return true;
            }
        }
        if (bar()->drawButton()->isEnabled()) {
            click(bar()->drawButton());
            return true;
        }
        if (bar()->passButton()->isEnabled()) {
            click(bar()->passButton());
            return true;
        }
        return false;
    }
};

TEST_P(WholeRounds, PlayToTheResultPanelAndCountEveryRound) {
    open(GetParam(), {1280, 720}, 11);
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        for (int step = 0; step < 2000 && page().resultLayer() == nullptr; ++step) {
            if (act()) {
                QApplication::processEvents();
                continue;
            }
            if (page().isAnimating() || !page().flights().empty()) {
                QTest::qWait(5);
            } else if (!clock_.advanceToNext()) {
                QTest::qWait(5);
            }
        }
        ASSERT_NE(page().resultLayer(), nullptr) << "round " << round << " never ended";
        EXPECT_TRUE(QTest::qWaitFor([&] { return stats_.rounds() == round + 1; }, 2000));
        if (round + 1 < kRounds) {
            click(page().resultLayer()->playAgainButton());
            ASSERT_TRUE(QTest::qWaitFor([&] { return page().resultLayer() == nullptr; }, 2000));
        }
    }
    const int wins = stats_.wins();
    EXPECT_LE(wins, kRounds);
    click(page().resultLayer()->menuButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack_->depth() == 1; }, 2000));
    EXPECT_EQ(stats_.rounds(), kRounds);
    EXPECT_EQ((*stored_)[QStringLiteral("free_rounds")], kRounds);
    EXPECT_EQ((*stored_)[QStringLiteral("free_wins")], wins);
}

INSTANTIATE_TEST_SUITE_P(Modes, WholeRounds, testing::Values(GameMode::classic, GameMode::joker),
                         [](const auto& info) {
                             return info.param == GameMode::joker ? "joker" : "classic";
                         });

// ---- accessibility --------------------------------------------------------------------------

// The hand's cards keep the keyboard on either player's turn (the player's place in the hand is
// never lost); a tap on one acts only when the table takes it.
TEST_F(Table, EveryControlIsAButtonWithItsLabelAndActsOnlyWhenATapWould) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.humanHand = cards("7C 4H 3D");
    position.discardPile = cards("3S 9C");  // a cut needs clubs or a seven on top
    position.turn.currentPlayerIndex = 1;   // the opponent's turn, a cut possible
    arrange(position);

    const auto named = [](QWidget* widget) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        return face ? std::make_pair(face->role(), face->text(QAccessible::Name))
                    : std::make_pair(QAccessible::NoRole, QString());
    };
    PileGroup* piles = page().playArea()->pileGroup();
    EXPECT_EQ(named(piles->drawPile()),
              std::make_pair(QAccessible::Button, QStringLiteral("Draw pile unavailable")));
    EXPECT_EQ(named(piles->cutterCard()),
              std::make_pair(QAccessible::Button, QStringLiteral("Cutter card")));
    EXPECT_EQ(named(inHand("4H")),
              std::make_pair(QAccessible::Button, QStringLiteral("Four of hearts")));
    // Out of turn only the cutting seven acts.
    EXPECT_TRUE(inHand("7C")->isEnabled());
    EXPECT_TRUE(inHand("4H")->isEnabled());
    EXPECT_TRUE(page().allowances().handCard(card("7C")));
    EXPECT_FALSE(page().allowances().handCard(card("4H")));
    click(inHand("4H"));
    EXPECT_TRUE(page().flights().empty());
    EXPECT_TRUE(you().hand() == cards("7C 4H 3D"));
    EXPECT_FALSE(piles->drawPile()->isEnabled());
    EXPECT_TRUE(piles->cutterCard()->isEnabled());

    position.turn.currentPlayerIndex = 0;
    arrange(position);
    EXPECT_EQ(named(piles->drawPile()).second, QStringLiteral("Draw a card"));
    EXPECT_TRUE(inHand("4H")->isEnabled());
    EXPECT_TRUE(piles->drawPile()->isEnabled());
}

// ---- reading the table aloud ----------------------------------------------------------------

bool reportedDisabled(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr && face->state().disabled;
}

struct ReadCase {
    const char* name;
    std::function<void(GameState::Arrangement&)> change;
    const char* discard;  // the discard pile's description
    const char* status;   // the action bar's status
    const char* draw;     // the draw button's (its tooltip when no pick waits)
    const char* turn;     // the turn pill's
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class TableReading : public Table, public testing::WithParamInterface<ReadCase> {};

TEST_P(TableReading, ThePositionIsReadAsTheTableShowsIt) {
    const ReadCase& c = GetParam();
    open();
    GameState::Arrangement position = ninesPosition();
    c.change(position);
    arrange(position);

    EXPECT_EQ(described(page().playArea()->discardPile()), QString::fromUtf8(c.discard));
    EXPECT_EQ(described(bar()->statusText()), QString::fromUtf8(c.status));
    EXPECT_EQ(described(bar()->drawButton()), QString::fromUtf8(c.draw));
    EXPECT_EQ(described(bar()->turnPill()), QString::fromUtf8(c.turn));
    // The counts and the points, whatever the position.
    EXPECT_EQ(described(page().opponentHand()),
              QStringLiteral("%1 cards").arg(position.aiHand.size()));
    EXPECT_EQ(described(page().playArea()->pileGroup()->drawPile()),
              QStringLiteral("%1 cards").arg(position.drawPile.size()));
    QAccessibleInterface* points = QAccessible::queryAccessibleInterface(page().pointsPill());
    EXPECT_EQ(points->text(QAccessible::Name),
              QStringLiteral("%1 POINTS").arg(you().handPoints(false)));
    EXPECT_EQ(points->text(QAccessible::Description), QStringLiteral("Points in your hand"));
}

INSTANTIATE_TEST_SUITE_P(
    Positions, TableReading,
    testing::Values(ReadCase{"plain", [](GameState::Arrangement&) {}, "Top card: Nine of spades",
                             "3 cards in your hand", "Pick a card", "Your turn"},
                    ReadCase{"roundsFirstMove",
                             [](GameState::Arrangement& p) { p.discardPile.clear(); },
                             "Top card: none", "3 cards in your hand", "Pick a card", "Your turn"},
                    ReadCase{"suitNamedByAnAce",
                             [](GameState::Arrangement& p) {
                                 p.discardPile = cards("9S AH");
                                 p.turn.requiredSuit = Suit::clubs;
                             },
                             "Top card: Ace of hearts. Suit to play: clubs", "Suit to play: clubs",
                             "Pick a card", "Your turn"},
                    ReadCase{"afterTheAceOfSpades",
                             [](GameState::Arrangement& p) {
                                 p.discardPile = cards("9S AS");
                                 p.turn.anyCardAllowed = true;
                             },
                             "Top card: Ace of spades. Any card", "Any card", "Pick a card",
                             "Your turn"},
                    ReadCase{"pickPending",
                             [](GameState::Arrangement& p) {
                                 p.discardPile = cards("9S 2S");
                                 p.turn.pendingPickCount = 2;
                                 p.turn.pickValue = CardValue::two;
                             },
                             "Top card: Two of spades. Pick 2 pending", "3 cards in your hand",
                             "Pick 2 pending", "Your turn"},
                    ReadCase{"opponentsTurn",
                             [](GameState::Arrangement& p) {
                                 p.aiHand = cards("4D 5D");  // nothing it could play at once
                                 p.turn.currentPlayerIndex = 1;
                             },
                             "Top card: Nine of spades", "3 cards in your hand", "Pick a card",
                             "Opponent's turn"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Table, ControlsThatCannotActAreReportedDisabledOnTheBus) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.aiHand = cards("4D 5D");
    position.turn.currentPlayerIndex = 1;
    arrange(position);
    PileGroup* piles = page().playArea()->pileGroup();
    // Out of turn, without a cut: nothing the player could press acts. The hand's cards keep
    // the keyboard all the same (the player's place in the hand), and their press does nothing.
    for (QWidget* control : std::initializer_list<QWidget*>{
             piles->drawPile(), piles->cutterCard(), bar()->drawButton(), bar()->passButton()}) {
        EXPECT_TRUE(reportedDisabled(control)) << control->accessibleName().toStdString();
    }
    EXPECT_FALSE(reportedDisabled(inHand("9H")));
    EXPECT_FALSE(page().allowances().handCard(card("9H")));

    position.turn.currentPlayerIndex = 0;
    arrange(position);
    for (QWidget* control : std::initializer_list<QWidget*>{
             inHand("9H"), inHand("KH"), piles->drawPile(), bar()->drawButton()}) {
        EXPECT_FALSE(reportedDisabled(control)) << control->accessibleName().toStdString();
    }
    EXPECT_TRUE(reportedDisabled(bar()->passButton()));  // nothing drawn yet
    EXPECT_TRUE(reportedDisabled(piles->cutterCard()));  // no cutting seven in hand
}

// Under the result panel the table cannot be operated, through the bus no more than by mouse.
TEST_F(Table, NothingUnderTheResultPanelCanBePressed) {
    open();
    goOut();
    ASSERT_GT(state().discardPile().size(), 1u);  // a pile that could be spread
    const bool sound = audio_.enabled();
    for (QWidget* control : std::initializer_list<QWidget*>{
             bar()->pauseButton(), bar()->soundToggle(), page().playArea()->discardPile(),
             page().playArea()->pileGroup()->drawPile()}) {
        SCOPED_TRACE(control->accessibleName().toStdString());
        EXPECT_TRUE(reportedDisabled(control));
        if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control)) {
            if (QAccessibleActionInterface* actions = node->actionInterface()) {
                actions->doAction(QAccessibleActionInterface::pressAction());
            }
        }
    }
    QTest::qWait(50);
    EXPECT_EQ(page().pauseDialog(), nullptr);
    EXPECT_FALSE(page().isDiscardExpanded());
    EXPECT_EQ(audio_.enabled(), sound);
}

// Qt offers a stack of pages as a "layered pane", which Orca names aloud, unnamed, whenever the
// focus comes into a page from outside it; a plain container is passed over.
TEST_F(Table, ThePagesHolderIsAPlainContainerToScreenReaders) {
    open();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(stack_.get());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Client);
    EXPECT_EQ(face->childCount(), 2);  // the menu's place and the table
}

TEST_F(Table, EachAnnouncementIsANotificationOfItsOwnThatKeepsItsNameAndStaysShown) {
    open();
    Heard heard(screen_);
    ASSERT_NE(heard.announcer(), nullptr);
    // A screen reader reads an element when it comes to its event, late: so each announcement
    // has an element of its own, which keeps its name and stays shown while others come.
    // The computer's move, then two refusals in a row, each said, then a play: moments apart.
    GameState::Arrangement position = ninesPosition();
    position.humanHand = cards("KH 5H 4C");
    position.aiHand = cards("2D 5S QD");
    position.turn.currentPlayerIndex = 1;
    arrange(position);
    // What the table says on being laid out is on its way: it comes before listening starts.
    heard.settle();
    heard.clear();
    const std::size_t before = heard.announcer()->notes().size();
    clock_.advance(440ms);
    ASSERT_TRUE(landed());
    ASSERT_TRUE(heard.waitFor(1));
    click(inHand("KH"));
    ASSERT_TRUE(heard.waitFor(2));
    click(inHand("KH"));
    ASSERT_TRUE(heard.waitFor(3));
    click(inHand("5H"));
    ASSERT_TRUE(landed());
    ASSERT_TRUE(heard.waitFor(4));
    EXPECT_EQ(heard.said()[0], QStringLiteral("Opponent played the Five of spades. Your turn!"));
    EXPECT_EQ(heard.said()[1], QStringLiteral("That card cannot be played."));
    EXPECT_EQ(heard.said()[2], heard.said()[1]);
    EXPECT_EQ(heard.said()[3], QStringLiteral("You played the Five of hearts."));

    // One element each, still shown with its own text as its name.
    std::vector<QWidget*> notes = heard.announcer()->notes();
    ASSERT_EQ(notes.size(), before + 4);
    notes.erase(notes.begin(), notes.begin() + static_cast<std::ptrdiff_t>(before));
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_TRUE(notes[i]->isVisible());
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(notes[i]);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::Notification);
        EXPECT_EQ(face->text(QAccessible::Name), heard.said()[static_cast<qsizetype>(i)]);
        EXPECT_FALSE(face->state().focusable);
        EXPECT_FALSE(face->state().invisible);
        EXPECT_EQ(notes[i]->focusPolicy(), Qt::NoFocus);
        EXPECT_LE(notes[i]->width() * notes[i]->height(), 1);
    }
}

TEST_F(Table, TheComputersPlayIsAnnouncedAsItLandsTogetherWithTheNewStatusAndEachStatusOnce) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.aiHand = cards("2D 5S QD");
    position.turn.currentPlayerIndex = 1;
    arrange(position);
    Heard heard(screen_);
    // What the table says as it is laid out ("Opponent starts.") may still be on its way.
    heard.settle();
    heard.clear();

    clock_.advance(440ms);
    ASSERT_EQ(page().flights().size(), 1u);
    QApplication::processEvents();
    EXPECT_TRUE(heard.said().isEmpty());  // not before it has happened
    ASSERT_TRUE(landed());
    ASSERT_TRUE(heard.waitFor());
    // The status line's short form of the move ("Opponent played 5♠.") is not said again.
    EXPECT_EQ(page().statusLine()->text(), QStringLiteral("Opponent played 5♠. Your turn!"));
    EXPECT_EQ(heard.said(),
              QStringList{QStringLiteral("Opponent played the Five of spades. Your turn!")});

    // The same status set again (a resize re-syncs the table) says nothing.
    stack_->resize(1100, 700);
    QApplication::processEvents();
    page().controller().pause();
    page().controller().resume();
    heard.settle();
    EXPECT_EQ(heard.said().size(), 1);
}

TEST_F(Table, TheComputersDrawAndCutAreAnnounced) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.aiHand = cards("4D 5D");  // nothing to play on the nine of spades: it draws
    position.turn.currentPlayerIndex = 1;
    arrange(position);
    // What the table says on being laid out comes before listening starts.
    Heard(screen_).settle();
    Heard heard(screen_);
    letTheComputerPlay();
    ASSERT_TRUE(heard.waitFor());
    EXPECT_TRUE(heard.said().join(u'|').startsWith(QStringLiteral("Opponent drew a card. ")))
        << heard.said().join(u'|').toStdString();

    position.aiHand = cards("7C 3D");  // the cutting seven, 3 points left
    position.discardPile = cards("3S 9C");
    arrange(position);
    heard.settle();
    heard.clear();
    clock_.advance(440ms);
    ASSERT_TRUE(landed());
    ASSERT_TRUE(heard.waitFor());
    EXPECT_TRUE(heard.said().front().startsWith(QStringLiteral("Opponent cut")))
        << heard.said().front().toStdString();
}

// The player's card lands while the computer's cut flies and takes the cut away: the cut that
// never happened is never announced.
TEST_F(Table, ARefusedCutIsNeverAnnounced) {
    open(GameMode::classic, {1280, 720}, 7, 4);
    GameState::Arrangement position = ninesPosition();
    position.humanHand = cards("KH 9H 4D");  // the nine of hearts ends the cut's chance
    position.aiHand = cards("7C 3D");
    position.discardPile = cards("3S 9C");
    arrange(position);
    Heard heard(screen_);
    click(inHand("9H"));
    QTest::qWait(100);
    clock_.advance(440ms);  // the computer goes for its cut while the nine flies
    ASSERT_EQ(page().flights().size(), 2u);
    ASSERT_TRUE(landed());
    QApplication::processEvents();
    ASSERT_EQ(state().phase(), GamePhase::playing);  // the seven no longer fits: no cut
    EXPECT_TRUE(you().hand() == cards("KH 4D"));
    heard.settle();
    for (const QString& text : heard.said())
        EXPECT_FALSE(text.contains(u"cut")) << text.toStdString();
}

TEST_F(Table, NothingIsAnnouncedAfterThePageIsLeft) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.turn.currentPlayerIndex = 1;
    position.aiHand = cards("2D 5S QD");
    arrange(position);
    Heard heard(screen_);
    clock_.advance(100ms);  // the computer thinks
    click(bar()->pauseButton());
    ASSERT_NE(page().pauseDialog(), nullptr);
    heard.clear();

    // MENU leaves at once; the page itself goes on a later turn of the event loop.
    page().pauseDialog()->menuButton()->click();
    ASSERT_NE(heard.announcer(), nullptr);
    // Meanwhile the round's text changes and the table is synced again (a resize reaches the
    // page on its way out): nothing is said.
    state().playCard(you(), card("KH"));
    QResizeEvent resize(page().size(), page().size());
    QCoreApplication::sendEvent(screen_, &resize);
    EXPECT_EQ(page().statusLine()->text(), QString::fromStdString(state().message()));
    clock_.advance(1000ms);
    heard.settle();
    EXPECT_TRUE(heard.said().isEmpty()) << heard.said().join(u'|').toStdString();
}

TEST(TableAnnouncerAlone, SaysWhatOneMomentAnnouncesOnceAsOneTextAndNothingWhenSilenced) {
    TableAnnouncer announcer;
    QStringList said;
    QObject::connect(&announcer, &TableAnnouncer::announced,
                     [&](const QString& text) { said.append(text); });
    const auto waitFor = [&](qsizetype count) {
        return QTest::qWaitFor([&] { return said.size() >= count; },
                               TableAnnouncer::kMomentMs + 2000);
    };
    // One moment: two moves and two statuses, said once: the moves in order, then the newest
    // status.
    announcer.announceOpponentDraw(1);
    announcer.announceStatus(QStringLiteral("Opponent's turn."));
    announcer.announceOpponentDraw(3);
    announcer.announceStatus(QStringLiteral("Your turn!"));
    QApplication::processEvents();
    EXPECT_TRUE(said.isEmpty());
    ASSERT_TRUE(waitFor(1));
    EXPECT_EQ(said, QStringList{
                        QStringLiteral("Opponent drew a card. Opponent drew 3 cards. Your turn!")});
    EXPECT_EQ(announcer.text(), said.front());

    // The same status again is no news; after a blank it is.
    announcer.announceStatus(QStringLiteral("Your turn!"));
    QTest::qWait(TableAnnouncer::kMomentMs + 100);
    EXPECT_EQ(said.size(), 1);
    announcer.announceStatus(QString());
    announcer.announceStatus(QStringLiteral("Your turn!"));
    announcer.announceOpponentDraw(1);  // a move is always news
    ASSERT_TRUE(waitFor(2));
    EXPECT_EQ(said.back(), QStringLiteral("Opponent drew a card. Your turn!"));

    // A status replaced within the moment keeps the move it told.
    announcer.announceStatus(QStringLiteral("You played 10\u2666."));
    announcer.announceStatus(QStringLiteral("Opponent passes. Your turn!"));
    ASSERT_TRUE(waitFor(3));
    EXPECT_EQ(said.back(),
              QStringLiteral("You played the Ten of diamonds. Opponent passed. Your turn!"));

    announcer.announce(QStringLiteral("Opponent cut"));
    announcer.silence();  // said in the moment the page is left: never heard
    announcer.announceStatus(QStringLiteral("Opponent wins!"));
    QTest::qWait(TableAnnouncer::kMomentMs + 100);
    EXPECT_EQ(said.size(), 3);
    EXPECT_EQ(announcer.notes().size(), 3u);
}

// What is said of the status line and the moves of one moment.
struct SpokenCase {
    const char* what;
    QStringList moves;
    QString status;
    QString said;
};

void PrintTo(const SpokenCase& c, std::ostream* out) {
    *out << c.what;
}

class SpokenMoments : public testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenMoments, CardsByFullNamesEachMoveOnceYouWithItsOwnVerbs) {
    EXPECT_EQ(TableAnnouncer::momentText(GetParam().moves, GetParam().status), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpokenMoments,
    testing::Values(
        SpokenCase{"your play", {}, QStringLiteral("You played 10\u2666."),
                   QStringLiteral("You played the Ten of diamonds.")},
        SpokenCase{"the computer's play, told once in full",
                   {QStringLiteral("Opponent played the King of hearts")},
                   QStringLiteral("Opponent played K\u2665. Your turn!"),
                   QStringLiteral("Opponent played the King of hearts. Your turn!")},
        SpokenCase{"an attack, the pick kept",
                   {QStringLiteral("Opponent played the Two of clubs")},
                   QStringLiteral("Opponent played 2\u2663! Next player picks 2! Your turn!"),
                   QStringLiteral("Opponent played the Two of clubs. Next player picks 2! Your "
                                  "turn!")},
        SpokenCase{"the computer's Ace and its suit in one moment",
                   {QStringLiteral("Opponent played the Ace of clubs")},
                   QStringLiteral("Opponent chose Hearts! Your turn!"),
                   QStringLiteral("Opponent played the Ace of clubs. Opponent chose Hearts! Your "
                                  "turn!")},
        SpokenCase{"your draw, the card named",
                   {QStringLiteral("You drew the Five of hearts")},
                   QStringLiteral("You draws a card. You may play or pass."),
                   QStringLiteral("You drew the Five of hearts. You may play or pass.")},
        SpokenCase{"your draw that passes the turn", {QStringLiteral("You drew the Ten of clubs")},
                   QStringLiteral("You draws a card."), QStringLiteral("You drew the Ten of clubs")},
        SpokenCase{"the computer's draw", {QStringLiteral("Opponent drew a card")},
                   QStringLiteral("Opponent draws a card. Your turn!"),
                   QStringLiteral("Opponent drew a card. Your turn!")},
        SpokenCase{"a forced pick", {QStringLiteral("You drew the Six of clubs and the Two of hearts")},
                   QStringLiteral("You picks up 2 cards!"),
                   QStringLiteral("You drew the Six of clubs and the Two of hearts")},
        SpokenCase{"your pass", {}, QStringLiteral("You passes."), QStringLiteral("You passed.")},
        SpokenCase{"a refusal, which the status line also shows",
                   {QStringLiteral("You already picked from the deck. Play a card.")},
                   QStringLiteral("You already picked from the deck. Play a card."),
                   QStringLiteral("You already picked from the deck. Play a card.")},
        SpokenCase{"the computer's cut", {QStringLiteral("Opponent cut")},
                   QStringLiteral("Opponent performs a CUT!"), QStringLiteral("Opponent cut")},
        SpokenCase{"a Joker, whose colour the status line does not tell", {},
                   QStringLiteral("You played JOKER\u2605! Next player picks 5!"),
                   QStringLiteral("You played a Joker! Next player picks 5!")},
        SpokenCase{"a refusal said as a move and as the status",
                   {QStringLiteral("That card cannot be played.")},
                   QStringLiteral("That card cannot be played."),
                   QStringLiteral("That card cannot be played.")},
        SpokenCase{"your win", {}, QStringLiteral("You wins!"), QStringLiteral("You win!")}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace tavumo
