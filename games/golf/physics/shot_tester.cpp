#include "games/golf/physics/shot_tester.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace Tivra3PrimeGolf {
namespace {

constexpr float kMetresToYards = 1 / 0.9144f;
constexpr float kMetresToFeet = 3.28084f;
constexpr float kMetresPerSecondToMph = 2.236936f;
constexpr float kRadiansPerSecondToRpm = 9.549297f;

float ElevationDegrees(Vec3 v) {
    return Degrees(std::atan2(v.y, LengthXZ(v)));
}

}  // namespace

float GolfGlobals::SampleHeight(Vec3 v, float height, const TerrainField* terrain, std::optional<float> minHeight) {
    if (!terrain || terrain->Heights().empty()) {
        return 0;
    }
    float h = terrain->WorldHeight(v);
    if (minHeight && *minHeight > h) {
        h = *minHeight;
    }
    return h + height;
}

std::string GolfGlobals::GenerateMSpaceNumberString(int64_t number, const std::string& mspace,
                                                    const std::string& postCommaSpace) {
    const std::string grouped = tivra::FormatGrouped(double(number), 0);
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t comma = grouped.find(',', start);
        const std::string group = grouped.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        out += "<mspace=" + mspace + ">" + group + "</mspace>";
        if (comma == std::string::npos) {
            break;
        }
        out += ",<space=" + postCommaSpace + ">";
        start = comma + 1;
    }
    return out;
}

void GolfGlobals::Log(bool flag, const std::string& message) {
    if (flag) {
        tivra::Log::Info(message);
    }
}

void ShotTester::Validate(const Hole* hole) {
    spin = glm::clamp(spin, Vec2(-1), Vec2(1));
    twist = std::clamp(twist, -1.0f, 1.0f);
    switch (shotContext.type) {
        case EShotType::Tee:
            if (hole && !hole->Layout().tees.empty()) {
                position = hole->CurrentTee().ballPoint;
            }
            break;
        case EShotType::None:
        case EShotType::Strike:
        case EShotType::Putt:
            break;
        default:
            throw std::out_of_range("ShotContext");
    }
    isDirty = true;
}

void ShotTester::Run(const PhysicsWorld& world, int gen) {
    if (clubIndex >= 0 && clubIndex < world.clubs.Count()) {
        clubName = world.clubs.GetClub(clubIndex).name;
    }
    ShotParams shot;
    shot.shotContext = shotContext;
    shot.clubIndex = clubIndex;
    shot.startPosition = position;
    shot.aimPoint = aimPoint;
    shot.power = power;
    shot.spin = spin;
    shot.twist = twist;
    shot.needle = needle;
    GolfPhysics::CalculateAdditionalLoft(world, shot);
    launchMoment = GolfPhysics::CalculateLaunchMoment(
        world, gen, shot, GolfPhysics::LiveShotOptions(aimPoint.y, world.hole.CurrentFlag().position));
    distanceToTarget = Length(aimPoint - position);
    distanceToTargetYds = distanceToTarget * kMetresToYards;
    launchSpeed = Length(launchMoment.velocity);
    launchSpeedMph = launchSpeed * kMetresPerSecondToMph;
    launchAngle = ElevationDegrees(launchMoment.velocity);
    launchSpinRPM = Length(launchMoment.angularVelocity) * kRadiansPerSecondToRpm;
    bounceLog.clear();
    maxHeight = 0;
    BallMoment moment = launchMoment;
    float clock = 0;
    bool landed = false;
    Vec3 before = moment.velocity;
    while (moment.IsLive() && clock < 60) {
        before = moment.velocity;
        GolfPhysics::StepLiveBall(world, gen, moment, clock);
        maxHeight = std::max(maxHeight, moment.position.y - position.y);
        if (moment.bounced) {
            bounceLog.push_back(before);
            if (!landed) {
                landed = true;
                landAngle = -ElevationDegrees(before);
                landSpeedMph = Length(before) * kMetresPerSecondToMph;
            }
        }
    }
    maxHeightYards = maxHeight * kMetresToYards;
    maxHeightFeet = maxHeight * kMetresToFeet;
}

}  // namespace Tivra3PrimeGolf
