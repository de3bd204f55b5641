#pragma once
// The entry of the match-3 model: a plain object, owned by the scene's ModelHost (world/model_host.h) on the root
// object "Model", that owns a run from the runtime's game start to its end. It builds the constants and the score model
// when the runtime initialises the scene, the gameplay aggregate and the five seeded streams at game start, runs the
// intro, the go countdown and the clock, turns input messages into calls on the rules, and decides time's up and the
// end. Everything happens inside a step of the legacy runtime, in whole milliseconds of its scheduler.

#include <functional>
#include <memory>
#include <vector>

#include "games/match3/rules/board.h"
#include "games/match3/rules/combos.h"
#include "games/match3/rules/falls.h"
#include "games/match3/rules/global_config.h"
#include "games/match3/rules/levels.h"
#include "games/match3/rules/matching.h"
#include "games/match3/rules/moves.h"
#include "games/match3/rules/powerups.h"
#include "games/match3/rules/score.h"
#include "games/match3/rules/settings.h"
#include "games/match3/rules/special_gems.h"
#include "games/match3/rules/timers.h"
#include "legacy/runtime.h"

namespace Tivra3PrimeMatch3 {

// What the model asks of the scene world that starts it.
class ModelWorld {
public:
    virtual ~ModelWorld() = default;
    // Whether the interface holds the first-game tour.
    virtual bool HasFirstGameTour() const = 0;
    virtual const GlobalConfig& GetGlobalConfig() const { return Tuning::Global(); }
};

class GameplayModel {
public:
    static GameplayModel& GetGameplay();
    void Initialize();
    void StartBoardIntro();
    void OnFadeInComplete();
    void QueuePartyTime() { _isPartyTimeQueued = true; }
    void CheckQueuedPartyTime();
    void ActivatePartyTime();
    void DeactivatePartyTime();
    bool OnIdleBoard();
    void OnGameAction(int duration);
    void ReduceGameDuration(int timeToReduce);
    int GetPartyTimeLeft() const { return _partyTimer ? _partyTimer->TimeLeft() : 0; }
    const std::vector<GemColor>& GetPartyTimeColorsAvailable() const { return _partyTimeColorsAvailable; }
    const std::vector<GemColor>& GetPartyTimeColorsRemoved() const { return _partyTimeColorsRemoved; }
    bool IsPartyTimeQueued() const { return _isPartyTimeQueued; }
    // Keeps a performed action for the rest of the run.
    void Keep(ActionPtr action) { actions.push_back(std::move(action)); }
    void Keep(std::shared_ptr<GameActionPerformer> performer) { performers.push_back(std::move(performer)); }
    // Keeps a replaced timer alive to the end of the run: it may be the one whose completion replaced it.
    void Retire(std::unique_ptr<GeneralPurposeTimer> timer) { retiredTimers.push_back(std::move(timer)); }
    void Retire(std::unique_ptr<PowerUpTimer> timer) { endedPartyTimers.push_back(std::move(timer)); }

    std::unique_ptr<GemsWarehouseModel> _gemsWarehouseModel;
    std::unique_ptr<BlocksWarehouseModel> _blocksWarehouseModel;
    std::unique_ptr<BoardModel> _board;
    std::unique_ptr<MatchProcess> _matchProcess;
    std::unique_ptr<SpecialGemsActivator> _specialGemsActivator;
    std::unique_ptr<ComboSwapActivators> _comboSwapActivators;
    std::unique_ptr<FallActionsRegistry> _fallEndTimesLog;
    std::unique_ptr<PiecesFallTask> _piecesFallTask;
    std::unique_ptr<FillBoardTask> _fillBoardTask;
    std::unique_ptr<CascadesLimiter> _cascadesLimiter;
    std::unique_ptr<GemSelectionModel> _gemSelection;
    std::unique_ptr<LevelCompleteDetector> _levelCompleteDetector;
    std::unique_ptr<PowerUpModel> _powerUpModel;
    std::unique_ptr<TooltipModel> _tooltipModel;
    std::unique_ptr<ReminderModel> _reminderModel;
    std::unique_ptr<PowerUpTimer> _partyTimer;
    bool _isPartyTimeQueued = false;
    std::vector<GemColor> _partyTimeColorsAvailable;
    std::vector<GemColor> _partyTimeColorsRemoved;
    int _gemColorsBeforeActivatingPartyTime = 0;
    bool QueueBoardExtension = false;
    bool QueueBoardReduction = false;
    int QueueBoardReductionTimestamp = 0;
    bool IsPendingLevelUp = false;
    bool IsPartyTimeActive = false;

private:
    std::vector<ActionPtr> actions;
    std::vector<std::shared_ptr<GameActionPerformer>> performers;
    std::vector<std::unique_ptr<PowerUpTimer>> endedPartyTimers;
    std::vector<std::unique_ptr<GeneralPurposeTimer>> retiredTimers;
};

class Model : public Tivra3PrimeLegacy::IPauseListener {
public:
    static constexpr const char* kObjectName = "Model";
    // The one model of the scene, or nullptr: the scene's ModelHost makes it, so this never creates one.
    static Model* GetModel();
    // The running model's constants, or nullptr when there is no model.
    static Tivra3PrimeMatch3::GameModelConstants* GameModelConstants();

    // What the host hands on: the runtime's start of components, its events, and the scene's end.
    void OnComponentsInitialized();
    void OnGameStarted(const Tivra3PrimeLegacy::GameStartedEvent& event);
    void OnInputMessage(const Tivra3PrimeLegacy::InputMessageEvent& event);
    void OnReduceGameDuration(const Tivra3PrimeLegacy::ReduceGameDurationEvent& event);
    void OnEndOfGame(const Tivra3PrimeLegacy::EndOfGameEvent& event);
    void Shutdown();
    void OnPauseRemainingTimeUpdate(int remainingPauseMS) override;
    void OnGamePaused(bool, int) override {}
    void OnGameResumed(bool) override {}

    int GetCurrentTime() const;
    static int GetIntroTime() { return Tivra3PrimeMatch3::GameModelConstants::INTRO_DURATION; }
    int GetGoTimeLeft() const { return _goTimer ? _goTimer->TimeLeft() : 0; }
    std::unique_ptr<HintData> GetHint();
    ScoreReport& GetScore() { return _scoreModel->GetScoreReport(); }
    ScoreModel& GetScoreModel() { return *_scoreModel; }
    void BlockInputUntil(int inputRestoreTime);
    bool AttemptGameOver();
    void OnGameTimerComplete();
    // Runs a time-out that waits although nothing will start the party time or level-up it waits for.
    void RunQueuedTimeout();
    void OnTourComplete();
    bool AreAllBoardTooltipsShown();

    GameplayModel& Gameplay();
    bool HasGameplay() const { return _gameplayModel != nullptr; }
    ModelTimer& GetModelTimer() { return *_modelTimer; }
    bool HasModelTimer() const { return _modelTimer != nullptr; }
    Tivra3PrimeAPI::Tivra3PrimeRandom& Random() { return *_random; }
    uint32_t Seed() const { return _seed; }
    GameDataLocker& DataLocker();
    void SetDataLocker(GameDataLocker* locker) { _dataLocker = locker; }
    void SetWorld(ModelWorld* world) { _world = world; }
    ModelWorld* World() const { return _world; }
    Tivra3PrimeMatch3::GameModelConstants& Constants() { return *_gameModelConstants; }
    Tivra3PrimeLegacy::Tivra3Runtime& Runtime();

    bool BlockInput = false;
    bool IsTourComplete = false;
    bool IsTimeoutQueued = false;
    bool IsTimesUp() const { return _isTimesUp; }
    bool GameIsOver() const { return _gameIsOver; }
    bool WasGameAborted() const { return _wasGameAborted; }
    void SetGameIsOver(bool over) { _gameIsOver = over; }

    // Debug operations; they act only in a debug build.
    void DebugConvertGem(const std::string& gemId, GemType type);
    void DebugChangeGemColor(const std::string& gemId, GemColor color);
    void DebugDestroyGemsWithBlocks();
    void DebugAddScore(int score);

    // A time-out that finds the board still moving unlocks it again once a second until the game can end. The
    // host runs that clock: this starts it (true) or stops it (false).
    std::function<void(bool run)> retryUnlocks;
    // Whether a time-out still waits for the board to come to rest.
    bool WaitsToUnlock() const { return _gameIsOver && !_isTimesUp; }
    // One second's retry; false once there is nothing left to retry.
    bool RetryUnlock();

private:
    std::unique_ptr<GameplayModel> _gameplayModel;
    std::unique_ptr<ScoreModel> _scoreModel;
    bool _gameIsOver = false;
    std::unique_ptr<HintFinder> _hintFinder;
    bool _isTimesUp = false;
    int _inputRestoreTime = -1;
    std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeRandom> _random;
    std::unique_ptr<ModelTimer> _modelTimer;
    bool _reduceTimeDurationActive = false;
    // The scene world's settings record and the world itself (a test's stand-in world is no scene object, so no
    // Ref can hold it): the world sets both as it starts a run, and the model reads them only inside the steps of
    // the runtime of the world's own scene, which stop when that scene goes.
    GameDataLocker* _dataLocker = nullptr;
    std::unique_ptr<GameDataLocker> ownDataLocker;
    ModelWorld* _world = nullptr;
    uint32_t _seed = 0;
    bool _autoDetonateSpecialGemsOnGameEnd = false;
    bool _timesUpGemsShaken = false;
    std::unique_ptr<GeneralPurposeTimer> _goTimer;
    std::vector<std::unique_ptr<GeneralPurposeTimer>> endedGoTimers;
    bool _wasGameAborted = false;
    std::unique_ptr<Tivra3PrimeMatch3::GameModelConstants> _gameModelConstants;
    std::vector<std::unique_ptr<Tivra3PrimeLegacy::LMCallbackTask>> introTasks;
    bool _started = false;

    void OnIntroComplete();
    void OnGoTimeout();
    void ScheduleCallback(int at, std::function<void()> callback);
    void EndRun(Tivra3PrimeLegacy::GameEndType type);
    bool ReadTourFlag(const char* key);
};

}  // namespace Tivra3PrimeMatch3
