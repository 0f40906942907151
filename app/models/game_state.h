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

    // The rules in force for the move at hand, beyond where the cards lie. One struct for the
    // state, a laid-out position and a comparison of two positions, so none can miss a field.
    struct Turn {
        int currentPlayerIndex = 0;  // 0 for you, 1 for the computer
        GamePhase phase = GamePhase::playing;
        std::optional<Suit> requiredSuit{};  // named by the last Ace
        int pendingPickCount = 0;
        std::optional<CardValue> pickValue{};  // the attack that set the pick
        std::optional<CardColor> pickColor{};  // a Joker pick's colour
        bool hasDrawnThisTurn = false;
        bool anyCardAllowed = false;  // after the Ace of spades
        bool operator==(const Turn&) const = default;
    };
    // How a finished round ended; empty while it goes on.
    struct Outcome {
        std::optional<int> winnerSeat{};
        std::optional<int> cutterSeat{};  // who cut, when a cut ended the round
        int humanScore = 0;
        int aiScore = 0;
        bool operator==(const Outcome&) const = default;
    };

    GameMode mode() const { return mode_; }
    bool isJokerMode() const { return mode_ == GameMode::joker; }
    Random& random() { return random_; }
    const Deck& deck() const { return deck_; }
    const Player& humanPlayer() const { return human_; }
    const Player& aiPlayer() const { return ai_; }
    const std::vector<PlayingCard>& discardPile() const { return discardPile_; }
    const Turn& turn() const { return turn_; }
    GamePhase phase() const { return turn_.phase; }
    int currentPlayerIndex() const { return turn_.currentPlayerIndex; }
    std::optional<Suit> requiredSuit() const { return turn_.requiredSuit; }
    int pendingPickCount() const { return turn_.pendingPickCount; }
    std::optional<CardValue> pickValue() const { return turn_.pickValue; }
    std::optional<CardColor> pickColor() const { return turn_.pickColor; }
    bool hasDrawnThisTurn() const { return turn_.hasDrawnThisTurn; }
    bool anyCardAllowed() const { return turn_.anyCardAllowed; }
    const std::string& message() const { return message_; }
    const Outcome& outcome() const { return outcome_; }
    // The seat that won the finished round: 0 for you, 1 for the computer. Decide on this,
    // never on the texts, which are for the player's eyes.
    std::optional<int> winnerSeat() const { return outcome_.winnerSeat; }
    bool humanWon() const { return outcome_.winnerSeat == 0; }
    std::optional<std::string> winnerName() const;
    int humanScore() const { return outcome_.humanScore; }
    int aiScore() const { return outcome_.aiScore; }
    const std::vector<PlayingCard>& soldCutters() const { return soldCutters_; }
    std::optional<GameEvent> lastEvent() const { return lastEvent_; }
    std::uint64_t eventCount() const { return eventCount_; }

    const Player& currentPlayer() const { return turn_.currentPlayerIndex == 0 ? human_ : ai_; }
    bool isHumanTurn() const { return turn_.currentPlayerIndex == 0; }
    std::optional<PlayingCard> topDiscard() const;
    std::optional<PlayingCard> cutterCard() const { return deck_.cutterCard(); }
    bool isRoundOver() const {
        return turn_.phase == GamePhase::gameOver || turn_.phase == GamePhase::cutOccurred;
    }

    // Turn flow. The player arguments are `humanPlayer()` or `aiPlayer()`.
    void startGame();
    bool drawCard(const Player& player);
    bool passTurn(const Player& player);
    bool canDraw(const Player& player) const;
    bool canPass(const Player& player) const;
    bool hasPlayableCard(const Player& player) const;

    // Playing a card.
    bool canPlayCard(PlayingCard card) const;
    bool canPlayerPlayCard(const Player& player, PlayingCard card) const;
    bool playCard(const Player& player, PlayingCard card);
    bool setRequiredSuit(Suit suit, const Player& player);
    bool isAttackCard(PlayingCard card) const { return attackStrength(card) > 0; }
    // Cards an attack makes the next player pick: 2 for a two, 3 for a three and 5 for a
    // Joker in Joker mode; 0 for a card that is no attack in this mode.
    int attackStrength(PlayingCard card) const;

    // The cut, the sale of the cutter seven and the points that decide a cut.
    std::optional<PlayingCard> cutCardFor(const Player& player) const;
    bool needsCutterDecision(const Player& player, PlayingCard card) const;
    bool cutterMatchesTable(PlayingCard card) const;
    // Points of the hand without one copy of `card`; the cutter dialog shows it too.
    int scoreAfterRemovingCard(const Player& player, PlayingCard card) const;
    bool canCut(const Player& player) const;
    std::optional<std::string> cutUnavailableReason(const Player& player) const;
    bool canSellCutter(const Player& player, PlayingCard card) const;
    bool sellCutter(const Player& player, PlayingCard card);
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
        Turn turn{};
        std::vector<PlayingCard> soldCutters{};
        bool operator==(const Arrangement&) const = default;
    };
    void arrange(const Arrangement& arrangement);
    // The position as it stands, in the form `arrange` takes.
    Arrangement position() const;

private:
    // 0 for the human, 1 for the computer, -1 for a player who does not sit at this table.
    int seatOf(const Player& player) const;
    bool isToMove(const Player& player) const;
    Player& seat(int index) { return index == 0 ? human_ : ai_; }
    bool isSold(PlayingCard card) const;

    void publish(GameEvent event);
    void switchTurn();
    std::vector<PlayingCard> drawAvailableCards(int count);
    void reshuffleDiscardPile();
    void rejectInvalidAction(const Player& player, PlayingCard card);

    bool canDefendPenalty(PlayingCard card) const;
    bool applyPenaltyCard(Player& player, PlayingCard card, int previousCount);
    void finishRoundFor(const Player& player);
    void clearPick();

    std::optional<PlayingCard> findCutCard(const Player& player, Suit suit) const;
    bool canPlayCutCard(const Player& player, PlayingCard card) const;
    void finishCutFor(const Player& player);
    void calculateScores();

    GameMode mode_;
    Random random_;
    Deck deck_;
    Player human_{"You"};
    Player ai_{"Opponent"};
    std::vector<PlayingCard> discardPile_;
    Turn turn_{.phase = GamePhase::notStarted};
    std::string message_;
    Outcome outcome_;
    std::vector<PlayingCard> soldCutters_;
    std::optional<GameEvent> lastEvent_;
    std::uint64_t eventCount_ = 0;
};

}  // namespace tavumo
