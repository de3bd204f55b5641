#pragma once
// The game's tuning: the needle's speeds, the swipe lengths, the streaks' excitement, the follow camera's offset,
// the power-ball rack's slow motion, and the net's feel.

#include <string>
#include <vector>
#include "engine/core/curve.h"

#include "engine/core/math.h"

namespace Tivra3PrimeBasketball {

enum class EFlyoffType {
    NormalShotMade = 0,
    BackboardShotMade = 1,
    SwishShotMade = 2,
    PowerupShotDoubleScore = 3,
    PowerupShotMegaBackboard = 4,
    PowerupShotMegaHoop = 5,
    TimeBonus = 6,
    PerfectRackBonus = 7,
    PerfectGameBonus = 8,
    ShotStreak2 = 9,
    ShotStreak3 = 10,
    ShotStreak4 = 11,
    RackStreak2 = 12,
    RackStreak3 = 13,
    RackStreak4 = 14,
    Powerup = 15,
    PowerupOverflow = 16,
    MoneyShotMade = 17,
    BonusBackboardShotMade = 18,
    _NUM = 19,
    _INVALID = 20,
};

struct GameTuningLibrary {
    struct StreakTuning {
        int NumShots = 0;
        int Value = 0;
        EFlyoffType Flyoff = EFlyoffType::ShotStreak2;
        float ExcitementLevel = 0;
    };
    float powerballTimeScale = 0.4f;
    float powerballPreShotPulseTime = 0.25f;
    // The bands' opacity against the needle's ratio on a fade or power-ball spot (and a blind rack's first ball):
    // in full sight at rest, gone a third of the way up.
    tivra::AnimationCurve powerballUIVisiblityCurve = tivra::AnimationCurve::EaseInOut(0, 1, 0.35f, 0);
    // Their opacity over one pulse while the needle rests there: dim, bright, dim.
    tivra::AnimationCurve powerballPreShotPulseUIVisiblityCurve{{{0, 0.35f, 0, 0}, {0.5f, 1, 0, 0}, {1, 0.35f, 0, 0}}};
    float PowerBarSpeed = 850;
    float PowerBarSpeed_Fast = 950;
    float PickupSwipeLength = 0.75f;
    float SwipeShotCancelLength = 0.75f;
    std::vector<StreakTuning> ShotStreaks{{2, 10, EFlyoffType::ShotStreak2, 0.35f},
                                          {3, 15, EFlyoffType::ShotStreak3, 0.7f},
                                          {4, 20, EFlyoffType::ShotStreak4, 1.0f}};
    tivra::Vec3 FollowCameraOffset{0, 0.15f, -1};
    std::string MoneyBallShotMadeAfx = "MoneyBallMade";
    std::string TimeOutSound = "TimeOut";
    std::string powerballAmbiance = "PowerballAmbiance";
    std::string normalAudioSnapshot = "normalAudioSnapshot";
    std::string powerballAudioSnapshot = "powerballAudioSnapshot";
    float maxNetHorizontalVelocity = 0.6f;
    float netNudgeForceMagnitude = 1.2f;
    // A ball still in play this long after its launch is settled by its decided shot: one lodged on the rim or
    // the board would otherwise hold the game open.
    float lodgedBallSeconds = 4.0f;
};

}  // namespace Tivra3PrimeBasketball
