/*
 * Turns zero-based suit, rank and card numbers into text, for full names and for a card's corners.
 */
#include "games/common/cards/card_value.h"

namespace Tivra3PrimeCommon {

std::string SuitName(int suit) {
    switch (suit) {
        case 0:
            return "Clubs";
        case 1:
            return "Diamonds";
        case 2:
            return "Hearts";
        case 3:
            return "Spades";
        default:
            return "unexpected suit value " + std::to_string(suit);
    }
}

std::string RankName(int rank) {
    switch (rank) {
        case 0:
            return "Ace";
        case 10:
            return "Jack";
        case 11:
            return "Queen";
        case 12:
            return "King";
        default:
            // Number cards are one above their rank: rank 1 is "2" and rank 9 is "10".
            return std::to_string(rank + 1);
    }
}

std::string RankShort(int rank) {
    switch (rank) {
        case 0:
            return "A";
        case 10:
            return "J";
        case 11:
            return "Q";
        case 12:
            return "K";
        default:
            return std::to_string(rank + 1);
    }
}

std::string CardName(int value) {
    // Checked before the value is split, so a value outside the deck gives this text and never
    // reaches SuitOf or RankOf.
    if (value < 0 || value >= kDeckSize) {
        return "unexpected card";
    }
    return RankName(RankOf(value)) + " of " + SuitName(SuitOf(value));
}

}  // namespace Tivra3PrimeCommon
