#pragma once
// The game's tuning: the board's measures, the phase durations, the throw-shaping curves, the thresholds of the
// pull gesture and of release grading, the camera offsets, the bag's contact corrections, and one entry per
// scoring event and per throw category. The constructor values are the defaults; ShippedGameTuning() holds the
// values the game is played with. Lengths named in feet or inches convert to scene centimetres in the getters.

#include <array>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "games/cornhole/rules/cornhole_types.h"

namespace Tivra3PrimeCornhole {

// The game's own constants and the launch's arithmetic (rules/throw_math.cpp).
struct CHGlobals {
    // Centimetres per metre: the scene is in centimetres.
    static constexpr float Overscale = 100;
    // The velocity that carries a body from the start point to the target point on a ballistic arc at `loft` degrees
    // (raised a degree at a time, at most 45 times, until the target can be reached); the zero vector when it cannot.
    static tivra::Vec3 CalculateLaunchVelocity(tivra::Vec3 startPoint, tivra::Vec3 targetPoint, float loft,
                                               float gravity);
};

float FeetToScene(float feet);
float InchesToScene(float inches);

// A short correction a bag applies after a contact: its strength over the time since it began (the last key's
// time is its length), for board contacts keyed by the throw's normalised loft.
struct MagicBounceTuning {
    float AngleOfAttack = 0;
    tivra::AnimationCurve Curve;
    float CurveMult = 1;
};

struct ScoringEventTuning {
    EScoringEventType Type = EScoringEventType::Invalid;
    std::string CalloutTxt;
    std::string BonusThrowTitle;
    int BonusThrowWeight = 100;
    // The event's points take no multiplier.
    bool IsNegativeEvent = false;
};

struct ThrowTypeTuning {
    EThrowType Type = EThrowType::Invalid;
    std::string Text;
    // The callout kind of the category when the player throws it (a CalloutType's name).
    std::string CalloutType;
    bool DisableThrowTypeCallout = false;
};

struct MaterialOverride {
    std::string Name;
    // The board look's name among the scene's board looks.
    std::string Material;
};

struct GameTuning {
    float BoardWidthFeet = 2;
    float BoardLengthFeet = 4;
    float BoardHoleOffsetInches = 9;
    float BoardHoleRadiusInches = 3;
    float BoardThicknessInches = 0.5f;
    float BoardSideThicknessInches = 4;
    float BoardPitchersBoxWidthFeet = 3;
    float BoardDeckBottomAdjustInches = 0;
    float BoardPositionMeters = 475;
    float PlayerBoardForwardDistanceMeters = 13;
    float PlayerBoardHorizontalDistanceFeet = 2.46f;
    float OpponentBoardHorizontalDistanceFeet = 3.12f;
    // The cloth's colour of each side's bags.
    tivra::Color BagMatPlayer = tivra::Color::Hex(0x2f6fd6);
    tivra::Color BagMatAI = tivra::Color::Hex(0xd8842a);
    float BagDragBase = 0;
    float HighFidelitySpeedThreshold = 0.75f;
    float BagInBoardMovementThresholdInches = 1;
    float BeforeFirstRoundDuration = 0;
    float PreThrowDuration = 0.5f;
    float FauxPreShotDuration = 0.5f;
    float PostThrowDuration = 0.5f;
    float ScoreCalloutDelay = 0.35f;
    float TurnCompleteDuration = 0;
    float BadThrowDuration = 0.5f;
    float GestureThrowMinVelY = 50;
    float TurnCalloutDuration = 2;
    float RoundCalloutDuration = 2;
    float DisplayTrajectoryLoftMult = 0.5f;
    tivra::AnimationCurve LoftCurve;
    tivra::AnimationCurve TwistCurve;
    tivra::AnimationCurve TwistToPitch;
    tivra::AnimationCurve TwistToRoll;
    tivra::AnimationCurve SpinCurve;
    tivra::AnimationCurve PowerErrorCurve;
    float PowerErrorScale = 1;
    tivra::AnimationCurve AimErrorCurve;
    float AimErrorScale = 1;
    tivra::AnimationCurve LoftToWaggerSpeed;
    float LoftToWaggerSpeedCoef = 1;
    tivra::AnimationCurve LoftToAimError = tivra::AnimationCurve::Linear(0, 1, 1, 2);
    tivra::AnimationCurve LoftToPowError = tivra::AnimationCurve::Linear(0, 1, 1, 2);
    float H1PullDistNSlopShort = 0.1f;
    float H1PullDistNSlopLong = 0.1f;
    float H1TwistDistNSlop = 0.05f;
    float GateSlopPixels = 50;
    float AccelTimeScale = 4;
    // The preview's loft curves: (near, far) for the player and the opponent, each with its coefficient.
    tivra::AnimationCurve LoftCurve_Display_Player_Near;
    float LoftCurve_Display_Player_Near_Coef = 0;
    tivra::AnimationCurve LoftCurve_Display_Opponent_Near;
    float LoftCurve_Display_Opponent_Near_Coef = 0;
    tivra::AnimationCurve LoftCurve_Display_Player_Far;
    float LoftCurve_Display_Player_Far_Coef = 0;
    tivra::AnimationCurve LoftCurve_Display_Opponent_Far;
    float LoftCurve_Display_Opponent_Far_Coef = 0;
    float StoppedVelThreshold = 50;
    float BumpedDistanceThreshold = 50;
    float BoardHangDistanceToHoleInches = 4.3f;
    float NearCam_PitchAngle = 2;
    float NearCam_MaxPitchAngle = 2;
    tivra::Vec3 FollowCam_FollowOffset{0, 0.25f, 1};
    tivra::Vec3 FollowCam_CloseupMovementOffset{0, 0.25f, 1};
    tivra::Vec3 FollowCam_CloseupLookOffset{0, 0, 6};
    tivra::Vec3 FollowCam_CloseupBadLookOffset{0, 0, 10};
    float FollowCam_OpponentPredictionTime = 1.5f;
    float BagMaxDistanceToHoleFeet = 3.28f;
    tivra::AnimationCurve MainCameraAimThrowLerpTrackingCurve;
    tivra::AnimationCurve WorkingLoftToCameraPitch;
    float BoardBadThrowCenterOffsetFeet = 1;
    float BagBadThrowMinZDistanceToBoardFeet = 4;
    float BagBadThrowMaxDistanceToHoleFeet = 3.28f;
    std::vector<MagicBounceTuning> MagicBagBoardBounces;
    float SlickSideBagMagicBagBoardCoef = 0.5f;
    MagicBounceTuning MagicBagGroundBounce;
    MagicBounceTuning MagicBagBagBounce;
    MagicBounceTuning MagicTwist;
    float MagicTwistStrength = 1;
    tivra::AnimationCurve MagicJoinStrength_DotCurve;
    tivra::AnimationCurve MagicJoinStrength_PowCurve;
    tivra::AnimationCurve MagicJoinStrength_UpCurve;
    int RetroFrames = 4;
    tivra::AnimationCurve LoftToRetroStrength;
    tivra::AnimationCurve ErrorSpinCurve;
    float ErrorSpinCoef = 10;
    tivra::AnimationCurve AntiErrorSpinCurve;
    float InHandSpinSpeed = 20;
    float BagDyingTime = 1;
    tivra::AnimationCurve SpinToTwistStrength;
    tivra::AnimationCurve LoftToTwistStrength;
    tivra::AnimationCurve BagSleepThreshold;
    tivra::AnimationCurve DistanceToHoleToLiveTimeCoef;
    tivra::AnimationCurve DistanceToBoardToLiveTimeCoef;
    float TwistArrowCoef = 10;
    float BadThrowThreshold = 0.1f;
    float OkayThrowThreshold = 0.05f;
    float BadThrowThreshold_Tutorial = 0.1f;
    float OkayThrowThreshold_Tutorial = 0.05f;
    float TutorialRequireSpinThreshold = 0.5f;
    std::vector<ScoringEventTuning> ScoringEventTunings;
    std::vector<ThrowTypeTuning> ThrowTypeTunings;
    std::vector<MaterialOverride> BoardMaterialOverrides;
    float FlipTime = 0.3f;
    float FlipDistance = 50;

    // The bag's flight is ended after this long without a first contact, or once it falls this far below the
    // ground: it is floored then, so that a turn never waits on a bag that touches nothing.
    float carryTimeLimit = 6;
    float killHeight = -200;

    float BoardWidth() const { return FeetToScene(BoardWidthFeet); }
    float BoardLength() const { return FeetToScene(BoardLengthFeet); }
    float BoardPitchersBoxWidth() const { return FeetToScene(BoardPitchersBoxWidthFeet); }
    float BoardThickness() const { return InchesToScene(BoardThicknessInches); }
    float BoardSideThickness() const { return InchesToScene(BoardSideThicknessInches); }
    float BoardDeckBottomAdjust() const { return InchesToScene(BoardDeckBottomAdjustInches); }
    float PlayerBoardHorizontalDistance() const { return FeetToScene(PlayerBoardHorizontalDistanceFeet); }
    float OpponentBoardHorizontalDistance() const { return FeetToScene(OpponentBoardHorizontalDistanceFeet); }
    float BagInBoardMovementThreshold() const { return InchesToScene(BagInBoardMovementThresholdInches); }
    float BoardHoleOffset() const { return InchesToScene(BoardHoleOffsetInches); }
    float BoardHoleRadius() const { return InchesToScene(BoardHoleRadiusInches); }
    float BoardHangDistanceToHoleDistance() const { return InchesToScene(BoardHangDistanceToHoleInches); }
    float BagMaxDistanceToHoleDistance() const { return FeetToScene(BagMaxDistanceToHoleFeet); }
    float BagBadThrowMinZDistanceToBoardDistance() const { return FeetToScene(BagBadThrowMinZDistanceToBoardFeet); }
    float BoardBadThrowCenterOffsetDistance() const { return FeetToScene(BoardBadThrowCenterOffsetFeet); }
    float BagBadThrowMaxDistanceToHoleDistance() const { return FeetToScene(BagBadThrowMaxDistanceToHoleFeet); }
    // The height of the marker's zero on the timing bar, and of the hole.
    static float WaggerZeroHeight() { return 0.2f; }
    float WaggerHoleHeight() const { return 1 - BoardHoleOffsetInches / (12 * BoardLengthFeet); }

    // The entry of an event or a category; an index the lists do not hold throws std::out_of_range.
    const ScoringEventTuning& GetScoringEventTuning(EScoringEventType event) const;
    const ThrowTypeTuning& GetThrowTypeTuning(EThrowType type) const;
    // The fixed points of an event; 0 outside the table.
    static int GetScoringEventValue(EScoringEventType event);
    // The board looks a "BOARD" setting names: every override for "random" (in any case), else each override
    // whose name matches a comma-separated piece, in order, ignoring case (a name listed twice counts twice).
    std::vector<std::string> BoardMaterialCandidates(const std::string& matString) const;
    // One of those candidates, picked by the engine's unseeded generator (the look is no part of play); empty when
    // the setting names none.
    std::string GetBoardMaterial(const std::string& matString) const;
};

// The tuning the game ships with.
const GameTuning& ShippedGameTuning();

}  // namespace Tivra3PrimeCornhole
