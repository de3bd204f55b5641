/*
 * Turns the table's constants into points and bounds. A pocket's place is decoded from its number:
 * even lies at -x, odd at +x, and pocket / 2 is the row along z, so pocket 5 is the foot row at
 * +x, centred at (0.582, 0, 1.142). The area functions work on a ball's centre, so their bounds
 * are drawn in by the ball's radius and a small margin.
 */
#include "games/pool/physics/table_info.h"

#include <algorithm>
#include <cmath>

namespace Tivra3PrimePool {

using tivra::Vec3;

Vec3 TableInfo::PocketCentre(int pocket) {
    const float sx = pocket % 2 == 0 ? -1.0f : 1.0f;
    const int row = pocket / 2;  // 0 head, 1 side, 2 foot
    if (row == 1) {
        return {sx * (kHalfWidth + 0.04f), 0, 0};
    }
    const float sz = row == 0 ? -1.0f : 1.0f;
    return {sx * (kHalfWidth + 0.022f), 0, sz * (kHalfLength + 0.022f)};
}

Vec3 TableInfo::PocketTarget(int pocket) {
    const float sx = pocket % 2 == 0 ? -1.0f : 1.0f;
    const int row = pocket / 2;
    if (row == 1) {
        return {sx * (kHalfWidth + 0.01f), kBallRadius, 0};
    }
    const float sz = row == 0 ? -1.0f : 1.0f;
    return {sx * (kHalfWidth - 0.012f), kBallRadius, sz * (kHalfLength - 0.012f)};
}

Vec3 TableInfo::PocketCameraPosition(int pocket) {
    const Vec3 p = PocketCentre(std::clamp(pocket, 0, kPocketCount - 1));
    const Vec3 inward = glm::normalize(Vec3(-p.x, 0, -p.z * (pocket / 2 == 1 ? 0.0f : 0.6f)) + Vec3(0, 0, 1e-4f));
    return p + inward * 0.7f + Vec3(0, 0.5f, 0);
}

Vec3 TableInfo::RackCentre() {
    const float d = 2 * kBallRadius + 0.0002f;
    // Two row spacings past the apex: d is 0.05735 and a row is d * sqrt(3) / 2 = 0.0497, so the
    // centre lies 0.0993 beyond the foot spot.
    return FootSpot() + Vec3(0, 0, 2 * d * std::sqrt(3.0f) / 2);
}

bool TableInfo::InsideArea(MoveAreaType area, Vec3 p) {
    const float maxX = kHalfWidth - kBallRadius - 0.002f;
    const float maxZ = kHalfLength - kBallRadius - 0.002f;
    if (std::abs(p.x) > maxX || std::abs(p.z) > maxZ) {
        return false;
    }
    return area == MoveAreaType::General || p.z <= HeadSpot().z;
}

Vec3 TableInfo::AreaMin(MoveAreaType) {
    const float maxX = kHalfWidth - kBallRadius - 0.002f;
    const float maxZ = kHalfLength - kBallRadius - 0.002f;
    return {-maxX, kBallRadius, -maxZ};
}

Vec3 TableInfo::AreaMax(MoveAreaType area) {
    const float maxX = kHalfWidth - kBallRadius - 0.002f;
    const float maxZ = kHalfLength - kBallRadius - 0.002f;
    return {maxX, kBallRadius, area == MoveAreaType::Initial ? HeadSpot().z : maxZ};
}

Vec3 TableInfo::ClampToArea(MoveAreaType area, Vec3 p) {
    // The margin is 3 mm here against 2 mm in InsideArea, so a clamped point passes that test
    // despite rounding; a point exactly on the head string passes too.
    const float maxX = kHalfWidth - kBallRadius - 0.003f;
    const float maxZ = kHalfLength - kBallRadius - 0.003f;
    p.x = std::clamp(p.x, -maxX, maxX);
    p.z = std::clamp(p.z, -maxZ, area == MoveAreaType::Initial ? HeadSpot().z : maxZ);
    p.y = kBallRadius;
    return p;
}

}  // namespace Tivra3PrimePool
