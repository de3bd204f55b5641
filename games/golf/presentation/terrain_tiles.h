#pragma once
// The ground drawn in square tiles, so that a camera sends the driver only the tiles in its view (the camera behind
// the ball sees the fairway ahead, a part of the hole's ground). The ground's own renderer keeps the whole mesh,
// which the game builds, reads and repaints, and its material, which the tiles share; it is not drawn itself. Each
// tile is lit, and the key light's shadow fitted, for the whole ground's bounds, as the one mesh was.

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/render3d/mesh.h"
#include "engine/scene/component.h"

namespace tivra {
class MeshRenderer;
}

namespace Tivra3PrimeGolf {

class TerrainTiles : public tivra::Component {
public:
    // Tiles a side: a hole's ground of 160 x 160 squares in tiles of 20 x 20.
    static constexpr int kTilesASide = 8;

    // Follows the ground's renderer: its mesh cut into tiles again when its triangles or its grid across the ground
    // changed, its vertices copied into the tiles when only they (or their heights) changed. Call after changing the
    // ground's mesh.
    void Follow();

    // The tiles' renderers, for checks.
    std::vector<tivra::MeshRenderer*> Tiles() const;

private:
    void Cut(const tivra::MeshPtr& whole);
    // Whether `whole` falls into the tiles as the mesh last cut does.
    bool SameCut(const tivra::Mesh& whole) const;

    tivra::MeshPtr source;
    uint64_t followed = 0;
    size_t positionsFollowed = 0;
    std::vector<uint32_t> cutIndices;
    // The tiles' objects; those past the ones in use are hidden, for a mesh cut into fewer.
    std::vector<tivra::Ref<tivra::SceneObject>> tiles;
    size_t shownTiles = 0;
    // For each tile, the whole mesh's vertex at each of its own.
    std::vector<std::vector<uint32_t>> sourceVertices;
};

}  // namespace Tivra3PrimeGolf
