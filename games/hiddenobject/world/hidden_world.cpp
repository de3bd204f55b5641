#include "games/hiddenobject/world/hidden_world.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "framework/util/proto_utility.h"
#include "games/common/world/finish_with_host.h"
#include "games/common/world/presentation_or_none.h"
#include "games/common/world/return_to_host.h"
#include "games/common/world/start_seed.h"
#include "games/common/world/while_alive.h"
#include "games/hiddenobject/world/canvas_scaler.h"
#include "games/hiddenobject/world/level_view.h"
#include "games/hiddenobject/world/setup_process.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeHiddenObject {

using Tivra3PrimeAPI::Tivra3Prime;
using Tivra3PrimeCommon::WhileAlive;

namespace {

// A step that finishes when its action calls back.
class CallbackStep : public SetupStep {
public:
    CallbackStep(std::string name, std::function<void(std::function<void()>)> action)
        : name(std::move(name)), action(std::move(action)) {}
    void StartStep() override {
        action([this] { FinishStep(); });
    }
    std::string Name() const override { return name; }

private:
    std::string name;
    std::function<void(std::function<void()>)> action;
};

}  // namespace

void HiddenWorld::Init() {
    ProtoWorld::Init();
    InitMgr(gameTimer, false);
    InitMgr(poolsManager, true);
    content = &ShippedContent();
    tuning = &ShippedTuning();
    timer.config = nullptr;
    for (Tivra3PrimeCommon::GroupAsset* g :
         std::initializer_list<Tivra3PrimeCommon::GroupAsset*>{&flow, &timer, &scoreSO, &cameraSO, &audio}) {
        g->InitializeSO();
    }
    analyticsMonitor.Enable();
    camera.pitch = tuning->pitch;
    camera.fieldOfView = tuning->fieldOfView;
    camera.screen = tuning->column;
    level.tilt = tuning->pitch;
    machine.Define(FlowState::Menu, {.enter = [this] { EnterMenu(); }, .exit = [this] { View().HideMainMenu(); }});
    machine.Define(FlowState::InitializeGame, {.enter = [this] { EnterInitializeGame(); }});
    machine.Define(FlowState::GamePlay, {.enter = [this] { EnterGamePlay(); }});
    machine.Define(FlowState::Outro, {.enter = [this] { EnterOutro(); },
                                      .exit =
                                          [this] {
                                              View().HideGameplay();
                                              outroDelay.Stop();
                                          }});
    machine.Define(FlowState::DeinitializeGame, {.enter = [this] { EnterDeinitializeGame(); }});
    machine.Define(FlowState::Summary, {.enter = [this] { EnterSummary(); }});
    flow.EndReason.OnValueChanged.Add([this](int reason) {
        if (reason != 0) {
            View().ClosePause();
        }
    });
}

Presentation& HiddenWorld::View() {
    return Tivra3PrimeCommon::PresentationOrNone(presentation);
}

void HiddenWorld::ChangeState(FlowState next) {
    flowState = next;
    machine.ChangeState(next);
}

void HiddenWorld::Fail(const std::string& error) {
    tivra::Log::Error("HiddenObject: " + error);
    ended = true;
    flowState = FlowState::Done;
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->OnError(error, false);
    }
}

void HiddenWorld::OnJoinRecordReceived(const tivra::Value&) {}

void HiddenWorld::OnAssetsReady() {
    if (flowState != FlowState::None) {
        return;
    }
    flowState = FlowState::WaitForJoinRecord;
    auto sdk = Tivra3Prime::Instance();
    const tivra::Value record = sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject();
    join = std::make_unique<HOJoinDataLockerConfig>(record);
    const std::string name = join->GameMode.Get();
    mode = gameModeLibrary.GetGameMode(name, *this);
    std::vector<std::string> themeLog;
    const Theme theme = GetTheme(*content, join->Theme.Get(), themeLog);
    kinds = SetupTheme(*content, theme);
    for (const std::string& line : themeLog) {
        tivra::Log::Warning(line);
    }
    for (const std::string& line : kinds.log) {
        tivra::Log::Warning(line);
    }
    // The tracks and the effects play through the display's sound service.
    music.audioConfig = &audioConfig;
    music.playMusic = [this](const std::string& key) { View().PlayMusic(key); };
    music.stopMusic = [this] { View().StopMusic(); };
    music.Enable();
    effects.Enable();
    telemetry.Enable();
    hapticFeedback.OnAssetsReady();
    hapticFeedback.Enable();
    ChangeState(FlowState::Menu);
}

void HiddenWorld::OnLoadScreenHide() {}

bool HiddenWorld::OpenedTutorial() const {
    auto sdk = Tivra3Prime::Instance();
    return sdk && sdk->GetLocalStorage().GetInt(kTutorialKey, 0, Tivra3PrimeAPI::StorageScope::None) == 1;
}

void HiddenWorld::SetOpenedTutorial() const {
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(kTutorialKey, 1, Tivra3PrimeAPI::StorageScope::None);
    }
}

void StopLoopingSound(LoopingSound& loop) {
    if (tivra::AudioSource* source = loop.TryGet()) {
        source->Stop(0.1);
        tivra::SceneObject* voice = &source->Owner();
        tivra::DelayedCall(voice, 0.15f, [voice] { tivra::Destroy(voice); }, true);
    }
    loop = {};
}

void HiddenWorld::EnterMenu() {
    userStartedTheGame = false;
    View().ShowMainMenu();
    // The menu's loop plays until the player starts the game.
    StopLoopingSound(menuLoop);
    audio.Sound2DLoopingEvent.Raise(audioConfig.SoundMainMenuLoop,
                                    WhileAlive(this, [](HiddenWorld& w, LoopingSound loop) { w.menuLoop = loop; }));
    music.PlayMenuMusic();
}

void HiddenWorld::HowToPlayPressed() {
    if (flowState != FlowState::Menu || userStartedTheGame) {
        return;
    }
    OpenTutorial();
}

// The rules, whether the player asked for them or their first PLAY opened them; their PLAY starts the game.
void HiddenWorld::OpenTutorial() {
    SetOpenedTutorial();
    View().ShowTutorialWindow(WhileAlive(this, [](HiddenWorld& w) { w.StartPressed(); }));
}

void HiddenWorld::ProTipsPressed() {
    if (flowState != FlowState::Menu || userStartedTheGame) {
        return;
    }
    View().ShowProTipsWindow(WhileAlive(this, [](HiddenWorld& w) { w.StartPressed(); }));
}

void HiddenWorld::StartPressed() {
    if (flowState != FlowState::Menu) {
        return;
    }
    if (!OpenedTutorial()) {
        // A player's first game opens the rules; their PLAY starts it.
        OpenTutorial();
        return;
    }
    if (userStartedTheGame) {
        return;
    }
    userStartedTheGame = true;
    // Once the game is starting, no second tap on the menu opens or starts anything.
    View().DisableInteractions();
    StopLoopingSound(menuLoop);
    music.StopPlaying();
    startRequest.Ask(this, &HiddenWorld::OnStartRecordReady);
}

void HiddenWorld::OnStartRecordReady(const tivra::Value& startRecord) {
    if (flowState != FlowState::Menu || config) {
        return;
    }
    try {
        seedHolder.Initialize(Tivra3PrimeCommon::StartSeed(startRecord));
        auto sdk = Tivra3Prime::Instance();
        config = std::make_unique<HODataLockerConfig>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
        config->OverrideStartRecordDefaults(startRecord);
        const ContentLimits limits{int(tuning->roundSpots.size()), int(kinds.HiddenObjects.size()),
                                   content->LargestTemplate(), content->SmallestRoom()};
        std::vector<std::string> capped;
        for (const std::string& key : config->RefuseUnplayable(limits, &capped)) {
            tivra::Log::Warning("HiddenObject: \"" + key + "\" cannot make a playable game; its default is used");
        }
        for (const std::string& key : capped) {
            tivra::Log::Warning("HiddenObject: \"" + key + "\" asks for more than a round can use; cut to what it can");
        }
        if (kinds.HiddenObjects.empty()) {
            Fail("No valid goal sprites in selected theme!");
            return;
        }
    } catch (const std::exception& error) {
        // A start record without a usable seed ends the launch through the SDK's error road.
        Fail(error.what());
        return;
    }
    timer.config = config.get();
    audio.Play(audioConfig.SoundIntroDive);
    View().ShowDiveAnimation(WhileAlive(this, [](HiddenWorld& w) {
        if (w.flowState == FlowState::Menu) {
            w.View().ShowLoading();
            w.ChangeState(FlowState::InitializeGame);
        }
    }));
}

// ---- Level set-up ----

void HiddenWorld::BuildSetupSteps() {
    steps.clear();
    setupProcess.setupSteps.clear();
    finishProcess.setupSteps.clear();
    auto add = [this](SetupProcess& process, auto step) {
        auto* placed = step.get();
        process.setupSteps.push_back(placed);
        steps.push_back(std::move(step));
        return placed;
    };
    // The systems of this game, tuned as the scene's steps hold them.
    clock = std::make_unique<GameClock>(timer, [this] { return flow.RoundInProgress.Value(); });
    warnings = std::make_unique<TimeWarningTracker>(timer);
    warnings->warnings = {{30, "30 seconds left!", false},
                          {10, "Time is running out!", false},
                          {3, "3", false},
                          {2, "2", false},
                          {1, "1", false}};
    builder = std::make_unique<GameGrid>(level, *content, kinds, *config, seedHolder);
    bubbleSystem.moveSpeed = tuning->bubbleMoveSpeed;
    bubbleSystem.verticalMoveDistance = tuning->bubbleRise;
    bubbleSystem.horizontalMoveDistance = tuning->bubbleSideways;
    movingGoalObjects.moveSpeed = {tuning->wanderSpeed.x, tuning->wanderSpeed.y};
    movingGoalObjects.moveDistance = tuning->wanderDistance;
    movingObjectsHandler.spawnHeight = {tuning->decorationHeight.x, tuning->decorationHeight.y};
    movingObjectsHandler.moveSpeed = {tuning->decorationSpeed.x, tuning->decorationSpeed.y};
    movingObjectsHandler.size = {tuning->decorationSize.x, tuning->decorationSize.y};

    // The set-up: the clock and the score before the level, which the mode accepts; then what plays on it.
    auto* clockUp = add(setupProcess, std::make_unique<InitializeGameClockStep>());
    clockUp->gameClock = clock.get();
    clockUp->timeWarningTracker = warnings.get();
    add(setupProcess, std::make_unique<CallbackStep>("InitializeScoreTrackerStep", [this](std::function<void()> done) {
            gameScore = std::make_unique<GameScore>();
            scoreRules = std::make_unique<ScoreRules>(*config, scoreSO, *gameScore);
            done();
        }));
    auto* modeUp = add(setupProcess, std::make_unique<InitializeGameModeStep>());
    modeUp->gameFlowSO = this;
    modeUp->grid = builder.get();
    add(setupProcess, std::make_unique<InitializePlatformCanvasScalerStep>())->platformCanvasScaler =
        platformCanvasScaler.TryGet();
    add(setupProcess, std::make_unique<InitializePowerUpsSytemStep>())->powerUpsSystem = &powerUps;
    add(setupProcess, std::make_unique<InitializeInteractiveBubbleSystemStep>())->interactiveBubbleSystem =
        &bubbleSystem;
    add(setupProcess, std::make_unique<InitializeMovingGoalObjectsSystemStep>())->movingGoalObjectsSystem =
        &movingGoalObjects;
    add(setupProcess, std::make_unique<InitializeMovingObjectsHandlerStep>())->movingObjectsHandler =
        &movingObjectsHandler;

    // The tear-down: the mode before the systems it used, the clock, and the level last.
    add(finishProcess, std::make_unique<DeinitializeGameModeStep>())->gameFlowSO = this;
    add(finishProcess, std::make_unique<DeinitializePowerUpsSytemStep>())->powerUpsSystem = &powerUps;
    add(finishProcess, std::make_unique<DeinitializeInteractiveBubbleSystemStep>())->interactiveBubbleSystem =
        &bubbleSystem;
    add(finishProcess, std::make_unique<CallbackStep>("ClearObjectDropsStep", [this](std::function<void()> done) {
            drops.clear();
            done();
        }));
    add(finishProcess, std::make_unique<DeinitializeMovingGoalObjectsSystemStep>())->movingGoalObjectsSystem =
        &movingGoalObjects;
    add(finishProcess, std::make_unique<DeinitializeMovingObjectsHandlerStep>())->movingObjectsHandler =
        &movingObjectsHandler;
    auto* clockDown = add(finishProcess, std::make_unique<DeinitializeGameClockStep>());
    clockDown->gameClock = clock.get();
    clockDown->timeWarningTracker = warnings.get();
    add(finishProcess, std::make_unique<DeinitializeGridStep>())->grid = builder.get();
    add(finishProcess, std::make_unique<CallbackStep>("ClearLevelViewStep", [this](std::function<void()> done) {
            if (LevelView* view = levelView.TryGet()) {
                view->Clear();
            }
            done();
        }));
}

void HiddenWorld::EnterInitializeGame() {
    BuildSetupSteps();
    setupProcess.OnSetupFinished.Clear();
    setupProcess.OnSetupFinished.Add([this] {
        View().HideLoading();
        music.PlayGameplayMusic();
        ChangeState(FlowState::GamePlay);
    });
    setupProcess.StartProcess();
}

Tivra3PrimeAPI::Tivra3PrimeRandom& HiddenWorld::FlyoutStream() {
    if (!flyoutStream) {
        flyoutStream = std::make_unique<Tivra3PrimeAPI::Tivra3PrimeRandom>(seedHolder.GetSeed());
    }
    return *flyoutStream;
}

// ---- Play ----

void HiddenWorld::EnterGamePlay() {
    ended = false;
    mode->StartGame([this] { EndGame(); });
}

bool HiddenWorld::IsGameOver() const {
    return ended || flowState != FlowState::GamePlay;
}

void HiddenWorld::EndGame() {
    if (ended) {
        return;
    }
    ended = true;
    music.StopPlaying();
    if (flow.EndReason.Value() == int(EndReason::Abort)) {
        ChangeState(FlowState::Outro);
        return;
    }
    Start(DelayedEndSequence());
}

tivra::Routine HiddenWorld::DelayedEndSequence() {
    auto sdk = Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    if (info && info->IsPayoutModeEnabled()) {
        co_await tivra::WaitSeconds(0.75);
        // Only a meter that is still running holds the end; one that has stopped does not.
        while (View().PrizeMeterAnimating()) {
            co_await tivra::NextFrame();
        }
        co_await tivra::WaitSeconds(0.5);
    }
    // The end show: every hidden object flashes and every prop in view opens; then the outro.
    endSequenceHandler.duration = tuning->endSequenceDuration;
    endSequenceHandler.StartSequence(WhileAlive(this, [](HiddenWorld& w) { w.ChangeState(FlowState::Outro); }));
}

void HiddenWorld::EnterOutro() {
    View().ShowOutro(mode->AllGoals(), mode->CollectedTreasures);
    outroDelay = Start(CommonCoroutines::Wait(float(tuning->waitBeforeSummary), WhileAlive(this, [](HiddenWorld& w) {
                                                  if (w.flowState == FlowState::Outro) {
                                                      w.ChangeState(FlowState::DeinitializeGame);
                                                  }
                                              })));
    View().CoverWithSkipOverlay(WhileAlive(this, [](HiddenWorld& w) { w.SkipPressed(); }));
}

void HiddenWorld::SkipPressed() {
    if (flowState == FlowState::Outro) {
        outroDelay.Stop();
        ChangeState(FlowState::DeinitializeGame);
    }
    View().SkipOutro();
}

void HiddenWorld::EnterDeinitializeGame() {
    finishProcess.OnSetupFinished.Clear();
    finishProcess.OnSetupFinished.Add([this] { ChangeState(FlowState::Summary); });
    finishProcess.StartProcess();
}

void HiddenWorld::EnterSummary() {
    CalculateScore();
    const bool roundMode = !mode->IsPathMode();
    analytics.OnGameEnded.Raise(*gameScore);
    UISummaryPanelDM data;
    data.Score = gameScore.get();
    data.goalsCompleted = scoreSO.GoalsCompletedCount.Value();
    data.maxGoals = mode->IsPathMode() ? int(config->TotalGoals) : config->MaxGoals();
    data.extraCount = scoreSO.ExtraGoalObjectCount.Value();
    data.specialCount = scoreSO.SpecialObjectCount.Value();
    data.mistakeCount = scoreSO.MistakeObjectCount.Value();
    data.roundMode = roundMode;
    data.maxTimeBonus = config->MaxTimeBonusOfGame();
    const int reason = flow.EndReason.Value();
    data.title = gameScore->PerfectGameBonus.Get() > 0 ? "PERFECT!"
                 : reason == int(EndReason::Finish)    ? "WELL DONE!"
                 : reason == int(EndReason::Timeout)   ? "TIME'S UP!"
                                                       : "GAME OVER";
    if (!submitted) {
        submitted = true;
        std::vector<Tivra3Prime::SubScore> subs;
        for (const SubScoreLine& line : gameScore->GetSubScores(*config, scoreSO, roundMode)) {
            subs.push_back({line.name, line.description, line.value});
        }
        tivra::Log::Info("HiddenObject: submitting the score of " + mode->GameModeName());
        Tivra3PrimeCommon::FinishWithHost(gameScore->TotalScore(), {}, std::move(subs), reason == int(EndReason::Abort),
                                          std::nullopt);
    }
    music.PlayResultMusic();
    data.OnPlayAgain = WhileAlive(this, [](HiddenWorld& w) { w.PlayAgainPressed(); });
    data.OnSubmit = WhileAlive(this, [](HiddenWorld& w) { w.SubmitPressed(); });
    View().ShowSummary(data);
}

void HiddenWorld::SubmitPressed() {
    if (flowState != FlowState::Summary) {
        return;
    }
    flowState = FlowState::Done;
    music.StopPlaying();
    tivra::DelayedCall(this, 0.5f,
                       WhileAlive(this, [](HiddenWorld& w) { Tivra3PrimeCommon::ReturnToHost(w.poolsManager); }));
}

void HiddenWorld::PlayAgainPressed() {
    if (flowState != FlowState::Summary) {
        return;
    }
    analytics.OnPlayAgainPressed.Raise();
    music.StopPlaying();
    tivra::DelayedCall(this, 0.5f, WhileAlive(this, [](HiddenWorld& w) {
                           auto sdk = Tivra3Prime::Instance();
                           if (w.flowState != FlowState::Summary || !sdk) {
                               return;
                           }
                           try {
                               sdk->PlaySameTournamentAgain();
                           } catch (const std::exception& error) {
                               // A host that cannot start another entry leaves the player on the summary, its
                               // buttons working.
                               tivra::Log::Error(std::string("HiddenObject: play again failed: ") + error.what());
                               w.View().EnableSummaryButtons();
                           }
                       }));
}

void HiddenWorld::AbortPressed() {
    if (flowState == FlowState::GamePlay && !ended && mode) {
        analytics.OnEndGamePressed.Raise();
        mode->AbortGame();
    }
}

}  // namespace Tivra3PrimeHiddenObject
