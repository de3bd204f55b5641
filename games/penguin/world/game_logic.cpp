#include "games/penguin/world/game_logic.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/common/ui/ordinal.h"
#include "games/penguin/rules/levels.h"

namespace Tivra3PrimeGlaciby {

namespace {

Dir DirectionOf(ECharacterAction action) {
    switch (action) {
        case ECharacterAction::MoveForward:
        case ECharacterAction::SlideForward:
            return {0, 1};
        case ECharacterAction::MoveLeft:
        case ECharacterAction::SlideLeft:
            return {-1, 0};
        case ECharacterAction::MoveRight:
        case ECharacterAction::SlideRight:
            return {1, 0};
        default:
            return {0, -1};
    }
}

float YawOf(Dir d) {
    return float(tivra::exact::Atan2(double(d.x), double(d.y)) * 57.29578);
}

tivra::Vec3 SlotOffset(int slot, Dir facing) {
    const float back = -0.42f * float(slot + 1);
    const float side = slot % 2 == 0 ? 0.12f : -0.12f;
    const float yaw = glm::radians(YawOf(facing));
    const float c = std::cos(yaw), s = std::sin(yaw);
    return {side * c + back * s, 0, -side * s + back * c};
}

}  // namespace

bool IsDeath(ECharacterAction action) {
    return action >= ECharacterAction::DeathByDrown && action <= ECharacterAction::DeathByPoof;
}

const RunTexts& ShippedTexts() {
    static const RunTexts kTexts = [] {
        RunTexts t;
        t.extractionWinRandomizedText = {"Cashed Out!", "Safe and Sound!", "Smooth Exit!"};
        t.dashWinRandomizedText = {"Finish Line!", "Dashed It!", "What a Sprint!"};
        t.lastManStandingWinRandomizedText = {"Last Penguin Standing!", "Top of the Flock!"};
        t.deathByDrownRandomizedText = {"Splash!", "Sunk!", "Brrr, Wet!"};
        t.deathByDrownTipsRandomizedText = {"Hop only onto logs, orcas and solid ice.",
                                            "Ice cracks under you: don't linger."};
        t.deathByCarCollisionRandomizedText = {"Flattened!", "Roadkill!", "Beep Beep!"};
        t.deathByCarCollisionTipsRandomizedText = {"Wait for a gap before crossing a road.",
                                                   "Snowploughs push you back: mind the big ones."};
        t.deathByTrainCollisionRandomizedText = {"Derailed!", "Express Delivery!"};
        t.deathByTrainCollisionTipsRandomizedText = {"A red light means a train is coming.",
                                                     "Never wait on the rails."};
        t.deathByTimeoutRandomizedText = {"Frozen Solid!", "Iced!", "Snowed Under!"};
        t.deathByTimeoutTipsRandomizedText = {"Keep hopping forward: the blizzard catches those who wait.",
                                              "Each new row buys you a little time."};
        t.extractionTipsRandomizedText = {"Hold CASH OUT to bank your distance before it's too late!",
                                          "Only a cash-out keeps your score."};
        t.deathByChasmRandomizedText = {"Into the Crevasse!", "Timber... Down!"};
        t.deathByChasmTipsRandomizedText = {"Dark cracks in the snow are bottomless.",
                                            "Look before you leap over a crevasse."};
        t.deathByPoofRandomizedText = {"Poof!", "Vanished!"};
        t.deathByPoofTipsRandomizedText = {"Feathers everywhere! Try again."};
        t.followerRescuedRandomizedText = {"Baby Saved!", "Home Sweet Nest!", "Tucked In!"};
        return t;
    }();
    return kTexts;
}

GameLogic::GameLogic(GameDataLocker& config, const GameTuningSO& tuning, uint32_t seed, RunEvents events)
    : config(config),
      tuning(tuning),
      events(std::move(events)),
      mode(config.Mode()),
      timeoutManager(TimeoutManager::From(config, tuning)) {
    // The mode's draws come first on the seed's stream, the level's on a stream of its own from the same seed.
    Tivra3PrimeRandom sdkRandom(seed);
    draws = DrawModeFeatures(sdkRandom, config, tuning);
    if (draws.promoTicketSpawned) {
        injected.push_back({draws.promoTicketRow, kTicketId, kAnyRowType});
        collectables.push_back({kTicketId, CollectableKind::PromoTicket});
    }
    if (draws.eggSpawned) {
        injected.push_back({draws.eggRow, kEggId, uint32_t(ERowType::Land)});
        collectables.push_back({kEggId, CollectableKind::Egg});
        for (int n = 0; n < 3; ++n) {
            injected.push_back({draws.nestRow, kFirstNestId + n, uint32_t(ERowType::Land)});
            collectables.push_back({kFirstNestId + n, CollectableKind::Nest});
        }
    }
    levelSettings.land.MinChasmRate = float(config.MinChasmRate.Get());
    levelSettings.land.MaxChasmRate = float(config.MaxChasmRate.Get());
    levelSettings.road.SmallMovingObstacleWeight = config.SmallMovingObstacleWeight.Get();
    levelSettings.road.MediumMovingObstacleWeight = config.MediumMovingObstacleWeight.Get();
    levelSettings.road.LargeMovingObstacleWeight = config.LargeMovingObstacleWeight.Get();
    levelSettings.road.MinMovingObstacleSpeed = float(config.MinMovingObstacleSpeed.Get());
    levelSettings.road.MaxMovingObstacleSpeed = float(config.MaxMovingObstacleSpeed.Get());
    levelSettings.road.MinMovingObstacleDistance = config.MinMovingObstacleDistance.Get();
    levelSettings.road.MaxMovingObstacleDistance = config.MaxMovingObstacleDistance.Get();
    levelSettings.water.MinWaterSpeed = float(config.MinWaterSpeed.Get());
    levelSettings.water.MaxWaterSpeed = float(config.MaxWaterSpeed.Get());
    levelSettings.water.MinMovingWaterObstacleDistance = config.MinMovingWaterObstacleDistance.Get();
    levelSettings.water.MaxMovingWaterObstacleDistance = config.MaxMovingWaterObstacleDistance.Get();
    levelSettings.water.OrcaSpawnRate = float(config.OrcaSpawnRate.Get());
    levelSettings.rails.MinTrainSpawnTime = float(config.MinTrainSpawnTime.Get());
    levelSettings.rails.MaxTrainSpawnTime = float(config.MaxTrainSpawnTime.Get());
    levelSettings.landDecorationRate = tuning.LandDecorationRate;
    levelSettings.orcaBlowTime = float(config.OrcaBlowTime.Get());
    levelSettings.orcaBlowLength = float(config.OrcaBlowLength.Get());
    levelSettings.trainSpeed = tuning.TrainSpeed;
    levelSettings.trainWarningTime = tuning.TrainWarningTime;
    levelSettings.trainWarningSignMinMaxOffset = tuning.TrainWarningSignMinMaxOffset;
    playground = std::make_unique<PlaygroundController>(PlaygroundFor(config.PlaygroundIndex.Get()), levelSettings,
                                                        seed, draws.finishLineRow, &injected);
}

void GameLogic::Initialize(int startColumn) {
    playground->Initialize();
    OnRowsSpawned(playground->LiveRows());
    local.cell = {startColumn, 0};
    local.position = CellWorld(local.cell);
    HandleLocalPlayerCharacterPositionUpdate(local.cell, local.cell);
}

void GameLogic::StartGame(float at) {
    if (gameStarted) {
        return;
    }
    gameStarted = true;
    now = at;
    timeoutManager.StartTimer(at);
    timeoutManager.HandleLocalPlayerCharacterPositionUpdate(0, at);
    if (mode == GameModeKind::Dash) {
        startTime = at;
        if (events.timerRunning) {
            events.timerRunning(true);
        }
    }
}

tivra::Vec3 GameLogic::CellWorld(Vector2Int cell) const {
    const RowLayout* row = playground ? playground->Row(cell.y) : nullptr;
    return {row ? row->TileWorldX(cell.x, now) : float(cell.x), 0, float(cell.y)};
}

bool GameLogic::IsSunk(int row, int column) const {
    for (const IceBlock& b : ice) {
        if (b.row == row && b.column == column) {
            return b.stage == 4;
        }
    }
    return false;
}

float GameLogic::IceDecay(int row, int column) const {
    for (const IceBlock& b : ice) {
        if (b.row == row && b.column == column) {
            const float total = float(config.IceBlockCrackTime.Get() + config.IceBlockDecayTime.Get());
            return b.stage >= 3 ? 1.0f : total > 0 ? std::clamp(b.decay / total, 0.0f, 1.0f) : 1.0f;
        }
    }
    return 0;
}

int GameLogic::RoundedDistance() const {
    return RoundToInt(double(local.position.z));
}

int GameLogic::FollowerCount() const {
    return int(local.followers.size());
}

bool GameLogic::MovementAllowed() const {
    return !local.moving && !local.dead && !local.pushPending && !local.pushing && !local.suspended &&
           !local.extracting;
}

void GameLogic::Emit(const std::string& sound, float pitch) const {
    if (events.sound) {
        events.sound(sound, pitch);
    }
}

void GameLogic::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType kind) const {
    if (events.vibrate) {
        events.vibrate(kind);
    }
}

const std::string& GameLogic::Pick(const std::vector<std::string>& texts) {
    static const std::string kNone;
    if (texts.empty()) {
        return kNone;
    }
    return texts[size_t(tivra::UnseededRandom::Range(0, int(texts.size())))];
}

int GameLogic::PartialScore() const {
    const int d = RoundedDistance();
    if (mode == GameModeKind::Infinite) {
        return InfiniteGameScore::CalculatePartialScore(
            d, 0, _followersRescuedCount, config.ScorePerRescuedFollower.Get(), config.ScorePerExtractedFollower.Get());
    }
    return d;
}

void GameLogic::OnRowsSpawned(const std::vector<int>& rows) {
    for (int r : rows) {
        const RowLayout* row = playground->Row(r);
        if (!row) {
            continue;
        }
        for (const PlacedFeature& f : row->features) {
            for (Collectable& c : collectables) {
                if (c.id == f.id && !c.placed) {
                    c.placed = true;
                    c.active = true;
                    c.row = r;
                    c.column = f.column;
                }
            }
        }
    }
}

void GameLogic::HandleLocalPlayerCharacterPositionUpdate(Vector2Int from, Vector2Int to) {
    (void)from;
    timeoutManager.SetPenalty(_maxPlayerCharacterDistance - to.y);
    const PlaygroundController::Advance a = playground->AdvanceTo(to.y);
    OnRowsSpawned(a.spawned);
    for (int r : a.retired) {
        for (Collectable& c : collectables) {
            if (c.row == r && c.kind != CollectableKind::Nest) {
                c.active = false;
            }
        }
        std::erase_if(ice, [r](const IceBlock& b) { return b.row == r; });
    }
    const int d = RoundedDistance();
    if (events.distance) {
        events.distance(d);
    }
    if (events.telemetryScore) {
        events.telemetryScore("score", PartialScore());
    }
    const int reached = mode == GameModeKind::Dash || mode == GameModeKind::InfiniteDash ? d : to.y;
    if (reached > _maxPlayerCharacterDistance && gameStarted) {
        _maxPlayerCharacterDistance = reached;
        timeoutManager.HandleLocalPlayerCharacterPositionUpdate(to.y, now);
        if (checkAutoWin) {
            CheckAutoWin();
        }
        if ((mode == GameModeKind::Dash || mode == GameModeKind::InfiniteDash) && d >= draws.finishLineRow) {
            HandleLocalCharacterFinishLine();
        }
    }
}

Vector2Int GameLogic::GetTargetTile(Dir d) const {
    return TargetTileFrom(local.cell, d);
}

Vector2Int GameLogic::TargetTileFrom(Vector2Int from, Dir d) const {
    if (d.y == 0) {
        return {from.x + d.x, from.y};
    }
    const int ty = from.y + d.y;
    const int k = RoundToInt(double(playground->GetRowSpeed(from.y, now) - playground->GetRowSpeed(ty, now)));
    const int ring = GameConstants::FullWidth;
    const int64_t column = (int64_t(from.x) + k) % ring;
    return {int(column < 0 ? column + ring : column), ty};
}

bool GameLogic::TryMoveAction(Dir direction, bool slide) {
    if (local.moving || local.dead || local.pushPending || local.pushing || local.suspended || local.extracting) {
        return false;
    }
    const Vector2Int target = GetTargetTile(direction);
    lastTarget = target;
    local.yaw = YawOf(direction);
    const ETileType type = playground->GetTileTypeAt(target.x, target.y, _maxPlayerCharacterDistance);
    switch (type) {
        case ETileType::OutOfBounds:
        case ETileType::Obstacle:
            return false;
        case ETileType::Water:
            StartMove(target, direction, slide, 1);
            return true;
        case ETileType::Chasm:
            StartMove(target, direction, slide, 2);
            return true;
        default:
            StartMove(target, direction, slide, 0);
            return true;
    }
}

void GameLogic::StartMove(Vector2Int target, Dir direction, bool slide, int arrival) {
    const float m = tuning.CharacterMovementDuration;
    local.moving = true;
    local.sliding = slide;
    local.moveTarget = target;
    local.moveDirection = direction;
    local.moveDuration = std::max(m * 0.5f, m);
    local.moveRemaining = local.moveDuration;
    local.moveStart = local.position;
    local.onArrival = arrival;
    local.hopStartedThisFrame = true;
    Emit(slide ? "SoundPlayerCharacterSlide" : "SoundPlayerCharacterJump");
    Vibrate(slide ? Tivra3PrimeAPI::Tivra3VibrationType::Soft : Tivra3PrimeAPI::Tivra3VibrationType::Tiny);
    if (!slide) {
        // A hop forward or back out of the way just ahead of a vehicle's front is a near miss, with its own sound;
        // now and then a hop chatters.
        if (direction.y != 0 && hazards && hazards->Of(kLocalCharacter).vehicleFront) {
            Emit("SoundPlayerCharacterDodgeObstacle");
        } else if (tivra::UnseededRandom::Value() > 0.75f) {
            Emit("SoundPlayerCharacterJumpChatter");
        }
    }
    // Each baby takes the same hop, one delay after the one before it.
    for (size_t k = 0; k < local.followers.size(); ++k) {
        local.followers[k].pending.push_back({target, direction, tuning.FollowerMovementDelay * float(k + 1)});
    }
}

void GameLogic::HandleMoveComplete() {
    const Vector2Int from = local.cell;
    local.moving = false;
    local.cell = local.moveTarget;
    HandleLocalPlayerCharacterPositionUpdate(from, local.cell);
    if (local.onArrival == 1) {
        DoAction(ECharacterAction::DeathByDrown);
    } else if (local.onArrival == 2) {
        DoAction(ECharacterAction::DeathByChasm);
    } else if (!local.dead) {
        const RowLayout* row = playground->Row(local.cell.y);
        if (row && row->kind == RowKind::IceWater) {
            auto it = std::find_if(ice.begin(), ice.end(), [&](const IceBlock& b) {
                return b.row == local.cell.y && b.column == local.cell.x;
            });
            if (it == ice.end()) {
                ice.push_back({local.cell.y, local.cell.x, 1, 0, 0});
                Emit("SoundIceBlockLandCrack");
            } else if (it->stage == 4) {
                DoAction(ECharacterAction::DeathByDrown);
            } else if (it->stage == 1) {
                it->decay = float(config.IceBlockCrackTime.Get());
            }
        } else if (row && (row->kind == RowKind::Land || row->kind == RowKind::StartLine)) {
            Emit("SoundSnowCrunch");
        } else if (row && row->kind == RowKind::MovingWater) {
            Emit("SoundLogBounce");
        }
    }
    if (addFollowerOnArrival) {
        addFollowerOnArrival = false;
        DoAction(ECharacterAction::AddFollower);
    }
}

bool GameLogic::DoLocalAction(ECharacterAction action) {
    switch (action) {
        case ECharacterAction::MoveForward:
        case ECharacterAction::MoveBackward:
        case ECharacterAction::MoveLeft:
        case ECharacterAction::MoveRight:
            return TryMoveAction(DirectionOf(action), false);
        case ECharacterAction::SlideForward:
        case ECharacterAction::SlideBackward:
        case ECharacterAction::SlideLeft:
        case ECharacterAction::SlideRight:
            return TryMoveAction(DirectionOf(action), true);
        case ECharacterAction::PushBackward:
            if (local.dead || local.pushPending || local.pushing || local.suspended) {
                return false;
            }
            local.pushPending = true;
            return true;
        case ECharacterAction::BlowHoleStart:
            if (local.dead || local.suspended) {
                return false;
            }
            local.suspended = true;
            Emit("SoundPlayerCharacterOnAir");
            Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Warning);
            HandleLocalCharacterSuspendedOnAir();
            return true;
        case ECharacterAction::BlowHoleEnd:
            if (local.dead) {
                return false;
            }
            local.suspended = false;
            return true;
        case ECharacterAction::AddFollower: {
            if (int(local.followers.size()) >= kFollowerSlots) {
                return false;
            }
            Follower f;
            f.id = nextFollowerId++;
            f.slot = int(local.followers.size());
            f.cell = local.cell;
            f.body = tivra::UnseededRandom::Value() > 0.5f ? EBodyType::Girl : EBodyType::Boy;
            f.position = CellWorld(local.cell) + SlotOffset(f.slot, f.direction);
            local.followers.push_back(f);
            HandleLocalCharacterFollowerAdded(f.body);
            HandleLocalCharacterFollowerCountUpdate(int(local.followers.size()));
            return true;
        }
        case ECharacterAction::RemoveFollower: {
            if (local.followers.empty()) {
                return false;
            }
            Follower f = local.followers.back();
            local.followers.pop_back();
            f.removeIn = 2.5f;
            local.leaving.push_back(f);
            HandleLocalCharacterFollowerCountUpdate(int(local.followers.size()));
            return true;
        }
        case ECharacterAction::ExtractionStart:
            local.extracting = true;
            return true;
        case ECharacterAction::ExtractionCancel:
            local.extracting = false;
            return true;
        case ECharacterAction::ExtractionComplete:
            for (Follower& f : local.followers) {
                f.extracted = true;
                Emit("SoundFollowerExtraction");
            }
            local.extracted = true;
            return true;
        default:
            if (IsDeath(action)) {
                return HandleDeath(action);
            }
            return false;
    }
}

bool GameLogic::DoAction(ECharacterAction action) {
    const bool sideways = action == ECharacterAction::MoveLeft || action == ECharacterAction::MoveRight ||
                          action == ECharacterAction::SlideLeft || action == ECharacterAction::SlideRight;
    if (!sideways && events.goodToPlay && !events.goodToPlay()) {
        return false;
    }
    const Vector2Int from = local.cell;
    lastTarget = {};
    if (!DoLocalAction(action)) {
        return false;
    }
    if (events.localAction) {
        events.localAction(action, local.position, from, lastTarget);
    }
    return true;
}

void GameLogic::AddRemote(int playerId, const std::string& name, int startColumn) {
    for (const Remote& r : remotes) {
        if (r.playerId == playerId) {
            return;
        }
    }
    Remote r;
    r.playerId = playerId;
    r.name = name;
    r.state.cell = {startColumn, 0};
    r.state.position = CellWorld(r.state.cell);
    remotes.push_back(std::move(r));
    totalPlayerCount += 1;
    alivePlayerCount += 1;
    if (events.penguinCount) {
        events.penguinCount(alivePlayerCount, totalPlayerCount);
    }
}

void GameLogic::AddRemoteAction(int playerId, const RemoteAction& action) {
    if (!std::isfinite(action.position.x) || !std::isfinite(action.position.y) || !std::isfinite(action.position.z) ||
        !std::isfinite(action.time)) {
        return;
    }
    for (Remote& r : remotes) {
        if (r.playerId != playerId) {
            continue;
        }
        for (const RemoteAction& known : r.actions) {
            if (known.id == action.id) {
                return;
            }
        }
        r.actions.push_back(action);
        std::sort(r.actions.begin(), r.actions.end(),
                  [](const RemoteAction& a, const RemoteAction& b) { return a.id < b.id; });
    }
}

int GameLogic::SpectatedRemote() const {
    return spectatorTargetIndex >= 0 && size_t(spectatorTargetIndex) < remotes.size() ? spectatorTargetIndex : -1;
}

void GameLogic::SetSpectating() {
    spectating = true;
    spectatorTargetIndex = std::max(spectatorTargetIndex, 0);
    UpdateSpectatorCamera();
}

void GameLogic::UpdateSpectatorCamera() {
    int best = -1;
    for (size_t k = 0; k < remotes.size(); ++k) {
        if (!remotes[k].state.dead && (best < 0 || remotes[k].state.cell.y > remotes[size_t(best)].state.cell.y)) {
            best = int(k);
        }
    }
    if (best >= 0) {
        spectatorTargetIndex = best;
    }
    for (const Remote& r : remotes) {
        tivra::Log::Info(tivra::Format("SPectator cam looking at : {0} isDead: {1} pos {2}", r.name,
                                       r.state.dead ? "True" : "False",
                                       tivra::Format("({0}, {1})", r.state.cell.x, r.state.cell.y)));
    }
}

void GameLogic::SpectatorNext() {
    const int n = int(remotes.size());
    for (int step = 1; step <= n; ++step) {
        const int k = (std::max(spectatorTargetIndex, 0) + step) % n;
        if (!remotes[size_t(k)].state.dead) {
            spectatorTargetIndex = k;
            return;
        }
    }
}

void GameLogic::SpectatorPrev() {
    const int n = int(remotes.size());
    for (int step = 1; step < n; ++step) {
        const int k = ((std::max(spectatorTargetIndex, 0) - step) % n + n) % n;
        if (!remotes[size_t(k)].state.dead) {
            spectatorTargetIndex = k;
            return;
        }
    }
}

bool GameLogic::DoRemoteAction(Remote& remote, ECharacterAction action, std::optional<Vector2Int> target,
                               float fastForward) {
    Character& c = remote.state;
    switch (action) {
        case ECharacterAction::MoveForward:
        case ECharacterAction::MoveBackward:
        case ECharacterAction::MoveLeft:
        case ECharacterAction::MoveRight:
        case ECharacterAction::SlideForward:
        case ECharacterAction::SlideBackward:
        case ECharacterAction::SlideLeft:
        case ECharacterAction::SlideRight: {
            if (c.moving || c.dead || c.suspended || c.extracted) {
                return false;
            }
            const Dir d = DirectionOf(action);
            // Without a destination sent, the rival lands where its hop leads from the cell it left.
            const Vector2Int to = target ? *target : TargetTileFrom(c.cell, d);
            c.yaw = YawOf(d);
            const float m = tuning.CharacterMovementDuration;
            c.moving = true;
            c.sliding = int(action) >= int(ECharacterAction::SlideForward);
            c.moveTarget = to;
            c.moveDuration = std::max(m * 0.5f, m - fastForward);
            c.moveRemaining = c.moveDuration;
            c.moveStart = c.position;
            return true;
        }
        case ECharacterAction::PushBackward:
            if (c.dead || c.suspended || c.moving) {
                return false;
            }
            c.moveTarget = target ? *target : TargetTileFrom(c.cell, {0, -1});
            c.moving = true;
            c.sliding = true;
            c.moveDuration = tuning.SnowPlowCharacterKnockbackDuration;
            c.moveRemaining = c.moveDuration;
            c.moveStart = c.position;
            return true;
        case ECharacterAction::BlowHoleStart:
            if (c.dead) {
                return false;
            }
            c.suspended = true;
            return true;
        case ECharacterAction::BlowHoleEnd:
            if (c.dead) {
                return false;
            }
            c.suspended = false;
            return true;
        case ECharacterAction::ExtractionComplete:
            c.extracted = true;
            return true;
        default:
            if (IsDeath(action) && !c.dead && !c.extracted) {
                c.dead = true;
                c.death = action;
                c.moving = false;
                HandleAnyCharacterDeath();
                return true;
            }
            return false;
    }
}

void GameLogic::StepCharacter(Character& c, float dt, bool) {
    if (c.moving && !c.dead) {
        c.moveRemaining -= dt;
        if (c.moveRemaining <= 0 && c.moveRemaining + dt <= 0) {
            c.moving = false;
            c.cell = c.moveTarget;
            c.position = CellWorld(c.cell);
        } else {
            const float t = 1.0f - std::max(c.moveRemaining, 0.0f) / std::max(c.moveDuration, 1e-4f);
            const float e = std::clamp(c.sliding ? t : 1.0f - (1.0f - t) * (1.0f - t), 0.0f, 1.0f);
            c.position = c.moveStart + e * (CellWorld(c.moveTarget) - c.moveStart);
        }
    } else if (!c.dead && !c.extracted) {
        c.position = CellWorld(c.cell);
    }
}

void GameLogic::ReplayRemotes(float t) {
    for (Remote& r : remotes) {
        // Every action due by now: those passed over are applied first, in id order, unless they are moves (the
        // last one's position stands for them); then the last, from where it began.
        std::vector<const RemoteAction*> due;
        for (const RemoteAction& a : r.actions) {
            if (a.id > r.actionProgress && a.time <= t) {
                due.push_back(&a);
            }
        }
        if (due.empty()) {
            continue;
        }
        for (size_t k = 0; k + 1 < due.size(); ++k) {
            const ECharacterAction action = ECharacterAction(due[k]->action);
            const bool move = int(action) >= 0 && int(action) <= int(ECharacterAction::PushBackward);
            if (!move && int(action) >= 0 && int(action) <= int(ECharacterAction::ExtractionComplete)) {
                DoRemoteAction(r, action, std::nullopt, 0);
            }
        }
        const RemoteAction& last = *due.back();
        r.state.moving = false;
        r.state.position = last.position;
        r.state.cell = last.from;
        std::optional<Vector2Int> target;
        if (!(last.target == Vector2Int{})) {
            target = last.target;
        }
        if (last.action >= 0 && last.action <= int(ECharacterAction::ExtractionComplete)) {
            DoRemoteAction(r, ECharacterAction(last.action), target, t - last.time);
        }
        r.actionProgress = last.id;
    }
}

void GameLogic::HandleAnyCharacterDeath() {
    alivePlayerCount -= 1;
    if (events.penguinCount) {
        events.penguinCount(alivePlayerCount, totalPlayerCount);
    }
    if (mode == GameModeKind::LastManStanding && alivePlayerCount == 1 && !local.dead) {
        checkAutoWin = true;
        CheckAutoWin();
    }
}

void GameLogic::CheckAutoWin() {
    int highest = 0;
    for (const Remote& r : remotes) {
        highest = std::max(highest, r.state.cell.y);
    }
    const int target = 1 + highest;
    if (!autoWinShown) {
        autoWinShown = true;
        if (events.banner) {
            events.banner(tivra::Format("LAST PENGUIN STANDING\nMAKE IT TO ROW {0}", target), 1.5f, true);
        }
    }
    if (_maxPlayerCharacterDistance >= target) {
        checkAutoWin = false;
        GameOverNextFrame(true);
    }
}

bool GameLogic::HandleDeath(ECharacterAction action) {
    if (local.dead || local.extracted) {
        return false;
    }
    local.dead = true;
    local.death = action;
    local.moving = false;
    local.pushing = local.pushPending = false;
    HandleLocalCharacterDeathStart(action);
    local.deathCompleteIn = kDeathSeconds;
    // Every baby is told to die now, one after another on screen; each leaves the line at once, so none is
    // counted as cashed out after a crash.
    for (size_t k = 0; k < local.followers.size(); ++k) {
        local.followers[k].deathIn = 0.5f * float(k + 1);
        local.followers[k].removeIn = 2.5f + local.followers[k].deathIn;
        local.leaving.push_back(local.followers[k]);
    }
    local.followers.clear();
    for (Collectable& c : collectables) {
        c.glow = false;
    }
    // Each death has its sound but the feather burst; a freeze creaks after its own.
    static const char* kSounds[] = {"SoundPlayerCharacterDeathDrown",   "SoundPlayerCharacterDeathRunOver",
                                    "SoundPlayerCharacterDeathRunOver", "SoundPlayerCharacterDeathFreeze",
                                    "SoundPlayerCharacterDeathChasm",   nullptr};
    if (const char* sound = kSounds[int(action) - int(ECharacterAction::DeathByDrown)]) {
        Emit(sound);
        Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Failure);
    }
    if (action == ECharacterAction::DeathByTimeout) {
        Emit("SoundPlayerCharacterFreeze");
    }
    return true;
}

void GameLogic::HandleLocalCharacterDeathStart(ECharacterAction action) {
    (void)action;
    HandleAnyCharacterDeath();
    if (mode == GameModeKind::Infinite) {
        if (events.extractionButton) {
            events.extractionButton(false, true);
        }
        if (extractionRunning) {
            extractionRunning = false;
            _hasDiedWhileExtracting = true;
        } else if (events.extractionButtonVisible) {
            events.extractionButtonVisible(false);
        }
    }
    if (events.distance) {
        events.distance(RoundedDistance());
    }
    if (events.timerRunning) {
        events.timerRunning(false);
    }
}

void GameLogic::HandleLocalCharacterDeathComplete(ECharacterAction action) {
    const RunTexts& t = ShippedTexts();
    const std::vector<std::string>* callout = nullptr;
    const std::vector<std::string>* tip = nullptr;
    switch (action) {
        case ECharacterAction::DeathByDrown:
            callout = &t.deathByDrownRandomizedText, tip = &t.deathByDrownTipsRandomizedText;
            break;
        case ECharacterAction::DeathByCarCollision:
            callout = &t.deathByCarCollisionRandomizedText, tip = &t.deathByCarCollisionTipsRandomizedText;
            break;
        case ECharacterAction::DeathByTrainCollision:
            callout = &t.deathByTrainCollisionRandomizedText, tip = &t.deathByTrainCollisionTipsRandomizedText;
            break;
        case ECharacterAction::DeathByTimeout:
            callout = &t.deathByTimeoutRandomizedText, tip = &t.deathByTimeoutTipsRandomizedText;
            break;
        case ECharacterAction::DeathByChasm:
            callout = &t.deathByChasmRandomizedText, tip = &t.deathByChasmTipsRandomizedText;
            break;
        default:
            callout = &t.deathByPoofRandomizedText, tip = &t.deathByPoofTipsRandomizedText;
            break;
    }
    if (events.deathCallout) {
        events.deathCallout(action, Pick(*callout));
    }
    DisplayDeathTip(*tip);
    GameOverNextFrame(false);
}

void GameLogic::DisplayDeathTip(const std::vector<std::string>& deathTips) {
    if (!events.deathTip) {
        return;
    }
    // The infinite mode's tip after a fall outside a cash-out says how to bank the distance, with the button.
    if (mode == GameModeKind::Infinite && !_hasDiedWhileExtracting) {
        events.deathTip(Pick(ShippedTexts().extractionTipsRandomizedText), true);
    } else {
        events.deathTip(Pick(deathTips), false);
    }
}

const std::string& GameLogic::GetWinText() {
    const RunTexts& t = ShippedTexts();
    switch (mode) {
        case GameModeKind::Infinite:
            return Pick(t.extractionWinRandomizedText);
        case GameModeKind::LastManStanding:
            return Pick(t.lastManStandingWinRandomizedText);
        default:
            return Pick(t.dashWinRandomizedText);
    }
}

void GameLogic::HandleCharacterMovementInput(Dir direction, bool isSlide) {
    if (gameEnded || _hasStartedGameOver) {
        return;
    }
    ECharacterAction action;
    if (direction.y >= 1) {
        action = isSlide ? ECharacterAction::SlideForward : ECharacterAction::MoveForward;
    } else if (direction.x >= 1) {
        action = isSlide ? ECharacterAction::SlideRight : ECharacterAction::MoveRight;
    } else if (direction.x < 0) {
        action = isSlide ? ECharacterAction::SlideLeft : ECharacterAction::MoveLeft;
    } else if (direction.y == 0) {
        return;
    } else {
        action = isSlide ? ECharacterAction::SlideBackward : ECharacterAction::MoveBackward;
    }
    DoAction(action);
}

void GameLogic::HandleExtractionInputStart() {
    StartExtraction();
}

void GameLogic::HandleExtractionInputEnd() {
    CancelExtraction();
}

void GameLogic::StartExtraction() {
    if (mode != GameModeKind::Infinite || gameEnded || _hasStartedGameOver || !gameStarted) {
        return;
    }
    if (local.suspended || local.pushPending || local.pushing || local.dead || extractionRunning) {
        return;
    }
    DoAction(ECharacterAction::ExtractionStart);
    extractionRunning = true;
    extractionFirstStep = true;
}

void GameLogic::CancelExtraction() {
    if (mode != GameModeKind::Infinite || gameEnded || _hasStartedGameOver || !gameStarted) {
        return;
    }
    DoAction(ECharacterAction::ExtractionCancel);
    extractionFill = 0;
    if (events.extractionFill) {
        events.extractionFill(0);
    }
    extractionRunning = false;
    if (timeoutManager.TimeRemainingSeconds(now) <= 0) {
        GameOver(false);
    }
}

void GameLogic::UpdateExtraction(float dt) {
    if (!extractionRunning) {
        return;
    }
    const float required = tuning.RequiredTimeToExtract;
    if (extractionFirstStep) {
        extractionFirstStep = false;
        extractionRemaining = required;
        extractionSoundTimer = 0;
    }
    if (extractionRemaining <= 0) {
        CompleteExtraction();
        return;
    }
    const float t = required > 0 ? 1.0f - extractionRemaining / required : 1.0f;
    extractionFill = float(tivra::exact::Sin(double(t) * 3.14159265358979 / 2.0));
    extractionRemaining -= dt;
    if (events.extractionFill) {
        events.extractionFill(extractionFill);
    }
    extractionSoundTimer -= dt;
    if (extractionSoundTimer <= 0) {
        extractionSoundTimer = 0.05f;
        Emit("SoundCashOutUI", std::max(extractionFill, 0.25f));
    }
    Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Tiny);
}

void GameLogic::CompleteExtraction() {
    extractionRunning = false;
    DoAction(ECharacterAction::ExtractionComplete);
    if (events.extractionButton) {
        events.extractionButton(false, false);
    }
    Emit("SoundPlayerCharacterVictory");
    GameOver(true);
}

void GameLogic::HandleLocalCharacterFinishLine() {
    DoAction(ECharacterAction::ExtractionComplete);
    timeElapsed = now - startTime;
    if (events.timerRunning) {
        events.timerRunning(false);
    }
    Emit("SoundPlayerCharacterVictory");
    GameOverNextFrame(true);
}

void GameLogic::EndEarly() {
    if (!gameEnded) {
        extractionRunning = false;
        if (events.timerRunning) {
            events.timerRunning(false);
        }
        GameOverNextFrame(false);
    }
}

void GameLogic::GameOverNextFrame(bool won) {
    if (_hasStartedGameOver) {
        return;
    }
    _hasStartedGameOver = true;
    pendingGameOver = true;
    pendingWon = won;
}

void GameLogic::GameOver(bool won) {
    if (gameEnded) {
        return;
    }
    _hasStartedGameOver = true;
    pendingGameOver = false;
    gameWon = won;
    gameEnded = true;
    finalScore = ComputeScore();
    if (events.telemetryScore) {
        events.telemetryScore("final", finalScore->TotalScore);
    }
    if (events.gameOver) {
        events.gameOver(finalScore);
    }
}

std::shared_ptr<GameScore> GameLogic::ComputeScore() {
    const int d = RoundedDistance();
    switch (mode) {
        case GameModeKind::Infinite:
            return std::make_shared<InfiniteGameScore>(d, FollowerCount(), _followersRescuedCount, gameWon,
                                                       config.ScorePerRescuedFollower.Get(),
                                                       config.ScorePerExtractedFollower.Get());
        case GameModeKind::Dash:
            return std::make_shared<DashGameScore>(timeElapsed, d, gameWon, config.ScoreLostPerSecond.Get());
        case GameModeKind::LastManStanding:
            return std::make_shared<LastManStandingGameScore>(now, d, gameWon);
        case GameModeKind::InfiniteDash:
            return std::make_shared<InfiniteDashGameScore>(d, gameWon);
    }
    return std::make_shared<GameScore>();
}

void GameLogic::OnSuperTournamentDataUpdated(const RoundView& round, const std::string& localId) {
    if (mode != GameModeKind::Dash && mode != GameModeKind::InfiniteDash) {
        return;
    }
    const Standings::Update u = standings.Apply(round, localId, draws.finishLineRow, gameEnded);
    if (u.rank) {
        // The place as an ordinal, its suffix half size and raised.
        rankText = tivra::Format("{0}<size=50%><voffset=15>{1}", u.rank->first,
                                 Tivra3PrimeCommon::OrdinalSuffix(u.rank->first));
    }
    if (u.questionMark) {
        rankText = "?";
    }
    if (!u.toast.empty() && events.toast) {
        events.toast(u.toast, 0);
    }
    if (u.startMissedCut) {
        missedCut = true;
        missedCutIn = 2.0f;
        missedCutStage = 0;
    }
}

void GameLogic::CheckHazards() {
    if (local.dead || local.extracted) {
        return;
    }
    const HazardContacts hit = hazards ? hazards->Of(kLocalCharacter) : HazardContacts{};
    if (hit.honk) {
        // A car whose front meets the penguin honks at it.
        Emit(hit.honk);
    }
    const int r = RoundToInt(double(local.position.z));
    const RowLayout* row = playground->Row(r);
    if (!row || std::fabs(local.position.z - float(r)) > 0.42f) {
        return;
    }
    if (hit.plough) {
        // The plough's blade pushes a penguin back a row.
        if (DoAction(ECharacterAction::PushBackward)) {
            Emit("SoundPlayerCharacterSnowPlow");
        }
        return;
    }
    if (hit.car) {
        DoAction(ECharacterAction::DeathByCarCollision);
        return;
    }
    if (hit.train) {
        DoAction(ECharacterAction::DeathByTrainCollision);
        return;
    }
    if (row->kind == RowKind::MovingWater && !local.moving && local.cell.y == r) {
        if (hit.edge) {
            // Carried off the edge of the play area.
            DoAction(ECharacterAction::DeathByDrown);
            return;
        }
        if (hit.blowHole && !local.suspended) {
            DoAction(ECharacterAction::BlowHoleStart);
            Emit("SoundOrcaSpray");
        } else if (!hit.blowHole && local.suspended && local.blowHoleEndIn < 0) {
            // The blow ends round a penguin inside it: it is set down and lands a moment later.
            local.blowHoleEndIn = 0.25f;
        }
    }
}

void GameLogic::CheckPickUps() {
    if (local.dead) {
        return;
    }
    for (Collectable& c : collectables) {
        if (!c.active || c.taken) {
            continue;
        }
        const RowLayout* row = playground->Row(c.row);
        const float cx = row && row->kind != RowKind::MovingWater ? CellWorld({c.column, c.row}).x : float(c.column);
        if (std::fabs(local.position.x - cx) >= 0.5f || std::fabs(local.position.z - float(c.row)) >= 0.5f) {
            continue;
        }
        switch (c.kind) {
            case CollectableKind::Egg:
                c.taken = true;
                c.killIn = 1.5f;
                Emit("SoundEggCollect");
                HandleLocalPlayerEggCollect();
                break;
            case CollectableKind::PromoTicket:
                c.taken = true;
                c.killIn = 1.5f;
                Emit("SoundTicketCollect");
                HandleLocalPlayerPromoTicketCollect();
                break;
            case CollectableKind::Nest: {
                // A nest takes one baby; touched with none it stays ready.
                bool followerHasBeenRescued = false;
                HandleLocalPlayerNestCollect(followerHasBeenRescued, {cx, 0, float(c.row)});
                if (followerHasBeenRescued) {
                    c.taken = true;
                    Emit("SoundNestRescue");
                }
                break;
            }
        }
    }
}

void GameLogic::HandleLocalPlayerEggCollect() {
    // The baby joins when the hop in progress lands.
    if (local.moving) {
        addFollowerOnArrival = true;
    } else {
        DoAction(ECharacterAction::AddFollower);
    }
}

void GameLogic::HandleLocalPlayerPromoTicketCollect() {
    promoTicketCollected = true;
    if (events.toast) {
        events.toast("Promo Ticket collected!", 0);
    }
}

void GameLogic::HandleLocalPlayerNestCollect(bool& followerHasBeenRescued, tivra::Vec3 nestWorldPosition) {
    followerHasBeenRescued = TryRescueFollower(nestWorldPosition);
    if (followerHasBeenRescued) {
        OnFollowerRescueSuccess(nestWorldPosition);
    }
}

bool GameLogic::TryRescueFollower(tivra::Vec3 nestWorldPosition) {
    if (local.followers.empty()) {
        return false;
    }
    // The first baby of the line goes to the nest; the others keep their slots.
    Follower f = local.followers.front();
    local.followers.erase(local.followers.begin());
    f.rescued = true;
    f.rescueTarget = nestWorldPosition + tivra::Vec3(0, 0.2f, 0);
    f.rescueRemaining = 0.5f;
    f.start = f.position;
    local.leaving.push_back(f);
    HandleLocalCharacterFollowerCountUpdate(int(local.followers.size()));
    return true;
}

void GameLogic::HandleLocalCharacterFollowerAdded(EBodyType bodyType) {
    if (mode != GameModeKind::Infinite) {
        return;
    }
    if (events.textFlyout) {
        events.textFlyout(bodyType == EBodyType::Boy ? "It's a boy!" : "It's a girl!",
                          {float(local.cell.x), 1, float(local.cell.y)});
    }
    // The stored count of eggs decides whether the hint shows (the first three on the device).
    if (events.toast) {
        events.toast("Drop off baby\nat nest!", 0);
    }
}

void GameLogic::HandleLocalCharacterFollowerCountUpdate(int count) {
    // Every nest glows while the penguin has a baby to bring.
    for (Collectable& n : collectables) {
        n.glow = n.kind == CollectableKind::Nest && count > 0;
    }
}

void GameLogic::OnFollowerRescueSuccess(tivra::Vec3 nestWorldPosition) {
    _followersRescuedCount += 1;
    if (events.telemetryScore) {
        events.telemetryScore("score", PartialScore());
    }
    if (events.textFlyout) {
        events.textFlyout(Pick(ShippedTexts().followerRescuedRandomizedText),
                          nestWorldPosition + tivra::Vec3(-0.5f, 1.5f, 0));
    }
    if (events.scoreFlyout) {
        events.scoreFlyout(_followersRescuedCount * config.ScorePerRescuedFollower.Get(),
                           nestWorldPosition + tivra::Vec3(-0.75f, 0.35f, 0.5f), "FollowersRescued");
    }
}

bool GameLogic::FollowerHit(const Follower& f) const {
    // A car, a train or the water's edge takes a baby; a plough's push is for the penguin alone, and passes a baby
    // by.
    const HazardContacts hit = hazards ? hazards->Of(f.id) : HazardContacts{};
    return hit.car || hit.train || hit.edge;
}

void GameLogic::UpdateFollowers(float dt) {
    const float m = tuning.CharacterMovementDuration;
    // A baby that a vehicle, a train or the edge of the water takes leaves the line, and the others close up.
    for (size_t k = 0; k < local.followers.size();) {
        Follower& f = local.followers[k];
        if (!f.extracted && FollowerHit(f)) {
            f.dead = true;
            f.deathShown = true;
            f.removeIn = 2.5f;
            Emit("SoundFollowerDeath");
            local.leaving.push_back(f);
            local.followers.erase(local.followers.begin() + long(k));
            for (size_t n = 0; n < local.followers.size(); ++n) {
                local.followers[n].slot = int(n);
            }
            HandleLocalCharacterFollowerCountUpdate(int(local.followers.size()));
        } else {
            ++k;
        }
    }
    for (size_t k = 0; k < local.followers.size(); ++k) {
        Follower& f = local.followers[k];
        if (f.deathIn >= 0) {
            f.deathIn -= dt;
            if (f.deathIn < 0 && !f.dead) {
                f.dead = true;
                f.deathShown = true;
                Emit("SoundFollowerDeath");
            }
        }
        if (f.dead || f.rescued || f.extracted) {
            continue;
        }
        // A hop waits one delay a slot behind the leader's.
        for (Follower::Hop& hop : f.pending) {
            hop.dueIn -= dt;
        }
        if (!f.moving && !f.pending.empty() && f.pending.front().dueIn <= 0) {
            const Vector2Int cell = f.pending.front().cell;
            const Dir dir = f.pending.front().direction;
            f.pending.pop_front();
            f.moving = true;
            Emit("SoundFollowerJump");
            f.start = f.position;
            f.remaining = m;
            f.yaw = YawOf(dir);
            f.cell = cell;
            f.direction = {-std::abs(dir.x), std::abs(dir.y)};
        }
        if (f.moving) {
            f.remaining -= dt;
            tivra::Vec3 target = CellWorld(f.cell);
            if (f.pending.empty()) {
                target += SlotOffset(f.slot, f.direction);
            }
            const float ratio = m > 0 ? f.remaining / m : 0.0f;
            const float e = std::clamp(1.0f - ratio * ratio, 0.0f, 1.0f);
            f.position = f.start + e * (target - f.start);
            if (f.remaining <= 0) {
                f.moving = false;
                f.remaining = 0;
            }
        } else {
            f.position = CellWorld(f.cell) + SlotOffset(f.slot, f.direction);
            f.yaw = YawOf(f.direction);
        }
    }
    for (Follower& f : local.leaving) {
        if (f.deathIn >= 0) {
            f.deathIn -= dt;
            if (f.deathIn < 0 && !f.dead) {
                f.dead = true;
                f.deathShown = true;
                Emit("SoundFollowerDeath");
            }
        }
        if (f.rescued && f.rescueRemaining > 0) {
            f.rescueRemaining -= dt;
            const float e = std::clamp(1.0f - f.rescueRemaining / 0.5f, 0.0f, 1.0f);
            f.position = f.start + e * (f.rescueTarget - f.start);
        }
        if (f.removeIn >= 0) {
            f.removeIn -= dt;
        }
    }
    std::erase_if(local.leaving, [](const Follower& f) { return !f.rescued && f.removeIn < 0; });
}

void GameLogic::RumbleTrains(float at) {
    for (auto it = trainsHeard.begin(); it != trainsHeard.end();) {
        const RowLayout* row = playground->Row(it->first);
        it = row && row->kind == RowKind::Rails && row->TrainActive(at) ? std::next(it) : trainsHeard.erase(it);
    }
    if (local.dead || gameEnded) {
        return;
    }
    constexpr float kTrainLength = 28.0f;
    constexpr float kHeard = 11.0f;
    for (int index : playground->LiveRows()) {
        const RowLayout* row = playground->Row(index);
        if (!row || row->kind != RowKind::Rails || !row->TrainActive(at) || trainsHeard.contains(index)) {
            continue;
        }
        // The nearest point of the train: its front, its back or the stretch between them.
        const float front = row->TrainX(at);
        const float a = row->trainSpeed > 0 ? front - kTrainLength : front;
        const float b = row->trainSpeed > 0 ? front : front + kTrainLength;
        const float dx = std::max({0.0f, a - local.position.x, local.position.x - b});
        const float dz = float(index) - local.position.z;
        if (dx * dx + dz * dz <= kHeard * kHeard) {
            trainsHeard[index] = true;
            Emit("SoundTrainMotion");
        }
    }
}

void GameLogic::UpdateIce(float dt) {
    const float crack = float(config.IceBlockCrackTime.Get());
    const float decay = float(config.IceBlockDecayTime.Get());
    for (IceBlock& b : ice) {
        const bool onIt = local.cell.y == b.row && local.cell.x == b.column;
        switch (b.stage) {
            case 1:
                if (crack > b.decay) {
                    if (onIt) {
                        b.decay += dt;
                    }
                } else {
                    b.stage = 2;
                    Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light);
                }
                break;
            case 2:
                if (crack + decay > b.decay) {
                    b.decay += dt;
                } else {
                    b.stage = 3;
                    b.dissolveIn = 0.5f;
                    Emit("SoundIceBlockCrackle");
                }
                break;
            case 3:
                b.dissolveIn -= dt;
                if (b.dissolveIn <= 0) {
                    b.stage = 4;
                    playground->Sunk(b.row)[size_t(std::clamp(b.column, 0, GameConstants::PlaygroundWidth - 1))] = true;
                    if (onIt && !local.moving) {
                        DoAction(ECharacterAction::DeathByDrown);
                    }
                }
                break;
            default:
                break;
        }
    }
}

void GameLogic::Tick(float dt, float at) {
    now = at;
    local.hopStartedThisFrame = false;
    if (pendingGameOver) {
        GameOver(pendingWon);
    }
    // A hop or slide: out-quad for a hop, linear for a slide, towards where the target stands now.
    if (local.moving && !local.dead) {
        local.moveRemaining -= dt;
        if (local.moveRemaining <= 0 && local.moveRemaining + dt <= 0) {
            HandleMoveComplete();
        } else {
            const float t = 1.0f - std::max(local.moveRemaining, 0.0f) / local.moveDuration;
            const float e = std::clamp(local.sliding ? t : 1.0f - (1.0f - t) * (1.0f - t), 0.0f, 1.0f);
            const tivra::Vec3 target = CellWorld(local.moveTarget);
            local.position = local.moveStart + e * (target - local.moveStart);
        }
    } else if (local.pushPending && !local.moving && !local.dead) {
        local.pushPending = false;
        const Vector2Int target = GetTargetTile({0, -1});
        Emit("SoundPlayerCharacterPush");
        knockedBack = true;
        // The knock-back plays, and breaks a cash-out, whether or not the penguin can be pushed there.
        HandleLocalCharacterKnockbackStart();
        const ETileType type = playground->GetTileTypeAt(target.x, target.y, _maxPlayerCharacterDistance);
        if (type != ETileType::OutOfBounds && type != ETileType::Obstacle) {
            local.pushing = true;
            local.pushTarget = target;
            local.pushStart = local.position;
            local.pushRemaining = tuning.SnowPlowCharacterKnockbackDuration;
            local.pushArrival = type == ETileType::Water ? 1 : type == ETileType::Chasm ? 2 : 0;
        }
    } else if (local.pushing && !local.dead) {
        const float k = tuning.SnowPlowCharacterKnockbackDuration;
        local.pushRemaining -= dt;
        const float ratio = k > 0 ? 1.0f - local.pushRemaining / k : 1.0f;
        const float e = std::clamp(ratio * ratio, 0.0f, 1.0f);
        local.position = local.pushStart + e * (CellWorld(local.pushTarget) - local.pushStart);
        if (local.pushRemaining <= 0) {
            local.pushing = false;
            const Vector2Int from = local.cell;
            local.cell = local.pushTarget;
            HandleLocalPlayerCharacterPositionUpdate(from, local.cell);
            if (local.pushArrival == 1) {
                DoAction(ECharacterAction::DeathByDrown);
            } else if (local.pushArrival == 2) {
                DoAction(ECharacterAction::DeathByChasm);
            }
        }
    } else if (!local.dead && !local.extracted) {
        // Standing still on a moving row rides along with it.
        local.position = CellWorld(local.cell);
    }
    if (local.blowHoleEndIn >= 0) {
        local.blowHoleEndIn -= dt;
        if (local.blowHoleEndIn < 0) {
            DoAction(ECharacterAction::BlowHoleEnd);
        }
    }
    ReplayRemotes(at);
    for (Remote& r : remotes) {
        StepCharacter(r.state, dt, false);
    }
    // A spectator's rows follow the rival it watches.
    if (spectating) {
        if (const int k = SpectatedRemote(); k >= 0 && !remotes[size_t(k)].state.dead) {
            OnRowsSpawned(playground->AdvanceTo(remotes[size_t(k)].state.cell.y).spawned);
        }
    }
    if (hazards) {
        hazards->Sense(*this, at);
    }
    CheckHazards();
    CheckPickUps();
    UpdateFollowers(dt);
    UpdateIce(dt);
    RumbleTrains(at);
    for (Collectable& c : collectables) {
        if (c.killIn >= 0) {
            c.killIn -= dt;
            if (c.killIn < 0) {
                c.active = false;
            }
        }
    }
    if (local.deathCompleteIn >= 0) {
        local.deathCompleteIn -= dt;
        if (local.deathCompleteIn < 0) {
            HandleLocalCharacterDeathComplete(local.death);
        }
    }
    UpdateExtraction(dt);
    if (missedCut && missedCutIn >= 0 && !gameEnded) {
        missedCutIn -= dt;
        if (missedCutIn < 0) {
            if (missedCutStage == 0) {
                missedCutStage = 1;
                missedCutIn = 2.0f;
                if (events.banner) {
                    events.banner("MISSED THE CUT!", 1, false);
                }
            } else {
                GameOver(false);
            }
        }
    }
    if (gameStarted && !gameEnded && timeoutManager.TimeRemainingSeconds(at) <= 0 && !local.dead) {
        HandleTimeOver();
    }
}

void GameLogic::HandleTimeOver() {
    // A cash-out in progress holds the blizzard off; its release decides.
    if (mode != GameModeKind::Infinite || !extractionRunning) {
        DoAction(ECharacterAction::DeathByTimeout);
    }
}

void GameLogic::HandleLocalCharacterKnockbackStart() {
    CancelExtraction();
}

void GameLogic::HandleLocalCharacterSuspendedOnAir() {
    CancelExtraction();
}

}  // namespace Tivra3PrimeGlaciby
