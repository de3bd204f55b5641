#pragma once
// The adaptive hints' rules: which hints a player is offered, by the games they have finished, the round and turn,
// their long-run habits and the mistakes of this game; and how an offered hint is tracked over the following turns
// until the player does what it asks.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "games/cornhole/rules/cornhole_types.h"
#include "games/cornhole/rules/tutorial_tuning.h"
#include "games/cornhole/world/game_state.h"

namespace Tivra3PrimeCornhole {

enum class EHintType {
    Off,
    AimIdle,
    ThrowIdle,
    HighThrow,
    LowThrow,
    CutThrow,
    AimTargetMove,
    AssistRatio,
    PitchSlider,
    Spin,
    BadThrows,
    FlipBag,
    FailCutSpinThrow,
    _NUM,
    _INVALID,
};

// The type's name, as its stored "shown" flag spells it ("k{0}Hint").
const char* HintTypeName(EHintType type);

enum class EHintConstraintType { SpecificGame, ErrorCheck, IdleTime };

// One hint's conditions; which fields count depends on the tuning's constraint type.
struct HintConstraint {
    // The ratio test (sequence and error hints).
    bool CheckRatio = false;
    float RequiredRatio = 0;
    bool RequiresHigherRatio = false;
    bool RequirePotentialBagToHole = false;
    // A sequence hint: the games (1-based, inclusive), round and turn (1-based) it belongs to.
    int StartGame = 1, EndGame = 1, Round = 1, Turn = 1;
    // An error hint, and an idle hint's MinGamesPlayed.
    int MinGamesPlayed = 0, MaxGamesPlayed = -1, FailAttemptsInARow = 0;
    // An idle hint: how long the flow stands in GameState before it is offered.
    float IdleTime = 0;
    EState GameState{};

    bool RatioPasses(float ratio) const;
    bool SequenceValid(int games, int roundIndex, int turn, float ratio) const;
    bool ErrorValid(int games, int failsInARow, float ratio) const;
};

struct HintSequenceTrackAction {
    int TurnsToTrack = 1;
    float SuccessRatio = 1;
    bool RequiresHigherRatio = true;
    bool RestartIfNotSuccess = false;
    int WaitTurnsToTooltipToShow = 0;
    bool UseTrackedValue = true;
};

struct HintTuning {
    std::string Name;
    EHintType Type = EHintType::Off;
    bool Ignore = false;
    bool IgnoreAfterTrack = true;
    bool HideOnRegisterEvent = true;
    bool ShowUntilRegisterEvent = true;
    bool ShowOnlyOncePerTrack = true;
    bool ShowOnlyOncePerGame = true;
    EHintConstraintType ConstraintType = EHintConstraintType::SpecificGame;
    HintConstraint Constraint;
    HintSequenceTrackAction TrackAction;
};

struct HintMessage {
    std::string Name;
    EHintType Type = EHintType::Off;
    std::string Text;
    EState GameState{};
    ETutorialLocation Location = ETutorialLocation::_INVALID;
    EToolTipOrientation Orientation = EToolTipOrientation::Above;
    tivra::Vec2 Offset{0};
    bool ShowFingerPointerA = false;
};

struct HintTuningLibrary {
    int HintTurnsThreshold = 2;
    float SpinThreshold = 0.5f;
    float CutSpinTwistThreshold = 0.45f;
    float PotentialHoleDistanceInches = 5;
    std::vector<HintMessage> HintMessages;
    std::vector<HintTuning> Tunings;

    // In world units: inches to centimetres.
    float PotentialHoleDistance() const { return PotentialHoleDistanceInches * 2.54f; }
    const HintTuning* GetHintSequence(EHintType type) const;
    const HintMessage* GetHintMessage(EHintType type) const;
};

const HintTuningLibrary& ShippedHintTuning();

// One hint being tracked over the player's turns.
struct HintTrackActionInstance {
    EHintType Type = EHintType::Off;
    int TurnsToTrack = 1;
    int StartValue = 0;
    float SuccessRatio = 1;
    bool CompareHigher = true;
    bool RestartIfNotSuccess = false;
    bool HideOnRegisterEvent = true, ShowUntilRegisterEvent = true, ShowOnlyOncePerTrack = true,
         ShowOnlyOncePerGame = true;
    int WaitTurnsToTooltipToShow = 0;
    bool UseTrackedValue = true;
    int Tooltip = 0;  // the open tooltip's handle, 0 for none
    ETutorialLocation TooltipLocation = ETutorialLocation::_INVALID;
    EState GameState{};
    bool ShowFingerPointerA = false;
    int CurrentTurns = 0;
    int CurrentValue = 0;
    bool EventRegisteredThisTurn = false, HasEventRegistered = false, HasShowHint = false;

    float Ratio() const { return float(CurrentValue - StartValue) / float(std::max(TurnsToTrack, 1)); }
    bool Completed() const { return CompareHigher ? Ratio() >= SuccessRatio : Ratio() <= SuccessRatio; }
};

// The spacing of hints within a game: BadThrows always passes; any other hint passes while no hint has been given
// from the second player turn on, or within `threshold` player turns of the last one; else it becomes Off.
EHintType SpaceHint(EHintType hint, int turn, int& lastErrorHintTurn, int threshold);

}  // namespace Tivra3PrimeCornhole
