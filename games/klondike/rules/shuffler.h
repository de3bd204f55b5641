#pragma once
// The seeded shuffle of a Klondike deal. Every entry of a tournament must see the same cards for the same seed,
// so the order and number of draws are fixed, and so is the bias of the swap shuffle: keep both as they are.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace Tivra3PrimeKlondike {

// A stream of unsigned 32-bit draws; the game's one is the SDK's seeded generator.
class DrawSource {
public:
    virtual ~DrawSource() = default;
    virtual uint32_t GetNext() = 0;
};
using DrawSourceFactory = std::function<std::unique_ptr<DrawSource>(uint32_t seed)>;

class Shuffler {
public:
    // Runs the whole shuffle. The factory makes the main generator from `seed` and the eight
    // sub-generators from draws of the main one (a draw of 0, which cannot seed, is drawn again).
    Shuffler(uint32_t seed, const DrawSourceFactory& factory);

    // Positions 0 .. 23 are the stock in pick order; column c, row r is position 24 + c(c+1)/2 + r.
    const std::array<int, 52>& GetCards() const { return deck; }
    void Cleanup() { rand.reset(); }

    // Per column, the deck positions that the row-by-row deal gives it, from its last row to its first.
    static const std::array<int, 28> kDealPositions;

private:
    std::unique_ptr<DrawSource> rand;
    std::array<int, 52> deck{};
};

}  // namespace Tivra3PrimeKlondike
