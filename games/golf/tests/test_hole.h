#pragma once
// A small hole for the ball's tests: flat or tilted ground 12 m up, fairway paint with a round green about the flag,
// optional water, bunker, loops and colliders, and the game's own tunings.

#include <cstring>
#include <functional>
#include <memory>

#include "games/golf/course/hole.h"
#include "games/golf/physics/authored_tunings.h"
#include "games/golf/physics/golf_physics.h"

namespace Tivra3PrimeGolf::testing {

struct TestHoleSpec {
    float size = 200;
    int samples = 101;
    std::function<float(float x, float z)> height = [](float, float) { return 3.0f; };  // over the base of 9
    Vec3 flag{0, 0, 60};                                                                // y filled from the ground
    float greenRadius = 12;
    std::vector<GolfSpline> oobLoops;
    std::vector<GolfSpline> cartPaths;
    std::vector<GolfCollider> colliders;
    std::vector<TreeProp> trees;
    // The boxes the planning camera is kept in.
    std::vector<CameraBounds> cameraBounds;
    // The paint layer at a point, when not fairway or green.
    std::function<int(float x, float z)> paint;
};

inline std::unique_ptr<Hole> MakeTestHole(const TestHoleSpec& spec = {}) {
    HoleLayout layout;
    layout.tuning.assetName = "TestHole";
    std::vector<float> heights;
    const float spacing = spec.size / float(spec.samples - 1);
    for (int z = 0; z < spec.samples; ++z) {
        for (int x = 0; x < spec.samples; ++x) {
            heights.push_back(spec.height(-spec.size / 2 + float(x) * spacing, -spec.size / 2 + float(z) * spacing));
        }
    }
    layout.terrain = TerrainField(spec.samples, spec.size, 9.0f, heights);
    const int res = 128;
    std::vector<std::array<uint8_t, kLayerCount>> texels(size_t(res) * size_t(res));
    for (int z = 0; z < res; ++z) {
        for (int x = 0; x < res; ++x) {
            const float wx = -spec.size / 2 + (float(x) + 0.5f) * spec.size / float(res);
            const float wz = -spec.size / 2 + (float(z) + 0.5f) * spec.size / float(res);
            int layer = DistanceXZ(Vec3(wx, 0, wz), spec.flag) < spec.greenRadius ? 2 : 4;
            if (spec.paint && spec.paint(wx, wz) >= 0) {
                layer = spec.paint(wx, wz);
            }
            texels[size_t(z) * size_t(res) + size_t(x)][size_t(layer)] = 255;
        }
    }
    layout.terrain.SetSplat(res, texels);
    for (int i = 0; i < kLayerCount; ++i) {
        layout.surfaceTypeMapping[size_t(i)] = ESurfaceType(i);
    }
    Flag flag;
    flag.position = spec.flag;
    flag.position.y = layout.terrain.WorldHeight(spec.flag);
    layout.flags.push_back(flag);
    Tee tee;
    tee.tuning.par = 3;
    tee.ballPoint = Vec3(0, layout.terrain.WorldHeight(Vec3(0, 0, -80)), -80);
    layout.tees.push_back(tee);
    layout.oobLoops = spec.oobLoops;
    layout.cartPaths = spec.cartPaths;
    layout.colliders = spec.colliders;
    layout.cameraBoundsList = spec.cameraBounds;
    layout.trees = spec.trees;
    for (TreeProp& tree : layout.trees) {
        AddTreeColliders(tree, layout.colliders);
    }
    return std::make_unique<Hole>(std::move(layout));
}

// A loop of straight segments through the corners (handles on the points themselves).
inline GolfSpline PolygonLoop(const std::vector<Vec2>& corners,
                              GolfSpline::EPattern pattern = GolfSpline::EPattern::OOBLoop) {
    GolfSpline spline;
    spline.pattern = pattern;
    for (const Vec2& c : corners) {
        spline.controlPoints.push_back({c, Vec2(0), Vec2(0), Vec3(0), Vec3(0), Vec3(0)});
    }
    return spline;
}

struct Tunings {
    SurfaceTuningLibrary surfaces = MakeSurfaceTuningLibrary();
    GolfColliderTuningLibrary colliders = MakeColliderTuningLibrary();
    ClubTuningLibrary clubs = MakeClubTuningLibrary();
    GameTuning game = MakeGameTuning();

    PhysicsWorld World(const Hole& hole, Vec3 wind = Vec3(0)) const {
        return PhysicsWorld{hole, surfaces, colliders, clubs, game, wind};
    }
};

// The float's bits, for pinning results to the last bit.
inline uint32_t Bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace Tivra3PrimeGolf::testing
