#pragma once

// Drives the play at one table: owns the round's game state and the computer player, paces
// the computer's moves so that the human can follow them (think, step, the screen's flight of
// the card, then the move), routes the human's actions into the state, pauses and resumes,
// and announces the result of a round after a short pause.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "controllers/scheduler.h"
#include "engine/ai_player.h"
#include "models/game_state.h"
#include "models/observable.h"

namespace tavumo {

class GameController : public Observable {
public:
    // Called once when an animation has finished; false when it failed.
    using Completion = std::function<void(bool succeeded)>;
    // Animates a card (a flight to the discard pile) and then calls the completion.
    using CardAnimation = std::function<void(PlayingCard card, Completion done)>;
    enum class CutOutcome { cut, refused, animationFailed };

    static constexpr std::chrono::milliseconds aiTurnDelay{350};  // change -> decision
    static constexpr std::chrono::milliseconds aiStepDelay{90};   // decision -> action
    static constexpr std::chrono::milliseconds aiSuitDelay{220};  // Ace -> the computer's suit
    static constexpr std::chrono::milliseconds resultDelay{450};  // end of round -> result

    // Different deals and computer choices on every run.
    GameController(GameMode mode, Scheduler& scheduler);
    // Reproducible: the game state and the computer draw from generators seeded from `seed`.
    GameController(GameMode mode, Scheduler& scheduler, std::uint64_t seed);
    ~GameController();
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    GameState& state() { return state_; }
    const GameState& state() const { return state_; }
    AIPlayer& ai() { return ai_; }

    bool showResult() const { return showResult_; }
    bool aiThinking() const { return aiThinking_; }
    bool isPaused() const { return isPaused_; }
    // The human's cutting seven is flying: the table is held without being paused.
    bool isCutInFlight() const { return cutInFlight_; }
    bool isDisposed() const { return disposed_; }
    // The human has played an Ace and must name the suit.
    bool needsHumanSuitChoice() const {
        return state_.phase() == GamePhase::choosingSuit && state_.currentPlayerIndex() == 0;
    }

    // The screen's flight of a card that the computer is about to play; none plays at once.
    void setOnAIPlay(CardAnimation animation) { onAIPlay_ = std::move(animation); }
    // Asked when the computer is about to choose its move on its own turn: how much longer it
    // should hold back (a screen reader still telling the player's move). It asks again after
    // that; nothing, or zero, and it moves at once.
    using Pace = std::function<std::chrono::milliseconds()>;
    void setPace(Pace pace) { pace_ = std::move(pace); }

    void startGame();
    void pause();
    void resume();

    // The human's actions: refused (false) while paused or while the cutting seven flies;
    // otherwise the game state decides.
    bool playHumanCard(PlayingCard card);
    bool drawForHuman();
    bool passForHuman();
    bool chooseHumanSuit(Suit suit);
    bool sellCutterForHuman(PlayingCard card);
    // The human's cut: the table is held while `animation` flies the seven, then the cut is
    // applied and the result follows, or waits for the resume if someone paused meanwhile.
    // A failed flight cuts nothing and play goes on.
    void cutForHumanAnimated(CardAnimation animation, std::function<void(CutOutcome)> done);

    // Ends the controller: no timer fires and no step touches the game state afterwards.
    void dispose();

private:
    void onStateChanged();
    void scheduleAITurn();
    void scheduleAISuitChoice();
    void scheduleResult();
    void cancelAITimers();
    void cancelTimer(std::optional<Scheduler::TimerId>& timer);

    void decisionStep(std::uint64_t sequence);
    void actionStep(std::uint64_t sequence, std::optional<PlayingCard> card,
                    std::optional<PlayingCard> cutter);
    void applyAIMove(std::optional<PlayingCard> card);
    void cutStep(std::uint64_t sequence);
    // A step whose computer sequence was superseded (pause, a new round, a newer sequence)
    // or whose controller is gone must not act.
    bool isCurrent(std::uint64_t sequence) const {
        return !disposed_ && !isPaused_ && !cutInFlight_ && sequence == sequence_;
    }
    bool acceptsHumanAction() const { return !disposed_ && !isPaused_ && !cutInFlight_; }
    // The phase moved away from play while the computer waited: give up this sequence and let
    // the next change of the state decide afresh.
    void abandonSequence();
    // Runs `animation` for `card` (or completes at once without one) and calls `then` with
    // the result, unless the controller has been destroyed meanwhile.
    void animate(const CardAnimation& animation, PlayingCard card, std::function<void(bool)> then);

    Scheduler& scheduler_;
    GameState state_;
    AIPlayer ai_;
    CardAnimation onAIPlay_;
    Pace pace_;
    Subscription stateListener_;

    bool showResult_ = false;
    bool aiThinking_ = false;
    bool isPaused_ = false;
    bool disposed_ = false;
    bool cutInFlight_ = false;
    std::uint64_t cutFlight_ = 0;  // which cut a landing belongs to
    // Bumped whenever the computer's timers are cancelled, so that a step waiting for an
    // animation knows that its sequence is over.
    std::uint64_t sequence_ = 0;
    std::optional<Scheduler::TimerId> aiTimer_;
    std::optional<Scheduler::TimerId> aiStepTimer_;
    std::optional<Scheduler::TimerId> resultTimer_;
    // Lets completions that arrive after the controller is gone do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tavumo
