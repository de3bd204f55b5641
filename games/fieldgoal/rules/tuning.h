#pragma once
// The game's tuning: the kick's pull, needle, power and spin by spot, the wind, the schedule's difficulty buckets,
// the streak table, and the keys of every sound and tune (`GlobalConfig`). `ShippedTuning()` is what the game
// plays; `GameTuning{}` holds the constructor values, which the rules' tests quote.

#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "framework/util/proto_utility.h"

namespace Tivra3PrimeFieldGoalKicker {

// A curve through the points with straight segments between them, holding its ends outside.
tivra::AnimationCurve Polyline(const std::vector<tivra::Vec2>& points);

struct StreakData {
    int Value = 0;
    std::string Text;  // {0}: the kick's yards, {1}: the streak
    tivra::Color ColorA = tivra::Color::White();
    tivra::Color ColorB = tivra::Color::White();
    std::string Sound;
};

struct WindRandOption {
    int Weight = 100;
    float WindRandPow = 1;
};

struct AroundTheWorldDifficultyBucket {
    int KickThreshold = 0;
    tivra::AnimationCurve ShotYardsDistribution = tivra::AnimationCurve::Linear(0, 20, 1, 100);
    tivra::AnimationCurve ShotLateralDistribution = tivra::AnimationCurve::Linear(0, -10, 1, 10);
    tivra::AnimationCurve WindDistribution = tivra::AnimationCurve::Linear(0, 0, 1, 25);
};

struct GameTuning {
    float PullDistMin = 200;
    float PullDistMax = 600;
    float PullDistHysterisis = 0.25f;
    float PullAngleHardThresh = 60;
    float PullAngleHardHysterisis = 1;
    float PullAngleSoftThresh = 45;
    tivra::AnimationCurve ShotYardsToKickPitch = tivra::AnimationCurve::Linear(20, 35, 100, 30);
    tivra::AnimationCurve ShotYardsToMinPullKickPower = tivra::AnimationCurve::Linear(20, 10, 100, 50);
    tivra::AnimationCurve ShotYardsToMaxPullKickPower = tivra::AnimationCurve::Linear(20, 10, 100, 50);
    tivra::AnimationCurve ShotYardsToMaxPullRatio = tivra::AnimationCurve::Linear(20, 0.5f, 100, 0.9f);
    tivra::AnimationCurve ShotYdsToNeedleYaw = tivra::AnimationCurve::Linear(0, 10, 100, 5);
    tivra::AnimationCurve NeedleErrorToPowerCoef = tivra::AnimationCurve::Linear(0, 1, 1, 0.5f);
    tivra::AnimationCurve DragTimeAccumToNeedleProgress = tivra::AnimationCurve::Linear(0, -1, 1, 1);
    tivra::AnimationCurve ShotYardsToBackspinMin = tivra::AnimationCurve::Linear(0, 10, 100, 30);
    tivra::AnimationCurve ShotYardsToBackspinMax = tivra::AnimationCurve::Linear(0, 20, 100, 40);
    tivra::AnimationCurve ShotYardsToSidespinAim = tivra::AnimationCurve::Linear(0, 25, 100, 20);
    tivra::AnimationCurve PullAmountToNeedleSpeedRatio{{{0, 0, 0, 0}, {0.8f, 0.25f, 0, 0}, {1, 1, 0, 0}}};
    float NeedleSpeedBase = 1;
    tivra::AnimationCurve ShotYdsToNeedleSpeedMin = tivra::AnimationCurve::Linear(0, 0.5f, 100, 2);
    tivra::AnimationCurve ShotYdsToNeedleSpeedMax = tivra::AnimationCurve::Linear(0, 1.5f, 100, 3);
    std::vector<AroundTheWorldDifficultyBucket> AroundTheWorldDifficultyBuckets;
    std::vector<AroundTheWorldDifficultyBucket> TurboDifficultyBuckets;
    AroundTheWorldDifficultyBucket DailyKickDifficultyBucket;
    float WindEffect = 0.1f;
    float LateralAimStrength = 0.5f;
    float LateralAimSharpness = 1;
    tivra::AnimationCurve ShotYardsToMaxHeadwind{{{0, 50, 0, 0}, {50, 10, 0, 0}, {100, 0, 0, 0}}};
    std::vector<StreakData> StreakDatas{{0, "", {}, {}, ""},
                                        {0, "", {}, {}, ""},
                                        {100, "Great!", {}, {}, ""},
                                        {100, "Awesome!", {}, {}, ""},
                                        {100, "Incredible!", {}, {}, ""},
                                        {100, "Amazing!", {}, {}, ""}};
    float PreShotTime = 0.333f;
    float LateralOffsetFactor = 1;
    int NumKicksToGenerate = 128;
    std::vector<TivProto::RandomFloatArrayOctave> WindRandOctaves{{1, 0, 1}, {2, 0, 2}, {4, 0, 4}};
    float WindRandMax = 35;
    std::vector<WindRandOption> WindRandOptions{{100, 1.4f}, {100, 1.0f}, {100, 0.8f}, {50, 0.6f}};
    tivra::AnimationCurve SurvivalExtensionCurve = tivra::AnimationCurve::Linear(0, 10, 5, 5);

    static constexpr float DeadCenterSize = 0.05f;

    // The streak row of a streak: the first for 0 or less, the last for every longer streak.
    const StreakData& StreakRow(int streak) const;
};

// The keys of the sounds and tunes, by what plays them; an empty key plays nothing.
struct GlobalConfig {
    std::string SoundHowToPlayButton = "SoundHowToPlayButton";
    std::string SoundGeneralButtonSound = "SoundGeneralButtonSound";
    std::string SoundStartScreenEnter = "SoundStartScreenEnter";
    std::string SoundStartButton = "SoundStartButton";
    std::string SoundStingerEndGame_OutOfKicks = "SoundStingerEndGame_OutOfKicks";
    std::string SoundStingerEndGame_OutOfTime = "SoundStingerEndGame_OutOfTime";
    std::string SoundStingerEndGame_OutOfStrikes = "SoundStingerEndGame_OutOfStrikes";
    std::string SoundStingerEndGame_AbortGame = "SoundStingerEndGame_AbortGame";
    std::string SoundStingerResultMenuEnter = "SoundStingerResultMenuEnter";
    std::string SoundResultsScreenMenuSounds = "SoundResultsScreenMenuSounds";
    std::string SoundSubmitScoreButton = "SoundSubmitScoreButton";
    std::string Sound_EndScreen_CountClick_DailyLifetime1 = "Sound_EndScreen_CountClick_DailyLifetime1";
    std::string Sound_EndScreen_CountClick_FinalScore1 = "Sound_EndScreen_CountClick_FinalScore1";
    std::string Sound_EndScreen_CountClick_Points1 = "Sound_EndScreen_CountClick_Points1";
    std::string SoundSettingsMenuOpen = "SoundSettingsMenuOpen";
    std::string SoundSettingsMenuClose = "SoundSettingsMenuClose";
    std::string SoundSoundFXSlider = "SoundSoundFXSlider";
    std::string ShotPullSound = "ShotPullSound";
    std::string ShotReleaseSound = "ShotReleaseSound";
    std::string ShotKickSound = "ShotKickSound";
    std::string ShotCleanKickSound = "ShotCleanKickSound";
    std::string GameAmbient = "GameAmbient";
    std::string SoundStartScreenLoop = "SoundStartScreenLoop";
    std::string SoundDoink = "SoundDoink";
    std::string MadeShot = "MadeShot";
    std::string MissShot = "MissShot";
    std::string PowerupCollect = "PowerupCollect";
    std::string PowerupInSlot = "PowerupInSlot";
    std::string PowerupUse = "PowerupUse";
    std::string PigeonHit = "PigeonHit";
    std::string PigeonScared = "PigeonScared";
    std::string PigeonSpawn = "PigeonSpawn";
    std::string GoldenBallActivate = "GoldenBallActivate";
    std::string GoldenBallLoop = "GoldenBallLoop";
    // The prize meter's: a better prize, a lower one, the top prize.
    std::string SoundPayoutUp = "PayoutUp";
    std::string SoundPayoutDown = "PayoutDown";
    std::string SoundPayoutMax = "PayoutMax";
    std::string MusicStartScreen = "MusicStartScreen";
    std::string MusicInGame = "MusicInGame";
    std::string MusicResultsScreen = "MusicResultsScreen";
    tivra::AnimationCurve ShotPullTimeToVolumeCurve = tivra::AnimationCurve::Linear(0, 0.5f, 1, 1.5f);
    tivra::AnimationCurve ShotPullAmountToPitchCurve = tivra::AnimationCurve::Linear(0, 0.5f, 1, 1.5f);
};

// The tuning the game plays: tuned so that a full, clean pull carries the longest kick and the needle sweeps to
// and fro.
const GameTuning& ShippedTuning();
const GlobalConfig& ShippedGlobalConfig();

}  // namespace Tivra3PrimeFieldGoalKicker
