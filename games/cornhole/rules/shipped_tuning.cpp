// The values the game is played with: curves, bounce tables, the events' and categories' rows, the board looks.
#include "games/cornhole/rules/game_tuning.h"
#include "games/cornhole/rules/tuning_curves.h"

namespace Tivra3PrimeCornhole {

namespace {

std::vector<ScoringEventTuning> ScoringRows() {
    using E = EScoringEventType;
    return {
        {E::PlayerBoarded, "On the Board!", "Board a Bag", 100, false},
        {E::PlayerUnboarded, "Knocked Off", "", 0, true},
        {E::PlayerHoled, "Cornhole!", "Sink a Bag", 60, false},
        {E::PlayerDoubleBagger, "Double Bagger!", "Double Bagger", 25, false},
        {E::PlayerTripleBagger, "Triple Bagger!", "Triple Bagger", 10, false},
        {E::PlayerQuadBagger, "Quad Bagger!", "Quad Bagger", 5, false},
        {E::PlayerAssist, "Assist!", "", 0, false},
        {E::PlayerBully, "Bully!", "Knock Off a Bag", 40, false},
        {E::PlayerFeed, "Fed Thokk", "", 0, true},
        {E::OpponentHoled, "Thokk Scores", "", 0, true},
        {E::OpponentFeed, "Thanks, Thokk!", "Get Fed", 15, false},
        {E::PlayerBump, "Bump!", "Bump a Bag", 40, false},
        {E::PlayerBlock, "Block!", "Block a Throw", 20, false},
    };
}

std::vector<ThrowTypeTuning> ThrowTypeRows() {
    using T = EThrowType;
    return {
        {T::LowCutLeft, "Low Cut Left", "ThrowType", false},    {T::LowFlat, "Slider", "ThrowType", false},
        {T::LowCutRight, "Low Cut Right", "ThrowType", false},  {T::MidCutLeft, "Cut Left", "ThrowType", false},
        {T::MidFlat, "Flat Toss", "ThrowType", true},           {T::MidCutRight, "Cut Right", "ThrowType", false},
        {T::HighCutLeft, "Sky Cut Left", "ThrowType", false},   {T::HighFlat, "Sky Bag", "ThrowType", false},
        {T::HighCutRight, "Sky Cut Right", "ThrowType", false},
    };
}

GameTuning Make() {
    GameTuning t;
    t.BeforeFirstRoundDuration = 1.2f;
    t.TurnCompleteDuration = 0.4f;
    // Loft from 14 degrees at no pull to 52 at a full pull: a mid pull throws the 30-degree arc.
    t.LoftCurve = Polyline({{0, 14}, {1, 52}});
    t.TwistCurve = Polyline({{-1, -60}, {1, 60}});
    t.TwistToPitch = Polyline({{-60, -8}, {60, 8}});
    t.TwistToRoll = Polyline({{-60, -60}, {60, 60}});
    // Radians a second about the vertical at full spin.
    t.SpinCurve = Polyline({{-1, -14}, {1, 14}});
    // The marker's position at release to the aim's offset in the board plane's units (10 cm across, 18 along).
    t.PowerErrorCurve = Polyline({{-0.5f, -2.5f}, {0.5f, 2.5f}});
    t.AimErrorCurve = Polyline({{-0.5f, 2}, {0, 0}, {0.5f, 2}});
    // The marker sweeps its bar in about a second, a little faster on a high throw.
    t.LoftToWaggerSpeed = Polyline({{0, 0.85f}, {1, 1.25f}});
    // The aim's and the throw's views swing toward the board's look-at point half way through their blend and
    // settle on their own look as they land.
    t.MainCameraAimThrowLerpTrackingCurve = tivra::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    // The follow camera, in metres: behind and above the bag along its flight; at the close-up over the thrower's
    // side of the board, looking just past its aim point (a bag far short of it: a metre short).
    t.FollowCam_FollowOffset = {0, 0.55f, -1.7f};
    t.FollowCam_CloseupMovementOffset = {0, 1.5f, -2.2f};
    t.FollowCam_CloseupLookOffset = {0, 0, 0.1f};
    t.FollowCam_CloseupBadLookOffset = {0, 0, -1.0f};
    // The view over the shoulder tips a little further down as the loft is pulled; within this narrow band the far
    // board, its hole and the aim stay between the pull and the HUD on every shape of screen.
    t.WorkingLoftToCameraPitch = Polyline({{0, 18.5f}, {1, 19.25f}});
    // The trajectory preview's arcs in degrees of loft, the player's near and far, the opponent's near and far: the
    // throw's own loft, so that the arc shown is the arc thrown.
    t.LoftCurve_Display_Player_Near = Polyline({{0, 14}, {1, 52}});
    t.LoftCurve_Display_Player_Near_Coef = 1;
    t.LoftCurve_Display_Player_Far = Polyline({{0, 14}, {1, 52}});
    t.LoftCurve_Display_Player_Far_Coef = 1;
    t.LoftCurve_Display_Opponent_Near = Polyline({{0, 14}, {1, 52}});
    t.LoftCurve_Display_Opponent_Near_Coef = 1;
    t.LoftCurve_Display_Opponent_Far = Polyline({{0, 14}, {1, 52}});
    t.LoftCurve_Display_Opponent_Far_Coef = 1;
    // Board contacts: a flat throw slides on, a high one sticks where it lands.
    t.MagicBagBoardBounces = {
        {0, Polyline({{0, 1.2f}, {0.4f, 0.8f}, {0.9f, 0}}), 1},
        {0.5f, Polyline({{0, 3}, {0.5f, 2}, {1.0f, 0}}), 1},
        {1, Polyline({{0, 6}, {0.6f, 4}, {1.2f, 0}}), 1},
    };
    t.MagicBagGroundBounce = {0, Polyline({{0, 8}, {1, 8}}), 1};
    t.MagicBagBagBounce = {0, Polyline({{0, 1}, {0.25f, 0}}), 1};
    t.MagicTwist = {0, Polyline({{0, 1}, {0.2f, 0}}), 1};
    t.MagicTwistStrength = 40;
    t.SpinToTwistStrength = Polyline({{-1, -1}, {1, 1}});
    t.LoftToTwistStrength = Polyline({{0, 1}, {1, 0.3f}});
    t.MagicJoinStrength_DotCurve = Polyline({{-1, 0}, {0, 0.2f}, {1, 1}});
    t.MagicJoinStrength_PowCurve = Polyline({{0, 0}, {300, 1}});
    t.MagicJoinStrength_UpCurve = Polyline({{0, 1}, {1, 0.5f}});
    t.LoftToRetroStrength = Polyline({{0, 0.25f}, {1, 0.7f}});
    t.ErrorSpinCurve = Polyline({{0, 0}, {0.5f, 1}});
    t.AntiErrorSpinCurve = Polyline({{-1, 0.3f}, {0, 1}, {1, 0.3f}});
    // Settling: a bag is still below a few centimetres a second at first, and is put to sleep after 3 seconds.
    t.BagSleepThreshold = Polyline({{0, 3}, {1.5f, 12}, {3, 40}});
    t.DistanceToHoleToLiveTimeCoef = Polyline({{0, 0.6f}, {20, 1}});
    t.DistanceToBoardToLiveTimeCoef = Polyline({{0, 1}, {1, 1}});
    t.ScoringEventTunings = ScoringRows();
    t.ThrowTypeTunings = ThrowTypeRows();
    for (const char* look : {"hangover", "highway", "lavalamp", "lighthouse", "spike", "woodcut"}) {
        t.BoardMaterialOverrides.push_back({look, look});
    }
    return t;
}

}  // namespace

const GameTuning& ShippedGameTuning() {
    static const GameTuning kShipped = Make();
    return kShipped;
}

}  // namespace Tivra3PrimeCornhole
