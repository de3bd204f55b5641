#pragma once
// How a card is coloured and pictured wherever it shows: on a board, on the caller's table, in the rain.

#include "engine/gfx/color.h"
#include "games/bingo/rules/deck.h"

namespace Tivra3PrimeLoteria {

// The frame colours of a palette: the frame's top and bottom, and the ink of its texts.
struct PaletteLook {
    tivra::Color top, bottom, ink;
};
PaletteLook PaletteOf(ECardPalette palette);
// A wild card is gold whatever its palette.
PaletteLook WildLook();
// The emblem a wild card shows for its category.
const char* CategoryPicture(ECardCategory category);
// The picture a card shows: its own, or its category's emblem for a wild card.
std::string CardPicture(const CardData& card);

}  // namespace Tivra3PrimeLoteria
