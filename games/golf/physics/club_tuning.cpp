/*
 * Turns the authored club numbers into the values a shot reads and picks the tuning for a lie.
 * Validation runs from the library through each club to its base and alternatives, and must run
 * again after an authored value changes, because the metres and radian curves are stored rather
 * than worked out on reading. Lookups return references into the library, so changing its lists
 * can leave them dangling.
 */
#include "games/golf/physics/club_tuning.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/format.h"

namespace Tivra3PrimeGolf {
namespace {

constexpr float kRpmToRadiansPerSecond = 0.10471976f;

// Keys at spin input 1, 0 and -1, flat tangents.
tivra::AnimationCurve SpinCurve(Vec3 rpm) {
    // The vector's z goes to input -1 and its x to +1. The values are radians per second: 3000 rpm
    // becomes about 314.16.
    return tivra::AnimationCurve({{-1, rpm.z * kRpmToRadiansPerSecond, 0, 0},
                                  {0, rpm.y * kRpmToRadiansPerSecond, 0, 0},
                                  {1, rpm.x * kRpmToRadiansPerSecond, 0, 0}});
}

}  // namespace

std::string ExecuteTuning::ToString() const {
    return tivra::Format("RainbowWidth: {0} NeedleSpeed: {1}", rainbowWidth, needleSpeed);
}

void ClubSubTuning::OnValidate(const std::string& validatedName, const ClubSubTuning* base) {
    name = validatedName;
    backspinDistCoef = {1.05f, 1, 0.95f};
    // Copies the authored numbers, not the derived ones, so the curves below are built afresh.
    // Whatever an alternative had in these fields is overwritten, while its distance and loft
    // curves remain its own.
    if (base) {
        backspinRPM = base->backspinRPM;
        groundBackspinRPM = base->groundBackspinRPM;
        sidespinControlRPM = base->sidespinControlRPM;
        groundSidespinControlRPM = base->groundSidespinControlRPM;
        nudgeCurve = tivra::AnimationCurve(base->nudgeCurve.Keys());
    }
    // Yards to metres: 100 becomes 91.44.
    maxDist = maxDistYds * 0.9144f;
    backspinRpsCurve = SpinCurve(backspinRPM);
    groundBackspinRpsCurve = SpinCurve(groundBackspinRPM);
    sidespinControl = sidespinControlRPM * kRpmToRadiansPerSecond;
    groundSidespinControl = groundSidespinControlRPM * kRpmToRadiansPerSecond;
}

// The first alternative in list order that names the surface wins; priority plays no part here.
const ClubSubTuning& ClubTuning::GetSubTuning(ESurfaceType surfaceType) const {
    for (const ClubAltTuning& alt : altTunings) {
        if (std::find(alt.surfaceTypes.begin(), alt.surfaceTypes.end(), surfaceType) != alt.surfaceTypes.end()) {
            return alt;
        }
    }
    return baseTuning;
}

void ClubTuning::OnValidate() {
    baseTuning.OnValidate(name, nullptr);
    for (ClubAltTuning& alt : altTunings) {
        std::string joined;
        for (const ESurfaceType type : alt.surfaceTypes) {
            joined += (joined.empty() ? "" : ",") + std::string(SurfaceName(type));
        }
        alt.OnValidate(joined, &baseTuning);
    }
}

const ClubTuning& ClubTuningLibrary::GetClub(int clubIndex) const {
    // Must come before the clamp, whose upper bound would be -1 on an empty list, below its lower
    // bound.
    if (clubs.empty()) {
        throw std::out_of_range("ClubTuningLibrary.GetClub: the library has no clubs");
    }
    return clubs[size_t(std::clamp(clubIndex, 0, int(clubs.size()) - 1))];
}

void ClubTuningLibrary::OnValidate() {
    for (ClubTuning& club : clubs) {
        club.OnValidate();
    }
}

}  // namespace Tivra3PrimeGolf
