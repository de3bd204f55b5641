#pragma once
// The root of the word-wheel game's logic, a plain object that the scene's GameModelHost (world/game_model_host.h)
// owns on the root object "GameModel" and drives: it reads the mode and the start record, checks and stores the
// puzzle blocks, builds the score model, the speed-bonus timer and one of every state, turns the views' input
// messages into state changes, forwards time lost away from the app to the running timers, and leaves the current
// state when the runtime ends the game. It meets the views only through numbered events and input messages.

#include <memory>
#include <string>

#include "games/wordwheel/rules/game_states.h"
#include "games/wordwheel/rules/score.h"
#include "legacy/runtime.h"

namespace RotawordTivra3Prime::Model {

class GameModel {
public:
    static constexpr const char* kObjectName = "GameModel";
    GameModel() = default;
    GameModel(const GameModel&) = delete;
    GameModel& operator=(const GameModel&) = delete;
    ~GameModel();

    // The runtime's components are in: the model makes its settings, score report and configuration.
    void OnComponentsInitialized();
    // The join record is in: its mode.
    void OnAssetsReady();
    // The runtime's events, which the host hears for it.
    void OnGameStarted(const Tivra3PrimeLegacy::GameStartedEvent& event);
    void HandleMessage(const Tivra3PrimeLegacy::InputMessageEvent& event);
    void ReduceGameDuration(const Tivra3PrimeLegacy::ReduceGameDurationEvent& event);
    void OnGameEnded(const Tivra3PrimeLegacy::EndOfGameEvent& event);
    // The scene goes: the speed-bonus timer stops and the model drops its settings.
    void Shutdown();

    void OnIntroTimeComplete();
    void OnTossUpBagLettersAvailable();
    void ActivateAI(AIMode mode);
    void Destroy();

    GameModes CurrentGameMode() const { return GameModes(_gameMode ? _gameMode->Get() : 0); }
    int CurrentTossUpRound() const { return _currentTossUpRound; }
    RotawordPuzzle* Puzzle() const { return _puzzle.get(); }
    uint32_t Seed() const { return _seed; }
    bool IsBonusPuzzle() const { return _isBonusPuzzle; }
    // Whether the game was set up and has not failed.
    bool IsPlaying() const { return _stateMachine && _scoreModel && settings && !failed; }

    BonusTimer& GetBonusTimer() { return *_bonusTimer; }
    InitializationState& GetInitializationState() { return *_initializationState; }
    PlayerInputState& GetPlayerInputState() { return *_playerInputState; }
    WheelRotatingState& GetWheelRotatingState() { return *_wheelRotatingState; }
    LetterSelectionState& GetLetterSelectionState() { return *_letterSelectionState; }
    LetterDisplayState& GetLetterDisplayState() { return *_letterDisplayState; }
    BonusRoundState& GetBonusRoundState() { return *_bonusRoundState; }
    PuzzleCompleteState& GetPuzzleCompleteState() { return *_puzzleCompleteState; }
    SolveState& GetSolveState() { return *_solveState; }
    WaitCustomDurationState& GetWaitCustomDurationState() { return *_waitCustomDurationState; }
    TossUpRevealState& GetTossUpRevealState() { return *_tossUpRevealState; }
    TossUpLettersToRevealBag& GetTossUpLettersToRevealBag() { return *_tossUpLettersToRevealBag; }
    ScoreModel& GetScoreModel() { return *_scoreModel; }
    RotawordScoreReport& GetScoreReport() { return *_scoreReport; }
    int GetWheelCurrentIndex() const { return _wheelCurrentIndex; }
    RotawordDataSafeConfig& GetDataSafeConfig() { return *_dataSafeConfig; }
    int GetReducedTime() const { return _reducedTime; }
    TurnOptions& GetTurnOptions();
    StateMachine& GetStateMachine();
    Settings& GetSettings() { return *settings; }
    // Whether the settings are there: from the components' initialisation until the model is destroyed.
    bool HasSettings() const { return settings != nullptr; }
    Tivra3PrimeAPI::Tivra3PrimeRandom& Random();

    void SetPuzzle(std::shared_ptr<RotawordPuzzle> puzzle) { _puzzle = std::move(puzzle); }
    void SetIsBonusPuzzle(bool bonus) { _isBonusPuzzle = bonus; }
    void UpdateReducedTime(int reducedTime) { _reducedTime = reducedTime; }
    void MoveToNextTossUpRound() { ++_currentTossUpRound; }
    int GetCurrentTime() const;
    Tivra3PrimeLegacy::LMScheduler& Scheduler() const;
    // A one-shot step `delay` ms from now.
    void Schedule(int delay, std::function<void()> step) const;
    // Waits `duration` ms in the shared wait state, then runs `then`.
    void Wait(int duration, std::function<void()> then);
    // The turn's message stays 2 s, then the turn choice opens again while a turn is left (never in toss-up).
    // A lost last turn has already started the puzzle's completion, which stays the current state meanwhile.
    void HideMessageThenNextTurn();
    void Dispatch(const Tivra3PrimeLegacy::IEvent& event) const;
    void Send(std::shared_ptr<Tivra3PrimeLegacy::InputMessage> message) const;
    void EndGame(Tivra3PrimeLegacy::GameEndType reason) const;

private:
    std::unique_ptr<Settings> settings;
    std::unique_ptr<RotawordDataSafeConfig> _dataSafeConfig;
    bool _reduceTimeDurationActive = false;
    std::shared_ptr<RotawordScoreReport> _scoreReport;
    std::unique_ptr<ScoreModel> _scoreModel;
    std::unique_ptr<TurnOptions> _turnOptions;
    std::shared_ptr<RotawordPuzzle> _puzzle;
    std::unique_ptr<StateMachine> _stateMachine;
    int _reducedTime = 0;
    int _wheelCurrentIndex = 0;
    bool _isBonusPuzzle = false;
    std::unique_ptr<InitializationState> _initializationState;
    std::unique_ptr<WheelRotatingState> _wheelRotatingState;
    std::unique_ptr<LetterSelectionState> _letterSelectionState;
    std::unique_ptr<LetterDisplayState> _letterDisplayState;
    std::unique_ptr<PlayerInputState> _playerInputState;
    std::unique_ptr<SolveState> _solveState;
    std::unique_ptr<BonusRoundState> _bonusRoundState;
    std::unique_ptr<PuzzleCompleteState> _puzzleCompleteState;
    std::unique_ptr<WaitCustomDurationState> _waitCustomDurationState;
    std::unique_ptr<TossUpRevealState> _tossUpRevealState;
    std::unique_ptr<TossUpLettersToRevealBag> _tossUpLettersToRevealBag;
    std::unique_ptr<DataLockerInt> _gameMode;
    bool gameModeValid = true;
    int _currentTossUpRound = 1;
    uint32_t _seed = 0;
    std::string _puzzleData;
    std::unique_ptr<BonusTimer> _bonusTimer;
    bool failed = false;

    void Fail(const std::string& reason);
    bool CheckBlocks(const tivra::Value& startRecord);
    void ClassicSetUp(const tivra::Value& startRecord);
    void TossUpSetUp(const tivra::Value& startRecord);
};

// A start-record time in whole seconds as ms, or the default when the key is absent or no whole number.
int RecordSeconds(const tivra::Value& startRecord, const char* key, int defaultMs);
// Debug lines of the model: written in a debug build only.
void DebugLog(const std::string& text);

}  // namespace RotawordTivra3Prime::Model
