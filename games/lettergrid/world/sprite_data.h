#pragma once
// The pictures of the grid's tiles by bonus kind: a face drawn at random from its kind's list, and the mark a bonus
// tile wears.

#include <vector>

#include "engine/gfx/sprite.h"
#include "games/lettergrid/rules/records.h"

namespace Tivra3PrimeLexitileJumblex {

struct SpriteData {
    std::vector<tivra::SpritePtr> _defaultTiles, _dwTiles, _twTiles, _dlTiles, _tlTiles;
    tivra::SpritePtr _dlMark, _tlMark, _dwMark, _twMark;

    // Each read of a face draws anew from its list, with the engine's unseeded generator.
    tivra::SpritePtr DefaultTile() const { return GetRandomFromList(_defaultTiles); }
    tivra::SpritePtr DW() const { return GetRandomFromList(_dwTiles); }
    tivra::SpritePtr TW() const { return GetRandomFromList(_twTiles); }
    tivra::SpritePtr DL() const { return GetRandomFromList(_dlTiles); }
    tivra::SpritePtr TL() const { return GetRandomFromList(_tlTiles); }
    tivra::SpritePtr DlMark() const { return _dlMark; }
    tivra::SpritePtr TlMark() const { return _tlMark; }
    tivra::SpritePtr DwMark() const { return _dwMark; }
    tivra::SpritePtr TwMark() const { return _twMark; }

    // A uniform choice; none from an empty list.
    static tivra::SpritePtr GetRandomFromList(const std::vector<tivra::SpritePtr>& list);
    // A tile's face and mark by its kind: a plain tile has a default face and no mark.
    tivra::SpritePtr Face(TileTypes type) const;
    tivra::SpritePtr Mark(TileTypes type) const;
};

}  // namespace Tivra3PrimeLexitileJumblex
