#pragma once
// One hole as the ball and the flow see it: its ground and paint, the loops that bound it, its cart paths and
// colliders, its tees, flags and aim paths. It answers what lies at a point (surface, out of bounds, cart path) and
// chooses the tee and the flag a hole is played from.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "games/golf/course/golf_collider.h"
#include "games/golf/course/golf_spline.h"
#include "games/golf/course/hole_tuning.h"
#include "games/golf/course/range_target.h"
#include "games/golf/course/surface_type.h"
#include "games/golf/course/terrain_field.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeGolf {

struct Tee {
    TeeTuning tuning;
    Vec3 ballPoint{0};
    float yawDegrees = 0;        // the tee box faces along +z turned by this
    Vec3 initialTargetPoint{0};  // zero: none
    Vec3 initialOverheadCameraPoint{0};
};

struct Flag {
    FlagTuning tuning;
    Vec3 position{0};  // the cup, on the ground
};

struct CoursePathNode {
    Vec3 position{0};
    bool isDiscontinuous = false;
};

struct CoursePath {
    std::vector<CoursePathNode> nodes;
};

// A camera marker: where an overhead or putting view stands and what it looks at.
struct CameraNode {
    Vec3 position{0};
    Vec3 lookAt{0};
};

// A rectangle (centre, half sizes on x and z) inside which the overhead camera is kept.
struct CameraBounds {
    Vec3 centre{0};
    Vec2 halfSize{50, 50};
};

// A tree as drawn: its trunk and canopy colliders are in the hole's collider list.
struct TreeProp {
    Vec3 foot{0};
    float trunkHeight = 4;
    float canopyRadius = 3;
    bool palm = false;
    // Its two colliders' places in the hole's list (-1: none).
    int trunkCollider = -1, canopyCollider = -1;
};
// Adds the tree's trunk (a cylinder from half a metre under its foot) and canopy (a ball round the crown) to the
// colliders, and notes where they went.
void AddTreeColliders(TreeProp& tree, std::vector<GolfCollider>& colliders);

enum class ETargetGenerationMode : int { FullRandomSchedule = 0, PickFixedSet = 1, SpecificFixedSet = 2 };

struct HoleLayout {
    HoleTuningFull tuning;
    TerrainField terrain;
    std::array<ESurfaceType, kLayerCount> surfaceTypeMapping{};
    std::vector<Tee> tees;
    std::vector<Flag> flags;
    std::vector<CoursePath> aimPaths;
    std::vector<GolfSpline> oobLoops;
    std::vector<GolfSpline> cartPaths;
    std::vector<GolfCollider> colliders;
    std::vector<TreeProp> trees;
    std::vector<Vec3> puttingStarts;
    std::vector<CameraBounds> cameraBoundsList;
    CameraNode overheadCameraNode;
    // Range targets: the way the hole chooses them, its fixed sets, and the spots a schedule may fill.
    ETargetGenerationMode targetGenerationMode = ETargetGenerationMode::PickFixedSet;
    std::vector<std::vector<RangeTarget>> fixedTargetSets;
    int potentialTargetGroupCount = 0;
    std::vector<PotentialTargetComplex> potentialTargets;
    TargetSchedule targetSchedule;
    // The hole is played under rain: the day's light dims and rain falls before the camera (no score reads it).
    bool rain = false;
};

class Hole {
public:
    static constexpr float kGetSurfaceScale = 1.0009765625f;
    static constexpr int kSurfaceColliderCacheRes = 256;

    explicit Hole(HoleLayout layout);

    const HoleLayout& Layout() const { return layout; }
    const TerrainField& Terrain() const { return layout.terrain; }
    const std::vector<GolfCollider>& Colliders() const { return layout.colliders; }

    // With `dbg`, the blend it read is written there: each layer present, then the two strongest and the answer.
    ESurfaceType GetSurface(Vec3 point, bool checkSplines, const GolfColliderTuningLibrary& tunings,
                            std::string* dbg = nullptr) const;
    bool IsOutOfBounds(Vec3 point) const { return IsOutOfBounds(point, nullptr); }
    // With `dbg`, each test it made is shown as a labelled post at the point, 1 m tall for the test along x and
    // 1.1 m for the one along z, "OOB: <forward parity>,<backward parity> isects:<forward>, <backward>".
    using DebugPillar = std::function<void(Vec3 foot, float height, const std::string& label)>;
    bool IsOutOfBounds(Vec3 point, const DebugPillar* dbg) const;
    // The collider type of the cart path under the point, when there is one.
    std::optional<GolfCollider::EType> CheckSurfaceColliders(Vec3 point) const;
    Vec3 GetSurfaceNormalAt(Vec3 point) const { return layout.terrain.NormalAt(point); }

    // Chooses the tee and the flag: an override of 1 or more wins, then the sequence's index, else a draw.
    std::string BeginHole(int teeOverride, int flagOverride, int sequencedTee, int sequencedFlag,
                          Tivra3PrimeAPI::Tivra3PrimeRandom& primary);
    void SetCurrentFlag(int index);
    const Tee& CurrentTee() const { return layout.tees[size_t(teeIndex)]; }
    const Flag& CurrentFlag() const { return layout.flags[size_t(flagIndex)]; }
    int TeeIndex() const { return teeIndex; }
    int FlagIndex() const { return flagIndex; }

    // Where a ray from `origin` first meets the ground or the floor height (the water's), within `maxDistance`
    // metres: stepped 2 m at a time, then narrowed by halving.
    std::optional<Vec3> RayGroundHit(Vec3 origin, Vec3 direction, float floorHeight, float maxDistance = 1500) const;

    // The default aim: a point at the radius from the origin along the aim paths, nearest the flag.
    Vec3 FindPointOnPath(Vec3 origin, float radius) const;

    // Range targets. `targetsInPlay` is false in every mode but the one that plays them: the hole then has none.
    // The title hole (the one just loaded) shows the first fixed set without a draw.
    void PopulateTargets(bool isTitle, bool targetsInPlay, const TargetTuningLibrary& library,
                         Tivra3PrimeAPI::Tivra3PrimeRandom& primary);
    void ClearTargets();
    void RegisterTarget(const RangeTarget& target);
    // "RTSO" n of 1 or more: the fixed set n - 1, wrapped to the hole's sets (0 when it has none).
    void UseSpecificFixedSet(int setOverride);
    int FixedSetToUse() const { return fixedSetToUse; }
    const std::vector<RangeTarget>& Targets() const { return targets; }
    std::vector<RangeTarget>& Targets() { return targets; }
    // Told of each target placed (true) and each cleared (false), in order.
    std::function<void(const RangeTarget&, bool)> targetRegistration;

    // Takes the trees out of the hole, their solids with them: nothing of them is drawn or met by the ball.
    void HideTrees();

    // The table that decides between the two strongest paint layers of a blend.
    static const std::array<std::array<float, 11>, 11>& SurfaceTestingThresholds();

    // Tools for whoever shapes a hole (the game never calls them).
    // The middle of a group of the spots a schedule may fill: their average, on the ground and 10 m up at least.
    Vec3 CenterPotentialTargetGroup(int group) const;
    // Lays the whole ground flat at 0.25 m above the terrain's own height; the paint stays.
    void Flatten();
    // The strongest paint layer of one paint cell, as the surface of the same number; _INVALID with no paint.
    ESurfaceType CalcSurfaceAtCoord(int ix, int iz) const;
    // Colours of the debug drawing: each surface's, and the ground's under the water.
    struct DebugPalette {
        std::array<tivra::Color, kSurfaceCount> surfaces{};
        tivra::Color water = tivra::Color::White();
        float waterHeight = 9;  // the world height of the water's surface
    };
    using DebugLine = std::function<void(Vec3, Vec3, tivra::Color)>;
    // A paint cell's layers: a post at the cell for each layer present, as tall in metres as its weight and in the
    // colour of the surface its layer maps to, and a cross on the water level when the ground lies under it.
    // Returns its log line, "[x,z]" then "layer: weight, " for each layer present.
    std::string DbgDrawTerrainCoord(const DebugLine& draw, const DebugPalette& palette, int ix, int iz) const;
    // The same for the four paint cells round a point, their lines one after another.
    std::string DbgDrawTerrainCorners(const DebugLine& draw, const DebugPalette& palette, Vec3 point) const;

private:
    void BuildSurfaceColliderCache();
    int CacheCell(float coordinate) const;

    HoleLayout layout;
    int teeIndex = 0;
    int flagIndex = 0;
    int fixedSetToUse = -1;
    std::vector<RangeTarget> targets;
    std::vector<std::array<int, 2>> surfaceColliderCache;  // 256 x 256 cells: lowest and highest segment index
};

}  // namespace Tivra3PrimeGolf
