// The table as a player meets it: real widgets offscreen, the controller on a clock the test
// moves, the flights on real (shortened) animations. Positions are laid by hand where a rule is
// under test, and whole rounds are played through the table's own controls.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "cards.h"
#include "controllers/manual_scheduler.h"
#include "screen_test_support.h"
#include "screens/game_screen.h"
#include "table_fixture.h"
#include "screens/page_stack.h"
#include "screens/result_screen.h"
#include "screens/table/action_bar.h"
#include "screens/table/card_flight.h"
#include "screens/table/discard_pile_view.h"
#include "screens/table/opponent_hand_view.h"
#include "screens/table/pile_group.h"
#include "screens/table/play_area.h"
#include "screens/table/table_announcer.h"
#include "screens/table/table_button.h"
#include "screens/table/table_dialogs.h"
#include "screens/table/table_pill.h"
#include "services/game_audio.h"
#include "services/play_stats.h"
#include "widgets/game_button.h"
#include "widgets/playing_card_widget.h"

namespace tavumo {
namespace {

using namespace std::chrono_literals;
using namespace testing_support;
using test::card;
using test::cards;

// ---- playing cards --------------------------------------------------------------------------

TEST_F(Table, ARefusedCardShowsTheStatesReasonAndFliesNothing) {
    open();
    arrange(ninesPosition());
    sounds_->clear();

    click(inHand("KH"));
    EXPECT_TRUE(screen_->flights().empty());
    EXPECT_FALSE(screen_->isAnimating());
    EXPECT_EQ(you().hand(), cards("KH 9H 4C"));
    EXPECT_FALSE(state().message().empty());
    EXPECT_EQ(screen_->statusLine()->text(), QString::fromStdString(state().message()));
    EXPECT_EQ(played(QStringLiteral("invalid")), 1);
}

TEST_F(Table, APlayableCardFliesFirstAndLandsOnThePileAfterwards) {
    open();
    arrange(ninesPosition());

    click(inHand("9H"));
    ASSERT_EQ(screen_->flights().size(), 1u);
    EXPECT_EQ(screen_->flights().front()->face(), card("9H"));
    // In the air: hidden in the hand, not yet on the pile, and the controls wait.
    EXPECT_EQ(inHand("9H")->opacity(), 0);
    EXPECT_EQ(state().topDiscard(), card("9S"));
    EXPECT_FALSE(bar()->drawButton()->isEnabled());
    click(inHand("4C"));  // a second card while the first flies does nothing
    EXPECT_EQ(screen_->flights().size(), 1u);

    ASSERT_TRUE(landed());
    EXPECT_EQ(state().topDiscard(), card("9H"));
    EXPECT_EQ(you().hand(), cards("KH 4C"));
    EXPECT_EQ(inHand("9H"), nullptr);
    EXPECT_EQ(screen_->playArea()->discardPile()->shownCards().back(), card("9H"));
}

TEST_F(Table, ResizingTheWindowWhileACardFliesStillLandsItOnANewLayout) {
    open();
    arrange(ninesPosition());
    click(inHand("9H"));
    ASSERT_EQ(screen_->flights().size(), 1u);
    stack_->resize(880, 600);
    QApplication::processEvents();
    ASSERT_TRUE(landed());
    EXPECT_EQ(state().topDiscard(), card("9H"));
    EXPECT_TRUE(screen_->playArea()->isCompact());
    QTest::qWait(PlayingCardWidget::kAnimationMs + 50);  // the cards settle at their new size
    for (PlayingCardWidget* widget : screen_->handCards()) {
        EXPECT_EQ(widget->opacity(), 1);
        EXPECT_TRUE(screen_->handArea()->rect().contains(widget->geometry()));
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
    dragTo(nine, screen_->handArea()->geometry().center() + QPoint(0, 40));
    EXPECT_TRUE(screen_->flights().empty());
    EXPECT_EQ(nine->opacity(), 1);
    EXPECT_EQ(screen_->findChild<QWidget*>(QStringLiteral("dragged-card")), nullptr);

    // A card the table refuses, dropped on it, changes nothing either.
    dragTo(inHand("KH"), screen_->tablePoint().toPoint());
    EXPECT_TRUE(screen_->flights().empty());
    EXPECT_EQ(you().hand(), cards("KH 9H 4C"));
    EXPECT_FALSE(screen_->playArea()->dropHighlight());

    // Over the table the lifted copy follows the pointer, the card's place shows it faintly and
    // the table lights up; the drop plays it.
    const QPoint table = screen_->tablePoint().toPoint();
    QTest::mousePress(nine, Qt::LeftButton, {}, grab);
    QTest::mouseMove(nine, grab + QPoint(0, -30));
    QTest::mouseMove(nine, nine->mapFrom(screen_, table));
    const QWidget* copy = screen_->findChild<QWidget*>(QStringLiteral("dragged-card"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->geometry().contains(table));
    EXPECT_NEAR(nine->opacity(), 0.35, 1e-9);
    EXPECT_TRUE(screen_->playArea()->dropHighlight());
    QTest::mouseRelease(nine, Qt::LeftButton, {}, nine->mapFrom(screen_, table));
    EXPECT_FALSE(screen_->playArea()->dropHighlight());
    ASSERT_TRUE(landed());
    EXPECT_EQ(state().topDiscard(), card("9H"));
}

TEST_F(Table, NoCardCanBeDraggedOnTheOpponentsTurn) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.turn.currentPlayerIndex = 1;
    arrange(position);
    PlayingCardWidget* nine = inHand("9H");
    QTest::mousePress(nine, Qt::LeftButton, {}, nine->rect().center());
    QTest::mouseMove(nine, nine->rect().center() + QPoint(0, -60));
    EXPECT_EQ(screen_->findChild<QWidget*>(QStringLiteral("dragged-card")), nullptr);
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
    ASSERT_EQ(screen_->flights().size(), 1u);
    EXPECT_TRUE(screen_->isOpponentCardInFlight());
    EXPECT_EQ(screen_->opponentHand()->count(), 2);
    EXPECT_EQ(state().topDiscard(), card("9S"));
    ASSERT_TRUE(landed());
    EXPECT_EQ(state().topDiscard(), card("5S"));
    EXPECT_FALSE(screen_->isOpponentCardInFlight());
    EXPECT_EQ(screen_->opponentHand()->count(), 2);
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen_->flights().empty(); }, 1000));
    EXPECT_EQ(screen_->flights().front()->face(), card("10S"));
    EXPECT_TRUE(screen_->incomingCards().contains(card("10S")));
    EXPECT_EQ(inHand("10S")->opacity(), 0);
    ASSERT_TRUE(landed());
    EXPECT_TRUE(screen_->incomingCards().empty());
    EXPECT_GT(inHand("10S")->opacity(), 0);
    EXPECT_FALSE(bar()->drawButton()->isEnabled());
    EXPECT_TRUE(bar()->passButton()->isEnabled());

    // A tap on the pile now is refused with the state's reason.
    sounds_->clear();
    click(screen_->playArea()->pileGroup()->drawPile());
    EXPECT_EQ(screen_->statusLine()->text(),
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
    EXPECT_EQ(screen_->incomingCards().size(), 3u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen_->flights().empty(); }, 1000));
    EXPECT_EQ(screen_->flights().size(), 1u);
    ASSERT_TRUE(landed());
    EXPECT_TRUE(screen_->incomingCards().empty());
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
    CutterChoiceDialog* dialog = screen_->cutterDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(screen_->controller().isPaused());
    EXPECT_FALSE(dialog->cutButton()->isEnabled());
    EXPECT_TRUE(dialog->textLabel()->text().contains(
        QStringLiteral("Cut unavailable: You need fewer than 20 points.")));
    click(inHand("9H"));  // the table waits for the answer
    EXPECT_TRUE(screen_->flights().empty());

    click(dialog->keepButton());
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen_->cutterDialog() == nullptr; }, 2000));
    EXPECT_FALSE(screen_->controller().isPaused());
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
    ASSERT_NE(screen_->cutterDialog(), nullptr);
    ASSERT_TRUE(screen_->cutterDialog()->sellButton()->isEnabled());
    click(screen_->cutterDialog()->sellButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen_->flights().empty(); }, 2000));
    EXPECT_EQ(screen_->flyingCard(), card("7C"));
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
    EXPECT_TRUE(screen_->playArea()->pileGroup()->cutterCard()->isGlowing());

    click(bar()->cutButton());
    ASSERT_NE(screen_->cutterDialog(), nullptr);
    click(screen_->cutterDialog()->cutButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen_->flights().empty(); }, 2000));
    ASSERT_TRUE(landed());
    EXPECT_EQ(state().phase(), GamePhase::cutOccurred);

    sounds_->clear();
    clock_.advance(450ms);
    ASSERT_NE(screen_->resultLayer(), nullptr);
    EXPECT_TRUE(screen_->resultLayer()->isVisible());
    // The controller keeps notifying while the panel is up; the round counts once.
    screen_->controller().pause();
    screen_->controller().resume();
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen_->suitPicker() != nullptr; }, 2000));
    // Escape does not close it.
    QTest::keyClick(screen_->suitPicker(), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_NE(screen_->suitPicker(), nullptr);
    EXPECT_TRUE(screen_->suitPicker()->isVisible());

    click(screen_->suitPicker()->suitButton(Suit::spades));
    EXPECT_EQ(state().requiredSuit(), Suit::spades);
    EXPECT_EQ(bar()->statusText()->text(), QStringLiteral("SUIT ♠"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen_->suitPicker() == nullptr; }, 2000));
}

// ---- pause, play again, leaving -------------------------------------------------------------

TEST_F(Table, PauseWaitsForTheFlightAndClosingTheDialogResumes) {
    open();
    arrange(ninesPosition());
    click(inHand("9H"));
    click(bar()->pauseButton());
    EXPECT_EQ(screen_->pauseDialog(), nullptr);
    EXPECT_FALSE(screen_->controller().isPaused());
    ASSERT_TRUE(landed());

    click(bar()->pauseButton());
    ASSERT_NE(screen_->pauseDialog(), nullptr);
    EXPECT_TRUE(screen_->controller().isPaused());
    EXPECT_EQ(clock_.armedCount(), 0u);  // the computer's move waits
    QTest::keyClick(screen_->pauseDialog(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen_->pauseDialog() == nullptr; }, 2000));
    EXPECT_FALSE(screen_->controller().isPaused());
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
    ASSERT_NE(screen_->resultLayer(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stats_.rounds() == 1; }, 2000));

    int deals = 0;
    const Subscription counting = state().addListener([&] {
        if (state().lastEvent() == GameEvent::deal) ++deals;
    });
    GameButton* again = screen_->resultLayer()->playAgainButton();
    click(again);
    click(again);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen_->resultLayer() == nullptr; }, 2000));
    QApplication::processEvents();
    EXPECT_EQ(deals, 1);
    EXPECT_EQ(you().hand().size(), 7u);
    EXPECT_EQ(stats_.rounds(), 1);  // the new round counts when it ends
    EXPECT_FALSE(screen_->isDiscardExpanded());
}

TEST_F(Table, LeavingWithTheComputersMovePendingPlaysNothingAfterwards) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.turn.currentPlayerIndex = 1;
    position.aiHand = cards("2D 5S QD");
    arrange(position);
    clock_.advance(440ms);
    ASSERT_EQ(screen_->flights().size(), 1u);  // the computer's card is in the air
    const QPointer<CardFlight> flight = screen_->flights().front();
    const QPointer<GameScreen> page = screen_;

    click(bar()->pauseButton());  // ignored during the flight
    ASSERT_TRUE(landed());
    clock_.advance(1ms);
    click(bar()->pauseButton());
    ASSERT_NE(screen_->pauseDialog(), nullptr);
    sounds_->clear();
    click(screen_->pauseDialog()->menuButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.isNull(); }, 2000));
    EXPECT_EQ(stack_->depth(), 1);
    EXPECT_EQ(clock_.armedCount(), 0u);
    EXPECT_TRUE(flight.isNull());
    EXPECT_TRUE(sounds_->isEmpty());
    QTest::qWait(50);
    EXPECT_EQ(stats_.rounds(), 0);  // an abandoned round is not counted
}

TEST_F(Table, LeavingMidFlightRemovesTheFlyingCardAndNothingLandsLater) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.turn.currentPlayerIndex = 1;
    position.aiHand = cards("2D 5S QD");
    arrange(position);
    clock_.advance(440ms);
    ASSERT_EQ(screen_->flights().size(), 1u);
    const QPointer<CardFlight> flight = screen_->flights().front();
    sounds_->clear();

    delete screen_;  // the page goes while the card is in the air
    screen_ = nullptr;
    EXPECT_TRUE(flight.isNull() || !flight->isVisible());
    QTest::qWait(100);
    EXPECT_TRUE(flight.isNull());
    EXPECT_EQ(clock_.armedCount(), 0u);
    EXPECT_TRUE(sounds_->isEmpty());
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
    click(screen_->playArea()->discardPile());
    EXPECT_FALSE(screen_->isDiscardExpanded());

    position.discardPile = cards("3S 4S 5S 6S 7S 8S 9S 10S");
    arrange(position);
    click(screen_->playArea()->discardPile());
    EXPECT_TRUE(screen_->isDiscardExpanded());
    EXPECT_EQ(screen_->playArea()->discardPile()->shownCards().size(), 8u);
    click(screen_->playArea()->discardPile());
    EXPECT_EQ(screen_->playArea()->discardPile()->shownCards().size(), 6u);
}

TEST_F(Table, FlightsFallBackToFixedPointsOfThePageWhereNothingIsLaidOut) {
    open();
    const double w = screen_->width();
    const double h = screen_->height();
    EXPECT_EQ(screen_->tablePoint(), *screen_->centerOf(screen_->playArea()->discardPile()));
    screen_->playArea()->discardPile()->resize(0, 0);
    screen_->handArea()->resize(0, 0);
    screen_->opponentHand()->resize(0, 0);
    EXPECT_EQ(screen_->centerOf(screen_->handArea()), std::nullopt);
    EXPECT_EQ(screen_->tablePoint(), QPointF(0.5 * w, 0.45 * h));
    EXPECT_EQ(screen_->humanDrawPoint(), QPointF(0.5 * w, h - 0.78 * 106));
    EXPECT_EQ(screen_->opponentDrawPoint(), QPointF(0.5 * w, 0.65 * 106));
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
    EXPECT_EQ(screen_->modePill()->text(), QStringLiteral("JOKER"));
    EXPECT_EQ(screen_->playArea()->isCompact(), c.compact);
    EXPECT_NEAR(screen_->flightCardSize().height(), c.cardHeight, 0.01);
    EXPECT_NEAR(screen_->handArea()->height(), std::ceil(c.cardHeight + 12), 1);
    // Top to bottom without overlaps: the top bar, the opponent, the play area, the hand and
    // the action bar, all inside the page.
    const QList<QWidget*> column = {screen_->statusLine(), screen_->opponentHand(),
                                    screen_->playArea(), screen_->handArea(), screen_->actionBar()};
    for (qsizetype i = 1; i < column.size(); ++i) {
        EXPECT_GE(column[i]->y(), column[i - 1]->geometry().bottom()) << i;
    }
    EXPECT_LE(screen_->actionBar()->geometry().bottom(), c.size.height());
    EXPECT_GT(screen_->playArea()->height(), c.cardHeight);
    // Every card of the hand lies inside its area.
    for (PlayingCardWidget* widget : screen_->handCards()) {
        EXPECT_TRUE(screen_->handArea()->rect().contains(widget->geometry()));
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, TableSizes,
                         testing::Values(TableSizeCase{{1280, 720}, false, 144},
                                         TableSizeCase{{880, 600}, true, 84}));

// ---- whole rounds ---------------------------------------------------------------------------

// Plays as a careful beginner would, through the table's own controls only: answer an open
// dialog, else play the first card the table takes, else draw, else pass.
class WholeRounds : public Table, public testing::WithParamInterface<GameMode> {
protected:
    // One step of the human; false when there was nothing to do.
    bool act() {
        if (SuitPickerDialog* picker = screen_->suitPicker()) {
            click(picker->suitButton(Suit::clubs));
            return true;
        }
        if (CutterChoiceDialog* dialog = screen_->cutterDialog()) {
            for (QPushButton* button :
                 {dialog->cutButton(), dialog->sellButton(), dialog->keepButton()}) {
                if (button->isEnabled()) {
                    click(button);
                    return true;
                }
            }
        }
        if (screen_->isAnimating() || !state().isHumanTurn()) return false;
        if (bar()->cutButton()->isVisible() && state().canCut(you())) {
            click(bar()->cutButton());
            return true;
        }
        for (PlayingCardWidget* widget : screen_->handCards()) {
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
        for (int step = 0; step < 2000 && screen_->resultLayer() == nullptr; ++step) {
            if (act()) {
                QApplication::processEvents();
                continue;
            }
            if (screen_->isAnimating() || !screen_->flights().empty()) {
                QTest::qWait(5);
            } else if (!clock_.advanceToNext()) {
                QTest::qWait(5);
            }
        }
        ASSERT_NE(screen_->resultLayer(), nullptr) << "round " << round << " never ended";
        EXPECT_TRUE(QTest::qWaitFor([&] { return stats_.rounds() == round + 1; }, 2000));
        if (round + 1 < kRounds) {
            click(screen_->resultLayer()->playAgainButton());
            ASSERT_TRUE(QTest::qWaitFor([&] { return screen_->resultLayer() == nullptr; }, 2000));
        }
    }
    const int wins = stats_.wins();
    EXPECT_LE(wins, kRounds);
    click(screen_->resultLayer()->menuButton());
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

TEST_F(Table, EveryControlIsAButtonWithItsLabelAndIsEnabledExactlyWhenATapActs) {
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
    PileGroup* piles = screen_->playArea()->pileGroup();
    EXPECT_EQ(named(piles->drawPile()),
              std::make_pair(QAccessible::Button, QStringLiteral("Draw pile unavailable")));
    EXPECT_EQ(named(piles->cutterCard()),
              std::make_pair(QAccessible::Button, QStringLiteral("Cutter card")));
    EXPECT_EQ(named(inHand("4H")),
              std::make_pair(QAccessible::Button, QStringLiteral("Four of hearts")));
    // Out of turn only the cutting seven acts.
    EXPECT_TRUE(inHand("7C")->isEnabled());
    EXPECT_FALSE(inHand("4H")->isEnabled());
    EXPECT_FALSE(piles->drawPile()->isEnabled());
    EXPECT_TRUE(piles->cutterCard()->isEnabled());

    position.turn.currentPlayerIndex = 0;
    arrange(position);
    EXPECT_EQ(named(piles->drawPile()).second, QStringLiteral("Draw a card"));
    EXPECT_TRUE(inHand("4H")->isEnabled());
    EXPECT_TRUE(piles->drawPile()->isEnabled());
}

// ---- reading the table aloud ----------------------------------------------------------------

QString described(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Description) : QStringLiteral("<none>");
}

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

    EXPECT_EQ(described(screen_->playArea()->discardPile()), QString::fromUtf8(c.discard));
    EXPECT_EQ(described(bar()->statusText()), QString::fromUtf8(c.status));
    EXPECT_EQ(described(bar()->drawButton()), QString::fromUtf8(c.draw));
    EXPECT_EQ(described(bar()->turnPill()), QString::fromUtf8(c.turn));
    // The counts and the points, whatever the position.
    EXPECT_EQ(described(screen_->opponentHand()),
              QStringLiteral("%1 cards").arg(position.aiHand.size()));
    EXPECT_EQ(described(screen_->playArea()->pileGroup()->drawPile()),
              QStringLiteral("%1 cards").arg(position.drawPile.size()));
    QAccessibleInterface* points = QAccessible::queryAccessibleInterface(screen_->pointsPill());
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
    PileGroup* piles = screen_->playArea()->pileGroup();
    // Out of turn, without a cut: nothing the player could press acts.
    for (QWidget* control : std::initializer_list<QWidget*>{
             inHand("9H"), inHand("KH"), piles->drawPile(), piles->cutterCard(),
             bar()->drawButton(), bar()->passButton()}) {
        EXPECT_TRUE(reportedDisabled(control)) << control->accessibleName().toStdString();
    }

    position.turn.currentPlayerIndex = 0;
    arrange(position);
    for (QWidget* control : std::initializer_list<QWidget*>{
             inHand("9H"), inHand("KH"), piles->drawPile(), bar()->drawButton()}) {
        EXPECT_FALSE(reportedDisabled(control)) << control->accessibleName().toStdString();
    }
    EXPECT_TRUE(reportedDisabled(bar()->passButton()));  // nothing drawn yet
    EXPECT_TRUE(reportedDisabled(piles->cutterCard()));  // no cutting seven in hand
}

// What the announcer says, in order, from the moment of the call.
class Heard {
public:
    explicit Heard(GameScreen* screen) {
        announcer_ = screen->findChild<TableAnnouncer*>();
        if (announcer_ == nullptr) {
            ADD_FAILURE() << "the table has no announcer";
            return;
        }
        QObject::connect(announcer_, &TableAnnouncer::announced, &context_,
                         [this](const QString& text) { said_.append(text); });
    }
    TableAnnouncer* announcer() const { return announcer_; }
    const QStringList& said() const { return said_; }
    void clear() { said_.clear(); }

private:
    QObject context_;
    QPointer<TableAnnouncer> announcer_;
    QStringList said_;
};

TEST_F(Table, TheAnnouncerIsAnUnfocusableNotificationNamedByWhatItLastSaid) {
    open();
    Heard heard(screen_);
    ASSERT_NE(heard.announcer(), nullptr);
    arrange(ninesPosition());
    click(inHand("KH"));  // refused, with the state's reason on the status line

    ASSERT_FALSE(heard.said().isEmpty());
    EXPECT_EQ(heard.said().back(), screen_->statusLine()->text());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(heard.announcer());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Notification);
    EXPECT_EQ(face->text(QAccessible::Name), screen_->statusLine()->text());
    EXPECT_FALSE(face->state().focusable);
    EXPECT_FALSE(face->state().invisible);
    EXPECT_EQ(heard.announcer()->focusPolicy(), Qt::NoFocus);
    EXPECT_LE(heard.announcer()->width() * heard.announcer()->height(), 1);
}

TEST_F(Table, TheComputersPlayIsAnnouncedAsItLeavesItsHandAndEachNewStatusOnce) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.aiHand = cards("2D 5S QD");
    position.turn.currentPlayerIndex = 1;
    arrange(position);
    Heard heard(screen_);

    clock_.advance(440ms);
    ASSERT_EQ(screen_->flights().size(), 1u);
    EXPECT_EQ(heard.said(), QStringList{QStringLiteral("Opponent played the Five of spades")});
    ASSERT_TRUE(landed());
    const QString status = screen_->statusLine()->text();
    EXPECT_EQ(heard.said(),
              (QStringList{QStringLiteral("Opponent played the Five of spades"), status}));

    // The same status set again (a resize re-syncs the table) says nothing.
    stack_->resize(1100, 700);
    QApplication::processEvents();
    screen_->controller().pause();
    screen_->controller().resume();
    EXPECT_EQ(heard.said().size(), 2);
}

TEST_F(Table, TheComputersDrawAndCutAreAnnounced) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.aiHand = cards("4D 5D");  // nothing to play on the nine of spades: it draws
    position.turn.currentPlayerIndex = 1;
    arrange(position);
    Heard heard(screen_);
    letTheComputerPlay();
    EXPECT_TRUE(heard.said().contains(QStringLiteral("Opponent drew a card")))
        << heard.said().join(u'|').toStdString();

    position.aiHand = cards("7C 3D");  // the cutting seven, 3 points left
    position.discardPile = cards("3S 9C");
    arrange(position);
    heard.clear();
    clock_.advance(440ms);
    ASSERT_FALSE(heard.said().isEmpty());
    EXPECT_EQ(heard.said().front(), QStringLiteral("Opponent cut"));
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
    ASSERT_NE(screen_->pauseDialog(), nullptr);
    heard.clear();

    // MENU leaves at once; the page itself goes on a later turn of the event loop.
    screen_->pauseDialog()->menuButton()->click();
    ASSERT_NE(heard.announcer(), nullptr);
    // Meanwhile the round's text changes and the table is synced again (a tap on the discard
    // pile still spreads it): nothing is said.
    state().playCard(you(), card("KH"));
    screen_->playArea()->discardPile()->click();
    EXPECT_EQ(screen_->statusLine()->text(), QString::fromStdString(state().message()));
    clock_.advance(1000ms);
    EXPECT_TRUE(heard.said().isEmpty()) << heard.said().join(u'|').toStdString();
}

TEST(TableAnnouncerAlone, SaysEveryMoveButEachStatusOnceAndNothingWhenSilenced) {
    TableAnnouncer announcer;
    QStringList said;
    QObject::connect(&announcer, &TableAnnouncer::announced,
                     [&](const QString& text) { said.append(text); });
    announcer.announceOpponentDraw(1);
    announcer.announceOpponentDraw(1);  // two draws are two moves
    announcer.announceOpponentDraw(3);
    announcer.announceStatus(QStringLiteral("Your turn!"));
    announcer.announceStatus(QStringLiteral("Your turn!"));
    announcer.announceStatus(QString());                     // nothing to say
    announcer.announceStatus(QStringLiteral("Your turn!"));  // after a blank it is news again
    EXPECT_EQ(said, (QStringList{QStringLiteral("Opponent drew a card"),
                                 QStringLiteral("Opponent drew a card"),
                                 QStringLiteral("Opponent drew 3 cards"),
                                 QStringLiteral("Your turn!"), QStringLiteral("Your turn!")}));
    EXPECT_EQ(announcer.text(), QStringLiteral("Your turn!"));

    announcer.silence();
    announcer.announce(QStringLiteral("Opponent cut"));
    announcer.announceStatus(QStringLiteral("Opponent wins!"));
    EXPECT_EQ(said.size(), 5);
    EXPECT_EQ(announcer.text(), QStringLiteral("Your turn!"));
}

}  // namespace
}  // namespace tavumo
