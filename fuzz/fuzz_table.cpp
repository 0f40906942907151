// Fuzzing one table: arbitrary bytes become a round of ZIMOKA driven through the controller and
// the rules. Each byte picks what happens next: a move of either player (cards handed over
// straight from the hand, as a screen does), the clock moving on, a pause or a resume, a flight
// that lands, fails, lands twice or never, a new round, or the table closing while cards fly.
// After every step the simulator's invariants must hold; at the end of the bytes the round must
// still be able to finish.
//
// A fault prints what broke and replays the input with the actions that led to it, then aborts;
// the sanitizers report the rest. Run a saved input again with `fuzz_table <file>`.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controllers/game_controller.h"
#include "controllers/manual_scheduler.h"
#include "invariant_checker.h"

namespace tavumo {
namespace {

using std::chrono::milliseconds;
using CutOutcome = GameController::CutOutcome;

constexpr int kMaxFinishingSteps = 20000;
constexpr std::size_t kRememberedActions = 40;

// The input, a byte at a time; zeros once it is used up.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return position_ >= size_; }
    std::uint8_t next() { return empty() ? 0 : data_[position_++]; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// A card's flight on the screen, waiting for the input to say how it ends.
struct Flight {
    GameController::Completion done;
    bool humansCut = false;
    PlayingCard card;
    int round = 0;
};

class Table {
public:
    Table(const std::uint8_t* data, std::size_t size, bool verbose)
        : bytes_(data, size), verbose_(verbose) {
        const std::uint8_t setup = bytes_.next();
        const GameMode mode = (setup & 1) != 0 ? GameMode::joker : GameMode::classic;
        const std::uint64_t seed = bytes_.next() | (std::uint64_t{bytes_.next()} << 8);
        controller_ = std::make_unique<GameController>(mode, clock_, seed);
        checker_ = std::make_unique<InvariantChecker>(controller_->state());
        if ((setup & 2) != 0) {
            controller_->setOnAIPlay(
                [this](const PlayingCard& card, GameController::Completion done) {
                    computerFlight(card, std::move(done));
                });
        }
        remember(std::string(name(mode)) + " round, seed " + std::to_string(seed) +
                 ((setup & 2) != 0 ? ", the computer's cards fly" : ""));
    }

    // Plays the input; the first fault, if any.
    std::optional<std::string> run() {
        controller_->startGame();
        verify();
        while (!bytes_.empty() && !fault_) {
            if (!step()) return fault_;  // the table was closed
            if (!fault_) verify();
        }
        if (!fault_) finishRound();
        return fault_;
    }

    // The last actions, when the table was made verbose.
    const std::deque<std::string>& log() const { return log_; }

private:
    GameState& state() { return controller_->state(); }
    const Player& human() { return state().humanPlayer(); }
    const Player& computer() { return state().aiPlayer(); }

    // One action of the input; false when it closed the table.
    bool step() {
        const std::uint8_t what = bytes_.next();
        const std::uint8_t arg = bytes_.next();
        switch (what % 16) {
            case 0:
                playFromHand(human(), arg, true);
                break;
            case 1: {
                const PlayingCard card = anyCard(arg);
                act("play " + card.toString() + " (any card)",
                    [&] { return controller_->playHumanCard(card); });
                break;
            }
            case 2:
                act("draw", [&] { return controller_->drawForHuman(); });
                break;
            case 3:
                act("pass", [&] { return controller_->passForHuman(); });
                break;
            case 4: {
                const Suit suit = kAllSuits[arg % 4];
                act("choose " + std::string(name(suit)),
                    [&] { return controller_->chooseHumanSuit(suit); });
                break;
            }
            case 5:
                sellFromHand(human(), arg, true);
                break;
            case 6:
                humanCut(arg);
                break;
            case 7:
                wait(milliseconds(arg * 8));
                break;
            case 8:
                timePasses("the clock runs to its next timer", [&] { clock_.advanceToNext(); });
                break;
            case 9:
                remember("pause");
                controller_->pause();
                playerPaused_ = true;
                break;
            case 10:
                remember("resume");
                controller_->resume();
                playerPaused_ = false;
                break;
            case 11:
                endFlight(arg, bytes_.next());
                break;
            case 12:
                rulesDirectly(arg);
                break;
            case 13:
                remember("a new round");
                controller_->startGame();
                ++round_;
                playerPaused_ = false;
                droppedFlight_ = false;
                break;
            case 14:
                closeTable(arg);
                return false;
            default:
                roundGoesOn(arg);
                break;
        }
        if (playerPaused_ && !controller_->isPaused()) {
            fail("the game runs on although the player paused it");
        }
        return true;
    }

    void wait(milliseconds time) {
        timePasses("wait " + std::to_string(time.count()) + " ms", [&] { clock_.advance(time); });
    }

    // While the human's seven flies the game is held: the clock moves nothing on the table
    // (a new round has let go of an earlier round's seven).
    template <typename Step>
    void timePasses(std::string what, Step step) {
        remember(std::move(what));
        const bool sevenFlies = std::any_of(
            flights_.begin(), flights_.end(),
            [this](const Flight& flight) { return flight.humansCut && flight.round == round_; });
        const std::uint64_t publishedBefore = checker_->publications();
        step();
        if (sevenFlies && checker_->publications() != publishedBefore) {
            fail("the game moved on while your seven flew");
        }
    }

    static PlayingCard anyCard(std::uint8_t index) {
        const int i = index % 54;
        if (i >= 52) return PlayingCard::joker(i == 52 ? JokerColor::red : JokerColor::black);
        return PlayingCard(kAllSuits[i / 13], kSuitValues[i % 13]);
    }

    // The card is handed over as the element of the hand itself, not as a copy. Mostly one
    // that fits the table, so that rounds get far (to the cuts and the last cards).
    void playFromHand(const Player& player, std::uint8_t index, bool throughController) {
        const auto& hand = player.hand();
        if (hand.empty()) return;
        std::vector<std::size_t> fitting;
        for (std::size_t i = 0; i < hand.size(); ++i) {
            if (state().canPlayerPlayCard(player, hand[i])) fitting.push_back(i);
        }
        const PlayingCard& card = !fitting.empty() && index < 192
                                      ? hand[fitting[index % fitting.size()]]
                                      : hand[index % hand.size()];
        act(player.name() + " play " + card.toString() + " from the hand", [&] {
            return throughController ? controller_->playHumanCard(card)
                                     : state().playCard(player, card);
        });
    }

    // The cutter seven when the player holds it (and the index asks for it), else any card of
    // the hand: again the element of the hand itself.
    void sellFromHand(const Player& player, std::uint8_t index, bool throughController) {
        if (player.hand().empty()) return;
        std::size_t at = index % player.hand().size();
        if (const auto seven = state().cutCardFor(player); seven && index < 192) {
            for (std::size_t i = 0; i < player.hand().size(); ++i) {
                if (player.hand()[i] == *seven) at = i;
            }
        }
        const PlayingCard& card = player.hand()[at];
        act(player.name() + " sell " + card.toString() + " from the hand", [&] {
            return throughController ? controller_->sellCutterForHuman(card)
                                     : state().sellCutter(player, card);
        });
    }

    // Either player's move straight through the rules, as if no controller paced it. The
    // computer's seat only while its own move is not under way: the controller alone paces the
    // computer, and a move taken from under it is no case the game has.
    void rulesDirectly(std::uint8_t arg) {
        const bool computersSeat = (arg & 1) != 0;
        if (computersSeat && controller_->aiThinking()) return;
        const Player& player = computersSeat ? computer() : human();
        const std::uint8_t index = bytes_.next();
        const std::string who = player.name() + " (rules)";
        switch ((arg >> 1) % 6) {
            case 0:
                playFromHand(player, index, false);
                break;
            case 1:
                act(who + " draw", [&] { return state().drawCard(player); });
                break;
            case 2:
                act(who + " pass", [&] { return state().passTurn(player); });
                break;
            case 3: {
                const Suit suit = kAllSuits[index % 4];
                act(who + " choose " + std::string(name(suit)),
                    [&] { return state().setRequiredSuit(suit, player); });
                break;
            }
            case 4:
                sellFromHand(player, index, false);
                break;
            default:
                act(who + " cut", [&] { return state().performCut(player); });
                break;
        }
    }

    // An accepted action publishes exactly one event; a refused one changes nothing but the
    // status line and publishes at most its `invalid`.
    template <typename Action>
    void act(const std::string& what, Action action) {
        const StateSnapshot before = StateSnapshot::of(state());
        const std::uint64_t publishedBefore = checker_->publications();
        const bool accepted = action();
        remember(what + (accepted ? ": accepted" : ": refused"));
        if (auto fault = checker_->checkAction(before, publishedBefore, accepted)) fail(*fault);
    }

    void computerFlight(const PlayingCard& card, GameController::Completion done) {
        const std::uint8_t how = bytes_.next() % 4;
        remember("the computer's " + card.toString() + " flies" +
                 (how == 1   ? " and lands at once"
                  : how == 2 ? " and fails at once"
                  : how == 3 ? " and lands at once, twice"
                             : ""));
        if (how == 0) {
            flights_.push_back({std::move(done), false, card, round_});
            return;
        }
        done(how != 2);
        if (how == 3) done(true);
    }

    void humanCut(std::uint8_t arg) {
        const StateSnapshot before = StateSnapshot::of(state());
        const std::uint64_t publishedBefore = checker_->publications();
        const int round = round_;
        const int kind = arg % 4;  // 0: no flight, 1: a flight for later, 2 and 3: at once
        remember(std::string("You cut") + (kind == 0   ? ""
                                           : kind == 1 ? ", the seven flies"
                                           : kind == 2 ? ", the seven lands at once"
                                                       : ", the seven's flight fails at once"));
        auto onDone = [this, before, publishedBefore, round](CutOutcome outcome) {
            remember(outcome == CutOutcome::cut       ? "your cut: done"
                     : outcome == CutOutcome::refused ? "your cut: refused"
                                                      : "your cut: flight failed");
            if (!controller_) return;  // the table closed while the seven flew
            if (outcome == CutOutcome::cut) {
                if (round != round_) fail("a cut begun in an earlier round cut a new one");
                if (state().phase() != GamePhase::cutOccurred) fail("a cut that ended nothing");
            } else if (checker_->publications() == publishedBefore &&
                       !(StateSnapshot::of(state()) == before)) {
                fail("a refused cut changed the game");
            }
        };
        if (kind == 0) {
            controller_->cutForHumanAnimated(nullptr, onDone);
            return;
        }
        controller_->cutForHumanAnimated(
            [this, kind](const PlayingCard& seven, GameController::Completion done) {
                if (kind == 1) {
                    flights_.push_back({std::move(done), true, seven, round_});
                } else {
                    done(kind == 2);
                }
            },
            onDone);
    }

    // A flight in the air ends: lands, fails, lands twice, fails and then lands, or (for the
    // computer's cards) never reports back.
    void endFlight(std::size_t which, std::uint8_t how) {
        if (flights_.empty()) return;
        const std::size_t at = which % flights_.size();
        Flight flight = std::move(flights_[at]);
        flights_.erase(flights_.begin() + static_cast<std::ptrdiff_t>(at));
        const std::string whose = flight.humansCut ? "your seven" : flight.card.toString();
        switch (how % 5) {
            case 0:
                remember(whose + " lands");
                flight.done(true);
                break;
            case 1:
                remember(whose + " fails");
                flight.done(false);
                break;
            case 2:
                remember(whose + " lands twice");
                flight.done(true);
                flight.done(true);
                break;
            case 3:
                remember(whose + " fails, then lands");
                flight.done(false);
                flight.done(true);
                break;
            default:
                if (flight.humansCut) {  // the held game waits for it: it lands later
                    flights_.push_back(std::move(flight));
                    return;
                }
                remember(whose + " never reports back");
                droppedFlight_ = true;
                break;
        }
    }

    // The window closes with cards in the air; their flights end afterwards and must find
    // nothing to act on.
    void closeTable(std::uint8_t how) {
        remember("the table closes with " + std::to_string(flights_.size()) + " flights");
        checker_.reset();
        controller_.reset();
        for (Flight& flight : flights_) flight.done((how & 1) != 0);
        flights_.clear();
        clock_.advance(milliseconds(5000));
    }

    bool humanToAct() {
        if (controller_->isPaused() || state().isRoundOver()) return false;
        return (state().phase() == GamePhase::playing && state().currentPlayerIndex() == 0) ||
               controller_->needsHumanSuitChoice();
    }

    // A human who wants the round over: lets every flight land, resumes, and plays on.
    void finishRound() {
        remember("-- the round is played to its end");
        bool nudged = false;
        for (int steps = 0; !controller_->showResult() && !fault_; ++steps) {
            if (steps > kMaxFinishingSteps) {
                fail("the round did not end within " + std::to_string(kMaxFinishingSteps) +
                     " steps");
                return;
            }
            if (!flights_.empty()) {
                endFlight(0, 0);
            } else if (controller_->isPaused()) {
                remember("resume");
                controller_->resume();
                playerPaused_ = false;
            } else if (humanToAct()) {
                humanMoves();
            } else if (!clock_.advanceToNext()) {
                if (!droppedFlight_ || nudged) {
                    fail(state().isRoundOver()
                             ? "the round is over but no result is due"
                             : "the computer is to move but nothing is scheduled");
                    return;
                }
                // A flight that never reported back holds the computer; a pause and a resume
                // are what a player would try.
                nudged = true;
                remember("pause and resume");
                controller_->pause();
                controller_->resume();
            }
            if (!fault_) verify();
        }
    }

    // The round goes on for a few moves, the human playing fitting cards from the hand, so that
    // the input reaches the late parts of a round: low hands, cuts, an empty draw pile.
    void roundGoesOn(std::uint8_t arg) {
        remember("the round goes on for " + std::to_string(arg % 32) + " steps");
        for (int moves = arg % 32; moves > 0 && !fault_; --moves) {
            if (controller_->isPaused() || state().isRoundOver()) return;
            const auto computersFlight = std::find_if(flights_.begin(), flights_.end(),
                                                      [](const Flight& f) { return !f.humansCut; });
            if (computersFlight != flights_.end()) {
                endFlight(static_cast<std::size_t>(computersFlight - flights_.begin()), 0);
            } else if (controller_->needsHumanSuitChoice()) {
                const Suit suit = kAllSuits[bytes_.next() % 4];
                act("choose " + std::string(name(suit)),
                    [&] { return controller_->chooseHumanSuit(suit); });
            } else if (humanToAct() && state().hasPlayableCard(human())) {
                playFromHand(human(), bytes_.next() % 192, true);
            } else if (humanToAct()) {
                humanMoves();
            } else if (!clock_.advanceToNext()) {
                return;
            }
            if (!fault_) verify();
        }
    }

    // The human's simplest sound move: the first fitting card, else a draw, else a pass.
    void humanMoves() {
        if (controller_->needsHumanSuitChoice()) {
            act("choose hearts", [&] { return controller_->chooseHumanSuit(Suit::hearts); });
            return;
        }
        for (const PlayingCard& card : human().hand()) {
            if (state().canPlayerPlayCard(human(), card)) {
                const PlayingCard copy = card;
                act("play " + copy.toString(), [&] { return controller_->playHumanCard(copy); });
                return;
            }
        }
        if (state().canDraw(human())) {
            act("draw", [&] { return controller_->drawForHuman(); });
        } else if (state().canPass(human())) {
            act("pass", [&] { return controller_->passForHuman(); });
        } else {
            fail("the human is to move but can do nothing");
        }
    }

    void verify() {
        if (!checker_ || fault_) return;
        if (auto fault = checker_->check()) fail(*fault);
    }

    void fail(std::string fault) {
        if (!fault_) fault_ = std::move(fault);
    }

    void remember(std::string line) {
        if (!verbose_) return;
        if (log_.size() == kRememberedActions) log_.pop_front();
        log_.push_back(std::move(line));
    }

    Bytes bytes_;
    bool verbose_;
    ManualScheduler clock_;
    std::unique_ptr<GameController> controller_;
    std::unique_ptr<InvariantChecker> checker_;
    std::vector<Flight> flights_;
    std::deque<std::string> log_;
    std::optional<std::string> fault_;
    int round_ = 1;
    bool droppedFlight_ = false;
    bool playerPaused_ = false;  // by the input's own pause, not by a cut
};

}  // namespace
}  // namespace tavumo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto fault = tavumo::Table(data, size, false).run();
    if (!fault) return 0;
    // Play the input again, this time remembering the actions that led to the fault.
    tavumo::Table replay(data, size, true);
    fault = replay.run();
    std::fprintf(stderr, "\nFAULT: %s\nlast actions:\n", fault ? fault->c_str() : "(not again)");
    for (const auto& line : replay.log()) std::fprintf(stderr, "  %s\n", line.c_str());
    std::abort();
}
