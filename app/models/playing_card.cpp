/*
 * Turns the card types into text and points. The name, symbol and label functions use an
 * enumerator's number as the index into constant tables, so the rows must stay in the order of the
 * enumerators. The views they return point at string literals and stay valid for the whole run,
 * while toString() and capitalizedName() build new strings from them. The stream operators print
 * through the same functions.
 */
#include "models/playing_card.h"

#include <array>

namespace tavumo {
namespace {

constexpr std::array<std::string_view, 4> kSuitNames = {"hearts", "diamonds", "clubs", "spades"};
constexpr std::array<std::string_view, 4> kSuitSymbols = {"♥", "♦", "♣", "♠"};
constexpr std::array<std::string_view, 14> kValueNames = {"ace",  "two",   "three", "four", "five",
                                                          "six",  "seven", "eight", "nine", "ten",
                                                          "jack", "queen", "king",  "joker"};
constexpr std::array<std::string_view, 14> kValueLabels = {"A", "2", "3",  "4", "5", "6", "7",
                                                           "8", "9", "10", "J", "Q", "K", "JOKER"};

}  // namespace

std::string_view name(Suit suit) {
    return kSuitNames[static_cast<std::size_t>(suit)];
}
std::string_view name(CardValue value) {
    return kValueNames[static_cast<std::size_t>(value)];
}
std::string_view name(CardColor color) {
    return color == CardColor::red ? "red" : "black";
}
std::string_view name(JokerColor color) {
    return color == JokerColor::red ? "red" : "black";
}
std::string_view symbol(Suit suit) {
    return kSuitSymbols[static_cast<std::size_t>(suit)];
}

std::string capitalizedName(Suit suit) {
    std::string text(name(suit));
    // Plain ASCII arithmetic, 'h' - 'a' + 'A' = 'H'; it needs a name that starts with a lower-case
    // letter, as each suit's does.
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

std::string_view PlayingCard::valueLabel() const {
    return kValueLabels[static_cast<std::size_t>(value_)];
}

std::string PlayingCard::toString() const {
    std::string text(valueLabel());
    // A Joker holds no suit, so the optional is tested before it is dereferenced.
    text += suit_ ? symbol(*suit_) : std::string_view("★");
    return text;
}

int PlayingCard::points(bool jokerMode) const {
    switch (value_) {
        case CardValue::ace:
            // An empty optional equals no suit, so the comparison needs no separate check.
            return suit_ == Suit::spades ? 60 : 15;
        case CardValue::two:
            return 20;
        case CardValue::three:
            return jokerMode ? 30 : 3;
        case CardValue::jack:
            return 11;
        case CardValue::queen:
            return 12;
        case CardValue::king:
            return 13;
        case CardValue::joker:
            return 50;
        default:
            // The ace is 0, so four is stored as 3 and gives 4, and ten as 9 gives 10.
            return static_cast<int>(value_) + 1;  // four to ten: face value
    }
}

std::ostream& operator<<(std::ostream& out, const PlayingCard& card) {
    return out << card.toString();
}

std::ostream& operator<<(std::ostream& out, Suit suit) {
    return out << name(suit);
}
std::ostream& operator<<(std::ostream& out, CardValue value) {
    return out << name(value);
}

}  // namespace tavumo
