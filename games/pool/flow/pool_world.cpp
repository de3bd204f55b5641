#include "games/pool/flow/pool_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/common/systems/wait_routines.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/scene/table_builder.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimePool {

using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeAPI::Tivra3Prime;

namespace {

Presentation& Quiet() {
    static Presentation none;
    return none;
}

}  // namespace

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

Presentation& PoolWorld::View() {
    return presentation ? *presentation : Quiet();
}

void PoolWorld::Init() {
    ProtoWorld::Init();
    tivra::PhysicsWorld& physics = tivra::PhysicsWorld::Get();
    physics.SetAutoSimulation(false);
    groupSOList = {&gameParameters, &cue, &input, &tableSO, &timer, &score};
    clock.timer = &timer;
    input.PlayerWantsToAbortEvent.Add(this, &PoolWorld::Abort);
    // The cue's aim from a touch of the table, and the ball in hand's pick-up and placement.
    input.PointerDownEvent.Add(this, &PoolWorld::OnPointerDownToAim);
    input.PointerDragEvent.Add(this, &PoolWorld::OnPointerDragToAim);
    tableSO.PlayerWantsToPickUpCueBallEvent.Add(this, &PoolWorld::EnableMoveMode);
    tableSO.ConfirmBallPlacementEvent.Add(this, &PoolWorld::PlaceBallInHand);
    tableSO.IsBallDraggedValue.OnValueChanged.Add(this, &PoolWorld::OnBallDraggingStateChanged);
    BuildSetupSteps();
}

void PoolWorld::ChangeState(FlowState next) {
    tivra::Log::Info(tivra::Format("[{0}] ChangeState to: {1}", "PoolGameStateMachine", FlowStateName(next)));
    flow.ChangeState(next);
}

// --- join record and menu

void PoolWorld::OnJoinRecordReceived(const tivra::Value& joinRecord) {
    joinConfig = std::make_unique<PoolGameJoinDataLockerConfig>(joinRecord);
}

void PoolWorld::OnAssetsReady() {
    if (State() != FlowState::None) {
        return;
    }
    ChangeState(FlowState::WaitForJoinRecord);
    auto sdk = Tivra3Prime::Instance();
    joinConfig =
        std::make_unique<PoolGameJoinDataLockerConfig>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
    joinRecordSO.InitializeSO();
    joinRecordSO.TableClothColorHex.SetValue(joinConfig->TableClothColor);
    const tivra::Color felt = ClothColor(joinRecordSO.TableClothColorHex.Value());
    if (cloth) {
        cloth->baseColor = felt;
    }
    if (cushionCloth) {
        cushionCloth->baseColor = tivra::Color(felt.r * 0.82f, felt.g * 0.82f, felt.b * 0.82f, 1);
    }
    ChangeState(FlowState::Menu);
    View().ChangeView("Menu");
    View().ShowMainMenu(ModeName());
    View().Music("menu");
}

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
    if (State() != FlowState::Menu || userStartedTheGame) {
        return;
    }
    userStartedTheGame = true;

    View().ShowWaiting(true);
    auto sdk = Tivra3Prime::Instance();
    if (!sdk) {
        return;
    }
    tivra::Ref<PoolWorld> self(this);
    sdk->StartGame([self](const tivra::Value& startRecord) {
        if (PoolWorld* world = self.TryGet()) {
            world->OnStartRecord(startRecord);
        }
    });
}

void PoolWorld::OnStartRecord(const tivra::Value& startRecord) {
    if (State() != FlowState::Menu) {
        return;
    }
    const tivra::Value* seedValue = startRecord.Find("Seed");
    const int64_t seed = seedValue ? seedValue->IntOr(0) : 0;
    if (seed <= 0 || seed > int64_t(UINT32_MAX)) {
        tivra::Log::Error("Pool: the start record has no usable seed");
        if (auto sdk = Tivra3Prime::Instance()) {
            sdk->OnError("iSeed cannot be zero", false);
        }
        return;
    }
    auto sdk = Tivra3Prime::Instance();
    if (!joinConfig) {
        joinConfig =
            std::make_unique<PoolGameJoinDataLockerConfig>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
    }
    startConfig = std::make_unique<PoolGameDataLockerConfig>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
    startConfig->OverrideStartRecordDefaults(startRecord);
    // Records bound what the game loops over: a time or a life count below nothing plays as nothing.
    if (startConfig->Time < 0) {
        startConfig->Time.Set(0);
    }
    if (startConfig->PauseTime < 0) {
        startConfig->PauseTime.Set(0);
    }
    startRecordSO.GameModeSOValue.SetValue(joinConfig->GameMode.Get());
    startRecordSO.LivesValue.SetValue(startConfig->Lives);
    startRecordSO.ExplosionBreakMaxPowerValue.SetValue(startConfig->ExplosionBreakMaxPower);
    startRecordSO.ExplosionBreakMinPowerValue.SetValue(startConfig->ExplosionBreakMinPower);
    startRecordSO.GameTimeValue.SetValue(startConfig->Time);
    startRecordSO.PauseTimeValue.SetValue(startConfig->PauseTime);
    startRecordSO.MoveTimeValue.SetValue(startConfig->MoveTime);
    View().ShowWaiting(false);
    ChangeState(FlowState::InitializeGame);
    gameSeed = uint32_t(seed);
    // The game is built by its set-up steps, in this order; they all finish at once.
    setup.StartProcess();
    View().ShowHud(ModeName(), mode->Lives());
    View().Music("game");
    ChangeState(FlowState::IntroSequence);
    introRoutine = Start(Intro());
}

void PoolWorld::BuildSetupSteps() {
    using Tivra3PrimeCommon::ActionStep;
    setupSteps.clear();
    setupSteps.push_back(std::make_unique<ActionStep>("InitializeGameGroupAssetsStep", [this] {
        for (Tivra3PrimeCommon::GroupAsset* group : groupSOList) {
            group->InitializeSO();
        }
    }));
    setupSteps.push_back(std::make_unique<ActionStep>("InitializeScoreTrackerStep",
                                                      [this] { ScoreTracker(score).PrepareForNewGame(); }));
    setupSteps.push_back(std::make_unique<ActionStep>("InitializeGameModeStep", [this] {
        mode = MakeGameMode(joinConfig->GameMode, *startConfig, score, *this, gameSeed);
        mode->AttachGroups(&gameParameters, &tableSO);
        gameParameters.GameModeValue.SetValue(mode.get());
    }));
    setupSteps.push_back(std::make_unique<ActionStep>("InitializeGameClockStep", [this] {
        clock.InitializeClock(double(startRecordSO.GameTimeValue.Value()), double(startRecordSO.PauseTimeValue.Value()),
                              double(startRecordSO.MoveTimeValue.Value()));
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
        for (WarningDefinition& w : warnings) {
            w.Triggered = false;
        }
    }));
    setupSteps.push_back(std::make_unique<ActionStep>("InitializeGameBallLayoutStep", [this] { SetUpTable(); }));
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
    teardown.OnProcessFinished.Add(this, [this] { EnterSummary(); });
}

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
    BallMovementSystem& t = *table.TryGet();
    const bool nine = joinConfig && joinConfig->GameMode.Get() == kNineBallMode;
    const float cueZ = TableInfo::HeadSpot().z - TableInfo::RackCentre().z;
    const std::vector<Vec3> spots =
        nine ? NineBallSpots(TableInfo::kBallRadius, cueZ) : EightBallSpots(TableInfo::kBallRadius, cueZ);
    rack = nine ? RandomizeNineBallRack(spots, gameSeed) : RandomizeEightBallRack(spots, gameSeed);
    std::vector<tivra::Ref<BallInfo>> balls;
    tivra::SceneObject* parent = ballsParent.TryGet();
    for (const auto& [id, local] : rack.positions) {
        BallInfo* ball = BuildBall(*Owner().GetScene(), parent ? parent : &Owner(), id);
        Vec3 world = TableInfo::RackCentre() + local;
        world.y = TableInfo::kBallRadius;
        ball->Owner().SetPosition(world);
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
    return Tivra3PrimeCommon::Wait(double(seconds), [this] { return clock.TimeScale(); }, nullptr);
}

tivra::Routine PoolWorld::Intro() {
    View().ChangeView("Intro");
    View().CueControls(false);
    co_await GameWait(timeToStartRackAnimation);
    View().Sound("rack");
    co_await RackDrop();
    co_await GameWait(0.35f);
    if (State() != FlowState::IntroSequence || endReason != GameEndReason::None) {
        co_return;
    }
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
    const float total = float(drops.size()) * rackDropStagger + rackDropSeconds;
    std::vector<bool> landed(drops.size(), false);
    for (float elapsed = 0; elapsed < total && State() == FlowState::IntroSequence;) {
        for (size_t i = 0; i < drops.size(); ++i) {
            BallInfo* b = drops[i].first.TryGet();
            if (!b) {
                continue;
            }
            const float local = std::clamp((elapsed - float(i) * rackDropStagger) / rackDropSeconds, 0.0f, 1.0f);
            const float height = rackDropHeight * (1 - tivra::Evaluate(tivra::Ease::OutBounce, local));
            b->Owner().SetPosition(drops[i].second + Vec3(0, height, 0));
            if (local > 0.36f && !landed[i]) {
                landed[i] = true;
                View().Sound("ball_hit", 0.25f);
            }
        }
        co_await tivra::NextFrame();
        elapsed += tivra::Time::DeltaTime() * float(clock.TimeScale());
    }
    for (const auto& [ref, spot] : drops) {
        if (BallInfo* b = ref.TryGet()) {
            t->PlaceBall(*b, spot);
        }
    }
}

// --- the player's actions

void PoolWorld::SetAim(float rotation) {
    cue.CueRotationValue.SetValue(rotation);
}

void PoolWorld::AimAt(Vec3 point) {
    if (BallInfo* cue = table.TryGet() ? table.TryGet()->CueBall() : nullptr) {
        SetAim(RotationTowards(cue->Owner().Position(), point));
    }
}

AimCollision PoolWorld::CurrentAim() const {
    const BallMovementSystem* t = table.TryGet();
    return t ? PredictAim(*t, DirectionFromRotation(CueRotation())) : AimCollision{};
}

bool PoolWorld::CanShoot() const {
    const BallMovementSystem* t = table.TryGet();
    return State() == FlowState::Gameplay && mode && !mode->GameEnded() && cueVisible && !ballInHand && t &&
           !t->BallsInMove() && !t->BallsInMoveBreak() && !clock.IsPaused();
}

bool PoolWorld::ShootNow(float power) {
    if (!CanShoot()) {
        return false;
    }
    BallMovementSystem& t = *table.TryGet();
    const AimCollision aim = CurrentAim();
    if (!Shoot(t, DirectionFromRotation(CueRotation()), power, cueSpin, aim)) {
        return false;
    }
    tivra::Log::Info(
        tivra::Format("[{0}] Cue Released with force: {1}", "ShootSystem", tivra::Format("{0:0.00}", power)));
    cueVisible = false;
    View().CueControls(false);
    if (BallInfo* cueBall = t.CueBall()) {
        tableSO.BallShotEvent.Raise(*cueBall);
        // The camera and the feedback hear the strike from here: where it was struck and how hard.
        tableSO.BallShootForceEvent.Raise(cueBall->Owner().Position(), power);
    }
    return true;
}

bool PoolWorld::TablePointAt(Vec2 screen, Vec3& point) const {
    return screenToTable && screenToTable(screen, point);
}

void PoolWorld::AimFromScreen(Vec2 screen, int phase) {
    if (State() != FlowState::Gameplay || ballInHand || !cueVisible) {
        return;
    }
    Vec3 p(0);
    if (TablePointAt(screen, p)) {
        ReportControl("cameraAim", screen, phase);
        AimAt(p);
    }
}

void PoolWorld::OnPointerDownToAim(Vec2 screen) {
    AimFromScreen(screen, 0);
}

void PoolWorld::OnPointerDragToAim(Vec2 screen) {
    AimFromScreen(screen, 1);
}

void PoolWorld::EnableMoveMode() {
    // The player picks the cue ball up: the cue hides and touches of the table move the ball until it is placed.
    if (!ballInHand || tableSO.IsBallDraggedValue.Value()) {
        return;
    }
    tableSO.IsBallDraggedValue.SetValue(true);
    input.PointerDownEvent.Add(this, &PoolWorld::OnBallInHandPointerDown);
    input.PointerDragEvent.Add(this, &PoolWorld::OnBallInHandPointerDrag);
}

void PoolWorld::DisableMoveMode() {
    input.PointerDownEvent.Remove(this, &PoolWorld::OnBallInHandPointerDown);
    input.PointerDragEvent.Remove(this, &PoolWorld::OnBallInHandPointerDrag);
    if (tableSO.IsBallDraggedValue.Value()) {
        tableSO.IsBallDraggedValue.SetValue(false);
    }
}

void PoolWorld::OnBallDraggingStateChanged(bool dragged) {
    if (dragged && cueVisible) {
        ShowCue(false);
    }
}

void PoolWorld::OnBallInHandPointerDown(Vec2 screen) {
    Vec3 p(0);
    if (State() == FlowState::Gameplay && TablePointAt(screen, p)) {
        ReportControl("ballInHand", screen, 0);
        MoveBallInHand(p);
    }
}

void PoolWorld::OnBallInHandPointerDrag(Vec2 screen) {
    Vec3 p(0);
    if (State() == FlowState::Gameplay && TablePointAt(screen, p)) {
        ReportControl("ballInHand", screen, 1);
        MoveBallInHand(p);
    }
}

void PoolWorld::MoveBallInHand(Vec3 point) {
    BallMovementSystem* t = table.TryGet();
    BallInfo* cue = t ? t->CueBall() : nullptr;
    if (!ballInHand || !cue) {
        return;
    }
    const Vec3 p = TableInfo::ClampToArea(ballInHandArea, point);
    if (t->CheckPositionBlockedByBall(p, cue)) {
        return;
    }
    t->PlaceBall(*cue, p);
}

void PoolWorld::PlaceBallInHand() {
    if (!ballInHand || !mode) {
        return;
    }
    DisableMoveMode();
    ballInHand = false;

    View().BallInHand(false);
    View().Sound("ball_place");
    mode->LeftBallInHandMode();
}

void PoolWorld::SetPaused(bool paused) {
    if (paused && (State() != FlowState::Gameplay || GameEnded())) {
        return;
    }
    clock.SetPaused(paused);
}

void PoolWorld::Abort() {
    if (mode && State() == FlowState::Gameplay) {
        clock.SetPaused(false);
        mode->WantToAbort();
    }
}

void PoolWorld::SubmitAndLeave() {
    if (State() != FlowState::Summary) {
        return;
    }
    ChangeState(FlowState::UnloadGame);
    View().Music("");
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->ReturnToContainer();
    }
}

void PoolWorld::OnUpdate() {
    clock.Tick(double(tivra::Time::UnscaledDeltaTime()));
}

// --- what the rules ask

std::vector<int> PoolWorld::ObjectBallsOnTable() const {
    std::vector<int> ids;
    if (const BallMovementSystem* t = table.TryGet()) {
        for (const auto& ref : t->ballsOnTable) {
            if (const BallInfo* b = ref.TryGet(); b && !b->isCueBall) {
                ids.push_back(b->id);
            }
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

Vec3 PoolWorld::BallPosition(int id) const {
    const BallMovementSystem* t = table.TryGet();
    const BallInfo* b = t ? t->Ball(id) : nullptr;
    return b ? b->Owner().Position() : Vec3(0);
}

Vec3 PoolWorld::PocketPosition(int pocket) const {
    return TableInfo::PocketCentre(std::clamp(pocket, 0, TableInfo::kPocketCount - 1));
}

int PoolWorld::PocketCount() const {
    return TableInfo::kPocketCount;
}

bool PoolWorld::IsTopView() const {
    return presentation ? presentation->IsTopView() : true;
}

void PoolWorld::EnableBallInHand(MoveAreaType area) {
    BallMovementSystem* t = table.TryGet();
    BallInfo* cue = t ? t->CueBall() : nullptr;
    if (!cue) {
        return;
    }
    ballInHand = true;
    ballInHandArea = area;
    cueVisible = false;
    // A cue ball that lies outside the area, or on a ball, comes to the nearest free point of it.
    Vec3 p = TableInfo::ClampToArea(area, cue->Owner().Position());
    if (cue->alreadyInPocket || !cue->Owner().ActiveSelf()) {
        p = TableInfo::ClampToArea(area, TableInfo::HeadSpot());
    }
    if (t->CheckPositionBlockedByBall(p, cue)) {
        p = TableInfo::ClampToArea(area, t->FindFreePosition(p, cue));
    }
    cue->Owner().SetActive(true);
    if (std::find_if(t->ballsOnTable.begin(), t->ballsOnTable.end(),
                     [&](const tivra::Ref<BallInfo>& r) { return r.TryGet() == cue; }) == t->ballsOnTable.end()) {
        t->ballsOnTable.insert(t->ballsOnTable.begin(), tivra::Ref(cue));
    }
    t->PlaceBall(*cue, p);
    ChangeToTopView();
    View().BallInHand(true);
    View().CueControls(false);
}

void PoolWorld::ShowCue(bool visible) {
    cueVisible = visible;
    cue.IsAimingActive.SetValue(visible);
    if (!visible) {
        cue.CueHideEvent.Raise();
    }
    if (visible && table.TryGet()) {
        // Aim at the nearest target ball to begin with.
        const std::vector<int> targets = targetBalls.empty() ? ObjectBallsOnTable() : targetBalls;
        const Vec3 cue = BallPosition(0);
        float best = 1e9f;
        for (int id : targets) {
            const Vec3 p = BallPosition(id);
            if (glm::length(p - cue) < best && mode && mode->CanHitBall(id)) {
                best = glm::length(p - cue);
                SetAim(RotationTowards(cue, p));
            }
        }
        View().CueShown();
        this->cue.CueShowEvent.Raise();
    }
}

void PoolWorld::ChangeToTopView() {
    View().ChangeView("TopDown");
}

void PoolWorld::ShowCueControls(bool visible) {
    cueControlsVisible = visible;
    View().CueControls(visible);
}

void PoolWorld::ReturnBallToTable(int id) {
    BallMovementSystem* t = table.TryGet();
    if (BallInfo* b = t ? t->Ball(id) : nullptr) {
        if (auto path = pocketPaths.find(id); path != pocketPaths.end()) {
            path->second.Stop();
        }
        t->ReturnBallToTable(*b, TableInfo::FootSpot());
        tableSO.ReturnSpottedBallToTableEvent.Raise(*b);
        View().BallsOnTableChanged();
    }
}

void PoolWorld::MoveCueBallClearOfBalls() {
    BallMovementSystem* t = table.TryGet();
    BallInfo* cue = t ? t->CueBall() : nullptr;
    if (!cue || !cue->Owner().ActiveSelf()) {
        return;
    }
    BallInfo* blocking = nullptr;
    if (t->CheckPositionBlockedByBall(cue->Owner().Position(), cue, &blocking)) {
        t->PlaceBall(*cue, t->FindFreePosition(cue->Owner().Position(), cue));
    }
}

void PoolWorld::Notify(const GameNotification& line) {
    View().Notify(line);
}

void PoolWorld::Message(const std::string& text, bool good, bool keep) {
    View().Message(text, good, keep);
}

void PoolWorld::ScoreFlyout(int total, Vec3 at) {
    View().ScoreFlyout(total, at);
    if (!presentation) {
        FlyoutLanded();
    }
}

void PoolWorld::TimeWarnings(double remaining) {
    // At most one warning a change, the first in list order that the time has passed.
    for (WarningDefinition& w : warnings) {
        if (!w.Triggered && remaining < double(w.RemainingTime)) {
            w.Triggered = true;
            View().Message(w.Message, false, false);
            timer.TimeWarningEvent.Raise(w.Message);
            return;
        }
    }
}

void PoolWorld::ReportControl(const char* key, tivra::Vec2 screen, int phase) {
    if (State() != FlowState::Gameplay || GameEnded()) {
        return;
    }
    const Tivra3PrimeCommon::TouchPoint at{screen.x, screen.y};
    if (phase == 0) {
        telemetry.OnDragStart(at);
        telemetry.ReportInput("dragEnd", at, key, "");
    } else if (phase == 1) {
        telemetry.OnDrag(at);
    } else {
        telemetry.ReportInput("dragEnd", at, key, "");
    }
}

void PoolWorld::FlyoutLanded() {
    ScoreTracker(score).UpdateTotalScore();
    if (State() == FlowState::Gameplay) {
        telemetry.ReportScoreChange(score.PlayerScoreValue);
    }
}

void PoolWorld::LifeFlyout(Vec3 at) {
    gameParameters.PlayerLiveFlyoutEvent.Raise(at, false);
    View().LifeFlyout(at);
    if (mode) {
        View().LivesChanged(mode->Lives());
    }
}

void PoolWorld::MarkTargetBalls(const std::vector<int>& ids) {
    targetBalls = ids;
    tableSO.UnderBallCircleIdsEvent.Raise(targetBalls);
}

void PoolWorld::PlayerGroupDecided(PlayerBallType g) {
    group = g;
    View().GroupDecided(g);
}

int PoolWorld::BonusPocket() const {
    const auto* chaos = dynamic_cast<const PoolChaosGameMode*>(mode.get());
    return chaos ? chaos->BonusPocket() : -1;
}

int PoolWorld::PenaltyPocket() const {
    const auto* chaos = dynamic_cast<const PoolChaosGameMode*>(mode.get());
    return chaos ? chaos->PenaltyPocket() : -1;
}

void PoolWorld::PocketsMoved(int bonusPocket, int penaltyPocket) {
    for (int i = 0; i < int(pocketGlows.size()); ++i) {
        tivra::SceneObject* glow = pocketGlows[size_t(i)].TryGet();
        if (!glow) {
            continue;
        }
        const bool on = i == bonusPocket || i == penaltyPocket;
        glow->SetActive(on);
        if (on) {
            if (auto* r = glow->GetComponent<tivra::MeshRenderer>()) {
                r->material->baseColor = tivra::Color::Hex(i == bonusPocket ? 0x3cff9a : 0xff3f5e);
            }
        }
    }
    if (bonusPocket >= 0) {
        gameParameters.BonusPocketMovedEvent.Raise(bonusPocket);
    }
    View().BallsOnTableChanged();
}

void PoolWorld::BallPocketedLight(int, int pocket, bool legal) {
    if (IsChaos() && (pocket == BonusPocket() || pocket == PenaltyPocket())) {
        return;
    }
    Start(GlowPocket(pocket, tivra::Color::Hex(legal ? 0x3ff0ff : 0xff3f5e), 0.9f));
}

tivra::Routine PoolWorld::GlowPocket(int pocket, tivra::Color colour, float seconds) {
    if (pocket < 0 || pocket >= int(pocketGlows.size())) {
        co_return;
    }
    tivra::Ref<tivra::SceneObject> glow = pocketGlows[size_t(pocket)];
    if (tivra::SceneObject* g = glow.TryGet()) {
        g->SetActive(true);
        if (auto* r = g->GetComponent<tivra::MeshRenderer>()) {
            r->material->baseColor = colour;
        }
    }
    co_await tivra::WaitSeconds(seconds);
    if (tivra::SceneObject* g = glow.TryGet(); g && pocket != BonusPocket() && pocket != PenaltyPocket()) {
        g->SetActive(false);
    }
}

// --- the end

void PoolWorld::EndConditionTriggered(GameEndReason reason) {
    if (endReason != GameEndReason::None) {
        return;
    }
    endReason = reason;
    gameParameters.GameEndedValue.SetValue(true);
    gameParameters.EndConditionTriggerEvent.Raise(reason);
    clock.StopGameTimer();
    // A game that ends while paused goes on to its summary at once.
    clock.SetPaused(false);
    cueVisible = false;
    ballInHand = false;
    DisableMoveMode();
    View().BallInHand(false);
    View().CueControls(false);
    if (breakRunning) {
        SkipBreak();
    }
    introRoutine.Stop();
    View().Music("");
    ChangeState(FlowState::OutroSequence);
    gameParameters.GameEndedEvent.Raise();
    Start(Outro());
}

tivra::Routine PoolWorld::Outro() {
    co_await tivra::WaitSeconds(0.4f);
    mode->DisplayEndReasonMessage(endReason);
    View().EndEffect(endReason);
    View().ChangeView("Outro");
    co_await tivra::WaitSeconds(outroSequenceTime);
    ChangeState(FlowState::DeinitializeGame);
    // The tear-down steps; the summary follows when they are done.
    teardown.StartProcess();
}

void PoolWorld::EnterSummary() {
    ChangeState(FlowState::Summary);
    ScoreTracker tracker(score);
    if (endReason == GameEndReason::LoseHalfPoints) {
        tracker.SetLoseScalar(mode->GetLoseScalar());
    } else if (endReason == GameEndReason::Finished) {
        tracker.AddCompletionBonus(mode->GetCompletionBonus());
        tracker.AddLiveRemainBonus(mode->GetLiveRemainBonus());
    }
    SummaryModel model;
    model.result = tracker.GetGameResult(mode->IsChaos(), startConfig->Lives);
    const int total = model.result.TotalPlayerScore();
    model.totalScore = std::max(0, total);
    model.livesRemaining = score.LiveRemainCountValue;
    model.livesPoints = mode->Scores().LiveRemainBonus;
    model.longestStreak = score.LongestStreakBonusValue;
    model.penalties = score.PenatlyCountValue;
    model.avgQuickShotTime = score.AvgQuickShotTimeValue;
    model.bonusPocketVariant = joinConfig && joinConfig->GameMode.Get() == kChaosMode;
    model.showLives = !mode->IsChaos();
    model.subScores = BuildSubScores(model.result, score, model.bonusPocketVariant);
    auto sdk = Tivra3Prime::Instance();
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
        std::vector<Tivra3Prime::SubScore> subs;
        for (const PoolSubScore& s : model.subScores) {
            subs.push_back({s.name, s.description, s.value});
        }
        sdk->FinishGame(model.totalScore, std::vector<Tivra3Prime::Stat>{}, subs, endReason == GameEndReason::Abort,
                        std::nullopt);
    }
    View().ShowSummary(model);
    View().Music("results");
}

// --- the table's reports

void PoolWorld::BallsStartedMoving() {
    if (mode) {
        mode->BallsStartedMoving();
    }
    tableSO.BallsStartedMovingEvent.Raise();
}

void PoolWorld::BallsStoppedMoving() {
    if (mode) {
        mode->BallsStoppedMoving();
    }
    View().BallsOnTableChanged();
    View().BallsStopped();
    tableSO.BallsStoppedMovingEvent.Raise();
    if (cueBallWaitingReturn) {
        cueBallWaitingReturn = false;
        if (BallMovementSystem* t = table.TryGet()) {
            t->ReturnCueBall();
        }
    }
}

void PoolWorld::BallCollision(BallInfo& a, BallInfo& b, float /*impulse*/) {
    // Each ball reports the contact; the rules take both, and the sound plays once.
    if (mode && !breakRunning) {
        mode->BallsCollision(a.id, b.id);
    }
    View().FirstContact();
    tableSO.BallCollisionEvent.Raise(a, b);
}

void PoolWorld::BallRailCollision(BallInfo& ball, float impulse) {
    if (mode && !breakRunning) {
        mode->BallRailCollision(ball.id);
    }
    View().FirstContact();
    tableSO.BallRailCollisionEvent.Raise(ball, impulse);
}

void PoolWorld::BallPocketRailCollision(BallInfo& ball) {
    if (mode && !breakRunning) {
        mode->BallPocketRailCollision(ball.id);
    }
    View().FirstContact();
    tableSO.BallPocketRailCollisionEvent.Raise(ball);
    View().Sound("jaw", 0.5f);
}

void PoolWorld::BallInPocket(BallInfo& ball, int pocket) {
    const bool legal = !ball.isCueBall && mode && mode->WasBallCorrectlySunk(ball.id);
    if (mode && !mode->GameEnded() && !(mode->IsBreakTurn() && breakRunning)) {
        BallPocketedLight(ball.id, pocket, legal);
    }
    View().FirstContact();
    tableSO.BallInPocketEvent.Raise(ball, pocket);
    if (mode && !mode->GameEnded()) {
        mode->BallInPocket(ball.id, pocket);
    }
    pocketPaths[ball.id] = Start(PocketPath(tivra::Ref(&ball), pocket));
    tableSO.BallDriverEvent.Raise(ball, pocket);
    View().BallsOnTableChanged();
}

tivra::Routine PoolWorld::PocketPath(tivra::Ref<BallInfo> ref, int pocket) {
    BallInfo* ball = ref.TryGet();
    if (!ball) {
        co_return;
    }
    const bool cue = ball->isCueBall;
    if (cue) {
        cueBallInPocketPath = true;
    }
    // Into the pocket's middle, then down out of sight; a piece of no length is skipped.
    const Vec3 start = ball->Owner().Position();
    const Vec3 centre = TableInfo::PocketCentre(pocket) + Vec3(0, TableInfo::kBallRadius, 0);
    const Vec3 points[] = {start, centre, centre - Vec3(0, 0.09f, 0)};
    for (int piece = 0; piece < 2; ++piece) {
        const Vec3 a = points[piece], b = points[piece + 1];
        const float length = glm::length(b - a);
        if (length < 1e-5f) {
            continue;
        }
        const float speed = 0.6f;
        float travelled = 0;
        while (travelled < length) {
            co_await tivra::NextFrame();
            ball = ref.TryGet();
            if (!ball) {
                co_return;
            }
            travelled = std::min(length, travelled + speed * tivra::Time::DeltaTime() * float(clock.TimeScale()));
            ball->Owner().SetPosition(a + (b - a) * (travelled / length));
        }
    }
    ball = ref.TryGet();
    if (!ball) {
        co_return;
    }
    if (!cue) {
        SendToTray(*ball);
        co_return;
    }
    cueBallInPocketPath = false;
    ball->Owner().SetActive(false);
    BallMovementSystem* t = table.TryGet();
    if (!t || GameEnded() || breakRunning) {
        co_return;
    }
    if (!t->BallsInMove()) {
        t->ReturnCueBall();
    } else {
        cueBallWaitingReturn = true;
    }
}

void PoolWorld::SendToTray(BallInfo& ball) {
    // The return tray runs along the foot rail's outside, the balls in the order they dropped.
    const float d = 2 * TableInfo::kBallRadius + 0.004f;
    const float z = TableInfo::kHalfLength + TableInfo::kCushionDepth + TableInfo::kRailWidth + 0.05f;
    ball.Owner().SetPosition({-TableInfo::kHalfWidth + float(trayCount) * d, 0.02f, z});
    ++trayCount;
    ballsInPipe.push_back(ball.id);
    tableSO.BallsInPipeEvent.Raise(ballsInPipe);
}

void PoolWorld::BallOutOfTable(BallInfo& ball) {
    tableSO.BallOutOfTableEvent.Raise(ball);
    if (mode && !breakRunning) {
        mode->OnBallOutOfTable(ball.id);
    }
}

void PoolWorld::CueBallReturnedToTable(BallInfo& ball) {
    tableSO.ReturnCueBallToTableEvent.Raise(ball);
    View().BallsOnTableChanged();
    if (mode) {
        mode->CueBallReturnedToTable();
    }
    (void)ball;
}

void PoolWorld::FinishEarly() {
    if (mode) {
        mode->FinishGame();
    }
}

}  // namespace Tivra3PrimePool
