#pragma once
// The neon styles of the game's coloured texts and pocket lights, kept in one book.

#include <vector>

#include "engine/core/math.h"

namespace Tivra3PrimePool {

// A neon text's colours: the text and its glow.
struct NeonTextColour {
    tivra::Color text;
    tivra::Color glow;
};

// The game's one book of neon styles: the streak's, by the number shown, and the positive and negative ones of
// points and of the chaos pockets' tags (those with an outline).
struct NeonColorEntry {
    int id = 0;
    NeonTextColour colour;
    tivra::Color outline;
};
struct NeonTextColorsLibrarySO {
    std::vector<NeonColorEntry> neonColorList;
    NeonColorEntry positiveNeonTextColorEntry, negativeNeonTextColorEntry;
    NeonColorEntry positiveOutlineNeonTextColorEntry, negativeOutlineNeonTextColorEntry;
    NeonColorEntry defaultNeonColorEntry;

    const NeonColorEntry& GetPositiveNeonColor(bool withOutline) const {
        return withOutline ? positiveOutlineNeonTextColorEntry : positiveNeonTextColorEntry;
    }
    const NeonColorEntry& GetNegativeNeonColor(bool withOutline) const {
        return withOutline ? negativeOutlineNeonTextColorEntry : negativeNeonTextColorEntry;
    }
    // The entry of that id; past the last id they start again from the top, and an id without an entry takes the
    // default.
    const NeonColorEntry& GetMaterialAndColorForGivenId(int id) const;
    static const NeonTextColorsLibrarySO& Pool();
};

}  // namespace Tivra3PrimePool
