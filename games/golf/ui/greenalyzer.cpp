/*
 * Builds a mesh of slope-coloured lines over the green around the flag. Show calls Populate only
 * while hasBeenPopulated is false; Populate walks outward from the flag, stores the points in
 * nodes, links neighbours into edges and hands the coloured lines to the renderer's mesh. Hide
 * just switches the renderer's object off, so showing the grid again needs no rebuild. Clear
 * empties the grid and makes the next Show build afresh, but leaves isShown as it is.
 */
#include "games/golf/ui/greenalyzer.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/golf/course/hole.h"

namespace Tivra3PrimeGolf {
namespace {

constexpr float kFeetPerMetre = 3.28084f;
// The origin snaps to a two-foot lattice.
constexpr float kTwoFootLattice = 1.64042f;

float SnapToLattice(float v) {
    return std::nearbyint(v * kTwoFootLattice) / kTwoFootLattice;
}

}  // namespace

float Greenalyzer::SlopeOf(float heightDelta) const {
    // The power is taken of the magnitude and the sign put back after, as a negative base with a
    // fractional power gives NaN. With the defaults a 0.025 metre drop is 0.5 of maxSlope and
    // gives about 0.35.
    const float g = heightDelta / maxSlope;
    const float s = std::pow(std::fabs(g), slopePow);
    return g < 0 ? -s : s;
}

int Greenalyzer::ColorIndex(float slope) const {
    if (colors.empty()) {
        return 0;
    }
    // With five colours a slope of 0.35 gives 1.75, so entry 2; slopes of 1 and beyond are clamped
    // to the last entry.
    const int index = int(std::nearbyint(std::fabs(slope) * float(colors.size())));
    return std::clamp(index, 0, int(colors.size()) - 1);
}

void Greenalyzer::Clear() {
    hasBeenPopulated = false;
    nodes.clear();
    edges.clear();
    dm.Clear();
    if (tivra::MeshRenderer* r = renderer.TryGet()) {
        dm.Apply(r->mesh);
    }
}

void Greenalyzer::Populate(const Hole& hole, const GolfColliderTuningLibrary& colliders) {
    if (turboDrive) {
        return;
    }
    Clear();
    const TerrainField& terrain = hole.Terrain();
    auto heightAt = [&](Vec3 p) { return std::max(terrain.WorldHeight(p), kWaterHeight); };
    Vec3 origin = hole.CurrentFlag().position;
    origin.x = SnapToLattice(origin.x);
    origin.z = SnapToLattice(origin.z);
    origin.y = heightAt(origin);
    const float step = stepFeet / kFeetPerMetre;
    std::deque<Node> frontier{Node{{0, 0}, origin}};
    std::unordered_map<NodeKey, bool, KeyHash> inFrontier{{NodeKey{0, 0}, true}};
    // The walk is breadth-first, so if the cap is reached the points kept are those fewest steps
    // from the flag. The flag's own point goes in without a surface test.
    while (!frontier.empty() && nodes.size() < size_t(kMaxNodes)) {
        const Node node = frontier.front();
        frontier.pop_front();
        inFrontier.erase(node.key);
        const NodeKey around[4] = {{node.key.x - 1, node.key.y},
                                   {node.key.x, node.key.y - 1},
                                   {node.key.x + 1, node.key.y},
                                   {node.key.x, node.key.y + 1}};
        for (const NodeKey& k : around) {
            if (inFrontier.count(k) || nodes.count(k)) {
                continue;
            }
            // Placed from the origin by whole steps, so rounding does not pile up along the walk;
            // the key's y runs along world z.
            Vec3 p = origin + Vec3(float(k.x), 0, float(k.y)) * step;
            if (hole.GetSurface(p, false, colliders) == ESurfaceType::Green) {
                p.y = heightAt(p);
                frontier.push_back(Node{k, p});
                inFrontier[k] = true;
            }
        }
        nodes[node.key] = node;
    }
    dm.Clear();
    for (const auto& [key, node] : nodes) {
        // Looking only towards higher x and y gives each link once; its slope is positive when the
        // ground falls that way.
        for (const NodeKey other : {NodeKey{key.x + 1, key.y}, NodeKey{key.x, key.y + 1}}) {
            auto it = nodes.find(other);
            if (it != nodes.end()) {
                edges.push_back(Edge{key, other, SlopeOf(node.pos.y - it->second.pos.y)});
            }
        }
    }
    for (const Edge& edge : edges) {
        tivra::Color c = colors.empty() ? tivra::Color::White() : colors[size_t(ColorIndex(edge.slope))];
        // Flat links stay faintly visible at 0.16, and opacity tops out once the slope reaches
        // 0.64.
        c.a = std::clamp(0.16f + std::fabs(edge.slope), 0.16f, 0.8f);
        dm.AddLine(nodes[edge.a].pos + offset, nodes[edge.b].pos + offset, lineWidth, c);
    }
    if (tivra::MeshRenderer* r = renderer.TryGet()) {
        dm.Apply(r->mesh);
    }
    hasBeenPopulated = true;
}

void Greenalyzer::Show(const Hole& hole, const GolfColliderTuningLibrary& colliders) {
    if (!hasBeenPopulated) {
        Populate(hole, colliders);
        hasBeenPopulated = true;
    }
    if (!isShown) {
        isShown = true;
        if (tivra::MeshRenderer* r = renderer.TryGet()) {
            r->Owner().SetActive(true);
        }
    }
}

void Greenalyzer::Hide() {
    if (isShown) {
        isShown = false;
        if (tivra::MeshRenderer* r = renderer.TryGet()) {
            r->Owner().SetActive(false);
        }
    }
}

}  // namespace Tivra3PrimeGolf
