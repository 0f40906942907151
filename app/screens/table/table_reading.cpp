#include "screens/table/table_reading.h"

#include <QStringList>
#include <QWidget>

#include "models/game_state.h"
#include "widgets/playing_card_widget.h"

namespace tavumo::reading {

QString topCard(const std::vector<PlayingCard>& pile) {
    return QStringLiteral("Top card: ") +
           (pile.empty() ? QStringLiteral("none") : PlayingCardWidget::semanticLabel(pile.back()));
}

QString rule(const GameState& state) {
    if (state.anyCardAllowed()) return QStringLiteral("Any card");
    if (const std::optional<Suit> suit = state.requiredSuit()) {
        const std::string_view suitName = name(*suit);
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

QString cardCount(int count) {
    return count == 1 ? QStringLiteral("1 card") : QStringLiteral("%1 cards").arg(count);
}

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
