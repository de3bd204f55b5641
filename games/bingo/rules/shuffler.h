#pragma once
// Deals a game from the start record's seed: which standard cards take part, the boards, the call order with the
// wild cards mixed in, its reshuffles, and the new cards of a refreshed board or line. Every draw comes from the
// shuffler's own stream in a fixed order, so the same seed, deck and tuning replay the same game.

#include <cstdint>
#include <vector>

#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeLoteria {

class Shuffler {
public:
    // Throws std::invalid_argument for a zero seed, as the SDK's generator does.
    Shuffler(uint32_t seed, int totalAmount, int min, int max);

    void ShuffleBoardDeck() { Shuffle(_boardDeck); }
    std::vector<std::vector<int>> GetNewBoardsSet(int amount, int cardsAmount, bool repeat);
    std::vector<std::vector<int>> GetBoardsSet(int amount, int cardsAmount);
    // Distinct cards of the board deck, in pick order.
    std::vector<int> GetNewBoardSet(int cardsAmount);
    std::vector<std::vector<int>> GetNoRepeatBoardsSet(int amount, int cardsAmount);
    // amount card IDs below the board deck's size that are neither in currentSet nor drawn twice.
    std::vector<int> GetNewBoardLine(int amount, const std::vector<int>& currentSet);

    void AddWildCards(const std::vector<int>& wildCardIDs);
    void ShuffleDisplayDeck() { Shuffle(_displayDeck); }
    const std::vector<int>& ShuffleAndGetDisplayDeck();
    // The display deck without the blocked cards, shuffled; the display deck itself is left alone.
    std::vector<int> ShuffleDisplaySubSet(const std::vector<int>& blockedIDs);

    const std::vector<int>& GetBoardDeck() const { return _boardDeck; }
    const std::vector<int>& GetDisplayDeck() const { return _displayDeck; }

private:
    // Every position draws once and swaps with the draw's remainder, the last one included.
    void Shuffle(std::vector<int>& items);
    // The deck's cards that are not blocked, in the deck's order, then shuffled.
    std::vector<int> ShuffleSubset(const std::vector<int>& deck, const std::vector<int>& blockedIDs);

    Tivra3PrimeAPI::Tivra3PrimeRandom _rand;
    std::vector<int> _boardDeck;
    std::vector<int> _displayDeck;
};

}  // namespace Tivra3PrimeLoteria
