#pragma once

// The rules of ZIMOKA for one game between the human ("You") and the computer ("Opponent").
//
// Each player gets seven cards. On your turn you match the top discard by suit or value, or
// draw once and then play or pass. Attack cards make the next player pick: the two (2 cards)
// in both modes, and in Joker mode the three (3) and the Jokers (5); an attack is answered
// with a fitting attack card, which passes the pick on at its own strength or, when weaker,
// makes its player pick the difference at once. The Ace of spades silences any pick and lets
// the next player play anything; any other Ace names the next suit; an eight or a Jack plays
// again. The bottom card of the draw pile is the cutter: whoever holds the seven of its suit
// may cut (end the round, lower score wins) when the rest of the hand is worth fewer than 20
// points and the seven fits the table, or sell that seven for two cards. Emptying the hand
// wins at once.
//
// Refusals are not errors: an action returns false, sets the status line and publishes
// `invalid`. Every accepted action publishes exactly one event after all its changes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/deck.h"
#include "models/observable.h"
#include "models/player.h"
#include "models/playing_card.h"
#include "models/random.h"

namespace tavumo {

enum class GameMode : std::uint8_t { classic, joker };
enum class GamePhase : std::uint8_t { notStarted, playing, choosingSuit, cutOccurred, gameOver };
enum class GameEvent : std::uint8_t {
    deal,
    play,
    draw,
    penalty,
    sell,
    pass,
    cut,
    master,
    suit,
    end,
    invalid
};

std::string_view name(GameMode mode);
std::string_view name(GamePhase phase);
std::string_view name(GameEvent event);
std::ostream& operator<<(std::ostream& out, GameMode mode);
std::ostream& operator<<(std::ostream& out, GamePhase phase);
std::ostream& operator<<(std::ostream& out, GameEvent event);

class GameState : public Observable {
public:
    // A game whose deals differ on every run.
    explicit GameState(GameMode mode);
    // A reproducible game: the same seed gives the same deals.
    GameState(GameMode mode, std::uint64_t seed);

    GameState(GameState&&) = delete;
    GameState& operator=(GameState&&) = delete;

    GameMode mode() const { return mode_; }
    bool isJokerMode() const { return mode_ == GameMode::joker; }
    Random& random() { return random_; }
    const Deck& deck() const { return deck_; }
    const Player& humanPlayer() const { return human_; }
    const Player& aiPlayer() const { return ai_; }
    const std::vector<PlayingCard>& discardPile() const { return discardPile_; }
    GamePhase phase() const { return phase_; }
    int currentPlayerIndex() const { return currentPlayerIndex_; }
    std::optional<Suit> requiredSuit() const { return requiredSuit_; }
    int pendingPickCount() const { return pendingPickCount_; }
    std::optional<CardValue> pickValue() const { return pickValue_; }
    std::optional<CardColor> pickColor() const { return pickColor_; }
    bool hasDrawnThisTurn() const { return hasDrawnThisTurn_; }
    bool anyCardAllowed() const { return anyCardAllowed_; }
    const std::string& message() const { return message_; }
    const std::optional<std::string>& winnerName() const { return winnerName_; }
    int humanScore() const { return humanScore_; }
    int aiScore() const { return aiScore_; }
    const std::vector<PlayingCard>& soldCutters() const { return soldCutters_; }
    std::optional<GameEvent> lastEvent() const { return lastEvent_; }
    std::uint64_t eventCount() const { return eventCount_; }

    const Player& currentPlayer() const { return currentPlayerIndex_ == 0 ? human_ : ai_; }
    bool isHumanTurn() const { return currentPlayerIndex_ == 0; }
    std::optional<PlayingCard> topDiscard() const;
    std::optional<PlayingCard> cutterCard() const { return deck_.cutterCard(); }
    bool isRoundOver() const {
        return phase_ == GamePhase::gameOver || phase_ == GamePhase::cutOccurred;
    }

    // Turn flow. The player arguments are `humanPlayer()` or `aiPlayer()`.
    void startGame();
    bool drawCard(const Player& player);
    bool passTurn(const Player& player);
    bool canDraw(const Player& player) const;
    bool canPass(const Player& player) const;
    bool hasPlayableCard(const Player& player) const;

    // Playing a card.
    bool canPlayCard(const PlayingCard& card) const;
    bool canPlayerPlayCard(const Player& player, const PlayingCard& card) const;
    bool playCard(const Player& player, const PlayingCard& card);
    bool setRequiredSuit(Suit suit, const Player& player);
    bool isAttackCard(const PlayingCard& card) const { return attackStrength(card) > 0; }
    // Cards an attack makes the next player pick: 2 for a two, 3 for a three and 5 for a
    // Joker in Joker mode; 0 for a card that is no attack in this mode.
    int attackStrength(const PlayingCard& card) const;

    // The cut, the sale of the cutter seven and the points that decide a cut.
    std::optional<PlayingCard> cutCardFor(const Player& player) const;
    bool needsCutterDecision(const Player& player, const PlayingCard& card) const;
    bool cutterMatchesTable(const PlayingCard& card) const;
    // Points of the hand without one copy of `card`; the cutter dialog shows it too.
    int scoreAfterRemovingCard(const Player& player, const PlayingCard& card) const;
    bool canCut(const Player& player) const;
    std::optional<std::string> cutUnavailableReason(const Player& player) const;
    bool canSellCutter(const Player& player, const PlayingCard& card) const;
    bool sellCutter(const Player& player, const PlayingCard& card);
    bool performCut(const Player& player);

    // Drops every listener; the owner calls it before letting the state go.
    void dispose() { disposeListeners(); }

    // A position laid out by hand, for scripted tests and replays: hands, piles, the cutter
    // and the pending rules of the turn. Publishes nothing; eventCount runs on.
    struct Arrangement {
        std::vector<PlayingCard> humanHand{};
        std::vector<PlayingCard> aiHand{};
        std::vector<PlayingCard> discardPile{};  // last card on top
        std::vector<PlayingCard> drawPile{};     // first card on top
        std::optional<PlayingCard> cutterCard{};
        int currentPlayerIndex = 0;
        GamePhase phase = GamePhase::playing;
        std::optional<Suit> requiredSuit{};
        int pendingPickCount = 0;
        std::optional<CardValue> pickValue{};
        std::optional<CardColor> pickColor{};
        bool hasDrawnThisTurn = false;
        bool anyCardAllowed = false;
        std::vector<PlayingCard> soldCutters{};
    };
    void arrange(const Arrangement& arrangement);

private:
    // 0 for the human, 1 for the computer, -1 for a player who does not sit at this table.
    int seatOf(const Player& player) const;
    bool isToMove(const Player& player) const;
    Player& seat(int index) { return index == 0 ? human_ : ai_; }
    bool isSold(const PlayingCard& card) const;

    void publish(GameEvent event);
    void switchTurn();
    std::vector<PlayingCard> drawAvailableCards(int count);
    void reshuffleDiscardPile();
    void rejectInvalidAction(const Player& player, const PlayingCard& card);

    bool canDefendPenalty(const PlayingCard& card) const;
    bool applyPenaltyCard(Player& player, const PlayingCard& card, int previousCount);
    void finishRoundFor(const Player& player);

    std::optional<PlayingCard> findCutCard(const Player& player, Suit suit) const;
    bool canPlayCutCard(const Player& player, const PlayingCard& card) const;
    void finishCutFor(const Player& player);
    void calculateScores();

    GameMode mode_;
    Random random_;
    Deck deck_;
    Player human_{"You"};
    Player ai_{"Opponent"};
    std::vector<PlayingCard> discardPile_;
    GamePhase phase_ = GamePhase::notStarted;
    int currentPlayerIndex_ = 0;
    std::optional<Suit> requiredSuit_;
    int pendingPickCount_ = 0;
    std::optional<CardValue> pickValue_;
    std::optional<CardColor> pickColor_;
    bool hasDrawnThisTurn_ = false;
    bool anyCardAllowed_ = false;
    std::string message_;
    std::optional<std::string> winnerName_;
    int humanScore_ = 0;
    int aiScore_ = 0;
    std::vector<PlayingCard> soldCutters_;
    std::optional<GameEvent> lastEvent_;
    std::uint64_t eventCount_ = 0;
};

}  // namespace tavumo
