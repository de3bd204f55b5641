/*
 * Runs a pool game from its menu to its summary as a chain of flow states. Host records become
 * configs and shared value groups, a list of set-up steps builds the score, mode, clock and table
 * from them, and coroutines play the intro and the outro between the steps. Each frame the update
 * drives the clock, the cue's stroke and the aim's tween. The first reported end reason closes
 * play and leads through the tear-down steps to the summary. Order matters throughout: the configs
 * and the seed must be in place before set-up starts, and the mode must exist before play.
 */
#include "games/pool/flow/pool_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "engine/physics/physics_world.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/common/systems/wait_routines.h"
#include "games/common/world/finish_with_host.h"
#include "games/common/world/start_seed.h"
#include "games/common/world/time_limit.h"
#include "games/common/world/while_alive.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/table/table_builder.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimePool {

using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeAPI::Tivra3Prime;

namespace {

// Stands in when no presenter is attached. The one static object is built on first use and shared
// by all callers, so nothing specific to a game should be kept in it.
Presentation& Quiet() {
    static Presentation none;
    return none;
}

}  // namespace

// Gives the name that ChangeState writes to the log. None and a value outside the enum both read
// as "null".
const char* FlowStateName(FlowState s) {
    switch (s) {
        case FlowState::None:
            return "null";
        case FlowState::WaitForJoinRecord:
            return "WaitForJoinRecordState";
        case FlowState::Menu:
            return "MenuState";
        case FlowState::InitializeGame:
            return "InitializeGameState";
        case FlowState::IntroSequence:
            return "IntroSequenceState";
        case FlowState::Gameplay:
            return "GameplayState";
        case FlowState::OutroSequence:
            return "OutroSequenceState";
        case FlowState::DeinitializeGame:
            return "DeinitializeGameState";
        case FlowState::Summary:
            return "SummaryState";
        case FlowState::UnloadGame:
            return "UnloadGameState";
    }
    return "null";
}

// Picks a row by weight: a number drawn from the summed weights is worn down row by row until it
// is used up. Negative weights count as zero in both loops, which must agree or the walk would
// miss the drawn total. When the weights sum to zero nothing is drawn from the random stream; an
// empty list then gives 0.
int GetBallPocketedCount(const std::vector<PocketedBallOnBreakChance>& rows,
                         Tivra3PrimeAPI::Tivra3PrimeRandom& random) {
    int total = 0;
    for (const auto& row : rows) {
        total += std::max(0, row.weight);
    }
    int r = total > 0 ? random.GetNextRange(0, total) : 0;
    for (const auto& row : rows) {
        r -= std::max(0, row.weight);
        if (r <= 0) {
            return row.pocketedBallCount;
        }
    }
    return 0;
}

// Returns a reference in every case, so callers use it without a null check. The presenter is
// looked up again on each call, so one attached or lost during the game is noticed at the next
// use.
Presentation& PoolWorld::View() {
    Presentation* shown = Presenter();
    return shown ? *shown : Quiet();
}

// Null both when the reference is empty and when the object it holds isn't a Presentation, since
// dynamic_cast passes null through.
Presentation* PoolWorld::Presenter() const {
    return dynamic_cast<Presentation*>(presentation.TryGet());
}

void PoolWorld::Init() {
    ProtoWorld::Init();
    tivra::PhysicsWorld& physics = tivra::PhysicsWorld::Get();
    // The physics world must not step on its own; the table's simulation is driven explicitly.
    physics.SetAutoSimulation(false);
    // The groups that the first set-up step initialises, in this order. The start record's group
    // is not among them: its values are written before the steps run and are read by a later one.
    groupSOList = {&gameParameters, &cue, &input, &tableSO, &timer, &score};
    clock.timer = &timer;
    telemetry.positionFormat = "0";
    input.PlayerWantsToAbortEvent.Add(this, &PoolWorld::Abort);
    // The cue strokes as the stick is let go, follows its pull, and turns as the view lets the controls' turns
    // through.
    cue.CueReleasedEvent.Add(this, &PoolWorld::CueReleased);
    cue.CuePowerValue.OnValueChanged.Add(this, &PoolWorld::CuePowerChanged);
    cue.CueProcessedRotationEvent.Add(this, &PoolWorld::CueRotationOffsetChanged);
    // The cue's aim from a touch of the table, and the ball in hand's pick-up and placement.
    input.PointerDownEvent.Add(this, &PoolWorld::OnPointerDownToAim);
    input.PointerDragEvent.Add(this, &PoolWorld::OnPointerDragToAim);
    input.PointerUpEvent.Add(this, &PoolWorld::OnPointerUpToAim);
    // Picking the ball up adds a second set of pointer handlers beside the aiming ones above. The
    // aiming handlers stay subscribed and turn themselves away by their own checks on the ball in
    // hand.
    tableSO.PlayerWantsToPickUpCueBallEvent.Add(this, &PoolWorld::EnableMoveMode);
    tableSO.ConfirmBallPlacementEvent.Add(this, &PoolWorld::PlaceBallInHand);
    tableSO.IsBallDraggedValue.OnValueChanged.Add(this, &PoolWorld::OnBallDraggingStateChanged);
    // Only builds the lists. The steps capture this and read the configs when they run, so it
    // doesn't matter that no record has arrived yet.
    BuildSetupSteps();
}

void PoolWorld::ChangeState(FlowState next) {
    tivra::Log::Info(tivra::Format("[{0}] ChangeState to: {1}", "PoolGameStateMachine", FlowStateName(next)));
    flow.ChangeState(next);
}

// --- join record and menu

void PoolWorld::OnJoinRecordReceived(const tivra::Value& joinRecord) {
    // Replaces the whole config. A record that comes after the menu is up affects what set-up
    // reads later, but not the cloth colour or the mode name already shown.
    joinConfig = std::make_unique<PoolGameJoinDataLockerConfig>(joinRecord);
}

// Passes through the join record state and on to the menu in a single call. The check for None
// makes a second call do nothing, so the menu can't be opened again over a running game.
void PoolWorld::OnAssetsReady() {
    if (State() != FlowState::None) {
        return;
    }
    ChangeState(FlowState::WaitForJoinRecord);
    auto sdk = Tivra3Prime::Instance();
    // With no SDK instance an empty object serves as the record, so the config exists either way
    // and the lines below can read it unchecked.
    joinConfig =
        std::make_unique<PoolGameJoinDataLockerConfig>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
    joinRecordSO.InitializeSO();
    joinRecordSO.TableClothColorHex.SetValue(joinConfig->TableClothColor);
    const tivra::Color felt = ClothColor(joinRecordSO.TableClothColorHex.Value());
    if (cloth) {
        cloth->baseColor = felt;
    }
    if (cushionCloth) {
        cushionCloth->baseColor = CushionClothColor(felt);
    }
    ChangeState(FlowState::Menu);
    View().ChangeView("Menu");
    View().ShowMainMenu(ModeName());
    View().Music("menu");
}

// The name shown to the player, not the mode's key: a missing config or an unknown key reads as
// "8-Ball". RackBalls likewise lays the eight-ball rack for everything but the nine-ball key.
std::string PoolWorld::ModeName() const {
    const std::string name = joinConfig ? joinConfig->GameMode.Get() : kEightBallMode;
    if (name == kNineBallMode) {
        return "9-Ball";
    }
    if (name == kChaosMode) {
        return "Chaos";
    }
    return "8-Ball";
}

void PoolWorld::PressStart() {
    // The state stays at Menu until the answer comes, so it can't stop a second press by itself;
    // the request's own flag does that.
    if (State() != FlowState::Menu || startRequest.Asked()) {
        return;
    }
    // The menu's loop stops while the start record is on its way.
    View().Music("");
    View().ShowWaiting(true);
    startRequest.Ask(this, &PoolWorld::OnStartRecord);
}

void PoolWorld::OnStartRecord(const tivra::Value& startRecord) {
    // An answer that comes once the menu has been left is dropped; otherwise it would rebuild the
    // game in the middle of play.
    if (State() != FlowState::Menu) {
        return;
    }
    if (startRecord.IsObject()) {
        std::string received = "Received Start Records:";
        for (const auto& [key, value] : startRecord.AsObject()) {
            // The seed is kept out of the log; the other entries are written as text or as JSON.
            if (key != "Seed") {
                received +=
                    tivra::Format("\n{0} -> {1}", key, value.IsString() ? value.AsString() : tivra::ToJson(value));
            }
        }
        tivra::Log::Info(tivra::Format("[{0}] {1}", "MenuState", received));
    }
    uint32_t seed = 0;
    // The seed is settled before any config or state changes. If it can't be had, the error goes
    // to the log and the host, and the flow remains in the menu with no game half built.
    try {
        seed = Tivra3PrimeCommon::StartSeed(startRecord);
    } catch (const std::exception& error) {
        tivra::Log::Error(std::string("Pool: ") + error.what());
        if (auto sdk = Tivra3Prime::Instance()) {
            sdk->OnError(error.what(), false);
        }
        return;
    }
    auto sdk = Tivra3Prime::Instance();
    if (!joinConfig) {
        joinConfig =
            std::make_unique<PoolGameJoinDataLockerConfig>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
    }
    // Starts from the join record and then takes the start record on top, so this order decides
    // which of the two has the last word.
    startConfig = std::make_unique<PoolGameDataLockerConfig>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
    startConfig->OverrideStartRecordDefaults(Tivra3PrimeCommon::WithUsableTimeLimit(startRecord));
    // Records bound what the game loops over: a time or a life count below nothing plays as nothing.
    if (startConfig->Time < 0) {
        startConfig->Time.Set(0);
    }
    if (startConfig->PauseTime < 0) {
        startConfig->PauseTime.Set(0);
    }
    // A life count below nothing is no count at all: the entry plays with the default lives, and its lives bonus
    // can't turn into a loss.
    if (startConfig->Lives < 0) {
        startConfig->Lives.Set(5);
    }
    // The set-up steps read the clock's times from this group rather than from the config, so the
    // values must be copied after the corrections above and before the steps start.
    startRecordSO.GameModeSOValue.SetValue(joinConfig->GameMode.Get());
    startRecordSO.LivesValue.SetValue(startConfig->Lives);
    startRecordSO.ExplosionBreakMaxPowerValue.SetValue(startConfig->ExplosionBreakMaxPower);
    startRecordSO.ExplosionBreakMinPowerValue.SetValue(startConfig->ExplosionBreakMinPower);
    startRecordSO.GameTimeValue.SetValue(startConfig->Time);
    startRecordSO.PauseTimeValue.SetValue(startConfig->PauseTime);
    startRecordSO.MoveTimeValue.SetValue(startConfig->MoveTime);
    View().ShowWaiting(false);
    ChangeState(FlowState::InitializeGame);
    // Must come before the steps: the mode and the rack both take their stream seeds from this
    // generator.
    randomValue.Initialize(seed);
    // The game is built by its set-up steps, in this order; they all finish at once.
    setup.StartProcess();
    // The mode is used unchecked here because the steps have already run to their end.
    View().ShowHud(ModeName(), mode->Lives());
    View().Music("game");
    ChangeState(FlowState::IntroSequence);
    // The handle is kept so that an end of the game during the intro can stop it.
    introRoutine = Start(Intro());
}

// Fills the set-up and tear-down processes. The step order carries dependencies: groups are
// initialised before anything writes to them, the score is reset before the mode receives it, and
// the mode exists before the clock's callbacks and the table need it.
void PoolWorld::BuildSetupSteps() {
    using Tivra3PrimeCommon::ActionStep;
    setupSteps.clear();
    setupSteps.push_back(std::make_unique<ActionStep>("InitializeGameGroupAssetsStep", [this] {
        for (Tivra3PrimeCommon::GroupAsset* group : groupSOList) {
            group->InitializeSO();
        }
    }));
    setupSteps.push_back(std::make_unique<ActionStep>("InitializeScoreTrackerStep", [this] {
        ScoreTracker(score).PrepareForNewGame();
        View().StartPoolCreation();
    }));
    setupSteps.push_back(std::make_unique<ActionStep>("InitializeGameModeStep", [this] {
        // A turn start still waiting from an earlier mode must not wake up once that mode has been
        // replaced.
        turnStartRoutine.Stop();
        ++gamesMade;
        mode = MakeGameMode(joinConfig->GameMode, *startConfig, score, *this, randomValue.StreamSeed());
        // Flags are published before the mode itself, so whoever reacts to the mode's value finds
        // them already set. The group gets a plain pointer, good only until the next mode is made.
        mode->PublishFlags(FlagsInto(gameParameters, tableSO, &startRecordSO));
        gameParameters.GameModeValue.SetValue(mode.get());
    }));
    setupSteps.push_back(std::make_unique<ActionStep>("InitializeGameClockStep", [this] {
        clock.InitializeClock(double(startRecordSO.GameTimeValue.Value()), double(startRecordSO.PauseTimeValue.Value()),
                              double(startRecordSO.MoveTimeValue.Value()));
        // The clock's callbacks hold a checked reference instead of this, so a call that comes
        // after the world is gone, or while there is no mode, does nothing.
        tivra::Ref<PoolWorld> self(this);
        clock.gameTimeEnded = [self] {
            if (PoolWorld* w = self.TryGet(); w && w->mode) {
                w->mode->GameTimeout();
            }
        };
        clock.remainingChanged = [self](double t) {
            if (PoolWorld* w = self.TryGet(); w && w->mode) {
                w->mode->OnRemainGameTimeChange(t);
                w->TimeWarnings(t);
            }
        };
        // Arms the time warnings again, so that each can sound in the new game.
        for (WarningDefinition& w : warnings) {
            w.Triggered = false;
        }
    }));
    setupSteps.push_back(std::make_unique<ActionStep>("InitializeGameBallLayoutStep", [this] { SetUpTable(); }));
    // The process holds plain pointers into setupSteps, which owns the steps. Changing that list
    // without refilling this one would leave the pointers dangling; the tear-down pair below works
    // the same way.
    setup.steps.clear();
    for (const auto& step : setupSteps) {
        setup.steps.push_back(step.get());
    }
    teardownSteps.clear();
    teardownSteps.push_back(std::make_unique<ActionStep>("DeinitializeGameTableStep", [this] {
        if (DynamicPhysicsFrameRateSystem* boost = dynamicFrameRate.TryGet()) {
            boost->DeinitializeSystem();
        }
        if (GhostCueBallSystem* ghosts = ghostCueBall.TryGet()) {
            ghosts->DeinitializeSystem();
        }
    }));
    teardownSteps.push_back(
        std::make_unique<ActionStep>("DeinitializeGameMessagesStep", [this] { View().ClearMessage(); }));
    teardownSteps.push_back(std::make_unique<ActionStep>("DeinitializeGameHudStep", [this] { View().HideHud(); }));
    teardown.steps.clear();
    for (const auto& step : teardownSteps) {
        teardown.steps.push_back(step.get());
    }
    // The summary hangs on the end of the tear-down, so Outro only has to start the process.
    teardown.onProcessFinished.Add(this, [this] { EnterSummary(); });
}

// Wires the table to this world and its helper systems, then racks. The frame-rate system is
// linked before the balls are made and the ghost balls after, when there is a cue ball to follow.
// Without a table nothing is set up; either helper may be missing.
void PoolWorld::SetUpTable() {
    BallMovementSystem* t = table.TryGet();
    if (!t) {
        return;
    }
    t->listener = this;
    t->AttachGroups(&tableSO, &gameParameters);
    if (DynamicPhysicsFrameRateSystem* boost = dynamicFrameRate.TryGet()) {
        boost->ballMovement = table;
        boost->tableSORef = &tableSO;
        boost->timerSORef = &timer;
        t->dynamicFrameRateSystem = dynamicFrameRate;
        boost->InitializeSystem();
    }
    RackBalls();
    if (GhostCueBallSystem* ghosts = ghostCueBall.TryGet()) {
        ghosts->ballMovementSystem = table;
        ghosts->cueSORef = &cue;
        ghosts->timerSORef = &timer;
        ghosts->tableSORef = &tableSO;
        ghosts->InitializeSystem();
    }
}

void PoolWorld::RackBalls() {
    // Dereferenced unchecked: SetUpTable has already made sure that the table exists.
    BallMovementSystem& t = *table.TryGet();
    const bool nine = joinConfig && joinConfig->GameMode.Get() == kNineBallMode;
    // Spots are measured from the rack's centre, so the head spot is passed as an offset. With the
    // head spot at z = -6 and the centre at z = 6 it is -12, and adding the centre back below
    // gives -6 again.
    const float cueZ = TableInfo::HeadSpot().z - TableInfo::RackCentre().z;
    const std::vector<Vec3> spots =
        nine ? NineBallSpots(TableInfo::kBallRadius, cueZ) : EightBallSpots(TableInfo::kBallRadius, cueZ);
    rack = nine ? RandomizeNineBallRack(spots, randomValue.StreamSeed())
                : RandomizeEightBallRack(spots, randomValue.StreamSeed());
    std::vector<tivra::Ref<BallInfo>> balls;
    tivra::SceneObject* parent = ballsParent.TryGet();
    for (const auto& [id, local] : rack.positions) {
        BallInfo* ball = BuildBall(*Owner().GetScene(), parent ? parent : &Owner(), id);
        Vec3 world = TableInfo::RackCentre() + local;
        // The centre sits one radius up, so the ball touches the cloth at height 0.
        world.y = TableInfo::kBallRadius;
        ball->Owner().SetPosition(world);
        // The body is moved along with the scene object; otherwise the simulation would start from
        // a different place than the one drawn.
        ball->rb.TryGet()->SetPosition(world);
        balls.push_back(tivra::Ref(ball));
    }
    // The cue ball first, then the rack in number order.
    std::sort(balls.begin(), balls.end(), [](const tivra::Ref<BallInfo>& a, const tivra::Ref<BallInfo>& b) {
        return a.TryGet()->id < b.TryGet()->id;
    });
    t.AssignBalls(balls);
}

tivra::Routine PoolWorld::GameWait(float seconds) {
    // The time scale is passed as a function rather than a number, so that a change during the
    // wait can be taken into account.
    return Tivra3PrimeCommon::Wait(double(seconds), [this] { return clock.TimeScale(); }, nullptr);
}

tivra::Routine PoolWorld::Intro() {
    View().ChangeView("Intro");
    View().CueControls(false);
    View().SettingsButton(false);
    co_await GameWait(timeToStartRackAnimation);
    View().Sound("rack");
    co_await RackDrop();
    co_await GameWait(0.35f);
    // The game may have ended during the waits; going on would pull the flow back from its end
    // into play.
    if (State() != FlowState::IntroSequence || endReason != GameEndReason::None) {
        co_return;
    }
    // The state comes first because shooting and aiming are refused outside Gameplay. The mode
    // starts last, with the clock already running.
    ChangeState(FlowState::Gameplay);
    gameParameters.GameStartedEvent.Raise();
    clock.StartGameTimer();
    mode->StartGame();
}

tivra::Routine PoolWorld::RackDrop() {
    // The racked balls fall onto the cloth one after another and bounce to rest on their spots. Only their look
    // moves: the bodies wait on the spots, and every ball is put back there exactly when the drop ends.
    BallMovementSystem* t = table.TryGet();
    if (!t) {
        co_return;
    }
    std::vector<std::pair<tivra::Ref<BallInfo>, Vec3>> drops;
    for (int id : ObjectBallsOnTable()) {
        if (BallInfo* b = t->Ball(id)) {
            drops.push_back({tivra::Ref(b), b->Owner().Position()});
        }
    }
    // One of three drops, picked for show: in the rack's order, from the apex back row by row, or from the back
    // row forward. Each lasts as long as the others.
    std::vector<float> order(drops.size());
    for (size_t i = 0; i < drops.size(); ++i) {
        order[i] = float(i);
    }
    // Drawn from the unseeded generator, so that a choice made for looks takes nothing from the
    // seeded one behind the rack.
    rackDropVariant = tivra::UnseededRandom::Range(0, 3);
    if (rackDropVariant > 0) {
        std::vector<size_t> byRow(drops.size());
        for (size_t i = 0; i < byRow.size(); ++i) {
            byRow[i] = i;
        }
        const Vec3 apex = TableInfo::FootSpot();
        // Sorts by distance from the apex. Equal distances, common within a row, fall back to the
        // index, which keeps the order the same each time.
        std::sort(byRow.begin(), byRow.end(), [&](size_t a, size_t b) {
            const float da = glm::length(drops[a].second - apex), db = glm::length(drops[b].second - apex);
            return da != db ? da < db : a < b;
        });
        for (size_t k = 0; k < byRow.size(); ++k) {
            // order holds each ball's turn. With 15 balls the one nearest the apex gets turn 0 in
            // variant 1 and turn 14 in variant 2.
            order[byRow[k]] = float(rackDropVariant == 1 ? k : byRow.size() - 1 - k);
        }
    }
    // Leaves one stagger to spare after the last landing. With 15 balls, a stagger of 0.1 and a
    // drop of 0.5, the last ball starts at 1.4 and rests at 1.9, and the loop runs to 2.0.
    const float total = float(drops.size()) * rackDropStagger + rackDropSeconds;
    std::vector<bool> landed(drops.size(), false);
    for (float elapsed = 0; elapsed < total && State() == FlowState::IntroSequence;) {
        for (size_t i = 0; i < drops.size(); ++i) {
            BallInfo* b = drops[i].first.TryGet();
            if (!b) {
                continue;
            }
            // The ball's own progress: 0 until its turn, which holds it at full height, and 1 once
            // it is down.
            const float local = std::clamp((elapsed - order[i] * rackDropStagger) / rackDropSeconds, 0.0f, 1.0f);
            const float height = rackDropHeight * (1 - tivra::Evaluate(tivra::Ease::OutBounce, local));
            b->Owner().SetPosition(drops[i].second + Vec3(0, height, 0));
            // Progress stays above this mark for the rest of the drop, so without the landed flag
            // the sound would play on every frame.
            if (local > 0.36f && !landed[i]) {
                landed[i] = true;
                View().Sound("ball_hit", 0.25f);
            }
        }
        co_await tivra::NextFrame();
        // Follows the game clock's scale: at scale 0 the balls hang where they are.
        elapsed += tivra::Time::DeltaTime() * float(clock.TimeScale());
    }
    for (const auto& [ref, spot] : drops) {
        if (BallInfo* b = ref.TryGet()) {
            t->PlaceBall(*b, spot);
        }
    }
}

void PoolWorld::OnUpdate() {
    // The clock goes first and on unscaled time. If its tick ends the game, StepRelease sees the
    // new state in the same frame and drops the stroke before it can shoot.
    clock.Tick(double(tivra::Time::UnscaledDeltaTime()));
    StepRelease(tivra::Time::DeltaTime() * float(timer.TimeScaleValue.Value()));
    // The aim's tween from a tap from above: the two numbers in between, not the shorter way round, eased out.
    if (lastAimTween.running) {
        lastAimTween.elapsed += tivra::Time::DeltaTime();
        // A tween of no length counts as finished and lands on its target in this frame.
        const float t =
            lastAimTween.seconds > 0 ? std::clamp(lastAimTween.elapsed / lastAimTween.seconds, 0.0f, 1.0f) : 1.0f;
        // Fast at first, then slowing: halfway through the time, three quarters of the turn is
        // done. From 10 to 350 that gives 265, going up through the numbers and not back across 0.
        const float eased = 1 - (1 - t) * (1 - t);
        SetAim(t >= 1 ? lastAimTween.to : lastAimTween.from + (lastAimTween.to - lastAimTween.from) * eased);
        lastAimTween.running = t < 1;
    }
}

// --- the end

void PoolWorld::EndConditionTriggered(GameEndReason reason) {
    if (endReason != GameEndReason::None) {
        return;
    }
    endReason = reason;
    gameParameters.GameEndedValue.SetValue(true);
    // Raised while the flow is still in its old state; GameEndedEvent below follows once the outro
    // state is set.
    gameParameters.EndConditionTriggerEvent.Raise(reason);
    clock.StopGameTimer();
    // A game that ends while paused goes on to its summary at once.
    clock.SetPaused(false);
    cueVisible = false;
    ballInHand = false;
    // Takes the ball-in-hand pointer handlers off, as a drag may be under way when the game ends.
    DisableMoveMode();
    View().BallInHand(false);
    View().CueControls(false);
    // A cue ball kept off the cloth for the break's ball in hand comes back for the outro.
    if (BallMovementSystem* t = table.TryGet()) {
        BallInfo* cueBall = t->CueBall();
        // Brought back only if it is hidden, wasn't pocketed and is still listed on the table; a
        // potted cue ball stays away.
        if (cueBall && !cueBall->Owner().ActiveSelf() && !cueBall->alreadyInPocket &&
            std::any_of(t->ballsOnTable.begin(), t->ballsOnTable.end(),
                        [&](const tivra::Ref<BallInfo>& r) { return r.TryGet() == cueBall; })) {
            cueBall->Owner().SetActive(true);
        }
    }
    if (breakRunning) {
        SkipBreak();
    }
    introRoutine.Stop();
    turnStartRoutine.Stop();
    View().Music("");
    ChangeState(FlowState::OutroSequence);
    gameParameters.GameEndedEvent.Raise();
    Start(Outro());
}

tivra::Routine PoolWorld::Outro() {
    co_await tivra::WaitSeconds(0.4f);
    // The last shot's lines have their say first (never for longer than a few seconds).
    for (float waited = 0; waited < outroLinesWaitAtMost && View().NotificationShowing();
         waited += tivra::Time::UnscaledDeltaTime()) {
        co_await tivra::NextFrame();
    }
    mode->DisplayEndReasonMessage(endReason);
    View().EndEffect(endReason);
    View().ChangeView("Outro");
    co_await tivra::WaitSeconds(outroSequenceTime);
    // Set before the tear-down starts: its end moves the flow to Summary, and a later change here
    // would overwrite that.
    ChangeState(FlowState::DeinitializeGame);
    // The tear-down steps; the summary follows when they are done.
    teardown.StartProcess();
}

// Settles the score, builds the summary's model and reports it. The tracker's adjustments must
// come before the result is taken from it, and the state is already Summary when the screen
// appears, as SubmitAndLeave requires.
void PoolWorld::EnterSummary() {
    ChangeState(FlowState::Summary);
    ScoreTracker tracker(score);
    // The two reasons exclude each other: one scales the score down, the other adds the completion
    // and lives bonuses. Any other ending, such as an abort, gets neither.
    if (endReason == GameEndReason::LoseHalfPoints) {
        tracker.SetLoseScalar(mode->GetLoseScalar());
    } else if (endReason == GameEndReason::Finished) {
        tracker.AddCompletionBonus(mode->GetCompletionBonus());
        tracker.AddLiveRemainBonus(mode->GetLiveRemainBonus());
    }
    SummaryModel model;
    model.result = tracker.GetGameResult(mode->IsChaos(), startConfig->Lives);
    const int total = model.result.TotalPlayerScore();
    // The total may fall below zero through penalties but is shown and reported as at least 0:
    // -150 becomes 0. The parts in the result keep their own values.
    model.totalScore = std::max(0, total);
    model.livesRemaining = score.LiveRemainCountValue;
    model.livesPoints = mode->Scores().LiveRemainBonus;
    model.longestStreak = score.LongestStreakBonusValue;
    model.penalties = score.PenatlyCountValue;
    model.avgQuickShotTime = score.AvgQuickShotTimeValue;
    model.bonusPocketVariant = joinConfig && joinConfig->GameMode.Get() == kChaosMode;
    model.showLives = !mode->IsChaos();
    model.subScores = BuildSubScores(model.result, score, model.bonusPocketVariant);
    model.lines =
        BuildSummaryLines(mode->SummaryPanel(), {model.result, model.penalties, model.longestStreak,
                                                 model.avgQuickShotTime, model.livesRemaining, model.livesPoints});
    auto sdk = Tivra3Prime::Instance();
    // High scores are read only once their request is complete; until then the model keeps its
    // initial values and the summary doesn't wait for them.
    if (sdk && sdk->GetHighScoreGetter().GetStatus() == Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus::COMPLETE) {
        model.dailyHighscore = int(sdk->GetHighScoreGetter().GetDailyHighscore());
        model.lifetimeHighscore = int(sdk->GetHighScoreGetter().GetLifetimeHighscore());
    }
    summary = model;
    if (sdk) {
        tivra::Value payload = tivra::Value::MakeObject();
        payload["TotalScore"] = model.totalScore;
        payload["EightBallScore"] = model.result.EightBallScore();
        payload["LivesLeftBonus"] = model.result.LiveRemainBonus;
        payload["StreakBonus"] = model.result.StreakBonus;
        payload["QuickShotBonus"] = model.result.QuickShotBonus;
        payload["Penalty"] = model.result.Penalty;
        sdk->GetAnalytics().QueueEvent("GameSummary", payload);
    }
    // The host gets the same floored total that the player sees, along with whether the game was
    // aborted. This happens before the summary is shown, so the report doesn't depend on the
    // player leaving that screen.
    Tivra3PrimeCommon::FinishWithHost(model.totalScore, {}, model.subScores, endReason == GameEndReason::Abort,
                                      std::nullopt);
    View().ShowSummary(model);
    View().Music("results");
}

}  // namespace Tivra3PrimePool
