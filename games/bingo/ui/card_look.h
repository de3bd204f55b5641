#pragma once
// How a card is coloured and pictured wherever it shows: on a board, on the caller's table, in the rain.

#include "engine/gfx/color.h"
#include "engine/gfx/sprite.h"
#include "games/bingo/rules/deck.h"

namespace Tivra3PrimeLoteria {

// The frame colours of a card: the frame's top and bottom, and the ink of its texts.
struct PaletteLook {
    tivra::Color top, bottom, ink;
};
// The card's palette as the deck has it (white when the deck has no such palette).
PaletteLook PaletteOf(const DeckManager& deck, int cardID);
// A wild card is white whatever its palette, its texts black.
PaletteLook WildLook();
// The plate behind a card's name: the top colour taken most of the way to the frame's, at 70 %; a wild card's is
// black.
tivra::Color NamePlateColor(tivra::Color top, tivra::Color frame, bool wild);
// The emblem a wild card shows for its category.
const char* CategoryPicture(ECardCategory category);
// The picture a card shows, from the deck's bundle (from the game's own for a deck made in code), in interface
// points or in world units; null when the bundle lacks it.
tivra::SpritePtr CardPictureUi(const DeckManager& deck, int cardID);
tivra::SpritePtr CardPictureWorld(const DeckManager& deck, int cardID);

}  // namespace Tivra3PrimeLoteria
