#pragma once
// The letters of a stack: the pool of each mode, its seeded shuffle, the fixed reorder into the 81-letter store and
// the order the cubes take letters from it. Every player of a tournament gets the same letters on the same cubes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tivra3PrimeLexitileCubes {

// One 32-bit draw of the mode's seeded generator.
using LetterDraw = std::function<uint32_t()>;

// The pool in table order, before the shuffle: 83 letters in the current mode; 81 in the older one, where one of
// q or j and one of z or x are drawn.
std::vector<char> LetterPool(bool newMode, const LetterDraw& draw);
// The pool shuffled (one draw a letter) and reordered into the store: the current mode's, and the older one's.
std::vector<char> CreateLetterStore(const LetterDraw& draw);
std::vector<char> CreateLegacyLetterStore(const LetterDraw& draw);
// The reorder alone: for each group j of three, the list's elements 3c + 2, 3c and 3c + 1.
std::vector<char> ReorderIntoStore(const std::vector<char>& shuffled);

// Hands out the store's letters in upper case, cyclically.
class LetterDealer {
public:
    explicit LetterDealer(std::vector<char> store) : letters(std::move(store)) {}
    char GetRandomLetter();
    int Handed() const { return currentRandomLetterIndex; }
    const std::vector<char>& Letters() const { return letters; }

private:
    std::vector<char> letters;
    int currentRandomLetterIndex = 0;
};

}  // namespace Tivra3PrimeLexitileCubes
