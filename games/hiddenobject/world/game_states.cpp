/*
 * Carries the game from the join record to the return to the host, one state at a time. Each state
 * calls the base InitState first, writes its step into the world's flowState, starts its work and
 * hands over through a Start method of the machine, at once or from a callback. State objects
 * outlive their turn, so methods that a late tap or answer can reach test Enabled() before they
 * act. What must pass between states, such as the mode, the config, the score and the ended and
 * submitted flags, is held by the world.
 */
#include "games/hiddenobject/world/game_states.h"

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "games/common/world/finish_with_host.h"
#include "games/common/world/presentation_or_none.h"
#include "games/common/world/return_to_host.h"
#include "games/common/world/start_seed.h"
#include "games/common/world/while_alive.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeHiddenObject {

namespace {

// The level is built at the dive's end, its objects in one frame: some 5 MiB of the heap's fresh pages, each paid
// for as it is first written. They are taken while the dive plays, a step a frame, with room to spare.
constexpr size_t kLevelHeapSteps = 8;
// One step is 1 MiB, so the eight steps take 8 MiB against the 5 or so that the build needs.
constexpr size_t kLevelHeapStep = 1u << 20;

}  // namespace

using Tivra3PrimeAPI::Tivra3Prime;
using Tivra3PrimeCommon::WhileAlive;

// ---- The game's machine ----

void HiddenObjectStateMachine::InitializeMachine() {
    MonoStateMachine::InitializeMachine();
}

// The flow starts only from None. The first state moves flowState on, so a second call finds
// another value and does not restart a running game.
void HiddenObjectStateMachine::OnAssetsReady() {
    if (world && world->flowState == FlowState::None) {
        StartStateMachine();
    }
}

void HiddenObjectStateMachine::StartStateMachine() {
    ChangeToState<WaitForJoinRecordState>();
}

void HiddenObjectStateMachine::StartMainMenu() {
    ChangeToState<MenuState>();
}

void HiddenObjectStateMachine::StartGameInitialization() {
    ChangeToState<InitializeGameState>();
}

void HiddenObjectStateMachine::StartGamePlay() {
    ChangeToState<GamePlayState>();
}

void HiddenObjectStateMachine::StartOutro() {
    ChangeToState<OutroSequenceState>();
}

void HiddenObjectStateMachine::StartGameDeinitialization() {
    ChangeToState<DeinitializeGameState>();
}

void HiddenObjectStateMachine::StartGameSummary() {
    ChangeToState<SummaryState>();
}

// An exception from the host passes through here on purpose: SummaryState::PlayAgain catches it
// and gives the buttons back.
void HiddenObjectStateMachine::PlayAgain() {
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->PlaySameTournamentAgain();
    }
}

void HiddenObjectStateMachine::ReturnTheGame() {
    if (world) {
        Tivra3PrimeCommon::ReturnToHost(world->poolsManager);
    }
}

// The current state is left first, so its clean-up runs before the host takes over. Done is not
// None, so a later OnAssetsReady cannot start the flow again.
void HiddenObjectStateMachine::ExitTheGame() {
    ChangeState(nullptr);
    if (world) {
        world->flowState = FlowState::Done;
    }
    ReturnTheGame();
}

Presentation& HiddenObjectState::Ui(UiRef ref) {
    static Presentation none;
    return ref ? Tivra3PrimeCommon::PresentationOrNone(*ref) : none;
}

// ---- The join record ----

void WaitForJoinRecordState::InitState(StateMachine& machine) {
    HiddenObjectState::InitState(machine);
    HiddenWorld& w = *world;
    w.flowState = FlowState::WaitForJoinRecord;
    auto sdk = Tivra3Prime::Instance();
    const tivra::Value record = sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject();
    w.join = std::make_unique<HOJoinDataLockerConfig>(record);
    // The mode and the theme are both looked up by values of the join record, so the record has to
    // be read into w.join first.
    w.mode = gameModeLibrary->GetGameMode(w.join->GameMode.Get(), w);
    std::vector<std::string> themeLog;
    const Theme theme = GetTheme(*themesLibrary, w.join->Theme.Get(), themeLog);
    w.kinds = SetupTheme(*prefabsConfig, theme);
    for (const std::string& line : themeLog) {
        tivra::Log::Warning(line);
    }
    for (const std::string& line : w.kinds.log) {
        tivra::Log::Warning(line);
    }
    w.OnModeChosen();
    // This comes last because it leaves the state: the menu opens with the mode and the theme's
    // kinds already in the world.
    Owner()->StartMainMenu();
}

// ---- The menu ----

bool MenuState::OpenedTutorial() {
    auto sdk = Tivra3Prime::Instance();
    return sdk && sdk->GetLocalStorage().GetInt(tutorialKey, 0, Tivra3PrimeAPI::StorageScope::None) == 1;
}

void MenuState::SetOpenedTutorial() {
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(tutorialKey, 1, Tivra3PrimeAPI::StorageScope::None);
    }
}

void MenuState::InitState(StateMachine& machine) {
    HiddenObjectState::InitState(machine);
    world->flowState = FlowState::Menu;
    userStartedTheGame = false;
    Ui(mainMenuUi).ShowMainMenu();
    // The menu's loop plays until the player starts the game.
    audioSO->Sound2DLoopingEvent.Raise(audioConfig->SoundMainMenuLoop,
                                       WhileAlive(this, [](MenuState& state, LoopingSound loop) {
                                           // The listener keeps the loop's handle until the start.
                                           // The lambda is mutable because StopLoopingSound
                                           // empties the handle it is given.
                                           state.onStartedGame.Add([loop]() mutable { StopLoopingSound(loop); });
                                       }));
    music->PlayMenuMusic();
}

void MenuState::DeinitState() {
    Ui(mainMenuUi).HideMainMenu();
    HiddenObjectState::DeinitState();
}

void MenuState::ShowTutorial() {
    if (!Enabled() || userStartedTheGame) {
        return;
    }
    // Marked before the window opens, so that its PLAY passes the first-game test in StartGame
    // instead of opening the rules again.
    SetOpenedTutorial();
    Ui(mainMenuUi).ShowTutorialWindow(WhileAlive(this, [](MenuState& state) { state.StartGame(); }));
}

// Unlike the rules, the tips leave the stored mark alone: for a player who has never seen the
// rules, PLAY in here opens them before the game starts.
void MenuState::ShowProTips() {
    if (!Enabled() || userStartedTheGame) {
        return;
    }
    Ui(mainMenuUi).ShowProTipsWindow(WhileAlive(this, [](MenuState& state) { state.StartGame(); }));
}

void MenuState::StartGame() {
    if (!Enabled() || world->flowState != FlowState::Menu) {
        return;
    }
    // On a first game the stored value is 0: this call stores 1, opens the rules and returns. PLAY
    // in the rules calls StartGame again, which now reads 1 and goes on.
    if (!OpenedTutorial()) {
        // A player's first game opens the rules; their PLAY starts it.
        SetOpenedTutorial();
        Ui(mainMenuUi).ShowTutorialWindow(WhileAlive(this, [](MenuState& state) { state.StartGame(); }));
        return;
    }
    if (userStartedTheGame) {
        return;
    }
    userStartedTheGame = true;
    // Once the game is starting, no second tap on the menu opens or starts anything.
    Ui(mainMenuUi).DisableInteractions();
    // Raised and then cleared, so each listener runs once and the sound handles they hold are
    // dropped with them.
    onStartedGame.Raise();
    onStartedGame.Clear();
    music->StopPlaying();
    // The start goes on in OnStartRecordReady, once the record is there; until then the menu stays
    // the current state.
    startRequest.Ask(this, &MenuState::OnStartRecordReady);
}

tivra::Routine MenuState::ReserveLevelHeap() {
    tivra::HeapReserve reserve;
    for (size_t step = 0; step < kLevelHeapSteps; ++step) {
        reserve.Grow(kLevelHeapStep);
        co_await tivra::NextFrame();
    }
    // Given back only after the last step's frame, so that the level's build can draw on pages
    // that have already been written.
    reserve.Release();
}

void MenuState::OnStartRecordReady(const tivra::Value& startRecord) {
    HiddenWorld& w = *world;
    // An answer is dropped if the menu has been left or the world already holds a config, so a
    // level under way is not set up over again.
    if (!Enabled() || w.flowState != FlowState::Menu || w.config) {
        return;
    }
    try {
        // Seeding comes before the record is read, and an exception from either ends in the
        // handler below.
        randomRef->Initialize(Tivra3PrimeCommon::StartSeed(startRecord));
        if (!w.ReadStartRecord(startRecord)) {
            return;
        }
    } catch (const std::exception& error) {
        // A start record without a usable seed ends the launch through the SDK's error road.
        w.Fail(error.what());
        return;
    }
    Start(ReserveLevelHeap());
    audioSO->Play(audioConfig->SoundIntroDive, 0);
    Ui(mainMenuUi).ShowDiveAnimation(WhileAlive(this, [](MenuState& state) {
        // The dive may end after the menu has been left, and being alive is not the same as being
        // current, hence the second test. The loading screen goes up before the switch and stays
        // until the set-up finishes.
        if (state.Enabled()) {
            Ui(state.loadingUi).ShowLoading();
            state.Owner()->StartGameInitialization();
        }
    }));
}

// ---- The level's set-up ----

void InitializeGameState::InitState(StateMachine& machine) {
    HiddenObjectState::InitState(machine);
    world->flowState = FlowState::InitializeGame;
    world->BuildSetupSteps();
    // The listener and its token are in place before StartProcess, so even a set-up that finishes
    // inside that call is heard and can be removed.
    setupToken = gameSetup->OnSetupFinished.Add([this] { OnSetupFinished(); });
    gameSetup->StartProcess();
    music->PlayGameplayMusic();
}

void InitializeGameState::OnSetupFinished() {
    // Without the removal, every further game would add another listener to the same process.
    gameSetup->OnSetupFinished.Remove(setupToken);
    setupToken = -1;
    Ui(loadingUi).HideLoading();
    Owner()->StartGamePlay();
}

// ---- Play ----

const GameClock* GamePlayState::GameClock() const {
    // The world owns the clock and the set-up makes a new one for each game, so callers should ask
    // again rather than keep the pointer.
    return world->clock.get();
}

const ScoreRules* GamePlayState::ScoreTracker() const {
    return world->scoreRules.get();
}

void GamePlayState::InitState(StateMachine& machine) {
    HiddenObjectState::InitState(machine);
    world->flowState = FlowState::GamePlay;
    // Reset before the mode starts, since EndGame ignores every call while the flag is set.
    world->ended = false;
    world->mode->StartGame([w = world] { w->EndGame(); });
}

// The flag lets only the first call through, so the outro is started once however many ends are
// reported.
void GamePlayState::EndGame() {
    if (!Enabled() || world->ended) {
        return;
    }
    world->ended = true;
    music->StopPlaying();
    if (gameFlowSO->EndReason.Value() == int(EndReason::Abort)) {
        GameEnded();
        return;
    }
    Start(DelayedEndSequence());
}

tivra::Routine GamePlayState::DelayedEndSequence() {
    auto sdk = Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    // A paying entry waits 0.75 s for the meter to get going, then frame by frame until it rests,
    // then 0.5 s more: at least 1.25 s before the show. Other entries go straight to it.
    if (info && info->IsPayoutModeEnabled()) {
        co_await tivra::WaitSeconds(0.75);
        // Only a meter that is still running holds the end; one that has stopped does not.
        while (GamePlayUI().PrizeMeterAnimating()) {
            co_await tivra::NextFrame();
        }
        co_await tivra::WaitSeconds(0.5);
    }
    // The end show: every hidden object flashes and every prop in view opens; then the outro.
    endSequenceHandler->duration = world->tuning->endSequenceDuration;
    // The show runs on the world rather than on this state, so its callback is tied to the state's
    // life. With a duration of zero GameEnded runs inside this call.
    endSequenceHandler->StartSequence(WhileAlive(this, [](GamePlayState& state) { state.GameEnded(); }));
}

void GamePlayState::GameEnded() {
    Owner()->StartOutro();
}

// ---- The outro ----

void OutroSequenceState::InitState(StateMachine& machine) {
    HiddenObjectState::InitState(machine);
    world->flowState = FlowState::Outro;
    Ui(outroPanel).ShowOutro(world->mode->AllGoals(), world->mode->CollectedTreasures);
    // The wait starts before the overlay goes up, so the first tap already finds a running routine
    // to cut short.
    outroDelayRoutine = Start(CommonCoroutines::Wait(waitBeforeSummary, WhileAlive(this, [](OutroSequenceState& s) {
                                                         s.outroDelayRoutine = {};
                                                         s.Owner()->StartGameDeinitialization();
                                                     })));
    Ui(skipOverlay).CoverWithSkipOverlay(WhileAlive(this, [](OutroSequenceState& state) { state.Skip(); }));
}

void OutroSequenceState::Skip() {
    // Either the wait or a tap moves the flow on, not both: stopping the routines keeps the wait
    // from starting the tear-down a second time. A tap during the summary fails this test and only
    // hurries the panels.
    if (Enabled() && outroDelayRoutine.IsRunning()) {
        StopAllRoutines();
        outroDelayRoutine = {};
        Owner()->StartGameDeinitialization();
    }
    // The outro's panel and the summary's both hurry: the skip overlay stays over the summary for that.
    Ui(outroPanel).SkipOutro();
}

void OutroSequenceState::DeinitState() {
    Ui(gameplayController).HideGameplay();
    outroDelayRoutine.Stop();
    outroDelayRoutine = {};
    HiddenObjectState::DeinitState();
}

// ---- The tear-down ----

void DeinitializeGameState::InitState(StateMachine& machine) {
    HiddenObjectState::InitState(machine);
    world->flowState = FlowState::DeinitializeGame;
    // Drops listeners left from an earlier run, so that this state's own is the only one when the
    // process starts.
    gameFinish->OnSetupFinished.Clear();
    gameFinish->OnSetupFinished.Add([this] {
        gameFinish->OnSetupFinished.Clear();
        Owner()->StartGameSummary();
    });
    gameFinish->StartProcess();
}

// ---- The summary ----

void SummaryState::InitState(StateMachine& machine) {
    HiddenObjectState::InitState(machine);
    HiddenWorld& w = *world;
    w.flowState = FlowState::Summary;
    leaving = false;
    // The world owns the score and this is only a pointer to it. It is brought up to date before
    // the analytics, the summary's model and the host read it.
    score = &w.UpdateFinalScore();
    analyticsSO->OnGameEnded.Raise(*score);
    const int reason = gameFlowSO->EndReason.Value();
    UISummaryPanelDM data = w.SummaryModel();
    data.OnPlayAgain = WhileAlive(this, [](SummaryState& state) { state.PlayAgain(); });
    data.OnSubmit = WhileAlive(this, [](SummaryState& state) { state.EndGame(); });
    // The score is handed over once, as the summary opens; the key stats are none.
    if (!w.submitted) {
        // Set before the hand-over, so that opening the summary again cannot send the score twice.
        w.submitted = true;
        std::vector<Tivra3Prime::SubScore> subs;
        for (const SubScoreLine& line : score->GetSubScores(*w.config, w.scoreSO, !w.mode->IsPathMode())) {
            subs.push_back({line.name, line.description, line.value});
        }
        tivra::Log::Info("HiddenObject: submitting the score of " + w.mode->GameModeName());
        // Only Abort is reported as an aborted game; Finish and Timeout both count as played to
        // the end.
        Tivra3PrimeCommon::FinishWithHost(score->TotalScore(), {}, std::move(subs), reason == int(EndReason::Abort),
                                          std::nullopt);
    }
    music->PlayResultMusic();
    Ui(summaryUi).ShowSummary(data);
}

void SummaryState::PlayAgain() {
    if (!Enabled() || leaving) {
        return;
    }
    music->StopPlaying();
    tivra::DelayedCall(this, 0.5f, WhileAlive(this, [](SummaryState& state) {
                           auto sdk = Tivra3Prime::Instance();
                           // Half a second has passed since the tap, so the state and the SDK are
                           // looked up afresh.
                           if (!state.Enabled() || !sdk) {
                               return;
                           }
                           state.analyticsSO->OnPlayAgainPressed.Raise();
                           try {
                               state.Owner()->PlayAgain();
                           } catch (const std::exception& error) {
                               // A host that cannot start another entry leaves the player on the summary, its
                               // buttons working.
                               tivra::Log::Error(std::string("HiddenObject: play again failed: ") + error.what());
                               Ui(state.summaryUi).EnableSummaryButtons();
                           }
                       }));
}

void SummaryState::EndGame() {
    if (!Enabled() || leaving) {
        return;
    }
    // The state stays current for the half second before the exit, so this flag is what turns away
    // further taps on either button.
    leaving = true;
    music->StopPlaying();
    HiddenObjectStateMachine* machine = Owner();
    // The wait belongs to the machine, as this state is left before the game returns.
    tivra::DelayedCall(machine, 0.5f, WhileAlive(machine, [](HiddenObjectStateMachine& m) { m.ExitTheGame(); }));
}

}  // namespace Tivra3PrimeHiddenObject
