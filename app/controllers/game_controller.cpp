/*
 * Turns each change of the game state into the next timed step of the round. onStateChanged() is
 * the hub: it listens to the state, arms the result, the computer's turn or its choice of suit,
 * and then tells its own listeners. A computer turn passes from decisionStep() to actionStep() or
 * cutStep(), and the move it makes changes the state, which leads back to the hub. The steps carry
 * the number of their sequence and do nothing once cancelAITimers() has raised it. Human actions
 * go straight into the state unless a pause, a flying cut or disposal holds the table.
 */
#include "controllers/game_controller.h"

#include <utility>

namespace tavumo {

GameController::GameController(GameMode mode, Scheduler& scheduler)
    : scheduler_(scheduler), state_(mode), ai_() {
    // A phase set while the state was being constructed reached no listener, so the first
    // evaluation is made by hand once the subscription exists.
    stateListener_ = state_.addListener([this] { onStateChanged(); });
    onStateChanged();
}

// The computer gets a seed derived from `seed`, not `seed` itself, so both generators repeat from
// run to run without starting from the same number.
GameController::GameController(GameMode mode, Scheduler& scheduler, std::uint64_t seed)
    : scheduler_(scheduler), state_(mode, seed), ai_(Random(seed).deriveSeed()) {
    stateListener_ = state_.addListener([this] { onStateChanged(); });
    onStateChanged();
}

GameController::~GameController() {
    dispose();
    *alive_ = false;
}

void GameController::onStateChanged() {
    if (disposed_) return;
    if (isPaused_ || cutInFlight_) {
        notifyListeners();  // the table still shows the change; what follows waits
        return;
    }
    const GamePhase phase = state_.phase();
    const bool aiToMove = state_.currentPlayerIndex() == 1;
    // The end of a round goes before any move. In the branches for the computer, aiThinking_
    // prevents a second start: a change that comes 200 ms into the 350 ms wait leaves the running
    // timer alone.
    if (phase == GamePhase::gameOver || phase == GamePhase::cutOccurred) {
        scheduleResult();
    } else if ((aiToMove || ai_.shouldCut(state_)) && phase == GamePhase::playing && !aiThinking_) {
        // The computer may also cut during the human's turn.
        scheduleAITurn();
    } else if (aiToMove && phase == GamePhase::choosingSuit && !aiThinking_) {
        scheduleAISuitChoice();
    }
    // Comes after the scheduling, so listeners already see aiThinking() as true for a turn that
    // has just been armed.
    notifyListeners();
}

void GameController::cancelTimer(std::optional<Scheduler::TimerId>& timer) {
    if (timer) scheduler_.cancel(*timer);
    timer.reset();
}

// A timer can be taken back, but a card already flying cannot. Raising the number silences its
// completion: one that carries 4 finds 5 and drops its move.
void GameController::cancelAITimers() {
    cancelTimer(aiTimer_);
    cancelTimer(aiStepTimer_);
    ++sequence_;
}

void GameController::scheduleAITurn() {
    aiThinking_ = true;
    cancelAITimers();
    // Read after cancelAITimers() has raised it; a number taken earlier would be stale and
    // isCurrent() would reject the step.
    const auto sequence = sequence_;
    aiTimer_ = scheduler_.arm(aiTurnDelay, [this, sequence] { decisionStep(sequence); });
}

// Evaluates the state again at once. The flag goes down first, or the guard in onStateChanged()
// would refuse to start a new sequence.
void GameController::abandonSequence() {
    aiThinking_ = false;
    onStateChanged();
}

void GameController::decisionStep(std::uint64_t sequence) {
    aiTimer_.reset();
    if (!isCurrent(sequence)) return;
    if (state_.phase() != GamePhase::playing) {
        abandonSequence();
        return;
    }
    // Tested before the turn, because a cut is also open to the computer while the human is to
    // move.
    if (ai_.shouldCut(state_)) {
        aiStepTimer_ = scheduler_.arm(aiStepDelay, [this, sequence] { cutStep(sequence); });
        return;
    }
    if (state_.currentPlayerIndex() != 1) {
        // Started for a cut that the human's move has since taken away.
        aiThinking_ = false;
        notifyListeners();
        return;
    }
    if (pace_) {
        if (const std::chrono::milliseconds wait = pace_(); wait > std::chrono::milliseconds(0)) {
            // The same step runs again after the wait, so phase, cut and turn are checked afresh
            // and pace_ is asked again, until it answers zero or less.
            aiTimer_ = scheduler_.arm(wait, [this, sequence] { decisionStep(sequence); });
            return;
        }
    }
    // The choice is made before the step delay and carried through it by value. It has three
    // outcomes: a card to play, no card but a cutter to sell, or neither, which applyAIMove()
    // turns into a pass or a draw.
    std::optional<PlayingCard> card = ai_.chooseBestCard(state_);
    std::optional<PlayingCard> cutter;
    if (!card) cutter = ai_.cutterToSell(state_);
    aiStepTimer_ = scheduler_.arm(
        aiStepDelay, [this, sequence, card, cutter] { actionStep(sequence, card, cutter); });
}

void GameController::actionStep(std::uint64_t sequence, std::optional<PlayingCard> card,
                                std::optional<PlayingCard> cutter) {
    aiStepTimer_.reset();
    if (!isCurrent(sequence)) return;
    if (state_.phase() != GamePhase::playing) {
        abandonSequence();
        return;
    }
    if (cutter) {
        aiThinking_ = false;  // the sale's notification must be free to schedule the next step
        state_.sellCutter(state_.aiPlayer(), *cutter);
        return;
    }
    if (!card || !onAIPlay_) {
        applyAIMove(card);
        return;
    }
    // aiThinking_ stays set during the flight, so a change of state meanwhile cannot arm a second
    // turn. The phase is tested again on landing because it may have moved on.
    animate(onAIPlay_, *card, [this, sequence, card](bool succeeded) {
        if (!isCurrent(sequence)) return;  // paused, restarted or disposed meanwhile: drop it
        if (!succeeded || state_.phase() != GamePhase::playing) {
            abandonSequence();
            return;
        }
        applyAIMove(card);
    });
}

void GameController::applyAIMove(std::optional<PlayingCard> card) {
    // Lowered before the move, since the change it publishes may leave the turn with the computer
    // and must be able to arm the next step.
    aiThinking_ = false;
    const Player& me = state_.aiPlayer();
    if (card) {
        state_.playCard(me, *card);
    } else if (state_.canPass(me)) {
        state_.passTurn(me);
    } else {
        state_.drawCard(me);
    }
}

void GameController::cutStep(std::uint64_t sequence) {
    aiStepTimer_.reset();
    if (!isCurrent(sequence)) return;
    // Asked again because the table may have changed during the step delay; the dereference of
    // cutCardFor() below relies on this test.
    if (!ai_.shouldCut(state_)) {
        abandonSequence();
        return;
    }
    const PlayingCard seven = *state_.cutCardFor(state_.aiPlayer());
    auto cut = [this, sequence](bool succeeded) {
        if (!isCurrent(sequence)) return;
        if (!succeeded || state_.phase() != GamePhase::playing) {
            abandonSequence();
            return;
        }
        aiThinking_ = false;
        // A successful cut comes back through the state's listener; after a refused one the next
        // step is started by hand.
        if (!state_.performCut(state_.aiPlayer())) onStateChanged();
    };
    if (onAIPlay_) {
        animate(onAIPlay_, seven, cut);
    } else {
        cut(true);
    }
}

// `animation` must not be empty, since calling an empty std::function throws; both callers test
// onAIPlay_ first.
void GameController::animate(const CardAnimation& animation, PlayingCard card,
                             std::function<void(bool)> then) {
    // The completion may come at once, later, twice by mistake, or after we are gone.
    auto called = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = alive_;
    animation(card, [alive, called, then = std::move(then)](bool succeeded) {
        if (*called) return;
        *called = true;
        // `then` captures the controller, so the token has to be checked before it runs: the
        // sequence test inside it already reads members.
        if (auto token = alive.lock(); token && *token) then(succeeded);
    });
}

void GameController::scheduleAISuitChoice() {
    aiThinking_ = true;
    cancelAITimers();
    const auto sequence = sequence_;
    aiTimer_ = scheduler_.arm(aiSuitDelay, [this, sequence] {
        aiTimer_.reset();
        if (disposed_ || sequence != sequence_) return;
        const Suit suit = ai_.chooseSuit(state_);
        aiThinking_ = false;
        state_.setRequiredSuit(suit, state_.aiPlayer());
    });
}

void GameController::scheduleResult() {
    if (showResult_) return;
    // Further changes in a finished round leave the running 450 ms alone instead of starting them
    // over.
    if (resultTimer_ && scheduler_.isArmed(*resultTimer_)) return;  // already on its way
    cancelAITimers();
    aiThinking_ = false;
    resultTimer_ = scheduler_.arm(resultDelay, [this] {
        resultTimer_.reset();
        if (disposed_) return;
        showResult_ = true;
        notifyListeners();
    });
}

void GameController::startGame() {
    cancelAITimers();
    cancelTimer(resultTimer_);
    isPaused_ = false;
    cutInFlight_ = false;
    ++cutFlight_;  // a seven still flying from the last round lands without effect
    showResult_ = false;
    aiThinking_ = false;
    // Comes after the resets, because a leftover pause or cut would make onStateChanged() hold
    // back the first turn of the new round.
    state_.startGame();
}

void GameController::pause() {
    if (disposed_ || isPaused_) return;
    isPaused_ = true;
    cancelAITimers();
    cancelTimer(resultTimer_);
    aiThinking_ = false;
    notifyListeners();
}

// Nothing of the interrupted step is remembered. The phase alone decides, so a computer turn waits
// its full 350 ms again and a result its full 450 ms.
void GameController::resume() {
    if (disposed_ || !isPaused_) return;
    isPaused_ = false;
    onStateChanged();
}

bool GameController::playHumanCard(PlayingCard card) {
    if (!acceptsHumanAction()) return false;
    return state_.playCard(state_.humanPlayer(), card);
}

bool GameController::drawForHuman() {
    if (!acceptsHumanAction()) return false;
    return state_.drawCard(state_.humanPlayer());
}

bool GameController::passForHuman() {
    if (!acceptsHumanAction()) return false;
    return state_.passTurn(state_.humanPlayer());
}

bool GameController::chooseHumanSuit(Suit suit) {
    if (!acceptsHumanAction()) return false;
    return state_.setRequiredSuit(suit, state_.humanPlayer());
}

bool GameController::sellCutterForHuman(PlayingCard card) {
    if (!acceptsHumanAction()) return false;
    return state_.sellCutter(state_.humanPlayer(), card);
}

void GameController::cutForHumanAnimated(CardAnimation animation,
                                         std::function<void(CutOutcome)> done) {
    if (!acceptsHumanAction() || !state_.canCut(state_.humanPlayer())) {
        done(CutOutcome::refused);
        return;
    }
    const PlayingCard seven = *state_.cutCardFor(state_.humanPlayer());
    // Hold the table while the seven flies: no computer move or result may start. The hold is
    // the cut's own, so a pause made meanwhile by anyone else is neither taken nor released.
    cutInFlight_ = true;
    // Ties the landing to this cut: startGame() or a later cut raises the counter and makes this
    // flight stale.
    const std::uint64_t flight = ++cutFlight_;
    cancelAITimers();
    cancelTimer(resultTimer_);
    aiThinking_ = false;
    notifyListeners();

    std::weak_ptr<bool> alive = alive_;
    auto finish = [this, alive, flight, done = std::move(done)](bool landed) {
        const auto token = alive.lock();
        const bool gone = !token || !*token;
        // `gone` is tested first because disposed_ and cutFlight_ are members and can be read only
        // while the controller exists. If flight 1 lands after startGame() has raised the counter
        // to 2, the state is left alone, but `done` still gets its answer.
        if (gone || disposed_ || flight != cutFlight_) {
            done(landed ? CutOutcome::refused : CutOutcome::animationFailed);
            return;
        }
        // Released before the cut, or onStateChanged() would treat the cut's own change as held
        // and leave the result unarmed.
        cutInFlight_ = false;
        // The cut publishes; unless the table is paused that schedules the result, otherwise
        // the result waits for the resume.
        const bool cut = landed && state_.performCut(state_.humanPlayer());
        if (!cut) onStateChanged();  // the computer's turn starts again, unless paused
        done(!landed ? CutOutcome::animationFailed : cut ? CutOutcome::cut : CutOutcome::refused);
    };
    if (!animation) {
        finish(true);
        return;
    }
    auto called = std::make_shared<bool>(false);
    animation(seven, [called, finish = std::move(finish)](bool landed) {
        if (*called) return;
        *called = true;
        finish(landed);
    });
}

void GameController::dispose() {
    if (disposed_) return;
    // Set before the teardown, so a call that comes back during it finds the controller closed.
    disposed_ = true;
    cancelAITimers();
    cancelTimer(resultTimer_);
    stateListener_.reset();
    state_.dispose();
    disposeListeners();
}

}  // namespace tavumo
