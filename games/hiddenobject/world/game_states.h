#pragma once
// The game's flow from the loader's "assets ready" to the return to the host: one state machine whose states are
// components under the world's object, each switched on exactly while it is the current state (so that the waits
// it runs end with it). The machine starts in the wait for the join record and moves through the menu, the level's
// set-up, play, the outro, the tear-down and the summary. The states reach the rest of the game through the group
// assets and the systems the world holds, and the host through the SDK.

#include <functional>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "games/common/systems/step_process.h"
#include "games/common/world/interface_ref.h"
#include "games/common/world/launch_steps.h"
#include "games/common/world/mono_states.h"
#include "games/hiddenobject/rules/score.h"
#include "games/hiddenobject/rules/timer.h"
#include "games/hiddenobject/world/groups.h"
#include "games/hiddenobject/world/setup_process.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeHiddenObject {

using Tivra3PrimeStates::BaseState;
using Tivra3PrimeStates::IState;
using Tivra3PrimeStates::MonoState;
using Tivra3PrimeStates::MonoStateMachine;
using Tivra3PrimeStates::StateMachine;

class HiddenWorld;
class Presentation;
class MusicController;
class EndSequenceHandler;
class GameModeLibrarySO;
class HiddenObjectRandomSO;
struct PrefabsConfig;

// The screens a state drives: every one of them is a part of the game's one presentation.
using UiRef = const Tivra3PrimeCommon::InterfaceRef<Presentation>*;

class HiddenObjectStateMachine : public MonoStateMachine, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    HiddenWorld* world = nullptr;

    // The loader's "assets ready": the flow starts, once a load of the scene.
    void OnAssetsReady() override;
    void InitializeMachine() override;
    void StartStateMachine() override;
    void StartMainMenu();
    void StartGameInitialization();
    void StartGamePlay();
    void StartOutro();
    void StartGameDeinitialization();
    void StartGameSummary();
    void TimeoutGame() {}
    // Another entry of the same tournament, where the host allows it.
    void PlayAgain();
    void ReturnTheGame();
    // No state any more (the current one is left), then back to the host.
    void ExitTheGame();
};

// The states of the game: each knows the machine as the game's own.
class HiddenObjectState : public MonoState {
public:
    HiddenObjectStateMachine* Owner() const override { return dynamic_cast<HiddenObjectStateMachine*>(owner); }
    HiddenWorld* world = nullptr;

protected:
    static Presentation& Ui(UiRef ref);
};

class WaitForJoinRecordState : public HiddenObjectState {
public:
    const GameModeLibrarySO* gameModeLibrary = nullptr;
    const PrefabsConfig* themesLibrary = nullptr;
    const PrefabsConfig* prefabsConfig = nullptr;

    void InitState(StateMachine& machine) override;
};

class MenuState : public HiddenObjectState {
public:
    static constexpr const char* tutorialKey = "openedInstructions";

    UiRef mainMenuUi = nullptr;
    UiRef loadingUi = nullptr;
    HiddenObjectRandomSO* randomRef = nullptr;
    MusicController* music = nullptr;
    const GlobalAudioConfig* audioConfig = nullptr;
    AudioSO* audioSO = nullptr;
    bool userStartedTheGame = false;
    // Raised once as the player starts the game: the menu's loop stops.
    tivra::Event<> onStartedGame;

    void InitState(StateMachine& machine) override;
    void DeinitState() override;
    // The how-to-play button: the rules, whose PLAY starts the game.
    void ShowTutorial();
    // The pro-tips button: the tips, whose PLAY starts the game.
    void ShowProTips();
    // PLAY, on the menu or inside the rules or the tips.
    void StartGame();
    static bool OpenedTutorial();
    static void SetOpenedTutorial();

private:
    void OnStartRecordReady(const tivra::Value& startRecord);
    // Takes the heap pages the level's build will write, over the dive's first frames.
    tivra::Routine ReserveLevelHeap();
    Tivra3PrimeCommon::StartRequest startRequest;
};

class InitializeGameState : public HiddenObjectState {
public:
    SetupProcess* gameSetup = nullptr;
    UiRef loadingUi = nullptr;
    MusicController* music = nullptr;

    void InitState(StateMachine& machine) override;
    void OnSetupFinished();

private:
    int setupToken = -1;
};

class GamePlayState : public HiddenObjectState {
public:
    UiRef gamePlayUi = nullptr;
    EndSequenceHandler* endSequenceHandler = nullptr;
    GameFlowSO* gameFlowSO = nullptr;
    MusicController* music = nullptr;

    // The display of play, and the game's clock and score, made afresh for each game by the set-up.
    Presentation& GamePlayUI() const { return Ui(gamePlayUi); }
    const Tivra3PrimeHiddenObject::GameClock* GameClock() const;
    const ScoreRules* ScoreTracker() const;

    void InitState(StateMachine& machine) override;
    // Called by the mode once it has set the end reason: an aborted game goes to the outro at once, any other
    // after the end's show (and, for a paying entry, after its prize meter has settled).
    void EndGame();

private:
    tivra::Routine DelayedEndSequence();
    void GameEnded();
};

class OutroSequenceState : public HiddenObjectState {
public:
    // The outro's panel, which hurries the summary's with it.
    UiRef outroPanel = nullptr;
    UiRef gameplayController = nullptr;
    UiRef skipOverlay = nullptr;
    float waitBeforeSummary = 1;
    tivra::RoutineHandle outroDelayRoutine;

    void InitState(StateMachine& machine) override;
    void DeinitState() override;
    // A tap on the skip overlay: moves on at once while the wait runs, and hurries the outro and the summary.
    void Skip();
    bool Waiting() const { return outroDelayRoutine.IsRunning(); }
};

class DeinitializeGameState : public HiddenObjectState {
public:
    SetupProcess* gameFinish = nullptr;

    void InitState(StateMachine& machine) override;
};

class SummaryState : public HiddenObjectState {
public:
    UiRef summaryUi = nullptr;
    MusicController* music = nullptr;
    GameFlowSO* gameFlowSO = nullptr;
    AnalyticsSO* analyticsSO = nullptr;
    // The final score, as the summary opens.
    const GameScore* score = nullptr;

    void InitState(StateMachine& machine) override;
    // The summary's play-again button: after half a second, another entry of the same tournament.
    void PlayAgain();
    // The summary's SUBMIT: after half a second, no state any more and back to the host.
    void EndGame();

private:
    bool leaving = false;
};

}  // namespace Tivra3PrimeHiddenObject
