#pragma once
// The pool game's shared state, one group a domain: the game, the player's input, the table, the clock, the start
// and join records, audio and haptics (the cue's group and the score's live beside their owners). Components set
// and watch the values and raise and hear the events instead of knowing each other; the set-up's group step
// resets each group that has a reset, in list order, and every reset raises the values' change events.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_events.h"
#include "framework/core/data_locker_type.h"
#include "games/common/systems/event_channel.h"
#include "games/common/systems/group_asset.h"
#include "games/common/systems/observable_value.h"
#include "games/pool/audio/sound_handle.h"
#include "games/pool/rules/game_mode.h"

namespace Tivra3PrimePool {

class BallInfo;
class GameMode;
class PocketInfo;

using ProtectedBool = Tivra3PrimeCommon::ProtectedValue<TivProto::DataLockerBool, bool>;
using ProtectedInt = Tivra3PrimeCommon::ProtectedValue<TivProto::DataLockerInt, int32_t>;
using ProtectedDouble = Tivra3PrimeCommon::ProtectedValue<TivProto::DataLockerDouble, double>;
using ProtectedText = Tivra3PrimeCommon::ProtectedValue<TivProto::DataLockerString, std::string>;

// The game as a whole: why it ends, fouls, the start and end of play, the break's explosions and blackouts.
class GameParametersSO : public Tivra3PrimeCommon::GroupAsset {
public:
    tivra::Event<GameEndReason> EndConditionTriggerEvent;
    tivra::Event<FoulReason> FoulTriggeredEvent;
    tivra::Event<> GameEndedEvent;
    tivra::Event<> GameStartedEvent;
    // A lost life shown from there; true when the point is a pocket.
    tivra::Event<tivra::Vec3, bool> PlayerLiveFlyoutEvent;
    tivra::Event<tivra::Vec3> ExplosionBreakEvent;
    // The chaos mode moved its bonus pocket there.
    tivra::Event<PocketInfo&> BonusPocketMovedEvent;
    // The automatic break asks for a blackout: fade seconds, fading in.
    tivra::Event<float, bool> BallOnIntroPocketed;
    ProtectedBool IsBreakTurnValue;
    Tivra3PrimeCommon::ObservableValue<const GameMode*> GameModeValue;
    ProtectedBool GameEndedValue;
    ProtectedBool GameIsAboutToEnd;
    ProtectedDouble NotificationAnimationSpeedValue;
    // Where the camera looks while the automatic break shows a pocketed ball; none between them.
    Tivra3PrimeCommon::ObservableValue<std::optional<tivra::Vec3>> NextBallInPocketCameraPosBreakValue;

    void InitializeSO() override {
        IsBreakTurnValue.SetValue(false);
        GameEndedValue.SetValue(false);
        GameIsAboutToEnd.SetValue(false);
        NotificationAnimationSpeedValue.SetValue(1);
        NextBallInPocketCameraPosBreakValue.SetValue(std::nullopt);
    }
};

// What the current input is doing, for the status icon and the telemetry.
enum class InputStatus { CuePower = 0, CameraRotate = 1, CameraZoomIn = 2, CameraZoomOut = 3, CameraPan = 4, Idle = 5 };

// The player's input: table touches, the camera's controls, the end of the game asked for, the fine aim.
class InputSO : public Tivra3PrimeCommon::GroupAsset {
public:
    // Table touches in screen pixels from the bottom left.
    tivra::Event<tivra::Vec2> PointerDownEvent, PointerDragEvent, PointerUpEvent;
    tivra::Event<> OnCameraToggleViewEvent;
    tivra::Event<> CameraPerspectiveChangedEvent;
    // The camera behind the cue: swung round the aim point by two fingers or the right button (let go, it springs
    // back), moved along its curves by an upright drag, turned to look from the cue ball or along the struck
    // ball's way, and its pan let go; and the flight to the drop camera begun.
    tivra::Event<const tivra::PointerEvent&> CameraLeftRightPointerDownEvent, CameraLeftRightPointerDragEvent,
        CameraLeftRightPointerUpEvent;
    tivra::Event<const tivra::PointerEvent&> CameraMoveUpDownPointerDownEvent, CameraMoveUpDownPointerDragEvent;
    tivra::Event<> CuePanCameraEvent, TargetPanCamera, ResetPanEvent;
    tivra::Event<> OnCameraViewChangeToDrop;
    tivra::Event<> PlayerWantsToAbortEvent;
    tivra::Event<> FineTuningEvent;
    tivra::Event<float> ZoomSliderInputEvent;
    // A press on the spin pad: the spin window opens over the controls.
    tivra::Event<> SpinWindowEvent;
    ProtectedDouble CameraRotationValue;
    ProtectedDouble CurrentZoomInputValue;
    Tivra3PrimeCommon::ObservableValue<InputStatus> InputStatusValue{InputStatus::Idle};
    // The player's choice of rotation controls, stored as "RotationControls_3" (on unless stored otherwise).
    ProtectedBool IsRotationControls;

    void InitializeSO() override {
        CameraRotationValue.SetValue(0);
        CurrentZoomInputValue.SetValue(0);
        InputStatusValue.SetValue(InputStatus::Idle);
    }
};

// The balls and the table: every contact, pocket and return, and whether anything rolls.
class TableSO : public Tivra3PrimeCommon::GroupAsset {
public:
    // A ball set off along a pocket's path to the tray.
    tivra::Event<BallInfo&, int> BallDriverEvent;
    tivra::Event<BallInfo&, int> BallInPocketEvent;
    tivra::Event<BallInfo&> BallOutOfTableEvent;
    tivra::Event<BallInfo&> BallPocketRailCollisionEvent;
    tivra::Event<BallInfo&, float> BallRailCollisionEvent;
    // Contacts as the rules hear them, and every contact as the balls report it.
    tivra::Event<BallInfo&, BallInfo&> BallCollisionEvent;
    tivra::Event<BallInfo&, BallInfo&> BallCollisionRawEvent;
    // The cue ball was struck: where it lay, and the power.
    tivra::Event<tivra::Vec3, float> BallShootForceEvent;
    tivra::Event<BallInfo&> BallShotEvent;
    // The numbers of the balls in the return tray, in the order they arrived.
    tivra::Event<const std::vector<int>&> BallsInPipeEvent;
    tivra::Event<> BallsStartedMovingEvent, BallsStoppedMovingEvent;
    tivra::Event<BallInfo&> ReturnCueBallToTableEvent, ReturnSpottedBallToTableEvent;
    tivra::Event<> ConfirmBallPlacementEvent;
    tivra::Event<> PlayerWantsToPickUpCueBallEvent;
    tivra::Event<const std::vector<int>&> UnderBallCircleIdsEvent;
    ProtectedBool BallsInMoveValue;
    ProtectedBool BallsInMoveBreakValue;
    ProtectedBool CueScratchedValue;
    ProtectedBool CueSpottedValue;
    ProtectedBool HadFoulValue;
    ProtectedBool IsBallDraggedValue;
    ProtectedBool IsCueBallMovingValue;

    void InitializeSO() override {
        BallsInMoveValue.SetValue(false);
        CueScratchedValue.SetValue(false);
        CueSpottedValue.SetValue(false);
        HadFoulValue.SetValue(false);
        IsBallDraggedValue.SetValue(false);
        IsCueBallMovingValue.SetValue(false);
        BallsInMoveBreakValue.SetValue(false);
    }
};

// The clock as the rest of the game sees it; the game clock writes it.
class TimerSO : public Tivra3PrimeCommon::GroupAsset {
public:
    tivra::Event<> GameTimeEndedEvent;
    tivra::Event<> MoveTimeEndedEvent;
    tivra::Event<const std::string&> TimeWarningEvent;
    ProtectedBool IsGamePausedValue;
    ProtectedBool IsPauseGameClockValue;
    ProtectedDouble RemainingGameTimeValue;
    ProtectedDouble RemainingMoveTimeValue;
    ProtectedDouble RemainingPauseTimeValue;
    // 1 while the game runs, 0 while it is paused: every game-time wait and the table multiply by it.
    ProtectedDouble TimeScaleValue;
    ProtectedBool EnabledFastForward;

    void InitializeSO() override {
        IsGamePausedValue.SetValue(false);
        IsPauseGameClockValue.SetValue(false);
        RemainingGameTimeValue.SetValue(0);
        RemainingMoveTimeValue.SetValue(0);
        RemainingPauseTimeValue.SetValue(0);
        TimeScaleValue.SetValue(0);
        EnabledFastForward.SetValue(false);
    }
};

// The start record's values, stored when it arrives; never reset after that.
class StartRecordSO : public Tivra3PrimeCommon::GroupAsset {
public:
    ProtectedText GameModeSOValue;
    ProtectedInt LivesValue;
    ProtectedInt ExplosionBreakMaxPowerValue;
    ProtectedInt ExplosionBreakMinPowerValue;
    ProtectedInt GameTimeValue;
    ProtectedInt PauseTimeValue;
    ProtectedInt MoveTimeValue;

    void InitializeSO() override {
        GameModeSOValue.SetValue("");
        LivesValue.SetValue(0);
        ExplosionBreakMaxPowerValue.SetValue(0);
        ExplosionBreakMinPowerValue.SetValue(0);
        GameTimeValue.SetValue(0);
        PauseTimeValue.SetValue(0);
        MoveTimeValue.SetValue(0);
    }
};

// The join record's table cloth ("TCC").
class JoinRecordSO : public Tivra3PrimeCommon::GroupAsset {
public:
    ProtectedInt TableClothColorHex;

    void InitializeSO() override { TableClothColorHex.SetValue(0); }
};

// Sound requests and the player's sound settings; no reset. Flat one-shots go by name and volume; loops and sounds
// heard from a place on the table or in the hall hand their handle to the caller's callback (an empty handle when
// nothing started), through which it sets their volume or kills them.
class AudioSO : public Tivra3PrimeCommon::GroupAsset {
public:
    Tivra3PrimeCommon::EventChannel<std::string> MusicChannelEvent;
    // A recording played once and flat, by its name.
    Tivra3PrimeCommon::EventChannel<std::string> SFXChannelEvent;
    Tivra3PrimeCommon::EventChannel<std::string, float> Sound2DEvent;
    // A burst of the same request (ball clicks) plays as one.
    Tivra3PrimeCommon::CoolableEventChannel<std::string, float> CoolableSound2DEvent;
    Tivra3PrimeCommon::EventChannel<std::string, SoundCallback> Sound2DLoopingEvent;
    // A one-shot at a world position after a delay (seconds).
    Tivra3PrimeCommon::EventChannel<std::string, tivra::Vec3, float, SoundCallback> Sound3DEvent;
    Tivra3PrimeCommon::CoolableEventChannel<std::string, tivra::Vec3, float, SoundCallback> CoolableSound3DEvent;
    Tivra3PrimeCommon::EventChannel<std::string, tivra::Vec3, SoundCallback> Sound3DLoopingEvent;
    ProtectedBool IsMusicMutedValue;
    ProtectedBool IsSFXMutedValue;
    ProtectedDouble MusicVolumeValue;
    ProtectedDouble SFXVolumeValue;
};

// Vibration requests by kind, and the player's setting ("HapticEnabled"); no reset.
class HapticSO : public Tivra3PrimeCommon::GroupAsset {
public:
    Tivra3PrimeCommon::EventChannel<int> VibrationFeedbackEvent;
    Tivra3PrimeCommon::CoolableEventChannel<int> CooledVibrationFeedbackEvent;
    ProtectedBool IsHapticsEnabledValue;
};

// The rules' flags and fouls, published through the game's and the table's groups, and the lives left through the
// start record's.
inline RulesFlags FlagsInto(GameParametersSO& game, TableSO& table, StartRecordSO* start = nullptr) {
    return {
        .breakTurn = [&game](bool on) { game.IsBreakTurnValue.SetValue(on); },
        .aboutToEnd = [&game](bool on) { game.GameIsAboutToEnd.SetValue(on); },
        .hadFoul = [&table](bool on) { table.HadFoulValue.SetValue(on); },
        .cueScratched = [&table](bool on) { table.CueScratchedValue.SetValue(on); },
        .cueSpotCleared = [&table] { table.CueSpottedValue.SetValue(false); },
        .foul = [&game](FoulReason reason) { game.FoulTriggeredEvent.Raise(reason); },
        .lives =
            [start](int left) {
                if (start) {
                    start->LivesValue.SetValue(left);
                }
            },
    };
}

}  // namespace Tivra3PrimePool
