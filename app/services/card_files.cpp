#include "services/card_files.h"

namespace tavumo::card_files {
namespace {

// Words for the ace and the court cards; the numbers go by their label, so the ten is "10".
QString rankWord(PlayingCard card) {
    switch (card.value()) {
        case CardValue::ace:
            return QStringLiteral("ace");
        case CardValue::jack:
            return QStringLiteral("jack");
        case CardValue::queen:
            return QStringLiteral("queen");
        case CardValue::king:
            return QStringLiteral("king");
        default:
            return QString::fromUtf8(card.valueLabel());
    }
}

}  // namespace

QString backPath() {
    return QStringLiteral("assets/cards/back_blue.png");
}

QString pathFor(PlayingCard card) {
    if (card.isJoker()) {
        return card.jokerColor() == JokerColor::black
                   ? QStringLiteral("assets/cards/joker_black.png")
                   : QStringLiteral("assets/cards/joker_red.png");
    }
    return QStringLiteral("assets/cards/%1_%2.png")
        .arg(rankWord(card), QString::fromUtf8(name(*card.suit())));
}

QStringList deckPaths() {
    QStringList paths{backPath()};
    for (const Suit suit : kAllSuits)
        for (const CardValue value : kSuitValues) paths << pathFor(PlayingCard(suit, value));
    // Both Jokers, whatever the mode: the mode is chosen after start-up.
    paths << pathFor(PlayingCard::joker(JokerColor::red))
          << pathFor(PlayingCard::joker(JokerColor::black));
    return paths;
}

}  // namespace tavumo::card_files
