#pragma once

// The value types of ZIMOKA: suits, values, colours and the card itself, with its colour,
// its short text form ("10♥", "JOKER★") and its points. A card is a plain immutable value
// and is compared by value everywhere: in hands, in the set of sold cutters, as lookup keys.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace tavumo {

// The order of the enumerators matters: the deck is built in this order, and the computer
// counts suits in it.
enum class Suit : std::uint8_t { hearts, diamonds, clubs, spades };
enum class CardValue : std::uint8_t {
    ace,
    two,
    three,
    four,
    five,
    six,
    seven,
    eight,
    nine,
    ten,
    jack,
    queen,
    king,
    joker
};
enum class CardColor : std::uint8_t { red, black };
enum class JokerColor : std::uint8_t { red, black };

inline constexpr Suit kAllSuits[] = {Suit::hearts, Suit::diamonds, Suit::clubs, Suit::spades};
// Ace to king: the thirteen values a suit holds (the Joker has no suit).
inline constexpr CardValue kSuitValues[] = {
    CardValue::ace,  CardValue::two,   CardValue::three, CardValue::four, CardValue::five,
    CardValue::six,  CardValue::seven, CardValue::eight, CardValue::nine, CardValue::ten,
    CardValue::jack, CardValue::queen, CardValue::king};

// Names equal to the enumerators' identifiers ("hearts", "seven", "red").
std::string_view name(Suit suit);
std::string_view name(CardValue value);
std::string_view name(CardColor color);
std::string_view name(JokerColor color);
// "Hearts": the suit's name with a capital first letter, as the suit choice announces it.
std::string capitalizedName(Suit suit);
// "♥", "♦", "♣", "♠".
std::string_view symbol(Suit suit);

class PlayingCard {
public:
    constexpr PlayingCard(Suit suit, CardValue value) : suit_(suit), value_(value) {}
    static constexpr PlayingCard joker(JokerColor color) { return PlayingCard(color); }

    constexpr std::optional<Suit> suit() const { return suit_; }
    constexpr CardValue value() const { return value_; }
    constexpr std::optional<JokerColor> jokerColor() const { return jokerColor_; }

    constexpr bool isJoker() const { return value_ == CardValue::joker; }
    constexpr bool isAceOfSpades() const {
        return value_ == CardValue::ace && suit_ == Suit::spades;
    }
    constexpr CardColor color() const {
        if (isJoker()) return jokerColor_ == JokerColor::black ? CardColor::black : CardColor::red;
        return suit_ == Suit::hearts || suit_ == Suit::diamonds ? CardColor::red : CardColor::black;
    }
    constexpr bool isRed() const { return color() == CardColor::red; }
    // "red" or "black".
    std::string_view colorLabel() const { return name(color()); }
    // "A", "2" ... "10", "J", "Q", "K", "JOKER".
    std::string_view valueLabel() const;
    // The label followed by the suit symbol, or "★" for a Joker: "A♠", "10♥", "JOKER★".
    std::string toString() const;
    // Points left in a hand at the end of a round; only the three depends on the mode.
    int points(bool jokerMode) const;

    constexpr bool operator==(const PlayingCard&) const = default;

private:
    explicit constexpr PlayingCard(JokerColor color)
        : value_(CardValue::joker), jokerColor_(color) {}

    std::optional<Suit> suit_;
    CardValue value_;
    std::optional<JokerColor> jokerColor_;
};

// A small dense index (0..53) of a card: suits in order ace to king, then the red and black
// Joker. Useful for per-card tables.
constexpr int cardIndex(const PlayingCard& card) {
    if (card.isJoker()) return 52 + (card.jokerColor() == JokerColor::black ? 1 : 0);
    return static_cast<int>(*card.suit()) * 13 + static_cast<int>(card.value());
}

std::ostream& operator<<(std::ostream& out, const PlayingCard& card);
std::ostream& operator<<(std::ostream& out, Suit suit);
std::ostream& operator<<(std::ostream& out, CardValue value);

}  // namespace tavumo

template <>
struct std::hash<tavumo::PlayingCard> {
    std::size_t operator()(const tavumo::PlayingCard& card) const noexcept {
        return static_cast<std::size_t>(tavumo::cardIndex(card));
    }
};
