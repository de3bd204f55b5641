#pragma once
// The domains of the game that components share instead of holding each other: the game's flow (its mode, the
// round, the current goals, the end reason and the goal events), the taps and gestures, the sound and vibration
// requests, the analytics moments, the power-ups taken and the input telemetry. The clock, the score and the camera
// have theirs in the rules (`TimerSO`, `ScoreSO`, `CameraSO`).

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "games/common/systems/event_channel.h"
#include "games/common/systems/group_asset.h"
#include "games/common/systems/observable_value.h"
#include "games/hiddenobject/rules/content.h"
#include "games/hiddenobject/rules/goals.h"
#include "sdk/api/services.h"

namespace tivra {
class AudioSource;
}

namespace Tivra3PrimeHiddenObject {

enum class EndReason { None = 0, Finish = 1, Abort = 2, Timeout = 3 };

class GameFlowSO : public Tivra3PrimeCommon::GroupAsset {
public:
    BoolValue IsModeButtonPressed;
    IntValue EndReason;
    BoolValue RoundInProgress;
    IntValue CurrentRound;
    Tivra3PrimeCommon::ObservableValue<GoalList> CurrentGoals;
    tivra::Event<> GameStartedEvent, GameEndedEvent;
    tivra::Event<int> InteractiveObjectOpened;  // the released hidden object
    tivra::Event<int> GoalObjectMissed;
    tivra::Event<GoalList, int> OnNewGoals;
    tivra::Event<GoalList> OnGoalsChanged;
    tivra::Event<GoalPtr> NewGoalReady, OnNewGoal, OnGoalRemoved, LastGoalOnScreen;

    void InitializeSO() override {
        IsModeButtonPressed.SetValue(false);
        EndReason.SetValue(0);
        RoundInProgress.SetValue(false);
        CurrentRound.SetValue(0);
        CurrentGoals.SetValue({});
    }
};

// The gestures, as the camera logic hears them; viewport points arrive as (x, 0, y) in 0..1.
class InputSO {
public:
    tivra::Event<glm::vec3> OnDragStarted, OnDragContinued, OnHoldStarted, OnPinchStarted, OnDoubleClick;
    tivra::Event<> OnHoldContinued, OnInputEnded;
    tivra::Event<float> OnPinchContinued, OnPanSlider, OnZoomSlider;
    tivra::Event<float, glm::vec3> OnZoomButton;
    // A tap's object and its column point.
    tivra::Event<int, glm::vec2> HiddenObjectClicked, PowerUpClicked;
    tivra::Event<int, glm::vec2> AnimatedObjectClicked;  // the prop
};

// Every sound request: a key and a delay; the cooled channel drops repeats inside its cool-down.
// A looping sound's handle: the voice it plays on, which is freed once the loop has been stopped.
using LoopingSound = tivra::Ref<tivra::AudioSource>;
// Fades the loop out and frees its voice; the handle is emptied. Nothing for an empty handle.
void StopLoopingSound(LoopingSound& loop);

class AudioSO : public Tivra3PrimeCommon::GroupAsset {
public:
    float sound2dCooldown = 0.5f;
    Tivra3PrimeCommon::EventChannel<std::string, float> Sound2DEvent;
    // A loop, and what receives its handle; the caller stops it (`StopLoopingSound`).
    Tivra3PrimeCommon::EventChannel<std::string, std::function<void(LoopingSound)>> Sound2DLoopingEvent;
    Tivra3PrimeCommon::CoolableEventChannel<std::string, float> CoollableSound2DEvent;
    // Each channel's switch and volume (0 to 1), set by the windows and kept by the audio controllers.
    Tivra3PrimeCommon::ObservableValue<bool> IsMusicMutedValue, IsSFXMutedValue;
    Tivra3PrimeCommon::ObservableValue<double> MusicVolumeValue{1}, SFXVolumeValue{1};
    void InitializeSO() override { CoollableSound2DEvent.coolDown = sound2dCooldown; }
    void Play(const std::string& key, float delay = 0) {
        if (!key.empty()) {
            Sound2DEvent.Raise(key, delay);
        }
    }
};

class HapticsSO {
public:
    Tivra3PrimeCommon::ObservableValue<bool> AreHapticsEnabled{true};
    Tivra3PrimeCommon::EventChannel<Tivra3PrimeAPI::Tivra3VibrationType> VibrationEvent;
};

// Screen positions are column pixels.
class AntiCheatSO {
public:
    tivra::Event<int> ScoreChanged;
    tivra::Event<glm::vec2> ObjectClicked, DragStarted, DragContinued, HoldStarted, HoldContinued, PinchStarted,
        PinchContinued, InputEnded, RightClickToZoom;
    tivra::Event<glm::vec2, std::string> ButtonPressed, ButtonReleased, SliderChanged;
};

class GameScore;

// The moments the analytics report: the rules and the pro tips opened, the game ended from the pause window or played
// again from the summary, and the summary's score.
class AnalyticsSO {
public:
    tivra::Event<> OnHowToPlayOpened, OnProTipsOpened, OnEndGamePressed, OnPlayAgainPressed;
    tivra::Event<const GameScore&> OnGameEnded;
};

class PowerUp;

// A power-up taken: the running effect and its picture; its callout and its bar on the display start from it.
class PowerUpSO {
public:
    tivra::Event<PowerUp*, std::string> PowerUpActivated;
};

// The vibration kinds of the game's events.
struct GlobalVibrationsConfig {
    using V = Tivra3PrimeAPI::Tivra3VibrationType;
    V Interactive = V::Light, PowerUp = V::Success, Bonus = V::Soft, Goal = V::Selection, Mistake = V::Failure,
      TimeWarning = V::Warning, GoalAppears = V::Tiny;
};

// The sound keys of the game's events.
struct GlobalAudioConfig {
    std::string SoundInteractiveDefault = "SoundInteractiveDefault";
    std::string SoundPowerUpDefault = "SoundPowerUpDefault";
    std::string SoundBonusDefault = "SoundBonusDefault";
    std::string SoundMistake = "SoundMistake";
    std::vector<std::string> SoundsGoal{"SoundGoal1", "SoundGoal2", "SoundGoal3", "SoundGoal4"};
    std::string SoundGoalFinal = "SoundGoalFinal";
    std::string SoundNarwhalBubbleAppears = "SoundNarwhalBubbleAppears";
    std::string SoundNarwhalBubblePop = "SoundNarwhalBubblePop";
    std::string SoundBubbleLoopGameplay = "SoundBubbleLoopGameplay";
    std::string SoundBubbleLoopResults = "SoundBubbleLoopResults";
    std::vector<std::string> SoundsUIGoal{"SoundUIGoal1", "SoundUIGoal2", "SoundUIGoal3", "SoundUIGoal4"};
    std::vector<std::string> SoundsUIGoalMeander{"SoundUIGoalMeander1", "SoundUIGoalMeander2"};
    std::string SoundSubCallout = "SoundSubCallout";
    std::string SoundPopupMessage = "SoundPopupMessage";
    std::string SoundResultsAppear = "SoundResultsAppear";
    std::string SoundNewDailyHigh = "SoundNewDailyHigh";
    std::string SoundNewLifetimeHigh = "SoundNewLifetimeHigh";
    std::string SoundMainMenuLoop = "SoundMainMenuLoop";
    std::string SoundIntroDive = "SoundIntroDive";
    std::vector<std::string> SoundsTimeWarning{"SoundTimeWarning", "SoundTimeWarningLast"};
    std::string SoundTimeout = "SoundTimeout";
    std::string SoundAbort = "SoundAbort";
    std::string SoundFinish = "SoundFinish";
    std::string OutroNetRelease = "OutroNetRelease";
    std::string OutroObjectLands = "OutroObjectLands";
    std::string MusicStartScreen = "MusicStartScreen";
    std::string MusicInGame = "MusicInGame";
    std::string MusicResultsScreen = "MusicResultsScreen";
};

}  // namespace Tivra3PrimeHiddenObject
