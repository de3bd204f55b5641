#pragma once
// The bubble shooter's scene root: one state machine drives it from the join record to the return to the host.
// It reads the settings when the join record comes, shows the menu, asks the SDK for the start record, runs the
// set-up process before every round (the clock and the board's view re-initialised, the round's board built),
// plays the round through the rules' match against the game clock, plays the outro, shows the round summaries,
// runs the tear-down process, submits the score as the final summary opens and returns to the host. Every
// failure of a record takes the SDK's error road.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "framework/core/proto_world.h"
#include "games/bubbles/rules/constants.h"
#include "games/bubbles/rules/layout.h"
#include "games/bubbles/rules/match.h"
#include "games/bubbles/world/anticheat_monitor.h"
#include "games/bubbles/world/audio_so.h"
#include "games/bubbles/world/data_locker_so.h"
#include "games/bubbles/world/feedback_controller.h"
#include "games/bubbles/world/game_clock.h"
#include "games/bubbles/world/game_states.h"
#include "games/bubbles/world/haptic_feedback.h"
#include "games/bubbles/world/presentation.h"
#include "games/bubbles/world/time_warning_tracker.h"
#include "games/common/systems/state_machine.h"
#include "games/common/systems/step_process.h"
#include "games/common/world/interface_ref.h"
#include "games/common/world/launch_steps.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeBubblePopper {

// The steps run before every round and once after the last, one after another, each when the one before is done.
using SetupProcess = Tivra3PrimeCommon::StepProcess;
using SetupStep = Tivra3PrimeCommon::ProcessStep;

// The stored flags of the player.
struct PlayerFlags {
    static constexpr const char* kSeenTutorial = Constants::TUTORIAL_KEY;
    static constexpr const char* kSkipTutorial = Constants::kSkipTutorialKey;
    static constexpr const char* kSortHopper = "sortHopper";
    // The player's vibration switch, 1 on (the default) or 0.
    static constexpr const char* kHaptics = HapticFeedback::kHapticEnabledKey;
    // The how-to-play key of a mode's panel: its name and a space, the key as stored files have it.
    static std::string OpenedInstructionsKey(EGameMode mode);
};

class BubblePopperWorld : public TivProto::ProtoWorld, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    enum class Phase {
        WaitForJoinRecord,
        Menu,
        InitializeGame,
        Playing,
        Outro,
        RoundSummary,
        DeinitializeGame,
        Summary,
        Done
    };

    // The launch's settings record, and the record itself once the join record has come.
    DataLockerSO dataLockerSO;
    BubblePopperDataLocker* settings = nullptr;
    std::unique_ptr<Match> match;
    Tivra3PrimeCommon::InterfaceRef<Presentation> presentation;
    // The clock, a game system on the root's object.
    tivra::Ref<GameClock> gameClock;
    // The warnings as the time runs low, a game system beside the clock.
    tivra::Ref<TimeWarningTracker> timeWarningTracker;
    // What the player did, raised by play's pieces, and the input log that hears it.
    AntiCheatSO antiCheatSO;
    AntiCheatMonitor telemetry{antiCheatSO};
    // The sound and vibration of each moment of play.
    FeedbackController feedback;
    // The sounds play's pieces ask for, which the screens' sound player plays.
    AudioSO audioSO;
    // The frame the layout arranged, which the board hangs in.
    LayoutController layout = BoardLayout();
    Frame frame = layout.GetFrame();
    // The hopper's place under the board, in world units.
    glm::vec2 hopperCentre{0, -8.7f};
    // Set by the input while the player holds an aim.
    bool aiming = false;
    // Seconds into the outro before a tap may cut it short, and the pause after the last round's abort sound.
    float waitBeforeSkip = 1;
    float waitBeforeAbort = 1.2f;
    // The records of the bundles the join record's "BUNDLES" names: the skin's look, the music's moods and
    // tracks. Null for a bundle that is not loaded.
    tivra::Value skinRecord;
    tivra::Value moodRecord;
    tivra::Value tracksRecord;
    // The launcher fires this bubble when the overtime runs out.
    std::function<void()> autoFire;

    void Init() override;
    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    void OnAssetsReady() override;
    void OnLoadScreenHide() override;

    Phase CurrentPhase() const;
    BubblePopperStateMachine* FlowMachine() const { return machine.TryGet(); }
    GameClock& Clock() { return *gameClock.TryGet(); }
    const GameClock& Clock() const { return *gameClock.TryGet(); }
    // The menu's PLAY, and the rules' PLAY when they opened on the way.
    void StartPressed();
    // The player has really started the game (not only opened the rules that come first).
    bool UserStartedTheGame() const { return userStartedTheGame; }
    void ShowTutorialPressed();
    // The menu's pro tips.
    void ShowProTips();
    // The pause screen's End Game.
    void AbortPressed();
    // The pause screen opened during play: the first one ends the pre-game countdown for good.
    void PauseOpened();
    bool InTutorial() const { return isInTutorial; }
    // A tap on the rack, counted for the round's summary whether it turned the rack or not.
    void OnHopperRotated() { hopperRotateCount += 1; }
    // The analytics of a round's end: its totals and what the player did.
    tivra::Value RoundSummaryEvent() const;
    // The machine's transitions, one a state.
    void StartMainMenu();
    void StartGameInitialization();
    void StartGamePlay();
    void StartOutro();
    void StartRoundSummary();
    void StartGameDeinitialization();
    void StartGameSummary();
    // The host is asked for another entry of the same tournament.
    void PlayAgain();
    // No state any more, and back to the host, once (at once when the entry skips the summary).
    void ExitTheGame();
    // The final summary's play again: the music stops, and half a second later the host is asked for another entry.
    void PlayAgainPressed();
    // The summary's SUBMIT: the results music stops, and half a second later the game goes back to the host.
    void SubmitPressed();

protected:
    void OnUpdate() override;

private:
    // The states run their parts of the flow.
    friend class BubblePopperStateMachine;
    friend class MenuState;
    friend class InitializeGameState;
    friend class GamePlayState;
    friend class OutroSequenceState;
    friend class RoundSummaryState;
    friend class DeinitializeGameState;
    friend class SummaryState;
    // A frame of play while the game is not paused.
    void PlayFrame();
    Presentation& View();
    // The rules or the tips from the menu, their PLAY starting the game; either counts as the rules opened.
    void OpenInstructions(bool tips);
    void OnStartRecordReady(const tivra::Value& startRecord);
    void ReadBundleRecords(const tivra::Value& joinRecord);
    void Fail(const std::string& error);
    bool InPhase(Phase phase) const { return CurrentPhase() == phase; }
    // The SDK's return to the container.
    void ReturnTheGame();
    void BuildStateMachine();
    void BuildProcesses();
    // The states' entries.
    void EnterMenu();
    void EnterGamePlay();
    void EnterOutro();
    void EnterRoundSummary();
    void EnterSummary();
    void StartModeGame();
    void RoundEnded(GameEndReason reason);
    void ClockTimedOut();
    void OutroFinished();
    void WireMatchEvents();
    tivra::Routine WaitThenMenu();
    tivra::Routine IntroSequence();
    tivra::Routine OutroSequence(GameEndReason reason);
    // The end's bonuses, shown beside its message; the colour bonus marks when it is done.
    tivra::Routine ColorBonusDisplay(int points, std::vector<int> cleared, int daily);
    tivra::Routine TimeBonusDisplay(int points, float seconds, int daily);
    tivra::Routine DailyDisplay(int points, float after);
    tivra::Routine OvertimeRoutine();

    tivra::Ref<BubblePopperStateMachine> machine;
    // Set once the machine has left its last state.
    bool done = false;
    // Before every round, and once after the last.
    SetupProcess gameSetup;
    SetupProcess gameFinish;
    std::vector<std::unique_ptr<SetupStep>> steps;
    bool userStartedTheGame = false;
    Tivra3PrimeCommon::StartRequest startRequest;
    bool isInTutorial = false;
    bool pregameEndedByPause = false;
    bool submitted = false;
    int hopperRotateCount = 0;
    int pauseMenuOpenCount = 0;
    tivra::RoutineHandle outro;
    std::vector<tivra::RoutineHandle> outroParts;
    bool colorBonusFinished = true;
    bool layoutHidden = true;
    tivra::RoutineHandle overtime;
};

}  // namespace Tivra3PrimeBubblePopper
