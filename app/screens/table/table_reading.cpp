/*
 * Turns the game state into short English phrases. The small functions each word one fact and
 * return an empty string when there is nothing to say; summary and result gather such pieces and
 * pass them to sentences, which drops the empty ones, so callers need no checks of their own.
 * Apart from setDescription, which writes to a widget, the functions only read their arguments and
 * build text.
 */
#include "screens/table/table_reading.h"

#include <QStringList>
#include <QWidget>

#include "models/game_state.h"
#include "widgets/playing_card_widget.h"

namespace tavumo::reading {

// The top card is the last element of the pile. The empty check must come first, since back() on
// an empty vector is undefined.
QString topCard(const std::vector<PlayingCard>& pile) {
    return QStringLiteral("Top card: ") +
           (pile.empty() ? QStringLiteral("none") : PlayingCardWidget::semanticLabel(pile.back()));
}

QString rule(const GameState& state) {
    // Checked before the required suit, so "Any card" wins if the state should report both.
    if (state.anyCardAllowed()) return QStringLiteral("Any card");
    if (const std::optional<Suit> suit = state.requiredSuit()) {
        const std::string_view suitName = name(*suit);
        // A string_view need not end in a null character, so the length is passed along.
        return QStringLiteral("Suit to play: ") +
               QString::fromUtf8(suitName.data(), static_cast<qsizetype>(suitName.size()));
    }
    return {};
}

QString pendingPick(int count) {
    return count > 0 ? QStringLiteral("Pick %1 pending").arg(count) : QString();
}

QString turn(bool humanTurn) {
    return humanTurn ? QStringLiteral("Your turn") : QStringLiteral("Opponent's turn");
}

// Zero takes the plural: "0 cards".
QString cardCount(int count) {
    return count == 1 ? QStringLiteral("1 card") : QStringLiteral("%1 cards").arg(count);
}

// The index counts from 0 and the spoken place from 1, so index 2 of 7 is read as "3 of 7".
QString place(int index, int count) {
    return QStringLiteral("%1 of %2").arg(index + 1).arg(count);
}

namespace {

QString suitName(Suit suit) {
    const std::string_view text = name(suit);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString summary(const GameState& state) {
    const std::optional<PlayingCard> cutter = state.cutterCard();
    // The suit can be missing in two ways, with no cutter card or with one that has no suit;
    // either way the piece stays empty and is left out.
    const std::optional<Suit> cutterSuit = cutter ? cutter->suit() : std::nullopt;
    const int yours = static_cast<int>(state.humanPlayer().hand().size());
    const int points = state.humanPlayer().handPoints(state.isJokerMode());
    return sentences(
        {topCard(state.discardPile()), rule(state), pendingPick(state.pendingPickCount()),
         cutterSuit ? QStringLiteral("Cutter suit: ") + suitName(*cutterSuit) : QString(),
         QStringLiteral("You: %1, %2 points").arg(cardCount(yours)).arg(points),
         QStringLiteral("Opponent: ") +
             cardCount(static_cast<int>(state.aiPlayer().hand().size()))});
}

QString result(const GameState& state) {
    // The outcome is read only once the round is over.
    if (!state.isRoundOver()) return {};
    const GameState::Outcome& outcome = state.outcome();
    QString how;
    // Both seats are optional, so each is tested before it is read. Seat 0 is the human, and the
    // winner need not be the one who cut: winner 1 with cutter 0 reads "Opponent wins after your
    // cut".
    if (!outcome.winnerSeat) {
        how = QStringLiteral("The round is over");
    } else if (outcome.cutterSeat) {
        const bool youWon = *outcome.winnerSeat == 0;
        const bool youCut = *outcome.cutterSeat == 0;
        how = (youWon ? QStringLiteral("You win") : QStringLiteral("Opponent wins")) +
              (youCut ? QStringLiteral(" after your cut") : QStringLiteral(" after its cut"));
    } else {
        how = *outcome.winnerSeat == 0 ? QStringLiteral("You win by emptying your hand")
                                       : QStringLiteral("Opponent wins by emptying its hand");
    }
    return sentences({how, QStringLiteral("Points left: you %1, opponent %2")
                               .arg(outcome.humanScore)
                               .arg(outcome.aiScore)});
}

QString cutOffered(PlayingCard seven) {
    return QStringLiteral("You can cut with the ") + PlayingCardWidget::semanticLabel(seven) +
           QStringLiteral(". Press C");
}

// The reason is used only when no cut is possible; an empty one is dropped, leaving just the first
// sentence.
QString cutButton(PlayingCard seven, bool canCut, const QString& reason) {
    const QString card = PlayingCardWidget::semanticLabel(seven);
    if (canCut) {
        return QStringLiteral("Cut with the ") + card +
               QStringLiteral(": the round ends and the lower points win");
    }
    return sentences({QStringLiteral("Sell or keep the ") + card, reason});
}

// The separator goes between pieces only, so "A", "" and "B" give "A. B" with no full stop at the
// end. Pieces should therefore not bring their own.
QString sentences(const QStringList& pieces) {
    QStringList said;
    for (const QString& piece : pieces) {
        if (!piece.isEmpty()) said.append(piece);
    }
    return said.join(QStringLiteral(". "));
}

void setDescription(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() == description) return;
    // Qt 6.4 sends the description's change event itself.
    widget->setAccessibleDescription(description);
}

}  // namespace tavumo::reading
