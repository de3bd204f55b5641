/*
 * Wires one hidden-object game together and passes its events on. Init prepares the shared groups
 * and builds the state machine, whose states hold pointers back to this world and to its members.
 * ReadStartRecord then makes the config, and BuildSetupSteps uses it to build the clock, the grid
 * builder and the lists of steps that raise the level and take it down, so those two must run in
 * that order. Button presses go to the state that handles them, which is looked up as a component
 * of the world's object. The flow state and the ended flag decide whether play counts as running.
 */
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
    // The step stays open until the action calls the function it is given, which may happen at
    // once or later. That function holds a bare pointer to the step, so the step must still exist
    // when it is called; the world's list of steps owns it.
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
    // The timer has no config until ReadStartRecord has made one and points the timer at it.
    timer.config = nullptr;
    for (Tivra3PrimeCommon::GroupAsset* g :
         std::initializer_list<Tivra3PrimeCommon::GroupAsset*>{&flow, &timer, &scoreSO, &cameraSO, &audio}) {
        g->InitializeSO();
    }
    analyticsMonitor.Enable();
    // The camera's pitch and the level's tilt come from the same tuning value. The hints build an
    // object's box with the tilt and project it through this camera, so changing one without the
    // other would shift their targets.
    camera.pitch = tuning->pitch;
    camera.fieldOfView = tuning->fieldOfView;
    camera.screen = tuning->column;
    level.tilt = tuning->pitch;
    BuildStateMachine();
    // Zero means that no end reason is set. Setting one closes the pause screen, whatever ended
    // the game, so it can't stay open over the end show.
    flow.EndReason.OnValueChanged.Add([this](int reason) {
        if (reason != 0) {
            View().ClosePause();
        }
    });
}

Presentation& HiddenWorld::View() {
    return Tivra3PrimeCommon::PresentationOrNone(presentation);
}

void HiddenWorld::BuildStateMachine() {
    // A second call changes nothing: the states are components on the world's object, and building
    // them again would add a second set.
    if (stateMachine.TryGet()) {
        return;
    }
    // The machine and its states on the world's object, each state off until it is current; the references of
    // the states are the world's group assets, systems and its one presentation.
    auto* machine = Owner().AddComponent<HiddenObjectStateMachine>();
    machine->world = this;
    stateMachine = tivra::Ref(machine);
    // The lambda takes no argument from which the type could be deduced, so the calls below name
    // it through template operator(). Each state gets its world here, before its other references.
    auto add = [this]<typename T>() {
        T* state = Owner().AddComponent<T>();
        state->world = this;
        return state;
    };
    auto* join = add.template operator()<WaitForJoinRecordState>();
    join->gameModeLibrary = &gameModeLibrary;
    join->themesLibrary = content;
    join->prefabsConfig = content;
    auto* menu = add.template operator()<MenuState>();
    menu->mainMenuUi = &presentation;
    menu->loadingUi = &presentation;
    menu->randomRef = &seedHolder;
    menu->music = &music;
    menu->audioConfig = &audioConfig;
    menu->audioSO = &audio;
    auto* setup = add.template operator()<InitializeGameState>();
    // The state is given the address of the process, not its steps. BuildSetupSteps can therefore
    // empty and refill the same process without wiring the states again.
    setup->gameSetup = &setupProcess;
    setup->loadingUi = &presentation;
    setup->music = &music;
    auto* play = add.template operator()<GamePlayState>();
    play->gamePlayUi = &presentation;
    play->endSequenceHandler = &endSequenceHandler;
    play->gameFlowSO = &flow;
    play->music = &music;
    auto* outro = add.template operator()<OutroSequenceState>();
    outro->outroPanel = &presentation;
    outro->gameplayController = &presentation;
    outro->skipOverlay = &presentation;
    outro->waitBeforeSummary = float(tuning->waitBeforeSummary);
    auto* finish = add.template operator()<DeinitializeGameState>();
    finish->gameFinish = &finishProcess;
    auto* summary = add.template operator()<SummaryState>();
    summary->summaryUi = &presentation;
    summary->music = &music;
    summary->gameFlowSO = &flow;
    summary->analyticsSO = &analytics;
    // Comes last, when every state already has its world and its references.
    machine->InitializeMachine();
}

// The world is marked as ended and done before the SDK hears of the error, so anything that asks
// IsGameOver during that call already gets true. Without an SDK instance the error is only logged.
void HiddenWorld::Fail(const std::string& error) {
    tivra::Log::Error("HiddenObject: " + error);
    ended = true;
    flowState = FlowState::Done;
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->OnError(error, false);
    }
}

void HiddenWorld::OnJoinRecordReceived(const tivra::Value&) {}

// The loader's "assets ready" starts the flow's machine, itself a receiver of the lifecycle's calls. The level's
// pictures are read here, in the load: the level itself waits for the start record's seed.
void HiddenWorld::OnAssetsReady() {
    ReadLevelPicturesAhead(content ? *content : ShippedContent());
}

void HiddenWorld::OnModeChosen() {
    // The tracks and the effects play through the display's sound service.
    music.audioConfig = &audioConfig;
    // The display is looked up at each call instead of being captured, so the music follows
    // whichever presentation the world holds at that moment.
    music.playMusic = [this](const std::string& key) { View().PlayMusic(key); };
    music.stopMusic = [this] { View().StopMusic(); };
    // The channels stand silent until their stored settings are read, then listen to the windows.
    for (AudioController* channel : {static_cast<AudioController*>(&music), static_cast<AudioController*>(&effects)}) {
        channel->audioSO = &audio;
        channel->InitializeController();
        channel->Enable();
        channel->OnAssetsReady();
    }
    telemetry.Enable();
    hapticFeedback.OnAssetsReady();
    hapticFeedback.Enable();
}

void HiddenWorld::OnLoadScreenHide() {}

// Fades a looping sound out, then destroys the object that carries it. The delay of 0.15 is longer
// than the 0.1 given to the fade, so the fade can end first. The caller's reference is emptied at
// once: a second call finds no source and does nothing, and a new loop can start while the old one
// fades.
void StopLoopingSound(LoopingSound& loop) {
    if (tivra::AudioSource* source = loop.TryGet()) {
        tivra::SceneObject* voice = &source->Owner();
        voice->AddComponent<ChangeClipVolumeAnimation>()->StartAnimation(0, 0.1f);
        tivra::DelayedCall(voice, 0.15f, [voice] { tivra::Destroy(voice); }, true);
    }
    loop = {};
}

void HiddenWorld::HowToPlayPressed() {
    // There is no menu state before BuildStateMachine has run; a press is then ignored. The other
    // button handlers guard their state in the same way.
    if (MenuState* menu = GetState<MenuState>()) {
        menu->ShowTutorial();
    }
}

void HiddenWorld::ProTipsPressed() {
    if (MenuState* menu = GetState<MenuState>()) {
        menu->ShowProTips();
    }
}

void HiddenWorld::StartPressed() {
    if (MenuState* menu = GetState<MenuState>()) {
        menu->StartGame();
    }
}

// Makes the config in layers: the join record first, then the start record's values, then the
// check against what the content can support. Values that fail the check only cause warnings; an
// empty list of goal kinds ends the launch.
bool HiddenWorld::ReadStartRecord(const tivra::Value& startRecord) {
    {
        auto sdk = Tivra3Prime::Instance();
        config = std::make_unique<HODataLockerConfig>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
        config->OverrideStartRecordDefaults(startRecord);
        // What one round can hold: the number of tuned spots, the number of goal kinds in the
        // theme, the largest template and the smallest room. The kinds must be loaded by now, or
        // their count would be zero.
        const ContentLimits limits{int(tuning->roundSpots.size()), int(kinds.HiddenObjects.size()),
                                   content->LargestTemplate(), content->SmallestRoom()};
        std::vector<std::string> capped;
        // The returned keys went back to their defaults, while the keys collected in capped kept a
        // reduced value. Hence the two different warnings.
        for (const std::string& key : config->RefuseUnplayable(limits, &capped)) {
            tivra::Log::Warning("HiddenObject: \"" + key + "\" cannot make a playable game; its default is used");
        }
        for (const std::string& key : capped) {
            tivra::Log::Warning("HiddenObject: \"" + key + "\" asks for more than a round can use; cut to what it can");
        }
        if (kinds.HiddenObjects.empty()) {
            Fail("No valid goal sprites in selected theme!");
            return false;
        }
    }
    // The timer borrows the config, which the world owns. This is reached only when the launch can
    // go on.
    timer.config = config.get();
    return true;
}

// ---- Level set-up ----

void HiddenWorld::BuildSetupSteps() {
    // The two processes hold bare pointers to steps that this list owns, so all three are emptied
    // together. Running the method again for another attempt then leaves no pointer to a destroyed
    // step.
    steps.clear();
    setupProcess.setupSteps.clear();
    finishProcess.setupSteps.clear();
    auto add = [this](SetupProcess& process, auto step) {
        // The bare pointer is taken before the step is moved into the owning list. It keeps the
        // step's own type, so the caller can fill in that type's fields.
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
    // Dereferences the config, so ReadStartRecord must have succeeded first. The steps below take
    // the bare pointer, which makes this builder outlive their use of it.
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
    add(setupProcess, std::make_unique<InitializeScoreTrackerStep>())->scoreTracker = &scoreTracker;
    auto* modeUp = add(setupProcess, std::make_unique<InitializeGameModeStep>());
    // Despite the field's name, the mode's step is given the whole world, not the flow group.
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
    // Calls done straight away, so the process doesn't wait here. Objects still falling are
    // dropped from the list before the level they index is taken down.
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
    add(finishProcess, std::make_unique<DeinitializeScoreTrackerStep>())->scoreTracker = &scoreTracker;
    add(finishProcess, std::make_unique<DeinitializeGridStep>())->grid = builder.get();
    add(finishProcess, std::make_unique<CallbackStep>("ClearLevelViewStep", [this](std::function<void()> done) {
            // The view is looked up when the step runs, not when the list is built, because it may
            // be gone by then. Done is called in both cases; otherwise the tear-down would never
            // finish.
            if (LevelView* view = levelView.TryGet()) {
                view->Clear();
            }
            done();
        }));
}

Tivra3PrimeAPI::Tivra3PrimeRandom& HiddenWorld::FlyoutStream() {
    // The seed is read once, on the first call. Later calls continue the same sequence, and a seed
    // set afterwards doesn't reach this stream, so the first call must come after the seed is
    // known.
    if (!flyoutStream) {
        flyoutStream = std::make_unique<Tivra3PrimeAPI::Tivra3PrimeRandom>(seedHolder.GetSeed());
    }
    return *flyoutStream;
}

// ---- Play ----

bool HiddenWorld::IsGameOver() const {
    // Also true before play begins: in the menu or during the set-up the flow state isn't
    // GamePlay, so the hints, for example, stand still there.
    return ended || flowState != FlowState::GamePlay;
}

void HiddenWorld::EndGame() {
    if (GamePlayState* play = GetState<GamePlayState>()) {
        play->EndGame();
    }
}

void HiddenWorld::SkipPressed() {
    if (OutroSequenceState* outro = GetState<OutroSequenceState>()) {
        outro->Skip();
    }
}

const GameScore& HiddenWorld::UpdateFinalScore() {
    return scoreTracker.UpdateFinalScore();
}

// Gathers the numbers for the summary. The mode, the config and the score must all exist, since
// none is checked for null here.
UISummaryPanelDM HiddenWorld::SummaryModel() const {
    const bool roundMode = !mode->IsPathMode();
    UISummaryPanelDM data;
    // A borrowed pointer: the score tracker keeps ownership, so the model must not outlive its
    // score.
    data.Score = gameScore.get();
    data.goalsCompleted = scoreSO.GoalsCompletedCount.Value();
    data.maxGoals = mode->IsPathMode() ? int(config->TotalGoals) : config->MaxGoals();
    data.extraCount = scoreSO.ExtraGoalObjectCount.Value();
    data.specialCount = scoreSO.SpecialObjectCount.Value();
    data.mistakeCount = scoreSO.MistakeObjectCount.Value();
    data.roundMode = roundMode;
    data.maxTimeBonus = config->MaxTimeBonusOfGame();
    const int reason = flow.EndReason.Value();
    // The perfect bonus is tested first and wins over the end reason. A finished game with a bonus
    // of 500 reads PERFECT!, the same game with a bonus of 0 reads WELL DONE!, and a reason other
    // than finish or timeout falls through to GAME OVER.
    data.title = gameScore->PerfectGameBonus.Get() > 0 ? "PERFECT!"
                 : reason == int(EndReason::Finish)    ? "WELL DONE!"
                 : reason == int(EndReason::Timeout)   ? "TIME'S UP!"
                                                       : "GAME OVER";
    return data;
}

void HiddenWorld::SubmitPressed() {
    if (SummaryState* summary = GetState<SummaryState>()) {
        summary->EndGame();
    }
}

void HiddenWorld::PlayAgainPressed() {
    if (SummaryState* summary = GetState<SummaryState>()) {
        summary->PlayAgain();
    }
}

void HiddenWorld::AbortPressed() {
    // Accepts the press only during live play, so a late press in the outro or the summary neither
    // raises the event nor aborts again. The event is raised before the abort, while the game
    // still counts as running.
    if (flowState == FlowState::GamePlay && !ended && mode) {
        analytics.OnEndGamePressed.Raise();
        mode->AbortGame();
    }
}

}  // namespace Tivra3PrimeHiddenObject
