#pragma once

// Positions written like a game record: "7H KS 10D AS" are the seven of hearts, the king of
// spades, the ten of diamonds and the Ace of spades; "RJ" and "BJ" the red and black Jokers.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "models/game_state.h"

namespace tavumo::test {

inline PlayingCard card(std::string_view text) {
    if (text == "RJ") return PlayingCard::joker(JokerColor::red);
    if (text == "BJ") return PlayingCard::joker(JokerColor::black);
    if (text.size() < 2) throw std::invalid_argument("bad card " + std::string(text));
    const std::string_view rank = text.substr(0, text.size() - 1);
    const char suitLetter = text.back();
    Suit suit;
    switch (suitLetter) {
        case 'H':
            suit = Suit::hearts;
            break;
        case 'D':
            suit = Suit::diamonds;
            break;
        case 'C':
            suit = Suit::clubs;
            break;
        case 'S':
            suit = Suit::spades;
            break;
        default:
            throw std::invalid_argument("bad suit in " + std::string(text));
    }
    static constexpr std::string_view kRanks[] = {"A", "2", "3",  "4", "5", "6", "7",
                                                  "8", "9", "10", "J", "Q", "K"};
    for (int i = 0; i < 13; ++i) {
        if (rank == kRanks[i]) return PlayingCard(suit, kSuitValues[i]);
    }
    throw std::invalid_argument("bad rank in " + std::string(text));
}

inline std::vector<PlayingCard> cards(std::string_view list) {
    std::vector<PlayingCard> result;
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t end = std::min(list.find(' ', start), list.size());
        if (end > start) result.push_back(card(list.substr(start, end - start)));
        start = end + 1;
    }
    return result;
}

inline std::string text(const std::vector<PlayingCard>& list) {
    std::string result;
    for (const auto& c : list) result += (result.empty() ? "" : " ") + c.toString();
    return result;
}

}  // namespace tavumo::test
