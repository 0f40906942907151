#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "controllers/game_controller.h"
#include "controllers/manual_scheduler.h"
#include "game_fixture.h"

namespace tavumo {
namespace {

using std::chrono::milliseconds;
using test::card;
using test::cards;
using test::text;
using CutOutcome = GameController::CutOutcome;

// A seed whose first round is started by the computer (or by the human).
std::uint64_t seedWhereComputerStarts(bool computer) {
    for (std::uint64_t seed = 1;; ++seed) {
        GameState probe(GameMode::classic, seed);
        probe.startGame();
        if ((probe.currentPlayerIndex() == 1) == computer) return seed;
    }
}

GameState::Arrangement humanCutAfterNine();

class Controller : public testing::Test {
protected:
    void make(std::uint64_t seed = 1) {
        controller = std::make_unique<GameController>(GameMode::classic, clock, seed);
        watching = controller->addListener([this] { ++notifications; });
        controller->setOnAIPlay([this](PlayingCard card, GameController::Completion done) {
            flights.push_back(card);
            landings.push_back(std::move(done));
        });
    }
    void SetUp() override { make(); }

    GameState& state() { return controller->state(); }
    void advance(int ms) { clock.advance(milliseconds(ms)); }
    // The screen's flight lands (or fails).
    void land(bool succeeded = true) {
        ASSERT_FALSE(landings.empty());
        auto done = std::move(landings.front());
        landings.pop_front();
        done(succeeded);
    }
    // The human to move at a table laid out by hand; the human's `move` then sets things off.
    void arrange(const GameState::Arrangement& arrangement) { state().arrange(arrangement); }
    // The human plays the nine of hearts and sets the cutting seven flying; the flight waits
    // in `cut.land` for the test to end it.
    void flyHumanCut() {
        cut = {};
        arrange(humanCutAfterNine());
        ASSERT_TRUE(controller->playHumanCard(card("9H")));
        controller->cutForHumanAnimated(
            [this](PlayingCard, GameController::Completion done) { cut.land = std::move(done); },
            [this](CutOutcome result) { cut.outcome = result; });
    }

    ManualScheduler clock;
    std::unique_ptr<GameController> controller;
    std::vector<PlayingCard> flights;
    std::deque<GameController::Completion> landings;
    int notifications = 0;
    Subscription watching;
    struct {
        GameController::Completion land;
        std::optional<CutOutcome> outcome;
    } cut;
};

// The human's last card, the nine of hearts, ends the round when played.
GameState::Arrangement lastCardWins() {
    return {.humanHand = cards("9H"),
            .aiHand = cards("KS 5D"),
            .discardPile = cards("9C"),
            .drawPile = cards("4D"),
            .cutterCard = card("KD")};
}

// Cutter hearts: once the human has played the nine of hearts, its seven cuts (4 points left).
GameState::Arrangement humanCutAfterNine() {
    return {.humanHand = cards("9H 7H 4C"),
            .aiHand = cards("KS 9D"),
            .discardPile = cards("9C"),
            .drawPile = cards("4D"),
            .cutterCard = card("KH")};
}

TEST_F(Controller, ANewControllerSchedulesNothing) {
    EXPECT_EQ(state().phase(), GamePhase::notStarted);
    EXPECT_EQ(clock.armedCount(), 0u);
    EXPECT_FALSE(controller->aiThinking());
    EXPECT_FALSE(controller->showResult());
}

TEST_F(Controller, TheComputersCardIsDecidedAt350AndPlayedAt440AfterItsFlight) {
    make(seedWhereComputerStarts(true));
    controller->startGame();
    ASSERT_TRUE(controller->aiThinking());
    const auto handBefore = state().aiPlayer().hand();
    advance(439);
    EXPECT_TRUE(flights.empty());
    advance(1);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(state().aiPlayer().hand(), handBefore);  // nothing applied during the flight
    advance(500);
    EXPECT_TRUE(state().discardPile().empty());
    land();
    EXPECT_EQ(state().topDiscard(), flights[0]);
    EXPECT_EQ(state().aiPlayer().hand().size(), 6u);
}

// The pace holds the computer back, asked again each time it has waited, until it says go; a
// cut it can make is not held (the human could take it away meanwhile).
TEST_F(Controller, ThePaceHoldsTheComputersMoveUntilItSaysGoButNeverItsCut) {
    make(seedWhereComputerStarts(true));
    std::vector<int> waits{600, 250};
    int asked = 0;
    controller->setPace([&] {
        ++asked;
        if (waits.empty()) return milliseconds(0);
        const int wait = waits.front();
        waits.erase(waits.begin());
        return milliseconds(wait);
    });
    controller->startGame();
    advance(350);
    EXPECT_EQ(asked, 1);
    advance(599);
    EXPECT_EQ(asked, 1);
    advance(1);  // 950: asked again, and held 250 more
    EXPECT_EQ(asked, 2);
    advance(250);  // 1200: go, and the card flies after the step's 90
    EXPECT_EQ(asked, 3);
    advance(89);
    EXPECT_TRUE(flights.empty());
    advance(1);
    EXPECT_EQ(flights.size(), 1u);

    // The computer's cut during the human's turn goes at its usual pace.
    flights.clear();
    landings.clear();
    make();
    asked = 0;
    controller->setPace([&] {
        ++asked;
        return milliseconds(5000);
    });
    arrange({.humanHand = cards("KH 4D"),
             .aiHand = cards("7C 3D"),
             .discardPile = cards("3S 9C"),
             .drawPile = cards("4H 5H"),
             .cutterCard = card("KC")});
    ASSERT_TRUE(controller->drawForHuman());
    advance(440);
    EXPECT_EQ(flights.size(), 1u);
    EXPECT_EQ(asked, 0);
}

TEST_F(Controller, PauseForgetsThePendingMoveAndResumeStartsAgainFromTheFullDelay) {
    for (int pauseAt : {200, 400}) {  // in the think delay, then in the step delay
        SCOPED_TRACE(pauseAt);
        make(seedWhereComputerStarts(true));
        controller->startGame();
        advance(pauseAt);
        const int before = notifications;
        controller->pause();
        EXPECT_EQ(notifications, before + 1);
        EXPECT_FALSE(controller->aiThinking());
        EXPECT_EQ(clock.armedCount(), 0u);
        EXPECT_FALSE(controller->drawForHuman());
        EXPECT_FALSE(controller->playHumanCard(state().humanPlayer().hand()[0]));
        advance(1000);
        controller->resume();
        advance(439);
        EXPECT_TRUE(flights.empty());
        advance(1);
        ASSERT_EQ(flights.size(), 1u);
        flights.clear();
        landings.clear();
    }
}

// A flight that lands after a pause and resume belongs to a forgotten move: the computer plays
// only the move decided after the resume.
TEST_F(Controller, AFlightFromBeforeAPauseLandsWithoutEffect) {
    make(seedWhereComputerStarts(true));
    controller->startGame();
    advance(440);
    controller->pause();
    controller->resume();
    land();
    EXPECT_TRUE(state().discardPile().empty());
    advance(440);
    ASSERT_EQ(flights.size(), 2u);
    land();
    EXPECT_EQ(state().discardPile().size(), 1u);
}

TEST_F(Controller, AFailedFlightDropsTheCardAndTheComputerThinksAgain) {
    make(seedWhereComputerStarts(true));
    controller->startGame();
    advance(440);
    land(false);
    EXPECT_TRUE(state().discardPile().empty());
    EXPECT_TRUE(controller->aiThinking());  // a fresh turn is on its way
    advance(440);
    ASSERT_EQ(flights.size(), 2u);
    land();
    EXPECT_EQ(state().topDiscard(), flights[1]);
}

TEST_F(Controller, OneResultTimerHoweverManyNotifications) {
    arrange(lastCardWins());
    ASSERT_TRUE(controller->playHumanCard(card("9H")));  // the last card wins
    EXPECT_EQ(clock.armedCount(), 1u);
    advance(200);
    EXPECT_FALSE(controller->playHumanCard(card("9H")));  // refused: more notifications
    EXPECT_FALSE(controller->drawForHuman());
    EXPECT_EQ(clock.armedCount(), 1u);
    advance(249);
    EXPECT_FALSE(controller->showResult());
    const int before = notifications;
    advance(1);
    EXPECT_TRUE(controller->showResult());
    EXPECT_EQ(notifications, before + 1);
    EXPECT_FALSE(controller->playHumanCard(card("9H")));
    EXPECT_EQ(clock.armedCount(), 0u);  // nothing more until the next round
}

TEST_F(Controller, PausingCancelsTheResultAndResumingWaitsTheFullDelayAgain) {
    arrange(lastCardWins());
    ASSERT_TRUE(controller->playHumanCard(card("9H")));
    advance(300);
    controller->pause();
    advance(1000);
    EXPECT_FALSE(controller->showResult());
    controller->resume();
    advance(449);
    EXPECT_FALSE(controller->showResult());
    advance(1);
    EXPECT_TRUE(controller->showResult());

    controller->startGame();  // a new round clears the shown result
    EXPECT_FALSE(controller->showResult());
    EXPECT_EQ(state().lastEvent(), GameEvent::deal);
}

TEST_F(Controller, StartingARoundCancelsAPendingResult) {
    arrange(lastCardWins());
    ASSERT_TRUE(controller->playHumanCard(card("9H")));
    controller->startGame();
    advance(2000);
    EXPECT_FALSE(controller->showResult());
}

// Cutter hearts; the computer holds its seven with 9 other points and waits for a heart.
GameState::Arrangement cutChance() {
    return {.humanHand = cards("8H 8C 4S KS"),
            .aiHand = cards("7H 9S"),
            .discardPile = cards("8S"),
            .drawPile = cards("4D 5D"),
            .cutterCard = card("KH")};
}

TEST_F(Controller, TheComputerCutsDuringTheHumansTurn) {
    arrange(cutChance());
    ASSERT_TRUE(controller->playHumanCard(card("8H")));  // extra turn, and a heart on top
    ASSERT_EQ(state().currentPlayerIndex(), 0);
    EXPECT_TRUE(controller->aiThinking());
    advance(440);
    ASSERT_EQ(flights, cards("7H"));
    land();
    EXPECT_EQ(state().phase(), GamePhase::cutOccurred);
    EXPECT_EQ(state().message(), "Opponent performs a CUT!");
    EXPECT_EQ(state().winnerName(), "Opponent");
    advance(450);
    EXPECT_TRUE(controller->showResult());
}

TEST_F(Controller, TheHumanCanTakeAwayTheComputersCutBeforeItHappens) {
    arrange(cutChance());
    ASSERT_TRUE(controller->playHumanCard(card("8H")));
    advance(100);
    ASSERT_TRUE(controller->playHumanCard(card("8C")));  // clubs on top: no cut any more
    advance(1000);
    EXPECT_TRUE(flights.empty());
    EXPECT_FALSE(controller->aiThinking());
    EXPECT_EQ(state().phase(), GamePhase::playing);
    EXPECT_EQ(state().aiPlayer().hand(), cards("7H 9S"));
}

// The human names a suit while the computer waits for its cut: the wait is given up, and the
// computer's own turn after the suit choice still comes.
TEST_F(Controller, AnAceDuringTheComputersCutWatchDoesNotStallItsNextTurn) {
    auto position = cutChance();
    position.humanHand = cards("8H AH 4S KS");
    arrange(position);
    ASSERT_TRUE(controller->playHumanCard(card("8H")));
    advance(100);
    ASSERT_TRUE(controller->playHumanCard(card("AH")));
    advance(1000);
    EXPECT_FALSE(controller->aiThinking());
    ASSERT_TRUE(controller->chooseHumanSuit(Suit::clubs));
    advance(440);
    EXPECT_EQ(state().lastEvent(), GameEvent::draw);  // no club to play: it draws
    EXPECT_EQ(state().aiPlayer().hand().size(), 3u);
}

TEST_F(Controller, AHumanCutHoldsTheComputersPendingTurn) {
    arrange(humanCutAfterNine());
    ASSERT_TRUE(controller->playHumanCard(card("9H")));  // the computer's turn is on its way
    ASSERT_TRUE(controller->aiThinking());
    std::vector<PlayingCard> cutFlights;
    GameController::Completion landCut;
    std::optional<CutOutcome> outcome;
    controller->cutForHumanAnimated(
        [&](PlayingCard seven, GameController::Completion done) {
            cutFlights.push_back(seven);
            landCut = std::move(done);
        },
        [&](CutOutcome result) { outcome = result; });
    EXPECT_TRUE(controller->isCutInFlight());
    EXPECT_FALSE(controller->isPaused());
    EXPECT_EQ(cutFlights, cards("7H"));
    EXPECT_FALSE(controller->drawForHuman());  // the table is held for the seven
    advance(1000);                             // the computer's cancelled turn never comes
    EXPECT_TRUE(flights.empty());
    landCut(true);
    EXPECT_EQ(outcome, CutOutcome::cut);
    EXPECT_FALSE(controller->isPaused());
    EXPECT_EQ(state().winnerName(), "You");
    advance(449);
    EXPECT_FALSE(controller->showResult());
    advance(1);
    EXPECT_TRUE(controller->showResult());
}

TEST_F(Controller, AHumanCutThatIsNotPossibleOrWhoseFlightFails) {
    std::optional<CutOutcome> outcome;
    controller->cutForHumanAnimated(nullptr, [&](CutOutcome result) { outcome = result; });
    EXPECT_EQ(outcome, CutOutcome::refused);  // no round yet

    arrange(humanCutAfterNine());
    ASSERT_TRUE(controller->playHumanCard(card("9H")));
    controller->cutForHumanAnimated(
        [](PlayingCard, GameController::Completion done) { done(false); },
        [&](CutOutcome result) { outcome = result; });
    EXPECT_EQ(outcome, CutOutcome::animationFailed);
    EXPECT_FALSE(controller->isPaused());
    EXPECT_EQ(state().phase(), GamePhase::playing);
    EXPECT_TRUE(controller->aiThinking());  // resumed: the computer's turn starts again
}

TEST_F(Controller, TheComputerSellsItsCutterWithoutAFlightAndPlaysOn) {
    arrange({.humanHand = cards("9H 5C"),
             .aiHand = cards("7H KS QS"),
             .discardPile = cards("9D"),
             .drawPile = cards("4H 6H 4D"),
             .cutterCard = card("KH")});
    ASSERT_TRUE(controller->playHumanCard(card("9H")));
    advance(440);
    EXPECT_TRUE(flights.empty());
    EXPECT_EQ(state().lastEvent(), GameEvent::sell);
    EXPECT_EQ(state().aiPlayer().hand(), cards("7H KS QS 4H 6H"));
    advance(440);
    ASSERT_EQ(flights.size(), 1u);  // its next card, decided after the sale
}

TEST_F(Controller, WithNothingToPlayTheComputerDrawsThenPasses) {
    arrange({.humanHand = cards("9H 5C"),
             .aiHand = cards("KS QS"),
             .discardPile = cards("9D"),
             .drawPile = cards("4C 9C"),
             .cutterCard = card("KH")});
    ASSERT_TRUE(controller->playHumanCard(card("9H")));
    advance(440);
    EXPECT_EQ(state().lastEvent(), GameEvent::draw);  // 4♣ fits nothing: the turn is over
    EXPECT_EQ(state().currentPlayerIndex(), 0);
    EXPECT_TRUE(flights.empty());

    arrange({.humanHand = cards("9H 5C"),
             .aiHand = cards("KS QS 4C"),
             .discardPile = cards("9D"),
             .drawPile = cards("4H"),
             .cutterCard = card("KH"),
             .turn = {.currentPlayerIndex = 1, .hasDrawnThisTurn = true}});
    ASSERT_FALSE(
        controller->playHumanCard(card("9H")));  // refused out of turn: wakes the controller
    advance(440);
    EXPECT_EQ(state().lastEvent(), GameEvent::pass);
}

TEST_F(Controller, TheComputerNamesItsSuitAfter220) {
    arrange({.humanHand = cards("9H 5C"),
             .aiHand = cards("AH 4S 5S"),
             .discardPile = cards("9D"),
             .drawPile = cards("4H"),
             .cutterCard = card("KH")});
    ASSERT_TRUE(controller->playHumanCard(card("9H")));
    advance(440);
    land();
    ASSERT_EQ(state().phase(), GamePhase::choosingSuit);
    EXPECT_FALSE(controller->needsHumanSuitChoice());
    advance(219);
    EXPECT_EQ(state().phase(), GamePhase::choosingSuit);
    advance(1);
    EXPECT_EQ(state().requiredSuit(), Suit::spades);
    EXPECT_EQ(state().message(), "Opponent chose Spades! Your turn!");
}

TEST_F(Controller, DisposalDuringAFlightTouchesNothingAfterwards) {
    make(seedWhereComputerStarts(true));
    controller->startGame();
    advance(440);
    ASSERT_EQ(landings.size(), 1u);
    const auto hand = state().aiPlayer().hand();
    const auto events = state().eventCount();
    controller->dispose();
    land();
    EXPECT_EQ(state().aiPlayer().hand(), hand);
    EXPECT_EQ(state().eventCount(), events);
    EXPECT_EQ(clock.armedCount(), 0u);
    EXPECT_FALSE(controller->drawForHuman());

    // Destroyed outright while a flight is in the air: the late landing is ignored.
    make(seedWhereComputerStarts(true));
    controller->startGame();
    advance(440);
    ASSERT_EQ(landings.size(), 1u);
    controller.reset();
    land();
    EXPECT_EQ(clock.armedCount(), 0u);
}

// Someone pauses (a key, a lost window) while the human's seven flies: whichever way the flight
// ends, the table stays exactly as paused as it was, and nothing moves until the resume.
TEST_F(Controller, APauseDuringTheCutFlightIsKeptWhateverTheFlightDoes) {
    for (const bool lands : {true, false}) {
        SCOPED_TRACE(lands ? "the seven lands" : "the flight fails");
        make();
        flyHumanCut();
        controller->pause();
        cut.land(lands);
        EXPECT_EQ(cut.outcome, lands ? CutOutcome::cut : CutOutcome::animationFailed);
        EXPECT_TRUE(controller->isPaused());
        EXPECT_FALSE(controller->isCutInFlight());
        EXPECT_EQ(state().phase(), lands ? GamePhase::cutOccurred : GamePhase::playing);
        advance(2000);
        EXPECT_FALSE(controller->showResult());
        EXPECT_FALSE(controller->aiThinking());
        EXPECT_TRUE(flights.empty());

        controller->resume();
        if (lands) {
            advance(449);
            EXPECT_FALSE(controller->showResult());
            advance(1);
            EXPECT_TRUE(controller->showResult());
        } else {
            EXPECT_TRUE(controller->aiThinking());  // the computer's turn comes again
            advance(440);
            EXPECT_EQ(flights.size(), 1u);
        }
    }
}

TEST_F(Controller, ASevenLandingAfterTheControllerIsGoneDoesNothing) {
    for (const bool lands : {true, false}) {
        SCOPED_TRACE(lands ? "the seven lands" : "the flight fails");
        make();
        flyHumanCut();
        controller.reset();  // the page is left while the seven flies
        cut.land(lands);
        cut.land(lands);  // a second report of the same flight is ignored
        EXPECT_EQ(cut.outcome, lands ? CutOutcome::refused : CutOutcome::animationFailed);
        EXPECT_EQ(clock.armedCount(), 0u);
    }
}

// A card that the screen hands over straight from the hand is the card that is played or sold.
TEST_F(Controller, TakesTheHumansCardsStraightFromTheHand) {
    arrange({.humanHand = cards("9S KH 7D 4C"),
             .aiHand = cards("5D 6D"),
             .discardPile = cards("3S"),
             .drawPile = cards("8C 9C 10C"),
             .cutterCard = card("KD")});
    ASSERT_TRUE(controller->sellCutterForHuman(state().humanPlayer().hand()[2]));
    EXPECT_EQ(text(state().soldCutters()), "7♦");
    ASSERT_TRUE(controller->playHumanCard(state().humanPlayer().hand()[0]));
    EXPECT_EQ(text(state().discardPile()), "3♠ 9♠");
    EXPECT_EQ(text(state().humanPlayer().hand()), "K♥ 7♦ 4♣ 8♣ 9♣");
}

// A flight may report its landing twice (an animation finishing while being stopped): the
// computer's card is played once.
TEST_F(Controller, AFlightReportedTwicePlaysTheCardOnce) {
    arrange({.humanHand = cards("9H 4C"),
             .aiHand = cards("KH 5D"),
             .discardPile = cards("9C"),
             .drawPile = cards("4D 6D"),
             .cutterCard = card("KD")});
    ASSERT_TRUE(controller->playHumanCard(card("9H")));
    advance(440);
    ASSERT_EQ(flights, cards("KH"));
    const GameController::Completion done = landings.front();
    done(true);
    const auto eventsAfterTheMove = state().eventCount();
    done(true);
    EXPECT_EQ(state().eventCount(), eventsAfterTheMove);
    EXPECT_EQ(text(state().discardPile()), "9♣ 9♥ K♥");
    EXPECT_EQ(text(state().aiPlayer().hand()), "5♦");
}

// "PLAY AGAIN" while the seven still flies: its landing belongs to the old round and must not
// cut the new one, nor stop the new round's play.
TEST_F(Controller, ASevenLandingInANewRoundCutsNothing) {
    for (const bool lands : {true, false}) {
        SCOPED_TRACE(lands ? "the seven lands" : "the flight fails");
        make(seedWhereComputerStarts(false));
        flyHumanCut();
        controller->startGame();
        arrange(humanCutAfterNine());  // the new round offers the same cut
        ASSERT_TRUE(controller->playHumanCard(card("9H")));
        const auto position = state().position();
        cut.land(lands);
        EXPECT_EQ(cut.outcome, lands ? CutOutcome::refused : CutOutcome::animationFailed);
        EXPECT_EQ(state().phase(), GamePhase::playing);
        EXPECT_TRUE(state().position() == position);
        EXPECT_FALSE(controller->isCutInFlight());
        EXPECT_TRUE(controller->aiThinking());  // the new round plays on
    }
}

}  // namespace
}  // namespace tavumo
