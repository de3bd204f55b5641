#pragma once
// The green reader: a grid of lines over the green, one foot apart, each coloured by the slope between its two ends.
// The grid is every lattice point of the green reachable from the flag through green points, at most 10,000, built
// the first time it shows on a hole and kept until the next hole.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/golf/ui/proto_dynamic_mesh.h"

namespace tivra {
class MeshRenderer;
}

namespace Tivra3PrimeGolf {

class Hole;
class GolfColliderTuningLibrary;

class Greenalyzer : public tivra::Component {
public:
    static constexpr int kMaxNodes = 10000;
    static constexpr float kWaterHeight = 9;

    struct NodeKey {
        int32_t x = 0, y = 0;
        bool operator==(const NodeKey& o) const { return x == o.x && y == o.y; }
    };
    struct Node {
        NodeKey key;
        Vec3 pos{0};
    };
    struct Edge {
        NodeKey a, b;
        float slope = 0;
    };

    float stepFeet = 1;
    Vec3 offset{0, 0.002f, 0};
    std::vector<tivra::Color> colors;  // by slope, lowest first
    float lineWidth = 0.02f;
    float maxSlope = 0.05f;
    float slopePow = 1.5f;
    bool turboDrive = false;  // the turbo drive shows no grid
    tivra::Ref<tivra::MeshRenderer> renderer;

    // The slope of a link whose ends differ by `heightDelta` metres, signed, and the ramp entry it takes.
    float SlopeOf(float heightDelta) const;
    int ColorIndex(float slope) const;

    // Fills the grid from the hole's flag; the surface test is the hole's own.
    void Populate(const Hole& hole, const GolfColliderTuningLibrary& colliders);
    void Show(const Hole& hole, const GolfColliderTuningLibrary& colliders);
    void Hide();
    void Clear();
    bool IsShown() const { return isShown; }
    size_t NodeCount() const { return nodes.size(); }
    const std::vector<Edge>& Edges() const { return edges; }
    const ProtoDynamicMesh& Builder() const { return dm; }

private:
    struct KeyHash {
        size_t operator()(const NodeKey& k) const {
            return std::hash<int64_t>()((int64_t(k.x) << 32) ^ int64_t(uint32_t(k.y)));
        }
    };
    std::unordered_map<NodeKey, Node, KeyHash> nodes;
    std::vector<Edge> edges;
    ProtoDynamicMesh dm;
    bool hasBeenPopulated = false, isShown = false;
};

}  // namespace Tivra3PrimeGolf
