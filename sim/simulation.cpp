/*
 * Plays whole rounds on simulated time, so the controller's delays and the card flights cost no
 * real waiting. A Table joins the controller, its clock, the human's random choices and the
 * checker. Each step either acts for the human or moves the clock to the next timer, and the state
 * is checked after it. Published events reach the table through a listener that fills the log and
 * counts moves. The first fault is kept in fault_ and ends the run.
 */
#include "simulation.h"

#include <chrono>
#include <deque>
#include <string>
#include <utility>

#include "controllers/game_controller.h"
#include "controllers/manual_scheduler.h"
#include "invariant_checker.h"

namespace tavumo {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kFlight{180};  // the table's flight of a played card
// Step 20001 of a round is reported as a fault, so a round that never finishes cannot hang the
// run.
constexpr int kMaxStepsPerRound = 20000;
constexpr std::size_t kRememberedActions = 30;

// One table with its random human, played step by step.
class Table {
public:
    // The human draws from its own generator, seeded differently from the controller's, so that
    // the two sides do not follow the same random sequence.
    Table(const SimulationOptions& options)
        : options_(options),
          policy_(options.seed ^ 0x9E3779B97F4A7C15ULL),
          controller_(options.mode, clock_, options.seed),
          checker_(controller_.state()) {
        eventLog_ = controller_.state().addListener([this] { onEvent(); });
        controller_.setOnAIPlay([this](PlayingCard card, GameController::Completion done) {
            // Now and then a flight fails, as an interrupted animation would.
            const bool fails = policy_.below(50) == 0;
            remember("computer's flight of " + card.toString() + (fails ? " (fails)" : ""));
            // The flight lands 180 simulated milliseconds later, so the human can still act, pause
            // or cut while the card is in the air.
            clock_.arm(kFlight, [done, fails] { done(!fails); });
        });
    }

    // A round is counted only when it ends without a fault: one in round 5 leaves roundsPlayed at
    // 4 and gives the violation round 5. The actions of the broken round are counted all the same.
    SimulationReport run() {
        SimulationReport report;
        const auto started = std::chrono::steady_clock::now();
        for (round_ = 1; round_ <= options_.rounds; ++round_) {
            controller_.startGame();
            if (!verify()) break;
            int steps = 0;
            // Waits for the shown result and not just for the end of the round, so the delay
            // before the result is exercised too.
            while (!controller_.showResult() && !fault_) {
                if (++steps > kMaxStepsPerRound) {
                    fail("the round did not end within " + std::to_string(kMaxStepsPerRound) +
                         " steps");
                    break;
                }
                step();
                if (!fault_) verify();
            }
            if (fault_) break;
            const GameState& s = controller_.state();
            ++report.roundsPlayed;
            if (s.winnerSeat() == 1) ++report.computerWins;
            if (s.phase() == GamePhase::cutOccurred) ++report.roundsEndedByCut;
        }
        report.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        report.actions = actions_;
        if (fault_) {
            report.violation = SimulationViolation{
                round_, *fault_, std::vector<std::string>(log_.begin(), log_.end())};
        }
        return report;
    }

private:
    const GameState& state() const { return controller_.state(); }

    // A suit choice has its own test because the phase is then no longer `playing`.
    bool humanToAct() const {
        const GameState& s = state();
        if (controller_.isPaused() || s.isRoundOver()) return false;
        return (s.phase() == GamePhase::playing && s.currentPlayerIndex() == 0) ||
               controller_.needsHumanSuitChoice();
    }

    // A pause is normally lifted on the next step. While the human's seven flies it is kept, so
    // that the flight can also land on a paused table.
    void step() {
        if (controller_.isPaused() && !humanCutInFlight_) {
            remember("resume");
            controller_.resume();
            return;
        }
        const bool humanTurn = humanToAct();
        // On its turn the human acts in 7 of 10 steps, otherwise in 1 of 20, which gives actions
        // out of turn. Once the round is over it does nothing more.
        const bool act =
            humanTurn ? policy_.below(10) < 7 : !state().isRoundOver() && policy_.below(20) == 0;
        if (act) {
            humanAction();
            return;
        }
        if (clock_.advanceToNext()) return;
        // With no timer left, only the human can move the game on, so it acts whatever the roll
        // said.
        if (humanTurn) {
            humanAction();
            return;
        }
        // Nobody can move and nothing is on its way: the table would hang.
        fail(state().isRoundOver() ? "the round is over but no result is due"
                                   : "the computer is to move but nothing is scheduled");
    }

    PlayingCard randomCard() {
        const std::uint32_t packSize = state().isJokerMode() ? 54 : 52;
        const std::uint32_t index = policy_.below(packSize);
        if (index >= 52)
            return PlayingCard::joker(index == 52 ? JokerColor::red : JokerColor::black);
        // Index 27 gives suit 27 / 13 = 2 and value 27 % 13 = 1. Only Joker mode reaches 52 and
        // 53.
        return PlayingCard(kAllSuits[index / 13], kSuitValues[index % 13]);
    }

    // With a playable card, 75 rolls in 100 take one, 22 take any card of the hand and 3 any card
    // of the pack. With none playable, the hand gets 97. The tests for empty keep below() from
    // being asked for a number under 0.
    PlayingCard cardToTry() {
        const Player& me = state().humanPlayer();
        std::vector<PlayingCard> playable;
        for (const auto& card : me.hand()) {
            if (state().canPlayerPlayCard(me, card)) playable.push_back(card);
        }
        const std::uint32_t roll = policy_.below(100);
        if (!playable.empty() && roll < 75)
            return playable[policy_.below(static_cast<std::uint32_t>(playable.size()))];
        if (!me.hand().empty() && roll < 97) {
            return me.hand()[policy_.below(static_cast<std::uint32_t>(me.hand().size()))];
        }
        return randomCard();  // often a card the human does not hold
    }

    // The snapshot and the count must be taken before the controller is called, as checkOutcome
    // compares against them.
    void humanAction() {
        const StateSnapshot before = StateSnapshot::of(state());
        const std::uint64_t publishedBefore = checker_.publications();
        const std::uint32_t roll = policy_.below(100);
        bool accepted = false;
        std::string what;
        // When a suit is due, rolls under 85 choose one. The rest fall through to the later
        // branches, so 85 to 87 still cut, 92 to 95 pause and 96 upwards wait.
        if (controller_.needsHumanSuitChoice() && roll < 85) {
            const Suit suit = kAllSuits[policy_.below(4)];
            what = "choose " + std::string(name(suit));
            accepted = controller_.chooseHumanSuit(suit);
        } else if (roll < 45) {
            const PlayingCard card = cardToTry();
            what = "play " + card.toString();
            accepted = controller_.playHumanCard(card);
        } else if (roll < 62) {
            what = "draw";
            accepted = controller_.drawForHuman();
        } else if (roll < 74) {
            what = "pass";
            accepted = controller_.passForHuman();
        } else if (roll < 80) {
            const auto seven = state().cutCardFor(state().humanPlayer());
            // Three times in four the seven that can really be sold, if there is one, otherwise a
            // card that will often be refused.
            const PlayingCard card = seven && policy_.below(4) != 0 ? *seven : cardToTry();
            what = "sell " + card.toString();
            accepted = controller_.sellCutterForHuman(card);
        } else if (roll < 88) {
            // A cut, a pause and a wait return before checkOutcome: the cut is judged when it
            // ends, and a wait may let several events through.
            humanCut();
            return;
        } else if (roll < 92) {
            const Suit suit = kAllSuits[policy_.below(4)];
            what = "choose " + std::string(name(suit)) + " out of turn";
            accepted = controller_.chooseHumanSuit(suit);
        } else if (roll < 96) {
            remember("pause");
            controller_.pause();
            return;
        } else {
            // Waits 0 to 399 ms, so the human's next action can fall in the middle of a delay, not
            // just right after a timer.
            const milliseconds wait{policy_.below(400)};
            remember("wait " + std::to_string(wait.count()) + " ms");
            clock_.advance(wait);
            return;
        }
        remember("You " + what + (accepted ? ": accepted" : ": refused"));
        checkOutcome(before, publishedBefore, accepted);
    }

    void humanCut() {
        const std::uint64_t publishedBefore = checker_.publications();
        const StateSnapshot before = StateSnapshot::of(state());
        const std::uint32_t kind = policy_.below(10);  // 0-1: no animation, 2: failing flight
        remember(std::string("You cut") + (kind == 2 ? " (the flight fails)" : ""));
        // May run long after humanCut has returned, so it holds its own copies of the snapshot and
        // the count.
        auto onDone = [this, before, publishedBefore](GameController::CutOutcome outcome) {
            humanCutInFlight_ = false;
            remember(outcome == GameController::CutOutcome::cut       ? "your cut: done"
                     : outcome == GameController::CutOutcome::refused ? "your cut: refused"
                                                                      : "your cut: flight failed");
            if (outcome == GameController::CutOutcome::cut) {
                // The comparison with the snapshot is made only if nothing was published since the
                // cut began, because other moves during the flight change the position rightfully.
                if (state().phase() != GamePhase::cutOccurred) fail("a cut that ended nothing");
            } else if (checker_.publications() == publishedBefore &&
                       !(StateSnapshot::of(state()) == before)) {
                fail("a refused cut changed the game");
            }
        };
        if (kind < 2) {
            controller_.cutForHumanAnimated(nullptr, onDone);
            return;
        }
        // Set before the call, since onDone can run inside it and clears the flag. Set afterwards,
        // it would stay true and step() would no longer resume a pause.
        humanCutInFlight_ = true;
        const bool fails = kind == 2;
        controller_.cutForHumanAnimated(
            [this, fails](PlayingCard, GameController::Completion done) {
                clock_.arm(kFlight, [done, fails] { done(!fails); });
            },
            onDone);
    }

    void checkOutcome(const StateSnapshot& before, std::uint64_t publishedBefore, bool accepted) {
        if (auto fault = checker_.checkAction(before, publishedBefore, accepted)) fail(*fault);
    }

    void onEvent() {
        const GameState& s = state();
        // Called from within a publication, so there is a last event to read.
        const GameEvent event = *s.lastEvent();
        if (event != GameEvent::invalid && event != GameEvent::deal) ++actions_;
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) inside
        // `"[" + std::string(...)`.
        std::string line = "[";
        line += name(event);
        line += "] ";
        line += s.message();
        remember(std::move(line));
    }

    // False also for a fault recorded earlier, such as one from a cut's callback while the clock
    // advanced.
    bool verify() {
        if (auto fault = checker_.check()) fail(*fault);
        return !fault_;
    }

    // Keeps the first fault, as later ones may only follow from it.
    void fail(std::string fault) {
        if (!fault_) fault_ = std::move(fault);
    }

    // Holds the last 30 lines and is not emptied between rounds, so the report of an early fault
    // can begin in the round before.
    void remember(std::string line) {
        if (log_.size() == kRememberedActions) log_.pop_front();
        log_.push_back(std::move(line));
    }

    // The order of these members matters: the controller is built on clock_, and the checker and
    // eventLog_ listen to the controller's state. Destruction runs in reverse, so both listeners
    // go before that state does.
    SimulationOptions options_;
    ManualScheduler clock_;
    Random policy_;
    GameController controller_;
    InvariantChecker checker_;
    Subscription eventLog_;
    std::deque<std::string> log_;
    std::optional<std::string> fault_;
    std::uint64_t actions_ = 0;
    int round_ = 0;
    bool humanCutInFlight_ = false;
};

}  // namespace

// The table's callbacks capture its address, so it stays in this one place for the whole run.
SimulationReport runSimulation(const SimulationOptions& options) {
    Table table(options);
    return table.run();
}

}  // namespace tavumo
