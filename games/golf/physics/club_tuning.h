#pragma once
// The clubs: for each, a base tuning and alternatives for particular lies, with the curves that turn a shot's
// distance and spin input into loft and spin.

#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "games/golf/course/golf_vector.h"
#include "games/golf/course/surface_type.h"

namespace Tivra3PrimeGolf {

enum class EShotType : int { None = 0, Tee = 1, Strike = 2, Putt = 3 };

enum class EClubVisState : int { Driver = 0, Wood = 1, Iron = 2, Wedge = 3, Putter = 4 };

// The swing meter's modifiers.
struct ExecuteTuning {
    float rainbowWidth = 0;
    float needleSpeed = 0;
    float rainbowWidthMul = 1;
    float needleSpeedMul = 1;

    void Set(const ExecuteTuning& rhs) {
        rainbowWidth = rhs.rainbowWidth;
        needleSpeed = rhs.needleSpeed;
    }
    void Apply(const ExecuteTuning& rhs) {
        rainbowWidth = rainbowWidth * rhs.rainbowWidthMul + rhs.rainbowWidth;
        needleSpeed = needleSpeed * rhs.needleSpeedMul + rhs.needleSpeed;
    }
    std::string ToString() const;
};

class ClubSubTuning {
public:
    static constexpr float kTwistToTwistAngleCoef = 5;
    static constexpr float kAimToSpinMag = 2;
    static constexpr float kErrorToAngleMag = 4;
    static constexpr float kErrorToSpinMag = 2;

    std::string name;
    int priority = 100;
    float maxDistYds = 100;
    tivra::AnimationCurve loftCurveLow, loftCurveMid, loftCurveHigh;
    Vec3 backspinRPM{0};
    Vec3 groundBackspinRPM{0};
    float sidespinControlRPM = 600;
    float groundSidespinControlRPM = 0;
    ExecuteTuning executeTuning;
    Vec3 backspinDistCoef{1.05f, 1, 0.95f};
    Vec2 stanceRange{-1, 1};
    tivra::AnimationCurve nudgeCurve{{{0, 0}, {1, 1}}};

    // Derived when validated.
    float maxDist = 0;
    tivra::AnimationCurve backspinRpsCurve, groundBackspinRpsCurve;
    float sidespinControl = 0;
    float groundSidespinControl = 0;

    // Fills the derived values; an alternative takes its spins and nudge curve from its base.
    void OnValidate(const std::string& validatedName, const ClubSubTuning* base);
};

class ClubAltTuning : public ClubSubTuning {
public:
    std::vector<ESurfaceType> surfaceTypes;
};

class ClubTuning {
public:
    std::string name = "ClubeeMcClubface";
    std::string render;  // the club's picture, by its name among the game's pictures
    std::vector<EShotType> validShotContextTypes;
    std::vector<ESurfaceType> validSurfaceTypes;
    ClubSubTuning baseTuning;
    std::vector<ClubAltTuning> altTunings;
    tivra::AnimationCurve powerToBackSpinRatio, powerToSideSpinRatio;
    std::string strikeSoundPerfect, strikeSoundOkay, strikeSoundBad;
    bool playSwingSoundOnImpact = false;
    EClubVisState clubVisState = EClubVisState::Iron;

    const ClubSubTuning& GetSubTuning(ESurfaceType surfaceType) const;
    void OnValidate();
    // An authoring hook kept for the club's data: a club has nothing to mend, so it changes nothing.
    void Fixup() {}
};

class ClubTuningLibrary {
public:
    std::vector<ClubTuning> clubs;

    // The club at the index clamped into the list; throws std::out_of_range on an empty library.
    const ClubTuning& GetClub(int clubIndex) const;
    int Count() const { return int(clubs.size()); }
    void OnValidate();
    // An authoring hook kept for the library's data; it changes nothing.
    void Fixup() {}
};

}  // namespace Tivra3PrimeGolf
