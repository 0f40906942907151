/*
 * Plays a round as a small state machine held in `turn_`, with the hands, the discard pile and the
 * deck as the cards it moves. The const predicates decide whether a move is legal; the acting
 * methods consult them first, then move cards, update `turn_` and `message_`, and publish last, so
 * that listeners see a finished position. A played card runs through the cut, the pick, the win
 * test and finally the card's own effect. `startGame` or `arrange` must set up a position before
 * moves are accepted, and an ordinary Ace suspends play until `setRequiredSuit` is called.
 */
#include "models/game_state.h"

#include <algorithm>
#include <array>

namespace tavumo {
namespace {

// Indexed by the numeric value of the enum, so both tables must keep the order of the enumerators
// in the header. A new enumerator needs a larger array and a new entry here, or `name` would read
// past the end.
constexpr std::array<std::string_view, 5> kPhaseNames = {"notStarted", "playing", "choosingSuit",
                                                         "cutOccurred", "gameOver"};
constexpr std::array<std::string_view, 11> kEventNames = {
    "deal", "play", "draw", "penalty", "sell", "pass", "cut", "master", "suit", "end", "invalid"};

// Takes an unsigned count; an int argument converts silently, so callers must pass no negative
// number.
std::string str(std::size_t number) {
    return std::to_string(number);
}

}  // namespace

std::string_view name(GameMode mode) {
    return mode == GameMode::classic ? "classic" : "joker";
}
std::string_view name(GamePhase phase) {
    return kPhaseNames[static_cast<std::size_t>(phase)];
}
std::string_view name(GameEvent event) {
    return kEventNames[static_cast<std::size_t>(event)];
}

std::ostream& operator<<(std::ostream& out, GameMode mode) {
    return out << name(mode);
}
std::ostream& operator<<(std::ostream& out, GamePhase phase) {
    return out << name(phase);
}
std::ostream& operator<<(std::ostream& out, GameEvent event) {
    return out << name(event);
}

// Members are initialised in declaration order, so `random_` must stay declared before `deck_`,
// which is built from it.
GameState::GameState(GameMode mode) : mode_(mode), random_(), deck_(random_) {}

GameState::GameState(GameMode mode, std::uint64_t seed)
    : mode_(mode), random_(seed), deck_(random_) {}

std::optional<PlayingCard> GameState::topDiscard() const {
    if (discardPile_.empty()) return std::nullopt;
    return discardPile_.back();
}

// Compares addresses, not names or hands: a copy of a player gets -1. That value never equals a
// current index of 0 or 1, so `isToMove` turns strangers away.
int GameState::seatOf(const Player& player) const {
    if (&player == &human_) return 0;
    if (&player == &ai_) return 1;
    return -1;
}

bool GameState::isToMove(const Player& player) const {
    return seatOf(player) == turn_.currentPlayerIndex;
}

bool GameState::isSold(PlayingCard card) const {
    return std::find(soldCutters_.begin(), soldCutters_.end(), card) != soldCutters_.end();
}

// ---- Round set-up and turn flow ----

void GameState::startGame() {
    // The order matters: the cutter is fixed on the shuffled deck, before dealing takes cards from
    // it. Hands and piles of the previous round are emptied before the new cards go in.
    deck_ = Deck(random_);
    deck_.build(isJokerMode());
    deck_.shuffle();
    deck_.setCutterCard();
    human_.clearHand();
    ai_.clearHand();
    discardPile_.clear();
    soldCutters_.clear();
    auto [humanCards, aiCards] = deck_.deal();
    human_.addCards(humanCards);
    ai_.addCards(aiCards);
    // A fresh `Turn` drops any pick, named suit or draw flag left from the last round, and its
    // default phase, `playing`, opens the round. The discard pile is still empty, so the starter
    // may lead freely.
    turn_ = Turn{.currentPlayerIndex = static_cast<int>(random_.below(2))};
    message_ =
        turn_.currentPlayerIndex == 0 ? "Your turn! Play any card." : "Opponent starts. Waiting...";
    outcome_ = Outcome{};
    publish(GameEvent::deal);
}

// Records the event and raises the count before notifying, so a listener can read both. Callers
// make this their last step because a listener may look at the state, or act on it, at once.
void GameState::publish(GameEvent event) {
    lastEvent_ = event;
    ++eventCount_;
    notifyListeners();
}

// Clears only the flags that belong to one player's turn. The named suit and a pending pick stay,
// since they bind the player who comes next. Call it after setting `message_`: it appends to the
// text, and a later assignment would lose the addition.
void GameState::switchTurn() {
    turn_.currentPlayerIndex = 1 - turn_.currentPlayerIndex;
    turn_.hasDrawnThisTurn = false;
    turn_.anyCardAllowed = false;
    if (turn_.currentPlayerIndex == 0) message_ += " Your turn!";
}

// May return fewer cards than asked, so callers compare sizes. With 2 cards in the deck and 4
// discards, a request for 5 takes the 2, reshuffles the 3 discards under the top one and takes
// those. It stops when the refill yields nothing.
std::vector<PlayingCard> GameState::drawAvailableCards(int count) {
    std::vector<PlayingCard> drawn;
    while (static_cast<int>(drawn.size()) < count) {
        if (deck_.isEmpty()) reshuffleDiscardPile();
        auto card = deck_.drawTop();
        if (!card) break;
        drawn.push_back(*card);
    }
    return drawn;
}

// The top discard stays on the table because the next move is matched against it. With fewer than
// two discards there is nothing to spare and the deck stays empty.
void GameState::reshuffleDiscardPile() {
    if (discardPile_.size() < 2) return;
    const PlayingCard kept = discardPile_.back();
    discardPile_.pop_back();
    deck_.addCards(discardPile_);
    discardPile_.assign(1, kept);
    deck_.shuffle();
}

bool GameState::drawCard(const Player& player) {
    if (!canDraw(player)) {
        // For the player to move, `canDraw` fails here only when a card was already drawn and no
        // pick is pending, so this text fits the case.
        if (turn_.phase == GamePhase::playing && isToMove(player)) {
            message_ = "You already picked from the deck. Play a card.";
            publish(GameEvent::invalid);
        }
        return false;
    }
    // `seat` maps every index but 0 to the computer, including -1. Here `canDraw` has already
    // ruled out a stranger; keep such a check ahead of every call.
    Player& drawer = seat(seatOf(player));
    if (turn_.pendingPickCount > 0) {
        // A forced pick: take what the pile holds and lose the turn to the attacker.
        const int wanted = turn_.pendingPickCount;
        const auto cards = drawAvailableCards(wanted);
        drawer.addCards(cards);
        message_ = drawer.name() + " picks up ";
        if (static_cast<int>(cards.size()) == wanted) {
            message_ += str(wanted) + " cards!";
        } else {
            message_ += str(cards.size()) + " of " + str(wanted) + " cards!";
        }
        clearPick();
        turn_.requiredSuit.reset();
        switchTurn();
        publish(GameEvent::draw);
        return true;
    }
    const auto cards = drawAvailableCards(1);
    if (!cards.empty()) {
        drawer.addCards(cards);
        turn_.hasDrawnThisTurn = true;
        message_ = drawer.name() + " draws a card.";
        // The whole hand is judged, not just the new card. If something fits, the turn stays open
        // with the draw used up; otherwise it moves on without a separate pass. An unsold cutter
        // seven counts only if it can cut.
        if (hasPlayableCard(drawer)) {
            message_ += " You may play or pass.";
            publish(GameEvent::draw);
            return true;
        }
    } else {
        // Finding no card still counts as an accepted draw and gives up the turn, so play cannot
        // stall on empty piles.
        message_ = "No cards left to draw!";
    }
    switchTurn();
    publish(GameEvent::draw);
    return true;
}

// A pending pick overrides the one-draw limit, because it has to be taken or answered.
bool GameState::canDraw(const Player& player) const {
    if (turn_.phase != GamePhase::playing || !isToMove(player)) return false;
    return turn_.pendingPickCount > 0 || !turn_.hasDrawnThisTurn;
}

bool GameState::passTurn(const Player& player) {
    if (canPass(player)) {
        message_ = player.name() + " passes.";
        switchTurn();
        publish(GameEvent::pass);
        return true;
    }
    if (turn_.phase == GamePhase::playing && isToMove(player)) {
        message_ = turn_.pendingPickCount > 0 ? "Answer the pick before passing."
                                              : "Pick from the deck before passing.";
        publish(GameEvent::invalid);
    }
    return false;
}

bool GameState::canPass(const Player& player) const {
    return turn_.phase == GamePhase::playing && isToMove(player) && turn_.pendingPickCount == 0 &&
           turn_.hasDrawnThisTurn;
}

bool GameState::hasPlayableCard(const Player& player) const {
    return std::any_of(player.hand().begin(), player.hand().end(),
                       [&](PlayingCard card) { return canPlayerPlayCard(player, card); });
}

// The tests follow the order used in `canPlayerPlayCard`, and later branches rely on earlier ones:
// once the cutter branch is reached, the player is to move and holds the card.
void GameState::rejectInvalidAction(const Player& player, PlayingCard card) {
    if (turn_.phase != GamePhase::playing) {
        message_ = "The round is already over.";
    } else if (!isToMove(player)) {
        message_ = "Wait for your turn.";
    } else if (!player.holds(card)) {
        message_ = "That card is not in " + player.name() + "'s hand.";
    } else if (needsCutterDecision(player, card)) {
        message_ = cutUnavailableReason(player).value_or("") +
                   " Sell the 7 to play it without cutting, or keep it.";
    } else {
        message_ = "That card cannot be played.";
    }
    publish(GameEvent::invalid);
}

// ---- Playing a card ----

int GameState::attackStrength(PlayingCard card) const {
    switch (card.value()) {
        case CardValue::two:
            return 2;
        case CardValue::three:
            return isJokerMode() ? 3 : 0;
        case CardValue::joker:
            return isJokerMode() ? 5 : 0;
        default:
            return 0;
    }
}

// The order of the tests sets their priority. A pick outranks a named suit, and a named suit
// outranks the freedom of ordinary Aces: if hearts were named, the Ace of clubs is refused while
// the Ace of spades passes. This looks at the table only; turn, ownership and the cutter rule are
// added by `canPlayerPlayCard`.
bool GameState::canPlayCard(PlayingCard card) const {
    if (card.isAceOfSpades()) return true;
    if (discardPile_.empty()) return true;  // the first card of a round may be anything
    if (turn_.pendingPickCount > 0) return canDefendPenalty(card);
    if (turn_.anyCardAllowed) return true;
    if (turn_.requiredSuit) return card.suit() == turn_.requiredSuit;
    const PlayingCard& top = discardPile_.back();
    // Tested before the rule for a Joker on top, so a Joker laid on a Joker whose pick is already
    // settled must share its colour, while other cards may follow it freely.
    if (isJokerMode() && card.isJoker()) return card.color() == top.color();
    if (card.value() == CardValue::ace) return true;
    if (top.isJoker()) return true;
    return card.suit() == top.suit() || card.value() == top.value();
}

// Decides which attack cards answer the pending pick. A two answers a two and a three answers a
// three whatever the suit, but switching between the two values needs the suit of the top card,
// and a Joker needs its colour.
bool GameState::canDefendPenalty(PlayingCard card) const {
    if (card.isAceOfSpades()) return true;
    if (!isAttackCard(card) || !turn_.pickValue) return false;
    const std::optional<PlayingCard> top = topDiscard();
    // The colour an answer is measured against: the Joker's own colour for a Joker pick,
    // otherwise the colour of the attack card on top.
    std::optional<CardColor> reference;
    if (turn_.pickValue == CardValue::joker) {
        reference = turn_.pickColor;
    } else if (top) {
        reference = top->color();
    }
    // Both suits could be empty optionals, which compare equal, so `card.suit()` is tested first
    // to keep a suitless card from matching a suitless top.
    const bool sameSuitAsTop = top && card.suit() && card.suit() == top->suit();
    const bool sameColor = reference && card.color() == *reference;
    switch (*turn_.pickValue) {
        case CardValue::two:
            if (card.value() == CardValue::two) return true;
            if (card.value() == CardValue::three) return sameSuitAsTop;
            return sameColor;  // a Joker
        case CardValue::three:
            if (!isJokerMode()) return false;
            if (card.value() == CardValue::three) return true;
            if (card.value() == CardValue::two) return sameSuitAsTop;
            return sameColor;
        case CardValue::joker:
            if (!isJokerMode() || !reference) return false;
            // A Joker answers a Joker only in the opposite colour, the reverse of the rule outside
            // a pick. A two or three must share the colour of the Joker.
            if (card.isJoker()) return card.color() != *reference;
            return sameColor;
        default:
            return false;
    }
}

// Returns true only when a weaker answer has settled the pick. The played card must already lie on
// the discard pile, so that a reshuffle during the draw keeps it on top. `previousCount` is the
// pick before this card, with 0 meaning a new attack.
bool GameState::applyPenaltyCard(Player& player, PlayingCard card, int previousCount) {
    const int strength = attackStrength(card);
    if (previousCount == 0) {
        turn_.pendingPickCount = strength;
        turn_.pickValue = card.value();
        turn_.pickColor = card.isJoker() ? std::optional(card.color()) : std::nullopt;
        return false;
    }
    // For example, a two answering a Joker's 5 leaves 5 - 2 = 3 cards for the player who laid the
    // two.
    if (strength < previousCount) {
        // A weaker answer: its player picks the difference at once and the pick is over.
        const int difference = previousCount - strength;
        const auto cards = drawAvailableCards(difference);
        player.addCards(cards);
        clearPick();
        message_ = player.name() + " reduced the pick and picks ";
        if (static_cast<int>(cards.size()) == difference) {
            message_ += str(difference) + " cards!";
        } else {
            message_ += str(cards.size()) + " of " + str(difference) + " cards!";
        }
        return true;
    }
    // An equal or stronger answer replaces the pick with its own strength.
    turn_.pendingPickCount = strength;
    turn_.pickValue = card.isJoker() ? CardValue::joker : card.value();
    turn_.pickColor = card.isJoker() ? std::optional(card.color()) : std::nullopt;
    return false;
}

bool GameState::canPlayerPlayCard(const Player& player, PlayingCard card) const {
    if (turn_.phase != GamePhase::playing) return false;
    if (!isToMove(player)) return false;
    if (!player.holds(card)) return false;
    // An unsold seven of the cutter suit can be played only as a cut. After its sale
    // `needsCutterDecision` is false and the ordinary rules apply to it.
    if (needsCutterDecision(player, card)) return canPlayCutCard(player, card);
    return canPlayCard(card);
}

bool GameState::playCard(const Player& player, PlayingCard card) {
    if (!canPlayerPlayCard(player, card)) {
        rejectInvalidAction(player, card);
        return false;
    }
    // Both values are read before anything changes: the cut test needs the seven still in hand and
    // the old top card and named suit in place.
    const int previousCount = turn_.pendingPickCount;
    const bool cuts = canPlayCutCard(player, card);
    Player& mover = seat(seatOf(player));
    mover.removeCard(card);  // held: canPlayerPlayCard checked it
    discardPile_.push_back(card);
    // Any played card uses up the named suit. The draw flag is cleared too, so a player who goes
    // again after an eight or a Jack may draw again.
    turn_.requiredSuit.reset();
    turn_.hasDrawnThisTurn = false;
    turn_.anyCardAllowed = false;
    // A cut ends the round by comparing points, so it skips the win test and the card effects
    // below.
    if (cuts) {
        finishCutFor(player);
        return true;
    }

    // The pick first: a weaker answer hands its player cards, so the hand is judged after it.
    const bool attack = isAttackCard(card);
    bool reduced = false;
    if (attack) {
        reduced = applyPenaltyCard(mover, card, previousCount);
    } else {
        clearPick();  // only the Ace of spades can be played over a pick, and it silences it
    }
    // Tested before the effects, so a last card that is an Ace wins without asking for a suit, and
    // a last attack wins without waiting for an answer.
    if (mover.hasWon()) {
        finishRoundFor(player);
        return true;
    }

    if (card.isAceOfSpades()) {
        message_ =
            mover.name() + " played Ace of Spades! All picks silenced. Opponent may play any card.";
        // `switchTurn` clears `anyCardAllowed`, so the permission has to be granted after it.
        switchTurn();
        turn_.anyCardAllowed = true;  // for the player who moves next
        publish(GameEvent::master);
        return true;
    }
    // `applyPenaltyCard` has already written the message and cleared the pick; only the turn
    // change and the event remain.
    if (reduced) {
        switchTurn();
        publish(GameEvent::draw);
        return true;
    }
    if (card.value() == CardValue::ace) {
        // The turn index stays on the player of the Ace, and other moves are refused in this
        // phase, until `setRequiredSuit` resumes play.
        turn_.phase = GamePhase::choosingSuit;
        message_ = mover.name() + " played an Ace! Choose a suit.";
        publish(GameEvent::suit);
        return true;
    }
    if (attack) {
        message_ = mover.name() + " played " + card.toString() + "! Next player picks " +
                   str(static_cast<std::size_t>(turn_.pendingPickCount)) + "!";
    } else {
        message_ = mover.name() + " played " + card.toString() + ".";
    }
    if (card.value() == CardValue::eight || card.value() == CardValue::jack) {
        message_ += " Extra turn!";
    } else {
        switchTurn();
    }
    publish(attack ? GameEvent::penalty : GameEvent::play);
    return true;
}

// Accepted only from the player who laid the Ace. The suit survives the turn change, and also
// draws and passes, until a card is played or a forced pick is taken.
bool GameState::setRequiredSuit(Suit suit, const Player& player) {
    if (turn_.phase != GamePhase::choosingSuit || !isToMove(player)) return false;
    turn_.requiredSuit = suit;
    message_ = player.name() + " chose " + capitalizedName(suit) + "!";
    turn_.phase = GamePhase::playing;
    switchTurn();
    publish(GameEvent::suit);
    return true;
}

void GameState::clearPick() {
    turn_.pendingPickCount = 0;
    turn_.pickValue.reset();
    turn_.pickColor.reset();
}

std::optional<std::string> GameState::winnerName() const {
    if (!outcome_.winnerSeat) return std::nullopt;
    return *outcome_.winnerSeat == 0 ? human_.name() : ai_.name();
}

// The winner is the player who emptied the hand; the scores are filled in for the record and do
// not decide this ending.
void GameState::finishRoundFor(const Player& player) {
    outcome_.winnerSeat = seatOf(player);
    turn_.phase = GamePhase::gameOver;
    message_ = player.name() + " wins!";
    calculateScores();
    publish(GameEvent::end);
}

// ---- The cut, the sale and scoring ----

std::optional<PlayingCard> GameState::findCutCard(const Player& player, Suit suit) const {
    for (const auto& card : player.hand()) {
        if (card.value() == CardValue::seven && card.suit() == suit) return card;
    }
    return std::nullopt;
}

// Finds the seven by suit alone, even if it was sold; `canPlayCutCard` and `cutUnavailableReason`
// check the sale themselves. A cutter without a suit gives no seven to cut with.
std::optional<PlayingCard> GameState::cutCardFor(const Player& player) const {
    const auto cutter = deck_.cutterCard();
    if (!cutter || !cutter->suit()) return std::nullopt;
    return findCutCard(player, *cutter->suit());
}

bool GameState::needsCutterDecision(const Player& player, PlayingCard card) const {
    if (turn_.phase != GamePhase::playing || !isToMove(player)) return false;
    if (card.value() != CardValue::seven || !player.holds(card)) return false;
    const auto cutter = deck_.cutterCard();
    return cutter && card.suit() == cutter->suit() && !isSold(card);
}

// The suit of the top card must exist before it is compared, since two empty optionals would count
// as equal. An empty pile never matches, so a round cannot open with a cut.
bool GameState::cutterMatchesTable(PlayingCard card) const {
    const auto top = topDiscard();
    if (!top) return false;
    return (top->suit() && top->suit() == card.suit()) || top->value() == CardValue::seven;
}

// Skips just the first match, so a second equal card would still count. This is the total the
// player would be left with after laying the seven.
int GameState::scoreAfterRemovingCard(const Player& player, PlayingCard card) const {
    int total = 0;
    bool skipped = false;
    for (const auto& held : player.hand()) {
        if (!skipped && held == card) {
            skipped = true;
            continue;
        }
        total += held.points(isJokerMode());
    }
    return total;
}

bool GameState::canPlayCutCard(const Player& player, PlayingCard card) const {
    if (turn_.phase != GamePhase::playing || turn_.pendingPickCount != 0) return false;
    const auto cutter = deck_.cutterCard();
    if (!cutter) return false;
    if (card.value() != CardValue::seven || card.suit() != cutter->suit()) return false;
    if (isSold(card) || !player.holds(card)) return false;
    // The limit is strict: 19 points left in hand allow a cut, 20 do not.
    if (scoreAfterRemovingCard(player, card) >= 20) return false;
    // Both tests are needed. With a heart on top and spades named, the seven of hearts matches the
    // table but `canPlayCard` refuses it; with a Joker on top, `canPlayCard` would accept it but
    // the table test does not.
    return cutterMatchesTable(card) && canPlayCard(card);
}

// Asks that the player sits at the table, not that it is their turn, unlike the route through
// `playCard`.
bool GameState::canCut(const Player& player) const {
    if (turn_.phase != GamePhase::playing || seatOf(player) < 0) return false;
    const auto seven = cutCardFor(player);
    return seven && canPlayCutCard(player, *seven);
}

// Repeats the conditions of `canPlayCutCard` one at a time so that the first failure can be named;
// an empty result means a cut is possible. A changed cut rule must be changed in both places.
std::optional<std::string> GameState::cutUnavailableReason(const Player& player) const {
    if (turn_.phase != GamePhase::playing) return "The round is not in play.";
    const auto seven = cutCardFor(player);
    if (!seven) return "You need the cutter-suit 7.";
    if (isSold(*seven)) return "This 7 has been sold.";
    if (scoreAfterRemovingCard(player, *seven) >= 20) return "You need fewer than 20 points.";
    if (turn_.pendingPickCount > 0) return "Answer the pending pick before cutting.";
    if (!cutterMatchesTable(*seven)) {
        return "The top card must be " + std::string(name(*seven->suit())) + " or a 7.";
    }
    if (!canPlayCard(*seven)) return "Follow the required suit or color before cutting.";
    return std::nullopt;
}

// Reaches the same ending as playing the seven through `playCard`. The card is copied out first,
// because once it leaves the hand `cutCardFor` can no longer find it.
bool GameState::performCut(const Player& player) {
    if (turn_.phase != GamePhase::playing || !canCut(player)) return false;
    const PlayingCard seven = *cutCardFor(player);
    seat(seatOf(player)).removeCard(seven);
    discardPile_.push_back(seven);
    finishCutFor(player);
    return true;
}

// Expects the seven to have left the hand already, so it does not count against the player who
// cut. Cutting does not ensure a win: with 12 points against 9, the other seat takes the round.
void GameState::finishCutFor(const Player& player) {
    turn_.phase = GamePhase::cutOccurred;
    calculateScores();
    outcome_.cutterSeat = seatOf(player);
    if (outcome_.humanScore < outcome_.aiScore) {
        outcome_.winnerSeat = 0;
    } else if (outcome_.aiScore < outcome_.humanScore) {
        outcome_.winnerSeat = 1;
    } else {
        outcome_.winnerSeat = outcome_.cutterSeat;  // a tie goes to the player who cut
    }
    message_ = player.name() + " performs a CUT!";
    publish(GameEvent::cut);
}

void GameState::calculateScores() {
    outcome_.humanScore = human_.handPoints(isJokerMode());
    outcome_.aiScore = ai_.handPoints(isJokerMode());
}

// A sale needs two cards to hand out. One card in the deck and two discards suffice, 1 + 1 = 2,
// because the top discard stays put. The size test also keeps the unsigned subtraction from
// wrapping on an empty pile.
bool GameState::canSellCutter(const Player& player, PlayingCard card) const {
    if (!needsCutterDecision(player, card) || turn_.pendingPickCount != 0) return false;
    const std::size_t reshufflable = discardPile_.size() >= 2 ? discardPile_.size() - 1 : 0;
    return deck_.cards().size() + reshufflable >= 2;
}

bool GameState::sellCutter(const Player& player, PlayingCard card) {
    if (!canSellCutter(player, card)) return false;
    Player& seller = seat(seatOf(player));
    seller.addCards(drawAvailableCards(2));
    // The seven stays in the seller's hand; this entry is what makes it an ordinary card, and it
    // lasts until the next `startGame` or `arrange`.
    soldCutters_.push_back(card);
    // The two cards stand in for the turn's draw: the seller keeps the turn and may play or pass,
    // but not draw again.
    turn_.hasDrawnThisTurn = true;
    message_ =
        seller.name() + " sold the cutter and picked 2 cards. The 7 now plays as a normal card.";
    publish(GameEvent::sell);
    return true;
}

// Replaces the cards and the turn without checking that they agree, so the caller must supply a
// consistent position. The mode and the random generator are left as they are.
void GameState::arrange(const Arrangement& a) {
    deck_.restore(a.drawPile, a.cutterCard);
    human_.clearHand();
    human_.addCards(a.humanHand);
    ai_.clearHand();
    ai_.addCards(a.aiHand);
    discardPile_ = a.discardPile;
    turn_ = a.turn;
    soldCutters_ = a.soldCutters;
    message_.clear();
    outcome_ = Outcome{};
}

// Leaves out the mode, message, outcome and event data, so laying out a finished round again
// brings back its phase but not its winner or scores.
GameState::Arrangement GameState::position() const {
    return {.humanHand = human_.hand(),
            .aiHand = ai_.hand(),
            .discardPile = discardPile_,
            .drawPile = deck_.cards(),
            .cutterCard = deck_.cutterCard(),
            .turn = turn_,
            .soldCutters = soldCutters_};
}

}  // namespace tavumo
