#pragma once
// The hidden-object game's scene root. One flow drives a game from the loader's "assets ready" to the return to
// the host: it reads the join record and picks the mode, shows the menu (the rules the first time), asks the SDK
// for the start record, builds the level behind the loading cover in a fixed order of steps (up to three
// attempts), plays the mode, plays the end show and the outro, takes the level down, submits the score as the
// summary opens and returns. The level, the clock, the score, the camera and the power-ups are its systems.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "framework/core/proto_world.h"
#include "games/common/systems/audio_controller.h"
#include "games/common/systems/step_process.h"
#include "games/common/systems/wait_routines.h"
#include "games/common/world/interface_ref.h"
#include "games/common/world/launch_steps.h"
#include "games/hiddenobject/rules/camera_logic.h"
#include "games/hiddenobject/rules/config.h"
#include "games/hiddenobject/rules/level.h"
#include "games/hiddenobject/rules/score.h"
#include "games/hiddenobject/rules/timer.h"
#include "games/hiddenobject/rules/tuning.h"
#include "games/hiddenobject/world/audio.h"
#include "games/hiddenobject/world/end_sequence.h"
#include "games/hiddenobject/world/game_states.h"
#include "games/hiddenobject/world/groups.h"
#include "games/hiddenobject/world/hints.h"
#include "games/hiddenobject/world/interactive_bubbles.h"
#include "games/hiddenobject/world/modes.h"
#include "games/hiddenobject/world/moving_goal_objects.h"
#include "games/hiddenobject/world/moving_objects.h"
#include "games/hiddenobject/world/power_ups.h"
#include "games/hiddenobject/world/presentation.h"
#include "games/hiddenobject/world/score_tracker.h"
#include "games/hiddenobject/world/setup_process.h"
#include "games/hiddenobject/world/telemetry.h"
#include "games/hiddenobject/world/ui_framework.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeHiddenObject {

class LevelView;

enum class FlowState {
    None,
    WaitForJoinRecord,
    Menu,
    InitializeGame,
    GamePlay,
    Outro,
    DeinitializeGame,
    Summary,
    Done
};

// An object whose bubble popped as the game ended, falling to the floor.
struct ObjectDrop {
    int object = -1;
    glm::vec3 start{0}, target{0};
    float duration = 0, elapsed = 0;
};

class HiddenWorld : public TivProto::ProtoWorld, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    GameFlowSO flow;
    TimerSO timer;
    ScoreSO scoreSO;
    CameraSO cameraSO;
    InputSO input;
    AudioSO audio;
    HapticsSO haptics;
    AntiCheatSO antiCheat;
    AnalyticsSO analytics;
    PowerUpSO powerUpSO;
    GlobalAudioConfig audioConfig;
    GlobalVibrationsConfig vibrations;
    MusicController music;
    SFXController effects;

    std::unique_ptr<HOJoinDataLockerConfig> join;
    std::unique_ptr<HODataLockerConfig> config;
    // The shipped content and tuning, which live as long as the program.
    const PrefabsConfig* content = nullptr;
    const Tuning* tuning = nullptr;
    ThemeKinds kinds;
    Level level;
    std::unique_ptr<GameGrid> builder;
    // The modes a join record may name; the game's mode is made from it as the record arrives.
    GameModeLibrarySO gameModeLibrary = GameModeLibrarySO::Shipped();
    std::unique_ptr<GameModeSO> mode;
    std::unique_ptr<GameClock> clock;
    std::unique_ptr<TimeWarningTracker> warnings;
    ScoreTracker scoreTracker{*this};
    // The tracker's score parts and their arithmetic, as the flow and the summary read them.
    const std::unique_ptr<GameScore>& gameScore = scoreTracker.gameScore;
    const std::unique_ptr<ScoreRules>& scoreRules = scoreTracker.scoreRules;
    std::unique_ptr<CameraLogicSO> cameraLogic;
    PowerUpsSystem powerUps{*this};
    AntiCheatMonitor telemetry{*this};
    AnalyticsMonitor analyticsMonitor{*this};
    HapticFeedback hapticFeedback{*this};
    UIHintsPanel hints{*this};
    ViewCamera camera;  // the game camera's present pose
    glm::vec3 rig{0};   // the camera rig that the modes move
    HiddenObjectRandomSO seedHolder;
    Tivra3PrimeCommon::InterfaceRef<Presentation> presentation;
    tivra::Ref<LevelView> levelView;
    // The play area's touches, which take part only while a game is played.
    tivra::Ref<class InputHandler> inputHandler;
    tivra::Ref<class PlatformCanvasScalerHandler> platformCanvasScaler;
    MovingGoalObjectsSystem movingGoalObjects{*this};
    MovingObjectsHandler movingObjectsHandler{*this};
    InteractiveBubbleSystem bubbleSystem{*this};
    EndSequenceHandler endSequenceHandler{*this};
    std::vector<ObjectDrop> drops;
    std::vector<std::string> log;

    void Init() override;
    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    void OnAssetsReady() override;
    void OnLoadScreenHide() override;

    FlowState State() const { return flowState; }
    Presentation& View();
    // The flow's machine and its states, each a component on the world's object.
    HiddenObjectStateMachine* Machine() const { return stateMachine.TryGet(); }
    template <typename T>
    T* GetState() const {
        return Owner().GetComponent<T>();
    }

    // The menu's buttons.
    void StartPressed();
    void HowToPlayPressed();
    void ProTipsPressed();
    // The pause screen's End Game, the skip overlay, the summary's SUBMIT.
    void AbortPressed();
    void SkipPressed();
    void SubmitPressed();
    void PlayAgainPressed();
    // The mode button: a round's skip, the path's speed.
    void ModeButtonPressed(glm::vec2 at);
    void ModeButtonReleased(glm::vec2 at);
    void ModeButtonClicked();
    // A tap in the play area, in column pixels; false when it reached nothing.
    bool Tap(glm::vec2 columnPoint);
    // The kind a tap's priority goes by: a prop, a power-up, an object in a bubble, a treasure, a goal or a mistake.
    PriorityType GetPriorityType(ColliderRef collider, const GoalList& goals) const;
    // Called by the mode once it has set the end reason.
    void EndGame();

    // The game's last score, told to the display once more as the summary opens.
    const GameScore& UpdateFinalScore();

    // What happens to a hidden object.
    void Despawn(int object);
    void HandleWrongObjectClicked(int object);
    void HighlightAndDespawn(int object);
    bool IsVisibleOnScreen(const SpriteBox& box) const;
    // A bubble still flying when the game ends pops: its object falls to the floor while the player can see it
    // (its top inside the play area), else it stays where the bubble left it.
    void PopBubbleAtTheEnd(int object);
    // Whether a falling object would be seen: its picture in view with its top inside the play area.
    bool ShouldDrop(int object) const;
    // The object falls to the floor down its own leaning axis, when it would be seen.
    void Drop(int object);
    // The camera's pose from the rig, the pan and the zoom.
    void UpdateCamera();
    // A game-time wait of the play state; nothing runs once the game has ended.
    void AfterGameTime(double seconds, std::function<void()> action);
    void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type);
    bool IsGameOver() const;
    // The flyouts' own seeded stream, made from the seed on first use.
    Tivra3PrimeAPI::Tivra3PrimeRandom& FlyoutStream();
    double frameTime = 1.0 / 60;

protected:
    void OnUpdate() override;

private:
    friend class HiddenObjectStateMachine;
    friend class WaitForJoinRecordState;
    friend class MenuState;
    friend class InitializeGameState;
    friend class GamePlayState;
    friend class OutroSequenceState;
    friend class DeinitializeGameState;
    friend class SummaryState;

    void BuildStateMachine();
    void Fail(const std::string& error);
    // The mode and the theme are chosen: the music, the effects, the input log and the buzz start.
    void OnModeChosen();
    // The game's records from the start record and the join record; false when the launch failed.
    bool ReadStartRecord(const tivra::Value& startRecord);
    UISummaryPanelDM SummaryModel() const;
    void BuildSetupSteps();
    void BuildFinishSteps();
    void UpdateDrops(double delta);

    tivra::Ref<HiddenObjectStateMachine> stateMachine;
    FlowState flowState = FlowState::None;
    bool submitted = false;
    bool ended = false;
    SetupProcess setupProcess, finishProcess;
    std::vector<std::unique_ptr<Tivra3PrimeCommon::ProcessStep>> steps;
    std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeRandom> flyoutStream;
};

}  // namespace Tivra3PrimeHiddenObject
