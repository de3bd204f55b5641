#pragma once
// Golf's small shared services (ground height sampling, sphere casts over a hole's solids, debug lines and shapes,
// the rows of a list made from its first, fixed-width digit text, the debug switches and their log) and the shot
// tester: a test shot set up on a hole (club, aim, power, spin, twist, needle) that is launched and flown with the
// game's own step and reports what it did, for tuning the clubs and for tests.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "games/golf/course/hole.h"
#include "games/golf/physics/golf_physics.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeGolf {

class GolfGlobals {
public:
    static constexpr bool kDbgPopulation = true;
    static constexpr bool kDbgPopulationRollTable = false, kDbgPopulationRollABunchOfSequences = false,
                          kDbgCamera = false, kDbgPuttCamera = false, kDbgPuttInteractions = false, kDbgScoring = false,
                          kDbgBallCollisions = false, kDbgUIRaycasts = false, kDbgDrops = false, kDbgNudge = false,
                          kDbgXRayVision = false, kDbgAiming = false, kDbgToggleStacks = false, kDbgHints = false,
                          kDbgPlayerAvatar = false, kDbgHighLevelFlow = false,
                          kDbgAimPointTrajectoryIncludesAll = false, kTestHoleOverrideDialog = false,
                          kDbgDynamicBundling = false;

    // The layers a cast can see. The hole's trees, rocks, buildings and poles are props; the golfer stands on his
    // own layer; the ground is the terrain.
    enum ELayer : uint32_t {
        kLayerTerrain = 1u << 0,
        kLayerProps = 1u << 1,
        kLayerPlayerAvatar = 1u << 2,
        kDefaultLayers = kLayerTerrain | kLayerProps | kLayerPlayerAvatar,
    };

    // What a cast runs against: the hole (its ground and its solids) and the solids standing in for the golfer.
    struct CastScene {
        const Hole* hole = nullptr;  // the caller holds the hole for as long as the cast runs
        std::span<const GolfCollider> avatar;
    };
    struct SphereHit {
        Vec3 point{0};  // where the sphere touches the solid
        Vec3 normal{0, 1, 0};
        float distance = 0;  // how far the sphere's centre travelled
        uint32_t layer = 0;
        int collider = -1;  // index among the hole's colliders or the avatar's; -1 for the ground
    };

    struct DbgDrawData {
        tivra::Color Color = tivra::Color::White();
        float Radius = 1;
        float Duration = 0;
    };
    struct SphereCastDrawData {
        tivra::Color colorNoCollision = tivra::Color::White();
        tivra::Color colorCollisionA = tivra::Color(0.5f, 0.5f, 0.5f, 1);
        tivra::Color colorCollisionB = tivra::Color(1, 0, 0, 1);
        tivra::Color colorCollisionC = tivra::Color(0, 1, 0, 1);
        tivra::Color colorCollisionD = tivra::Color::White();
        float Duration = 0;
    };
    // Where debug lines go: from, to, colour, seconds. None is set in the shipped game, so nothing is drawn.
    using LineSink = std::function<void(Vec3, Vec3, tivra::Color, float)>;
    static void SetLineSink(LineSink sink);

    // The terrain's height at the point (the world's, base included), raised to `minHeight` when that is higher,
    // plus `height`; without a terrain given, the active one's (the hole shown); 0 without one or when it holds no
    // heights.
    static float SampleHeight(Vec3 v, float height, const TerrainField* terrain,
                              std::optional<float> minHeight = std::nullopt);

    // A sphere of the radius swept from A toward B, as far as B: the first thing it touches on the default layers.
    // A solid the sphere already overlaps at A is not hit; nor is the ground when the sphere starts in it.
    static std::optional<SphereHit> SphereCast(const CastScene& scene, Vec3 A, Vec3 B, float radius,
                                               const SphereCastDrawData* dbgDraw = nullptr);
    // The same sweep on the layers of the mask, every solid it touches written into `hits` (as many as fit, in no
    // particular order, nothing allocated); returns how many were written.
    static int SphereCastAll(const CastScene& scene, Vec3 A, Vec3 B, float radius, uint32_t layerMask,
                             std::span<SphereHit> hits, const SphereCastDrawData* dbgDraw = nullptr);

    // Log or draw only when the switch is on.
    static void Log(bool flag, const std::string& message);
    static void DrawLine(bool flag, Vec3 start, Vec3 end, tivra::Color color, float duration);
    static void DrawRay(bool flag, Vec3 position, Vec3 direction, tivra::Color color, float duration);
    // Debug shapes as lines: a cross of three lines along the world's axes (forward is not used); a sphere as the
    // half circle from forward to back; a capsule as its side lines and a half circle at each end; a collider as
    // the shape it is (an upright cylinder as the capsule along its axis).
    static void DbgDrawPoint(Vec3 position, Vec3 forward, const DbgDrawData& drawData);
    static void DbgDrawSphere(Vec3 center, float radius, const DbgDrawData& dbgDraw);
    static void DbgDrawCapsule(Vec3 A, Vec3 B, float radius, const DbgDrawData& dbgDraw);
    static void DbgDrawCollider(const GolfCollider& collider, const DbgDrawData& drawData);

    // A list whose rows are made from its first: every other child of the row's parent goes at once (from the
    // last), and the first is hidden.
    static void PrepRows(tivra::SceneObject& firstRow, bool allowDestroyingAssets);
    // The next row: the hidden first row itself when it is its parent's only child, else a new row under the same
    // parent, placed as the first and made by `build` (the builder the first row was made by).
    static tivra::SceneObject& CloneRow(tivra::SceneObject& firstRow,
                                        const std::function<void(tivra::SceneObject&)>& build);

    // The number in groups of three, each group in a fixed-width tag and the groups joined by a comma and a space
    // tag: "<mspace=M>1</mspace>,<space=S><mspace=M>234</mspace>".
    static std::string GenerateMSpaceNumberString(int64_t number, const std::string& mspace,
                                                  const std::string& postCommaSpace);
};

class ShotTester {
public:
    enum class EType : int { AutoClub = 0, FixedClub = 1 };

    EType type = EType::AutoClub;
    ShotContext shotContext;
    std::vector<int> validClubs;
    int clubIndex = 0;
    std::string clubName;
    Vec3 position{0};
    Vec3 aimPoint{0};
    float power = 1;
    Vec2 spin{0};
    float twist = 0;
    float needle = 0;
    bool isDirty = false;

    // What the shot did.
    BallMoment launchMoment;
    float distanceToTarget = 0, distanceToTargetYds = 0;
    AdvanceBallOptions options;  // the options it was launched with: the live shot's
    float launchAngle = 0, launchSpeed = 0, launchSpeedMph = 0, launchSpinRPM = 0;
    Vec3 launchSpin{0}, launchGroundSpin{0};  // rad/s: the spin acting in the air and the one kept for the bounces
    float maxHeight = 0, maxHeightYards = 0, maxHeightFeet = 0;
    float landAngle = 0, landSpeedMph = 0;
    std::vector<Vec3> bounceLog;  // the ball's velocity at each bounce

    // Spin and twist held to -1..1; a tee shot stands on the hole's current tee. A context of no kind the game
    // knows is an argument error.
    void Validate(const Hole* hole);
    // Launches the shot with the live shot's options and flies it with the step until it rests or 60 s pass.
    void Run(const PhysicsWorld& world, int gen);
};

}  // namespace Tivra3PrimeGolf
