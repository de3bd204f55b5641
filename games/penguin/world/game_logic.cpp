/*
 * Runs one game from its seed to its final score. The constructor draws the mode's features,
 * builds the level and wires the local penguin's callbacks to the run; Initialize places the
 * penguin and StartGame starts the clock. From then on Tick drives a frame in a fixed order:
 * characters, hazards, pick-ups, ice, trains, and then the ways a game can end. A normal ending is
 * queued and settled at the start of the next Tick. Modes change the rules by overriding the
 * handlers that the callbacks reach.
 */
#include "games/penguin/world/game_logic.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/penguin/rules/levels.h"
#include "games/penguin/world/dash_game_logic.h"
#include "games/penguin/world/infinite_dash_game_logic.h"
#include "games/penguin/world/infinite_game_logic.h"
#include "games/penguin/world/last_man_standing_game_logic.h"

namespace Tivra3PrimeGlaciby {

// The texts are built on the first call and live until the program ends, so callers may keep
// references and pointers into them.
const RunTexts& ShippedTexts() {
    static const RunTexts kTexts = [] {
        RunTexts t;
        t.extractionWinRandomizedText = {{"Cashed Out!", "Safe and Sound!", "Smooth Exit!"}};
        t.dashWinRandomizedText = {{"Finish Line!", "Dashed It!", "What a Sprint!"}};
        t.lastManStandingWinRandomizedText = {{"Last Penguin Standing!", "Top of the Flock!"}};
        t.deathByDrownRandomizedText = {{"Splash!", "Sunk!", "Brrr, Wet!"}};
        t.deathByDrownTipsRandomizedText = {
            {"Hop only onto logs, orcas and solid ice.", "Ice cracks under you: don't linger."}};
        t.deathByCarCollisionRandomizedText = {{"Flattened!", "Roadkill!", "Beep Beep!"}};
        t.deathByCarCollisionTipsRandomizedText = {
            {"Wait for a gap before crossing a road.", "Snowploughs push you back: mind the big ones."}};
        t.deathByTrainCollisionRandomizedText = {{"Derailed!", "Express Delivery!"}};
        t.deathByTrainCollisionTipsRandomizedText = {
            {"A red light means a train is coming.", "Never wait on the rails."}};
        t.deathByTimeoutRandomizedText = {{"Frozen Solid!", "Iced!", "Snowed Under!"}};
        t.deathByTimeoutTipsRandomizedText = {
            {"Keep hopping forward: the blizzard catches those who wait.", "Each new row buys you a little time."}};
        t.extractionTipsRandomizedText = {
            {"Hold CASH OUT to bank your distance before it's too late!", "Only a cash-out keeps your score."}};
        t.deathByChasmRandomizedText = {{"Into the Crevasse!", "Timber... Down!"}};
        t.deathByChasmTipsRandomizedText = {
            {"Dark cracks in the snow are bottomless.", "Look before you leap over a crevasse."}};
        t.deathByPoofRandomizedText = {{"Poof!", "Vanished!"}};
        t.deathByPoofTipsRandomizedText = {{"Feathers everywhere! Try again."}};
        t.followerRescuedRandomizedText = {{"Baby Saved!", "Home Sweet Nest!", "Tucked In!"}};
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
        // The ticket accepts whatever row type is drawn, while the egg and the nests are bound to
        // land rows.
        InjectedRowFeatures.push_back({draws.promoTicketRow, kTicketId, kAnyRowType});
        collectables.push_back(std::make_unique<PromoTicketCollectableController>(kTicketId));
    }
    if (draws.eggSpawned) {
        InjectedRowFeatures.push_back({draws.eggRow, kEggId, uint32_t(ERowType::Land)});
        collectables.push_back(std::make_unique<EggCollectableController>(kEggId));
        // Nests come only along with an egg, since without a baby there is nothing to bring them.
        // The three share one row and have consecutive ids, by which OnRowsSpawned later finds
        // their controllers.
        for (int n = 0; n < 3; ++n) {
            InjectedRowFeatures.push_back({draws.nestRow, kFirstNestId + n, uint32_t(ERowType::Land)});
            collectables.push_back(std::make_unique<NestController>(kFirstNestId + n));
        }
    }
    // The settings are gathered before the playground is built, because its constructor takes
    // them. Values from the config are narrowed to float where the level works in float; the
    // decoration and most train values come from the tuning instead.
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
    // The playground is given a pointer to the feature list, so the pushes above have to come
    // first and the list has to live as long as the playground reads it.
    playground = std::make_unique<PlaygroundController>(PlaygroundFor(config.PlaygroundIndex.Get()), levelSettings,
                                                        seed, draws.finishLineRow, &InjectedRowFeatures);
    // The rows answer on the run's clock, the shared game clock of a round.
    playground->SetClock([this] { return now; });
    // The local penguin, its events heard by the run.
    local = std::make_unique<LocalPlayerCharacterController>(*this);
    // Called from a constructor, this reaches the class's own version, not one in a mode's
    // subclass. It counts the local penguin into both totals.
    OnAnyCharacterAdded(*local);
    // This fires after construction is finished, so the call reaches the mode's override, such as
    // the dash's check for the finish row.
    local->OnPositionUpdate = [this](Vector2Int from, Vector2Int to) {
        HandleLocalPlayerCharacterPositionUpdate(from, to);
    };
    local->OnDeathStart = [this](ECharacterAction action) { HandleLocalCharacterDeathStart(action); };
    local->OnDeathComplete = [this](ECharacterAction action) { HandleLocalCharacterDeathComplete(action); };
    local->OnKnockbackStart = [this] { HandleLocalCharacterKnockbackStart(); };
    local->OnSuspendedOnAir = [this] { HandleLocalCharacterSuspendedOnAir(); };
    local->OnFollowerAdded = [this](EBodyType bodyType) { HandleLocalCharacterFollowerAdded(bodyType); };
    local->OnFollowerCountUpdate = [this](int count) { HandleLocalCharacterFollowerCountUpdate(count); };
}

// Picks the class for the configured mode. The events are moved into exactly one of the runs, as a
// single return is reached.
std::unique_ptr<GameLogic> GameLogic::Create(GameDataLocker& config, const GameTuningSO& tuning, uint32_t seed,
                                             RunEvents events) {
    switch (config.Mode()) {
        case GameModeKind::Dash:
            return std::make_unique<DashGameLogic>(config, tuning, seed, std::move(events));
        case GameModeKind::LastManStanding:
            return std::make_unique<LastManStandingGameLogic>(config, tuning, seed, std::move(events));
        case GameModeKind::InfiniteDash:
            return std::make_unique<InfiniteDashGameLogic>(config, tuning, seed, std::move(events));
        // Leaves the switch for the return below, which also serves a mode value that has no case
        // of its own.
        case GameModeKind::Infinite:
            break;
    }
    return std::make_unique<InfiniteGameLogic>(config, tuning, seed, std::move(events));
}

void GameLogic::OnAnyCharacterAdded(PlayerCharacterControllerBase&) {
    totalPlayerCount += 1;
    alivePlayerCount += 1;
}

void GameLogic::Initialize(int startColumn) {
    // The rows must exist before their logs, orcas and pick-ups can be made, and these before the
    // penguin is placed among them.
    playground->Initialize();
    OnRowsSpawned(playground->LiveRows());
    InitializeLocalPlayerCharacter(startColumn);
}

void GameLogic::InitializeLocalPlayerCharacter(int startColumn) {
    local->Initialize({true, {startColumn, 0}});
    // A move from the start cell to itself sends out the first distance and score. Before the
    // start ReachFurthest refuses it, so no progress is recorded yet.
    HandleLocalPlayerCharacterPositionUpdate(local->CurrentGridPosition(), local->CurrentGridPosition());
}

void GameLogic::StartGame(float at) {
    // A second start is ignored, so the time the game began can't shift.
    if (gameStarted) {
        return;
    }
    // The clock is set first because HandleGameStart reads it for the timeout, and the dash for
    // its start time.
    now = at;
    HandleGameStart();
}

void GameLogic::ConfigureTimer(TivProto::ProtoTimer& clock, std::function<void()> preGameOver) const {
    constexpr int kNoPauseLimit = 999999;
    // Countdown steps are added to the wait as they are, so a step counts as one unit of time: a
    // wait of 2 with 3 steps gives 5.
    clock.ConfigureTimer(0, 0, double(tuning.GameStartWaitTime) + double(tuning.GameStartCountdownSteps),
                         std::move(preGameOver), {}, {}, {}, kNoPauseLimit);
}

void GameLogic::ConfigureMPTimer(TivProto::ProtoTimer& clock, float at) {
    constexpr int kNoPauseLimit = 999999;
    // In a round there is no lead-in: the timer gets a wait of 0 and the game starts right here,
    // at the time passed in.
    clock.ConfigureTimer(0, 0, 0, {}, {}, {}, {}, kNoPauseLimit);
    StartGame(at);
}

void GameLogic::HandleGameStart() {
    gameStarted = true;
    // The cast gives null both for a missing row and for a row of another type, and the start line
    // is then left alone.
    if (auto* line = dynamic_cast<StartLineTileRow*>(playground->TryGetRowController(playground->StartLineRow()))) {
        line->SetState(StartLineTileRow::EState::Start);
    }
    timeoutManager.StartTimer(now);
    timeoutManager.HandleLocalPlayerCharacterPositionUpdate(0, now);
}

tivra::Vec3 GameLogic::CellWorld(Vector2Int cell) const {
    // Before there is a playground a cell maps straight to the world: cell (3, 5) stands at x = 3,
    // z = 5.
    return playground ? playground->GetTileWorldPosition(cell) : tivra::Vec3(float(cell.x), 0, float(cell.y));
}

// Finds a block that already has a controller. Null doesn't mean open water: a block gets its
// controller when TryGetTileController first asks for it.
const IceBlockTileController* GameLogic::IceBlockAt(int row, int column) const {
    for (const auto& b : ice) {
        if (b->TilePosition() == Vector2Int{column, row}) {
            return b.get();
        }
    }
    return nullptr;
}

const OrcaTileController* GameLogic::OrcaAt(int row, int firstCell) const {
    for (const auto& tile : floatingTiles) {
        // The tile's first cell has to match; a cell further along the same orca finds nothing. A
        // log at that place gives null through the cast.
        if (tile->RowIndex() == row && tile->TileIndex() == firstCell) {
            return dynamic_cast<const OrcaTileController*>(tile.get());
        }
    }
    return nullptr;
}

// Finds what floats at a cell, and makes an ice block's controller the first time it is asked for.
// The run owns the result, and it is destroyed when its row retires, so callers shouldn't keep the
// pointer across moves or frames.
TileControllerBase* GameLogic::TryGetTileController(Vector2Int cell) {
    const RowLayout* row = playground->Row(cell.y);
    if (!row) {
        return nullptr;
    }
    if (row->kind == RowKind::IceWater) {
        const bool block = std::any_of(row->_iceBlocks.begin(), row->_iceBlocks.end(),
                                       [&](const PlacedTemplate& b) { return b.column == cell.x; });
        auto it = std::find_if(ice.begin(), ice.end(), [&](const auto& b) { return b->TilePosition() == cell; });
        // A controller is made only where the row's layout has a block, so open water between
        // blocks still gives null.
        if (it == ice.end() && block) {
            auto made = std::make_unique<IceBlockTileController>(*this);
            made->Initialize(cell);
            made->View().emit = [this](const std::string& sound) { Emit(sound); };
            made->View().vibrate = [this](Tivra3PrimeAPI::Tivra3VibrationType kind) { Vibrate(kind); };
            ice.push_back(std::move(made));
            // Adding to the vector may move its storage, so the old iterator is no good and a new
            // one is taken to the last element.
            it = std::prev(ice.end());
        }
        return it == ice.end() ? nullptr : it->get();
    }
    for (const auto& tile : floatingTiles) {
        // Logs and orcas span several cells and drift, so the tile itself is asked whether it
        // covers the column.
        if (tile->RowIndex() == cell.y && tile->Covers(cell.x)) {
            return tile.get();
        }
    }
    return nullptr;
}

bool GameLogic::IsSunk(int row, int column) const {
    const IceBlockTileController* b = IceBlockAt(row, column);
    // A block without a controller hasn't been asked for yet and therefore counts as not sunk.
    return b && !b->IsWalkable();
}

float GameLogic::IceDecay(int row, int column) const {
    const IceBlockTileController* b = IceBlockAt(row, column);
    return b ? b->Decay() : 0.0f;
}

int GameLogic::RoundedDistance() const {
    return local->RoundedDistance();
}

int GameLogic::FollowerCount() const {
    return local->FollowerCount();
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

const std::string& RandomizedTextSO::GetRandomText() const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::string kNone;
    if (_possibleTexts.empty()) {
        return kNone;
    }
    // The draw comes from the unseeded source, so choosing a phrase takes nothing from the seeded
    // streams that shape the level.
    return _possibleTexts[size_t(tivra::UnseededRandom::Range(0, int(_possibleTexts.size())))];
}

// Makes the moving parts of new rows and puts the waiting pick-ups on them. It has to be called
// once for a spawned row, since a second call would add its logs and orcas again.
void GameLogic::OnRowsSpawned(const std::vector<int>& rows) {
    for (int r : rows) {
        const RowLayout* row = playground->Row(r);
        if (!row) {
            continue;
        }
        for (const FloatingTile& tile : row->floatingTiles) {
            std::unique_ptr<MovingWaterTileController> made;
            if (tile.orca) {
                // The orca is kept under its own type until it is initialized, because its
                // Initialize takes a time offset that a log doesn't have.
                auto orca = std::make_unique<OrcaTileController>(*this);
                orca->Initialize(r, tile.firstCell, row->_currentWaterSpeed, tile.orcaTimeOffset);
                made = std::move(orca);
            } else {
                made = std::make_unique<WoodLogTileController>(*this);
                made->Initialize(r, tile.firstCell, tile.size, row->_currentWaterSpeed);
            }
            made->View().emit = [this](const std::string& sound, float pitch) { Emit(sound, pitch); };
            floatingTiles.push_back(std::move(made));
        }
        for (const PlacedFeature& f : row->features) {
            for (const auto& c : collectables) {
                // The placed flag stays set, so a pick-up keeps the first cell it was given even
                // if its id turns up again.
                if (c->id == f.id && !c->placed) {
                    c->placed = true;
                    c->active = true;
                    c->SetTilePosition({f.column, r});
                }
            }
        }
    }
}

// The plain rule measures progress by the row itself; a mode can override this to measure it in
// another way, as the dash does with the rounded distance.
void GameLogic::HandleLocalPlayerCharacterPositionUpdate(Vector2Int from, Vector2Int to) {
    ReportMove(from, to);
    ReachFurthest(to.y, to.y);
}

void GameLogic::ReportMove(Vector2Int from, Vector2Int to) {
    // The penalty is the number of rows behind the furthest point: with 12 reached, a hop to row 9
    // gives 3. It uses the old maximum, because ReachFurthest runs after this method.
    timeoutManager.SetPenalty(_maxPlayerCharacterDistance - to.y);
    const PlaygroundController::Advance a = playground->HandleLocalPlayerCharacterPositionUpdate(from, to);
    OnRowsSpawned(a.spawned);
    for (int r : a.retired) {
        for (const auto& c : collectables) {
            // A ticket or egg left behind goes inactive with its row, while a nest stays active.
            if (c->row == r && c->kind != CollectableKind::Nest) {
                c->active = false;
            }
        }
        // This destroys the row's ice controllers, so a pointer to one of them is no longer valid
        // after the move.
        std::erase_if(ice, [r](const auto& b) { return b->TilePosition().y == r; });
    }
    const int d = RoundedDistance();
    if (events.distance) {
        events.distance(d);
    }
    if (events.telemetryScore) {
        events.telemetryScore("score", PartialScore());
    }
}

// Records new progress and tells the timeout about it. The first number is the mode's own measure
// and is compared with the maximum; the second is the row the timeout works with. With a maximum
// of 12, reaching 12 again returns false and 13 returns true.
bool GameLogic::ReachFurthest(int reached, int row) {
    if (reached <= _maxPlayerCharacterDistance || !gameStarted) {
        return false;
    }
    _maxPlayerCharacterDistance = reached;
    timeoutManager.HandleLocalPlayerCharacterPositionUpdate(row, now);
    return true;
}

// Works out which cell a hop lands on when the two rows move at different speeds.
Vector2Int GameLogic::TargetTileFrom(Vector2Int from, Dir d) const {
    // A sideways hop stays in its row, so no drift is added, and the column is not wrapped here
    // either.
    if (d.y == 0) {
        return {from.x + d.x, from.y};
    }
    const int ty = from.y + d.y;
    // The speed difference is rounded to whole cells: from column 5, with speeds 2 here and -1
    // there, k is 3 and the hop aims at column 8.
    const int k = RoundToInt(double(playground->GetRowSpeed(from.y) - playground->GetRowSpeed(ty)));
    const int ring = GameConstants::FullWidth;
    // The sum is made in 64 bits so that it can't overflow. In C++ the remainder keeps the sign of
    // the left side, so -2 stays -2 and the next line turns it into ring - 2.
    const int64_t column = (int64_t(from.x) + k) % ring;
    return {int(column < 0 ? column + ring : column), ty};
}

bool GameLogic::DoAction(ECharacterAction action) {
    return local->DoAction(action).Success;
}

void GameLogic::AddRemote(int playerId, const std::string& name, int startColumn) {
    for (const auto& r : remotes) {
        // A player who is already known is left as he is; adding him twice would count him twice
        // among the living.
        if (r->PlayerId() == playerId) {
            return;
        }
    }
    auto r = std::make_unique<RemotePlayerCharacterController>(*this, playerId, name);
    r->Initialize({false, {startColumn, 0}});
    // A rival's death only changes the count of living penguins; the callouts and the end of the
    // game belong to the local penguin.
    r->OnDeathStart = [this](ECharacterAction) { HandleAnyCharacterDeath(); };
    OnAnyCharacterAdded(*r);
    remotes.push_back(std::move(r));
    if (events.penguinCount) {
        events.penguinCount(alivePlayerCount, totalPlayerCount);
    }
}

void GameLogic::AddRemoteAction(int playerId, const RemoteAction& action) {
    for (const auto& r : remotes) {
        // An action for a player who hasn't been added is dropped, so AddRemote has to come first.
        if (r->PlayerId() == playerId) {
            r->AddAction(action);
        }
    }
}

void GameLogic::RemoteRecordRead(int playerId, size_t count) {
    for (const auto& r : remotes) {
        if (r->PlayerId() == playerId) {
            r->SetRecordSizeRead(count);
        }
    }
}

const RemotePlayerCharacterController* GameLogic::FindRemote(int playerId) const {
    for (const auto& r : remotes) {
        if (r->PlayerId() == playerId) {
            return r.get();
        }
    }
    return nullptr;
}

int GameLogic::SpectatedRemote() const {
    // Gives -1 for an index outside the list, so callers can test for 0 or more before they use
    // it.
    return spectatorTargetIndex >= 0 && size_t(spectatorTargetIndex) < remotes.size() ? spectatorTargetIndex : -1;
}

void GameLogic::SetSpectating() {
    spectating = true;
    // The index is raised to 0 before the camera looks for the leader, so there is a starting
    // value even if no living rival is found.
    spectatorTargetIndex = std::max(spectatorTargetIndex, 0);
    UpdateSpectatorCamera();
}

void GameLogic::SetSpectatorMode() {
    if (events.spectatorMode) {
        events.spectatorMode(true);
    }
    SetSpectating();
}

// Points the camera at the living rival who is furthest ahead. On a tie the one added first wins,
// since a later one has to be strictly further. If none is alive the old target stays.
void GameLogic::UpdateSpectatorCamera() {
    int best = -1;
    for (size_t k = 0; k < remotes.size(); ++k) {
        if (!remotes[k]->IsDead() &&
            (best < 0 || remotes[k]->CurrentGridPosition().y > remotes[size_t(best)]->CurrentGridPosition().y)) {
            best = int(k);
        }
    }
    if (best >= 0) {
        spectatorTargetIndex = best;
    }
    for (const auto& r : remotes) {
        tivra::Log::Info(tivra::Format(
            "SPectator cam looking at : {0} isDead: {1} pos {2}", r->Name(), r->IsDead() ? "True" : "False",
            tivra::Format("({0}, {1})", r->CurrentGridPosition().x, r->CurrentGridPosition().y)));
    }
}

void GameLogic::SpectatorNext() {
    const int n = int(remotes.size());
    // The search wraps round: with 4 rivals and the target at 3, the first step looks at 0. The
    // last step comes back to the current target. Without rivals the loop doesn't run, so there is
    // no division by zero.
    for (int step = 1; step <= n; ++step) {
        const int k = (std::max(spectatorTargetIndex, 0) + step) % n;
        if (!remotes[size_t(k)]->IsDead()) {
            spectatorTargetIndex = k;
            return;
        }
    }
}

void GameLogic::SpectatorPrev() {
    const int n = int(remotes.size());
    for (int step = 1; step < n; ++step) {
        // Adding n before the second remainder keeps the index from going negative: from 0 with 4
        // rivals, -1 becomes 3.
        const int k = ((std::max(spectatorTargetIndex, 0) - step) % n + n) % n;
        if (!remotes[size_t(k)]->IsDead()) {
            spectatorTargetIndex = k;
            return;
        }
    }
}

void GameLogic::HandleAnyCharacterDeath() {
    // The total is left alone, so listeners can show how many of the starters are still in.
    alivePlayerCount -= 1;
    if (events.penguinCount) {
        events.penguinCount(alivePlayerCount, totalPlayerCount);
    }
}

// The cause of death is not needed yet; it picks the words when the death is complete.
void GameLogic::HandleLocalCharacterDeathStart(ECharacterAction) {
    HandleAnyCharacterDeath();
    ReportFallAt();
}

void GameLogic::ReportFallAt() {
    if (events.distance) {
        events.distance(RoundedDistance());
    }
    // The input log, and in a round the server, hold the score where the penguin fell, mid-hop as it may be.
    if (events.telemetryScore) {
        events.telemetryScore("score", PartialScore());
    }
    if (events.timerRunning) {
        events.timerRunning(false);
    }
}

void GameLogic::HandleLocalCharacterDeathComplete(ECharacterAction action) {
    // The pointers below lead into the shared texts, which outlive this call.
    const RunTexts& t = ShippedTexts();
    const RandomizedTextSO* callout = nullptr;
    const RandomizedTextSO* tip = nullptr;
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
        // Other causes get the poof texts, so both pointers are set by the time they are used.
        default:
            callout = &t.deathByPoofRandomizedText, tip = &t.deathByPoofTipsRandomizedText;
            break;
    }
    if (events.deathCallout) {
        events.deathCallout(action, callout->GetRandomText());
    }
    DisplayDeathTip(*tip);
    // The run is lost, but the result is settled on the next Tick so that the rest of this frame
    // can finish.
    GameOverNextFrame(false);
}

void GameLogic::DisplayDeathTip(const RandomizedTextSO& deathTips) {
    if (events.deathTip) {
        events.deathTip(deathTips.GetRandomText(), false);
    }
}

void GameLogic::HandleCharacterMovementInput(Dir direction, bool isSlide) {
    // Input stops as soon as an ending is queued, not just when it is settled, so a hop can't slip
    // in between.
    if (gameEnded || _hasStartedGameOver) {
        return;
    }
    ECharacterAction action;
    // Forward is tested before sideways, and sideways before back: (1, 1) hops forward and (1, -1)
    // hops right. A direction of (0, 0) does nothing.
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

void GameLogic::HandleLocalCharacterFinishLine() {
    DoAction(ECharacterAction::ExtractionComplete);
    // The time has to be taken here, because the score is computed a Tick later and reads it then.
    // A start at 4.0 and a finish at 31.5 give 27.5 seconds.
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
        // This counts as a loss, unless an ending was queued before; that one then stands.
        GameOverNextFrame(false);
    }
}

void GameLogic::GameOverNextFrame(bool won) {
    // The first ending queued wins, so a penguin that has finished can't be turned into a loser by
    // something later in the same frame.
    if (_hasStartedGameOver) {
        return;
    }
    _hasStartedGameOver = true;
    pendingGameOver = true;
    pendingWon = won;
}

void GameLogic::GameOver(bool won) {
    // The result is settled once; a later call changes neither the score nor who won.
    if (gameEnded) {
        return;
    }
    // Set here as well because the missed cut comes straight to this method without queueing.
    _hasStartedGameOver = true;
    pendingGameOver = false;
    gameWon = won;
    gameEnded = true;
    // The score comes after gameWon because a mode's ComputeScore may read it, as the dash does.
    finalScore = ComputeScore();
    if (events.telemetryScore) {
        events.telemetryScore("final", finalScore->TotalScore);
    }
    if (events.gameOver) {
        events.gameOver(finalScore);
    }
}

void GameLogic::UpdateRoundStandings(const RoundView& round, const std::string& localId) {
    const Standings::Update u = standings.Apply(round, localId, draws.finishLineRow, gameEnded);
    // An update without a rank keeps the last one known.
    if (u.rank) {
        rank = *u.rank;
    }
    // After the local finish a rival close behind leaves the place in doubt.
    rankInDoubt = rankInDoubt || u.questionMark;
    if (!u.toast.empty() && events.toast) {
        events.toast(u.toast, 0);
    }
    // Starts the two-step goodbye that Tick counts down: 2 seconds until the banner, then 2 more
    // until the game is lost. A repeated signal starts it over.
    if (u.startMissedCut) {
        missedCut = true;
        missedCutIn = 2.0f;
        missedCutStage = 0;
    }
}

void GameLogic::HandleLocalPlayerMove() {
    const Vector2Int cell = local->CurrentGridPosition();
    const RowLayout* row = playground->Row(cell.y);
    if (row && row->kind == RowKind::IceWater) {
        // The block answers: it starts to crack, skips to its decay, or, sunk, drowns the penguin.
        if (TileControllerBase* block = TryGetTileController(cell)) {
            block->HandleLocalPlayerMove();
        }
    } else if (row && (row->kind == RowKind::Land || row->kind == RowKind::StartLine)) {
        Emit("SoundSnowCrunch");
    } else if (row && row->kind == RowKind::MovingWater) {
        // The log or orca under the penguin dips with its sound.
        if (TileControllerBase* tile = TryGetTileController(cell)) {
            tile->HandleLocalPlayerMove();
        }
    }
}

// Turns this frame's contacts into what happens to the penguin. The order sets the priority: a
// plough goes before a car, a car before a train, and one of them is enough to skip the rest.
// Water is looked at last.
void GameLogic::CheckHazards() {
    if (local->IsDead() || local->IsExtracted()) {
        return;
    }
    // Without a hazard source the contacts are empty and nothing is hit.
    const HazardContacts hit = hazards ? hazards->Of(kLocalCharacter) : HazardContacts{};
    if (hit.honk) {
        // A car whose front meets the penguin honks at it.
        Emit(hit.honk);
    }
    const int r = RoundToInt(double(local->Position().z));
    const RowLayout* row = playground->Row(r);
    // Between two rows the penguin belongs to neither: at z = 4.45 the nearest row is 4, but 0.45
    // is too far from it, so nothing hits. The honk above is heard regardless.
    if (!row || std::fabs(local->Position().z - float(r)) > 0.42f) {
        return;
    }
    if (hit.plough) {
        // The plough's blade faces back down the rows and pushes a penguin back a row.
        local->HandlePushTriggerCollision({0, 0, -1});
        return;
    }
    if (hit.car) {
        local->HandleCarCollision();
        return;
    }
    if (hit.train) {
        local->HandleTrainCollision();
        return;
    }
    const Vector2Int cell = local->CurrentGridPosition();
    // Water matters only to a penguin standing in this row; during a hop it is in the air and the
    // edge and the blow hole can't take it.
    if (row->kind == RowKind::MovingWater && !local->IsMoving() && cell.y == r) {
        if (hit.edge) {
            // Carried off the edge of the play area.
            local->HandleOutOfBoundsTriggerCollision();
            return;
        }
        // The check for a penguin already in the air keeps a blow that lasts several frames from
        // starting again on each of them.
        if (hit.blowHole && !local->IsSuspendedOnAir()) {
            local->HandleBlowHoleTriggerCollision();
        } else if (!hit.blowHole && local->IsSuspendedOnAir() && !local->BlowHoleEndScheduled()) {
            // The blow ends round a penguin inside it: it is set down and lands a moment later.
            local->ScheduleBlowHoleEnd(0.25f);
        }
    }
}

void GameLogic::CheckPickUps() {
    if (local->IsDead()) {
        return;
    }
    // A pick-up's trigger reaches half a cell round it; only the local penguin's collider meets it.
    for (const auto& c : collectables) {
        // A taken piece is skipped, so it is collected once. A nest that got no baby isn't taken
        // and is asked again on every frame the penguin stands near it.
        if (!c->active || c->taken) {
            continue;
        }
        const tivra::Vec3 at = FeatureWorldPosition(*c);
        // The distance is tested along each axis apart, so the reach is a square, and exactly half
        // a cell away is already outside.
        if (std::fabs(local->Position().x - at.x) >= 0.5f || std::fabs(local->Position().z - at.z) >= 0.5f) {
            continue;
        }
        c->HandleTriggerEnter(*local, *this);
    }
}

tivra::Vec3 GameLogic::FeatureWorldPosition(const CollectableControllerBase& c) const {
    const RowLayout* row = playground->Row(c.row);
    // On moving water, or when the row is gone, the plain column is used, so the pick-up doesn't
    // drift with the water. Elsewhere the playground says where the cell stands.
    const float x = row && row->kind != RowKind::MovingWater ? CellWorld({c.column, c.row}).x : float(c.column);
    return {x, 0, float(c.row)};
}

void GameLogic::HandleLocalPlayerEggCollect() {
    // The baby joins when the hop in progress lands.
    if (local->IsMoving()) {
        // The callback is put on the list for one landing, so the baby joins once and not on later
        // hops.
        local->OnMoveCompleteOnce.push_back([this] { DoAction(ECharacterAction::AddFollower); });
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
    // The answer goes back through the reference to the nest, which then marks itself as taken or
    // stays ready.
    followerHasBeenRescued = local->TryRescueFollower(nestWorldPosition);
    if (followerHasBeenRescued) {
        OnFollowerRescueSuccess(nestWorldPosition);
    }
}

void GameLogic::RumbleTrains() {
    // The rows answer at the run's clock, which is the frame's.
    auto railsAt = [this](int index) {
        return dynamic_cast<const RailsTileRow*>(playground->TryGetRowController(index));
    };
    // A train that has passed is forgotten, so the next one on the same rails is heard again. This
    // comes before the return for a dead penguin, so the list stays current even then.
    for (auto it = trainsHeard.begin(); it != trainsHeard.end();) {
        const RailsTileRow* rails = railsAt(it->first);
        it = rails && rails->GetTrainIsActive(rails->Layout()._trainSpeed, rails->Layout()._trainSpawnInterval)
                 ? std::next(it)
                 : trainsHeard.erase(it);
    }
    if (local->IsDead() || gameEnded) {
        return;
    }
    constexpr float kTrainLength = 28.0f;
    constexpr float kHeard = 11.0f;
    for (int index : playground->LiveRows()) {
        const RailsTileRow* rails = railsAt(index);
        if (!rails) {
            continue;
        }
        const double speed = rails->Layout()._trainSpeed, interval = rails->Layout()._trainSpawnInterval;
        if (!rails->GetTrainIsActive(speed, interval) || trainsHeard.contains(index)) {
            continue;
        }
        // The nearest point of the train: its front, its back or the stretch between them.
        const float front = rails->GetTrainXPosition(speed, interval);
        // The ends are put in order from left to right: a train moving right with its front at 10
        // covers -18 to 10. For a penguin at 13 the nearest point is then 3 away, and beside the
        // train dx is 0.
        const float a = speed > 0 ? front - kTrainLength : front;
        const float b = speed > 0 ? front : front + kTrainLength;
        const float dx = std::max({0.0f, a - local->Position().x, local->Position().x - b});
        const float dz = float(index) - local->Position().z;
        // Squares are compared, which saves a root: 3 across and 10 rows off give 109, which is
        // within 121, so the train is heard.
        if (dx * dx + dz * dz <= kHeard * kHeard) {
            // Noted before the sound, so the same train doesn't start it again on the next frame.
            trainsHeard[index] = true;
            Emit("SoundTrainMotion");
        }
    }
}

// Drops the tiles of rows that are gone and then updates the orcas that are left, so no orca is
// updated after its row has retired.
void GameLogic::UpdateFloatingTiles() {
    // A retired row's logs and orcas go with it; an orca hides.
    std::erase_if(floatingTiles, [this](const auto& tile) {
        if (playground->Row(tile->RowIndex())) {
            return false;
        }
        if (auto* orca = dynamic_cast<OrcaTileController*>(tile.get())) {
            orca->SetHiddenState();
        }
        return true;
    });
    for (const auto& tile : floatingTiles) {
        if (auto* orca = dynamic_cast<OrcaTileController*>(tile.get())) {
            orca->Update();
        }
    }
}

void GameLogic::UpdateIce(float dt) {
    for (const auto& b : ice) {
        b->Update(dt);
        // A sunk block is water to every hop from now on.
        if (!b->IsWalkable()) {
            const Vector2Int cell = b->TilePosition();
            // The row keeps its own record of sunk cells, and the clamp holds the index inside it.
            // Setting it again on later frames changes nothing.
            playground->Sunk(cell.y)[size_t(std::clamp(cell.x, 0, GameConstants::PlaygroundWidth - 1))] = true;
        }
    }
}

// Plays one frame; the steps build on each other, so their order matters. The clock is set first
// because the rows read it through their callback.
void GameLogic::Tick(float dt, float at) {
    now = at;
    // The mark of a hop started lasts for one frame and is cleared before the update can set it
    // anew.
    local->ClearHopStarted();
    // This settles an ending queued since the last Tick; one queued further down waits for the
    // next.
    if (pendingGameOver) {
        GameOver(pendingWon);
    }
    local->Update(dt);
    // The rivals' recorded actions are all replayed before the first of them moves.
    for (const auto& r : remotes) {
        r->ReplayActions(at);
    }
    for (const auto& r : remotes) {
        r->Update(dt);
    }
    // A spectator's rows follow the rival it watches.
    if (spectating) {
        if (const int k = SpectatedRemote(); k >= 0 && !remotes[size_t(k)]->IsDead()) {
            // The watched cell is passed as both start and end, so the playground builds rows
            // round the rival although the local penguin hasn't moved.
            const Vector2Int watched = remotes[size_t(k)]->CurrentGridPosition();
            OnRowsSpawned(playground->HandleLocalPlayerCharacterPositionUpdate(watched, watched).spawned);
        }
    }
    if (hazards) {
        // The contacts have to be sensed after the characters have moved and before CheckHazards
        // reads them.
        hazards->Sense(*this, at);
    }
    UpdateFloatingTiles();
    CheckHazards();
    CheckPickUps();
    local->UpdateFollowers(dt);
    UpdateIce(dt);
    RumbleTrains();
    for (const auto& c : collectables) {
        // A piece that isn't leaving rests at -1 and is passed over. A nest that took a baby never
        // starts this count, so it stays on the ground.
        if (c->killIn >= 0) {
            c->killIn -= dt;
            if (c->killIn < 0) {
                c->active = false;
            }
        }
    }
    local->UpdateDeath(dt);
    HandleExtraction(dt);
    // The same timer serves both steps: the first time it runs out it shows the banner and is set
    // to 2 seconds again, the second time it ends the game. A game that ends earlier stops the
    // count.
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
    // Checked last, so a hop made in this frame can still win time, and a penguin that has just
    // died of something else isn't frozen as well.
    if (gameStarted && !gameEnded && timeoutManager.TimeRemainingSeconds(at) <= 0 && !local->IsDead()) {
        HandleTimeOver();
    }
}

void GameLogic::HandleTimeOver() {
    // The timeout is handled as a death like the others, so the callout, the tip and the end of
    // the game come through the penguin's death callbacks.
    DoAction(ECharacterAction::DeathByTimeout);
}

}  // namespace Tivra3PrimeGlaciby
