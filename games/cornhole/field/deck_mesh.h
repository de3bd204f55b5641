#pragma once
// The board's deck: a flat top with a round hole and the hole's short tube, in the deck's own frame (its top at
// y = 0, x across, z along towards the back edge). The same triangles make the deck's collider and its picture.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace Tivra3PrimeCornhole {

struct DeckShape {
    std::vector<tivra::Vec3> positions;
    std::vector<tivra::Vec3> normals;
    std::vector<tivra::Vec2> uvs;
    std::vector<uint32_t> indices;
};

// halfWidth and halfLength of the deck, the hole's centre along it and its radius, the tube's depth.
DeckShape MakeDeck(float halfWidth, float halfLength, float holeAlong, float holeRadius, float depth,
                   int segments = 32);

}  // namespace Tivra3PrimeCornhole
