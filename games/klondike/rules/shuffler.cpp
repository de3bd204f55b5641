/*
 * Turns a seed into a fixed order of 52 cards, all within the constructor. The main generator
 * first seeds eight others and then drives a swap shuffle. The first of the eight orders the 24
 * stock cards, the other seven one column each. The columns are then laid out for a row-by-row
 * deal, dealt, and written back column by column for GetCards.
 */
#include "games/klondike/rules/shuffler.h"

#include <vector>

namespace Tivra3PrimeKlondike {

// Must agree with the dealing loop in the constructor: column 1 is written to 44 and 50, and that
// loop reads 50 as its first row and 44 as its second.
const std::array<int, 28> Shuffler::kDealPositions = {
    51,                          //
    44, 50,                      //
    38, 43, 49,                  //
    33, 37, 42, 48,              //
    29, 32, 36, 41, 47,          //
    26, 28, 31, 35, 40, 46,      //
    24, 25, 27, 30, 34, 39, 45,  //
};

namespace {

// Takes entry `at` out of a fixed-length list: later entries move down and the freed last one becomes -1.
void RemoveAt(std::vector<int>& list, size_t at, size_t used) {
    // `used` still counts the entry being removed. The rest keep their order, which decides what
    // the next draw picks.
    for (size_t i = at; i + 1 < used; ++i) {
        list[i] = list[i + 1];
    }
    list[used - 1] = -1;
}

}  // namespace

Shuffler::Shuffler(uint32_t seed, const DrawSourceFactory& factory) {
    rand = factory(seed);
    for (int i = 0; i < 52; ++i) {
        deck[i] = i;
    }
    std::vector<std::vector<int>> tableau;
    tableau.reserve(7);
    for (int c = 0; c < 7; ++c) {
        tableau.emplace_back(14 + c, 0);
    }
    std::array<int, 7> tableauSize{};

    std::array<std::unique_ptr<DrawSource>, 8> sub;
    for (auto& generator : sub) {
        // A repeated draw also shifts the later seeds and the swaps below.
        uint32_t subSeed = rand->GetNext();
        while (subSeed == 0) {
            subSeed = rand->GetNext();
        }
        generator = factory(subSeed);
    }

    for (int i = 0; i < 52; ++i) {
        const uint32_t r = rand->GetNext();
        std::swap(deck[i], deck[r % 52u]);
    }

    // The stock, drawn from its own generator.
    std::vector<int> pool(deck.begin(), deck.begin() + 24);
    for (int i = 0; i < 24; ++i) {
        // The modulus is the number of cards left, so a freed entry is never picked. The last card
        // still uses up a draw.
        const uint32_t j = sub[0]->GetNext() % uint32_t(24 - i);
        deck[i] = pool[j];
        RemoveAt(pool, j, size_t(24 - i));
    }

    for (int c = 0; c < 7; ++c) {
        for (int k = 0; k <= c; ++k) {
            // Column 2, for example, starts at 24 + 3 = 27.
            tableau[c][k] = deck[24 + c * (c + 1) / 2 + k];
        }
    }

    // Each column draws the order of its cards from its own generator.
    int j = 0;
    for (int c = 0; c < 7; ++c) {
        for (int k = 0; k <= c; ++k) {
            const int n = c + 1 - k;
            const uint32_t l = sub[c + 1]->GetNext() % uint32_t(n);
            deck[kDealPositions[j]] = tableau[c][l];
            RemoveAt(tableau[c], l, size_t(n));
            ++j;
        }
    }

    for (auto& column : tableau) {
        std::fill(column.begin(), column.end(), -1);
    }
    int q = 51;
    for (int k = 0; k < 7; ++k) {
        for (int c = k; c < 7; ++c) {
            tableau[c][tableauSize[c]] = deck[q];
            tableauSize[c] += 1;
            q -= 1;
        }
    }
    q = 23;
    for (int c = 0; c < 7; ++c) {
        for (int k = 0; k <= c; ++k) {
            // q is the last position filled: column 0 goes to 24, column 1 to 25 and 26, and the
            // last card to 51.
            deck[q + 1 + k] = tableau[c][k];
        }
        q += c + 1;
    }

    // Hearts and spades trade places.
    for (int& value : deck) {
        // 26 becomes 39 and 39 becomes 26; the else keeps a moved card from being moved back.
        if (value >= 26 && value <= 38) {
            value += 13;
        } else if (value >= 39 && value <= 51) {
            value -= 13;
        }
    }
}

}  // namespace Tivra3PrimeKlondike
