#include "games/golf/presentation/terrain_tiles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeGolf {

void TerrainTiles::Follow() {
    auto* ground = Owner().GetComponent<tivra::MeshRenderer>();
    if (!ground || !ground->mesh) {
        return;
    }
    const tivra::MeshPtr& whole = ground->mesh;
    // The ground's renderer holds the mesh and the material; the tiles draw them, and are what a warm-up makes
    // ready.
    ground->SetEnabled(false);
    ground->leftOutOfWarmUp = true;
    if (!SameCut(*whole)) {
        Cut(whole);
    } else if (whole != source || whole->Version() != followed) {
        // Its vertices changed, its triangles and where they stand across the ground as they were (the clouds'
        // shadows repaint it; the next hole's ground is another mesh of the same grid): the tiles take them.
        const tivra::Mesh& m = *whole;
        std::vector<tivra::MeshRenderer*> drawn = Tiles();
        for (size_t t = 0; t < drawn.size() && t < sourceVertices.size(); ++t) {
            tivra::Mesh& tile = *drawn[t]->mesh;
            const std::vector<uint32_t>& from = sourceVertices[t];
            const bool uvs = m.uvs.size() == m.positions.size(), colors = m.colors.size() == m.positions.size();
            tile.uvs.resize(uvs ? from.size() : 0);
            tile.colors.resize(colors ? from.size() : 0);
            for (size_t i = 0; i < from.size(); ++i) {
                tile.positions[i] = m.positions[from[i]];
                tile.normals[i] = m.normals[from[i]];
                if (uvs) {
                    tile.uvs[i] = m.uvs[from[i]];
                }
                if (colors) {
                    tile.colors[i] = m.colors[from[i]];
                }
            }
            tile.Changed();
        }
    }
    // Lit, and the key light's shadow fitted, as for the whole ground, whichever tiles lie in reach.
    const tivra::Bounds reach = ground->WorldBounds();
    for (tivra::MeshRenderer* r : Tiles()) {
        r->material = ground->material;
        r->castShadows = ground->castShadows;
        r->lightBounds = reach;
        r->wholeBounds = reach;
    }
    source = whole;
    cutIndices = whole->indices;
    followed = whole->Version();
    positionsFollowed = whole->positions.size();
}

bool TerrainTiles::SameCut(const tivra::Mesh& whole) const {
    if (!source || whole.positions.size() != positionsFollowed || whole.indices != cutIndices) {
        return false;
    }
    if (&whole == source.get()) {
        return true;
    }
    // A triangle's tile is chosen by its middle across the ground, so the same triangles over the same grid of
    // vertices (whatever their heights) fall into the same tiles.
    const std::vector<tivra::Vec3>& cut = source->positions;
    for (size_t i = 0; i < cut.size(); ++i) {
        if (whole.positions[i].x != cut[i].x || whole.positions[i].z != cut[i].z) {
            return false;
        }
    }
    return true;
}

std::vector<tivra::MeshRenderer*> TerrainTiles::Tiles() const {
    std::vector<tivra::MeshRenderer*> out;
    for (size_t i = 0; i < shownTiles && i < tiles.size(); ++i) {
        if (tivra::SceneObject* o = tiles[i].TryGet()) {
            out.push_back(o->GetComponent<tivra::MeshRenderer>());
        }
    }
    return out;
}

void TerrainTiles::Cut(const tivra::MeshPtr& whole) {
    const tivra::Mesh& m = *whole;
    const tivra::Bounds& box = m.LocalBounds();
    const float width = std::max(box.max.x - box.min.x, 1e-3f), depth = std::max(box.max.z - box.min.z, 1e-3f);
    // Each triangle goes to the tile under its middle, with its corners in their order, so that every triangle is
    // drawn as the whole mesh draws it.
    constexpr int kTiles = kTilesASide * kTilesASide;
    std::vector<std::vector<uint32_t>> triangles(kTiles);
    for (std::vector<uint32_t>& list : triangles) {
        list.reserve(m.indices.size() / kTiles + 64);
    }
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const tivra::Vec3 middle =
            (m.positions[m.indices[i]] + m.positions[m.indices[i + 1]] + m.positions[m.indices[i + 2]]) / 3.0f;
        const int tx = std::clamp(int((middle.x - box.min.x) / width * kTilesASide), 0, kTilesASide - 1);
        const int tz = std::clamp(int((middle.z - box.min.z) / depth * kTilesASide), 0, kTilesASide - 1);
        triangles[size_t(tz * kTilesASide + tx)].insert(triangles[size_t(tz * kTilesASide + tx)].end(),
                                                        {m.indices[i], m.indices[i + 1], m.indices[i + 2]});
    }
    sourceVertices.clear();
    size_t next = 0;
    std::vector<uint32_t> at(m.positions.size());
    std::vector<size_t> stamp(m.positions.size(), 0);
    for (const std::vector<uint32_t>& list : triangles) {
        if (list.empty()) {
            continue;
        }
        auto tile = std::make_shared<tivra::Mesh>();
        tile->name = "ground tile";
        std::vector<uint32_t>& from = sourceVertices.emplace_back();
        // A tile's grid has about as many vertices as triangles halved, and a row and a column more.
        const size_t vertices = list.size() / 6 + 2 * size_t(std::sqrt(float(list.size()) / 6)) + 2;
        from.reserve(vertices);
        tile->positions.reserve(vertices);
        tile->normals.reserve(vertices);
        tile->uvs.reserve(m.uvs.empty() ? 0 : vertices);
        tile->colors.reserve(m.colors.empty() ? 0 : vertices);
        tile->indices.reserve(list.size());
        for (uint32_t v : list) {
            if (stamp[v] != next + 1) {
                stamp[v] = next + 1;
                at[v] = uint32_t(from.size());
                from.push_back(v);
                tile->positions.push_back(m.positions[v]);
                tile->normals.push_back(m.normals[v]);
                if (m.uvs.size() == m.positions.size()) {
                    tile->uvs.push_back(m.uvs[v]);
                }
                if (m.colors.size() == m.positions.size()) {
                    tile->colors.push_back(m.colors[v]);
                }
            }
            tile->indices.push_back(at[v]);
        }
        tile->Changed();
        if (next == tiles.size()) {
            tivra::SceneObject* o = Owner().CreateChild("GroundTile");
            o->AddComponent<tivra::MeshRenderer>();
            tiles.push_back(tivra::Ref(o));
        }
        tivra::SceneObject* o = tiles[next].TryGet();
        ++next;
        if (!o) {
            continue;
        }
        o->SetActive(true);
        o->layer = Owner().layer;
        o->GetComponent<tivra::MeshRenderer>()->mesh = tile;
    }
    for (size_t i = next; i < tiles.size(); ++i) {
        if (tivra::SceneObject* o = tiles[i].TryGet()) {
            o->SetActive(false);
        }
    }
    shownTiles = next;
}

}  // namespace Tivra3PrimeGolf
