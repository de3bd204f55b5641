/*
 * Chooses the picture and the bonus mark for a tile from its kind. Face goes through the per-kind
 * getters, which draw through GetRandomFromList, while Mark returns a fixed sprite.
 */
#include "games/lettergrid/world/sprite_data.h"

#include "engine/core/clock.h"

namespace Tivra3PrimeLexitileJumblex {

tivra::SpritePtr SpriteData::GetRandomFromList(const std::vector<tivra::SpritePtr>& list) {
    if (list.empty()) {
        return nullptr;
    }
    // The list size is the exclusive upper bound: three sprites give indices 0 to 2.
    return list[size_t(tivra::UnseededRandom::Range(0, int(list.size())))];
}

// Two calls for one tile may return different pictures, so keep the result if the face must stay.
tivra::SpritePtr SpriteData::Face(TileTypes type) const {
    switch (type) {
        case TileTypes::DoubleLetter:
            return DL();
        case TileTypes::DoubleWord:
            return DW();
        case TileTypes::TripleLetter:
            return TL();
        case TileTypes::TripleWord:
            return TW();
        default:
            return DefaultTile();
    }
}

tivra::SpritePtr SpriteData::Mark(TileTypes type) const {
    switch (type) {
        case TileTypes::DoubleLetter:
            return DlMark();
        case TileTypes::DoubleWord:
            return DwMark();
        case TileTypes::TripleLetter:
            return TlMark();
        case TileTypes::TripleWord:
            return TwMark();
        default:
            return nullptr;
    }
}

}  // namespace Tivra3PrimeLexitileJumblex
