#pragma once
// One run of the penguin: the local penguin and its babies on the playground, the hazards that meet it, the
// pick-ups, the blizzard, the mode's score and the end of the run. A plain object that the scene root ticks once a
// frame with the frame time and the shared game clock; what it shows goes out through RunEvents.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "framework/core/proto_timer.h"
#include "games/common/world/interface_ref.h"
#include "games/penguin/rules/config.h"
#include "games/penguin/rules/level.h"
#include "games/penguin/rules/modes.h"
#include "games/penguin/world/collectables.h"
#include "games/penguin/world/player_character_controller.h"
#include "games/penguin/world/tile_controllers.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeGlaciby {

// What the run shows and plays; the scene's screens fill these in.
struct RunEvents {
    std::function<void(const std::string& sound, float pitch)> sound;
    std::function<void(int distance)> distance;
    std::function<void(int score)> partialScore;
    std::function<void(const std::string& text, float extra)> toast;
    std::function<void(const std::string& text, float size, bool quick)> banner;
    std::function<void(ECharacterAction death, const std::string& text)> deathCallout;
    std::function<void(const std::string& text, bool withCashOutButton)> deathTip;
    std::function<void(const std::string& text, tivra::Vec3 at)> textFlyout;
    std::function<void(int value, tivra::Vec3 at, const std::string& key)> scoreFlyout;
    std::function<void(float fill)> extractionFill;
    std::function<void(bool interactable, bool red)> extractionButton;
    std::function<void(bool visible)> extractionButtonVisible;
    std::function<void(bool running)> timerRunning;
    std::function<void(int alive, int total)> penguinCount;
    std::function<void(const std::string& text)> rank;
    // The spectator's buttons over the HUD.
    std::function<void(bool visible)> spectatorMode;
    std::function<void(std::shared_ptr<GameScore> score)> gameOver;
    // The local penguin's vibrations, each of its kind; the player's switch decides whether the phone buzzes.
    std::function<void(Tivra3PrimeAPI::Tivra3VibrationType kind)> vibrate;
    std::function<void(const std::string& key, int value)> telemetryScore;
    // An accepted action of the local penguin, for the other players of a round: where it stood just after the
    // action began, the cell it left and a move's destination.
    std::function<void(ECharacterAction action, tivra::Vec3 position, Vector2Int from, Vector2Int target)> localAction;
    // False while a round waits for its synchronised start: only sideways hops are taken then.
    std::function<bool()> goodToPlay;
    // A plough knocked the penguin back onto a plain cell: the touch input waits for the next touch.
    std::function<void()> knockedBack;
};

// A pool of texts that a callout, a tip or a win message is drawn from at random; none is empty.
struct RandomizedTextSO {
    std::vector<std::string> _possibleTexts;
    // One of the texts, any of them as likely (the engine's unseeded random: it is only for the eye).
    const std::string& GetRandomText() const;
};

// The texts a run picks among at random: callouts and tips per death, wins, babies.
struct RunTexts {
    RandomizedTextSO extractionWinRandomizedText, dashWinRandomizedText, lastManStandingWinRandomizedText,
        deathByDrownRandomizedText, deathByDrownTipsRandomizedText, deathByCarCollisionRandomizedText,
        deathByCarCollisionTipsRandomizedText, deathByTrainCollisionRandomizedText,
        deathByTrainCollisionTipsRandomizedText, deathByTimeoutRandomizedText, deathByTimeoutTipsRandomizedText,
        extractionTipsRandomizedText, deathByChasmRandomizedText, deathByChasmTipsRandomizedText,
        deathByPoofRandomizedText, deathByPoofTipsRandomizedText, followerRescuedRandomizedText;
};
const RunTexts& ShippedTexts();

class GameLogic;

// What a character stands inside now, as the physics found it.
struct HazardContacts {
    bool car = false, plough = false, train = false, edge = false, blowHole = false;
    // Standing in the way just ahead of a vehicle's front.
    bool vehicleFront = false;
    // The sound of a vehicle's front met in the last sensing, or null.
    const char* honk = nullptr;
};

// The hazards of the live rows and the characters as bodies of the physics (world/hazard_triggers).
class HazardSensor {
public:
    virtual ~HazardSensor() = default;
    // Puts every hazard of the live rows and every character where it stands at `now`, and finds what meets what.
    virtual void Sense(const GameLogic& game, float now) = 0;
    // What the local penguin (-1) or the baby of that id is inside.
    virtual HazardContacts Of(int character) const = 0;
};

class GameLogic {
public:
    static constexpr int kLocalCharacter = -1;

    static constexpr int kEggId = 100;
    static constexpr int kTicketId = 200;
    static constexpr int kFirstNestId = 300;
    static constexpr int kFollowerSlots = LocalPlayerCharacterController::kFollowerSlots;

    virtual ~GameLogic() = default;
    // The mode object that "GM" selects: `DashGameLogic` for 1, `LastManStandingGameLogic` for 2,
    // `InfiniteDashGameLogic` for 3 and `InfiniteGameLogic` for any other value.
    static std::unique_ptr<GameLogic> Create(GameDataLocker& config, const GameTuningSO& tuning, uint32_t seed,
                                             RunEvents events);

    // The playground and the local penguin at its start column.
    void Initialize(int startColumn = GameConstants::PlaygroundWidth / 2);
    // The run starts: the blizzard's clock and the race's timer.
    void StartGame(float now);
    // The scene's game clock for a single-player run. It counts no game or pause time of its own (the blizzard
    // is the run's limit), only the pre-game of the wait and the countdown, `GameStartWaitTime` +
    // `GameStartCountdownSteps` seconds, whose end starts the run through preGameOver. Time away from the app is
    // charged to that pre-game first.
    void ConfigureTimer(TivProto::ProtoTimer& clock, std::function<void()> preGameOver) const;
    // The clock of a round at its synchronised start: no pre-game and nothing to count; the run starts at once.
    void ConfigureMPTimer(TivProto::ProtoTimer& clock, float now);
    // One frame: `dt` of frame time, `now` the shared clock.
    void Tick(float dt, float now);

    // Input: a grid direction, a slide once the finger was down longer than a hop.
    void HandleCharacterMovementInput(Dir direction, bool isSlide);
    // The cash-out button's press and release; only the infinite mode has one.
    virtual void HandleExtractionInputStart() {}
    virtual void HandleExtractionInputEnd() {}
    // The standings of a round; the race modes show them, the others have none.
    virtual void OnSuperTournamentDataUpdated(const RoundView&, const std::string&) {}

    bool DoAction(ECharacterAction action);
    // A text of the mode's win pool, for the end's banner.
    virtual const std::string& GetWinText() = 0;
    // The pause menu's End Game: the run ends as it stands, lost (an infinite run scores nothing without a
    // cash-out).
    void EndEarly();

    GameModeKind Mode() const { return mode; }
    bool GameStarted() const { return gameStarted; }
    bool GameEnded() const { return gameEnded; }
    bool GameOverStarted() const { return _hasStartedGameOver; }
    bool GameWon() const { return gameWon; }
    int FinishLineRowIndex() const { return draws.finishLineRow; }
    int MaxPlayerCharacterDistance() const { return _maxPlayerCharacterDistance; }
    int RoundedDistance() const;
    int FollowersRescued() const { return _followersRescuedCount; }
    int FollowerCount() const;
    const ModeDraws& Draws() const { return draws; }
    PlaygroundController& Ground() { return *playground; }
    const PlaygroundController& Ground() const { return *playground; }
    const TimeoutManager& Timeout() const { return timeoutManager; }
    double TimeRemaining(float now) const {
        return timeoutManager.Started() ? timeoutManager.TimeRemainingSeconds(now) : 1e9;
    }
    bool ExtractionRunning() const { return extractionRunning; }
    float ExtractionFill() const { return extractionFill; }
    float DashElapsed() const { return timeElapsed; }
    float DashStart() const { return startTime; }
    const std::shared_ptr<GameScore>& FinalScore() const { return finalScore; }
    int AlivePlayerCount() const { return alivePlayerCount; }
    int TotalPlayerCount() const { return totalPlayerCount; }
    bool MissedCut() const { return missedCut; }
    bool PromoTicketCollected() const { return promoTicketCollected; }

    // The local penguin.
    const LocalPlayerCharacterController& Local() const { return *local; }
    LocalPlayerCharacterController& Local() { return *local; }
    const GameTuningSO& Tuning() const { return tuning; }

    // A rival of the round, starting at its lane's column of row 0.
    void AddRemote(int playerId, const std::string& name, int startColumn);
    // Takes a replicated action once; one with a position that is not finite is refused.
    void AddRemoteAction(int playerId, const RemoteAction& action);
    // The rival's record has been read up to `count` entries.
    void RemoteRecordRead(int playerId, size_t count);
    // The rivals of the round, in the order the tournament announced them.
    const std::vector<std::unique_ptr<RemotePlayerCharacterController>>& Remotes() const { return remotes; }
    // The rival of that player; null when none.
    const RemotePlayerCharacterController* FindRemote(int playerId) const;
    // The rival a spectator watches, or -1 before there is one.
    int SpectatedRemote() const;
    bool Spectating() const { return spectating; }
    // Spectating starts on the living rival furthest ahead.
    void SetSpectating();
    // A fallen penguin's view of the rivals: the HUD's spectator buttons show and the watching starts.
    void SetSpectatorMode();
    // Watches the first living rival with the highest row (the first in list order among equals); with none alive
    // the target stays.
    void UpdateSpectatorCamera();
    // The next or previous living rival in list order, wrapping round; with none the target stays.
    void SpectatorNext();
    void SpectatorPrev();
    // The local place in the round and the players it is among; 0 of 0 before the first standings.
    std::pair<int, int> Rank() const { return rank; }
    // A rival's score lies within 10 points of the finished local one: the place shows as "?".
    bool RankInDoubt() const { return rankInDoubt; }
    const std::vector<std::unique_ptr<CollectableControllerBase>>& Collectables() const { return collectables; }
    // Where a pick-up stands on the ground: on its tile, or at its fixed spot over moving water.
    tivra::Vec3 FeatureWorldPosition(const CollectableControllerBase& c) const;
    // World position of a cell as the playground places it now.
    tivra::Vec3 CellWorld(Vector2Int cell) const;
    bool IsSunk(int row, int column) const;
    // The ice block at a cell once the penguin has stood on it, or none.
    const IceBlockTileController* IceBlockAt(int row, int column) const;
    // The orca whose tile starts at a ring cell of a live row, or none.
    const OrcaTileController* OrcaAt(int row, int firstCell) const;
    // What stands on a cell and answers a landing there: an ice block (one the penguin has not stood on yet is
    // made now), a log or an orca; none for snow, roads and rails.
    TileControllerBase* TryGetTileController(Vector2Int cell);
    float IceDecay(int row, int column) const;
    bool CanQueueMovement() const { return local->CanQueueMovement(); }
    bool MovementAllowed() const { return local->MovementAllowed(); }
    // The physics that finds what meets the characters; without one nothing does.
    void SetHazardSensor(Tivra3PrimeCommon::InterfaceRef<HazardSensor> sensor) { hazards = sensor; }
    // The shared clock as of the last tick.
    float Now() const { return now; }

protected:
    GameLogic(GameDataLocker& config, const GameTuningSO& tuning, uint32_t seed, RunEvents events);

    // What each mode does its own way; the base's behaviour is what a mode without its own uses.
    // The run starts: the blizzard's clock.
    virtual void HandleGameStart();
    // Each mode reports the move first through the base step, then scores it.
    virtual void HandleLocalPlayerCharacterPositionUpdate(Vector2Int from, Vector2Int to);
    virtual void HandleLocalCharacterDeathStart(ECharacterAction action);
    // Every penguin's fall, the local one's and each rival's.
    virtual void HandleAnyCharacterDeath();
    virtual void DisplayDeathTip(const RandomizedTextSO& deathTips);
    // The blizzard's time is out: the penguin freezes.
    virtual void HandleTimeOver();
    // A snow plough's knock-back and an orca's blow.
    virtual void HandleLocalCharacterKnockbackStart() {}
    virtual void HandleLocalCharacterSuspendedOnAir() {}
    virtual void HandleLocalCharacterFollowerAdded(EBodyType) {}
    virtual void HandleLocalCharacterFollowerCountUpdate(int) {}
    virtual void OnFollowerRescueSuccess(tivra::Vec3) {}
    virtual std::shared_ptr<GameScore> ComputeScore() = 0;
    // The running score the telemetry gets.
    virtual int PartialScore() const { return RoundedDistance(); }
    // One frame of a cash-out hold; only the infinite mode has one.
    virtual void HandleExtraction(float) {}

    // The base's part of a move: the blizzard's penalty, the rows ahead, the distance shown and the telemetry.
    void ReportMove(Vector2Int from, Vector2Int to);
    // A new furthest row or distance `reached` (the row being `row`): kept, and the blizzard gives time back.
    // False when it is no new furthest, or before the start.
    bool ReachFurthest(int reached, int row);
    // The HUD's distance and the race's timer, as the local penguin starts to fall.
    void ReportFallAt();
    // The race modes' standings of a round, with their finish row.
    void UpdateRoundStandings(const RoundView& round, const std::string& localId);
    void HandleLocalCharacterFinishLine();
    void GameOverNextFrame(bool won);
    void GameOver(bool won);
    void Emit(const std::string& sound, float pitch = 1) const;
    void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType kind) const;

private:
    friend class PlayerCharacterControllerBase;
    friend class LocalPlayerCharacterController;
    friend class RemotePlayerCharacterController;
    friend class CollectableControllerBase;
    friend class EggCollectableController;
    friend class PromoTicketCollectableController;
    friend class NestController;
    friend class IceBlockTileController;
    friend class OrcaTileController;

    // Every penguin, the local one and each rival, is counted as it arrives and again as it falls.
    void OnAnyCharacterAdded(PlayerCharacterControllerBase& characterController);
    // The local penguin stands at its start column of row 0, and the rows round it are laid out.
    void InitializeLocalPlayerCharacter(int startColumn);
    // The row, or the ice block of it, that the local penguin just landed on answers.
    void HandleLocalPlayerMove();
    // Where a hop from `from` lands: sideways along the row, forward or back onto the column in front of it once
    // the rows' drift is counted.
    Vector2Int TargetTileFrom(Vector2Int from, Dir direction) const;
    void HandleLocalCharacterDeathComplete(ECharacterAction action);
    void CheckHazards();
    void CheckPickUps();
    // A pick-up of the local penguin: the egg's baby joins when the hop lands, the ticket is kept, a nest takes the
    // first baby of the line.
    void HandleLocalPlayerEggCollect();
    void HandleLocalPlayerPromoTicketCollect();
    void HandleLocalPlayerNestCollect(bool& followerHasBeenRescued, tivra::Vec3 nestWorldPosition);
    void UpdateIce(float dt);
    // A train rumbles as it passes: its sound once a pass, when it first comes within 11 of the penguin.
    void RumbleTrains();
    void OnRowsSpawned(const std::vector<int>& rows);

protected:
    GameDataLocker& config;
    const GameTuningSO& tuning;
    RunEvents events;
    GameModeKind mode;
    ModeDraws draws;
    // The pick-ups still to be placed: the playground takes each onto the first row it allows.
    std::vector<InjectedRowFeature> InjectedRowFeatures;
    std::vector<std::unique_ptr<CollectableControllerBase>> collectables;
    LevelSettings levelSettings;
    std::unique_ptr<PlaygroundController> playground;
    TimeoutManager timeoutManager;
    Standings standings;
    std::unique_ptr<LocalPlayerCharacterController> local;
    // The ice blocks the penguin has stood on, in the order it first landed on each.
    std::vector<std::unique_ptr<IceBlockTileController>> ice;
    // The logs and orcas of the live rows, in the order their rows were spawned.
    std::vector<std::unique_ptr<MovingWaterTileController>> floatingTiles;
    void UpdateFloatingTiles();
    bool gameStarted = false, gameEnded = false, gameWon = false, _hasStartedGameOver = false;
    bool pendingGameOver = false, pendingWon = false;
    int _maxPlayerCharacterDistance = 0;
    int _followersRescuedCount = 0;
    bool _hasDiedWhileExtracting = false;
    bool extractionRunning = false;
    float extractionRemaining = 0, extractionSoundTimer = 0, extractionFill = 0;
    bool extractionFirstStep = false;
    bool promoTicketCollected = false;
    float startTime = 0, timeElapsed = 0, now = 0;
    bool missedCut = false;
    float missedCutIn = -1;
    int missedCutStage = 0;
    int alivePlayerCount = 0, totalPlayerCount = 0;
    std::shared_ptr<GameScore> finalScore;
    std::vector<std::unique_ptr<RemotePlayerCharacterController>> remotes;
    bool spectating = false;
    int spectatorTargetIndex = -1;
    Tivra3PrimeCommon::InterfaceRef<HazardSensor> hazards;
    int nextFollowerId = 0;
    std::pair<int, int> rank{0, 0};
    bool rankInDoubt = false;
    // The rails rows whose train has rumbled on this pass.
    std::map<int, bool> trainsHeard;
};

}  // namespace Tivra3PrimeGlaciby
