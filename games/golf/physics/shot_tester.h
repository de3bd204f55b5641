#pragma once
// Golf's small shared services (ground height sampling, fixed-width digit text, the debug switches and their log)
// and the shot tester: a test shot set up on a hole (club, aim, power, spin, twist, needle) that is launched and
// flown with the game's own step and reports what it did, for tuning the clubs and for tests.

#include <optional>
#include <string>
#include <vector>

#include "games/golf/course/hole.h"
#include "games/golf/physics/golf_physics.h"

namespace Tivra3PrimeGolf {

class GolfGlobals {
public:
    static constexpr bool kDbgPopulation = true;
    static constexpr bool kDbgScoring = false, kDbgBallCollisions = false, kDbgDrops = false, kDbgNudge = false,
                          kDbgCamera = false, kDbgHighLevelFlow = false;

    // The terrain's height at the point (the world's, base included), raised to `minHeight` when that is higher,
    // plus `height`; 0 without a terrain or when it holds no heights.
    static float SampleHeight(Vec3 v, float height, const TerrainField* terrain,
                              std::optional<float> minHeight = std::nullopt);
    // The number in groups of three, each group in a fixed-width tag and the groups joined by a comma and a space
    // tag: "<mspace=M>1</mspace>,<space=S><mspace=M>234</mspace>".
    static std::string GenerateMSpaceNumberString(int64_t number, const std::string& mspace,
                                                  const std::string& postCommaSpace);
    // Logs only when the switch is on.
    static void Log(bool flag, const std::string& message);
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
    float launchAngle = 0, launchSpeed = 0, launchSpeedMph = 0, launchSpinRPM = 0;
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
