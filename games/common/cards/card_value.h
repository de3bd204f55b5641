#pragma once
// A playing card as the card games store it: one integer 0 .. 51, suit = value / 13 (clubs, diamonds, hearts,
// spades), rank = value % 13 (ace .. king). Clubs and spades are one colour, diamonds and hearts the other.

#include <string>

namespace Tivra3PrimeCommon {

constexpr int kSuits = 4;
constexpr int kRanks = 13;
constexpr int kDeckSize = kSuits * kRanks;

enum class Suit { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };

constexpr int SuitOf(int value) {
    return value / kRanks;
}
constexpr int RankOf(int value) {
    return value % kRanks;
}
// 0 for the black suits, 1 for the red ones.
constexpr int ColorOf(int value) {
    const int suit = SuitOf(value);
    return suit == 1 || suit == 2 ? 1 : 0;
}
constexpr bool IsRed(int value) {
    return ColorOf(value) == 1;
}

// "Clubs" .. "Spades"; an unknown suit gives "unexpected suit value " and the number.
std::string SuitName(int suit);
// "Ace", "2" .. "10", "Jack", "Queen", "King".
std::string RankName(int rank);
// The short corner text: "A", "2" .. "10", "J", "Q", "K".
std::string RankShort(int rank);
// "Ace of Clubs", "7 of Hearts"; "unexpected card" outside 0 .. 51.
std::string CardName(int value);

}  // namespace Tivra3PrimeCommon
