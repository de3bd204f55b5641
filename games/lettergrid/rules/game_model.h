#pragma once
// The letter grid's model: the planned rounds, each round's seeded board, the path being traced, the word check
// and the scoring, and each round's result. It knows nothing of the screen: the controller wires its events to the
// game window and the window's actions to its operations.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/lettergrid/rules/config.h"
#include "games/lettergrid/rules/game_db.h"
#include "games/lettergrid/rules/records.h"
#include "games/lettergrid/rules/word_db.h"

namespace Tivra3PrimeLexitileJumblex {

// The game clock as the model uses it: game time for the tracing intervals, and the round's countdown.
class RoundClock {
public:
    virtual ~RoundClock() = default;
    // Seconds of game time since the start.
    virtual double GameTime() const = 0;
    // Arms the countdown for a round, frozen, with the callback for its end.
    virtual void ConfigureRound(double seconds, std::function<void()> onGameTimeOver) = 0;
    // The seconds the round's clock has run.
    virtual double Elapsed() const = 0;
    // The window's round clock display is told the round's whole seconds.
    virtual void InitializeTimer(int roundDuration) = 0;
};

class GameModel {
public:
    GameModel(const GameDB& gameDB, const WordDB& wordDB, const DataLockerConfig& config);

    // Events; each has one target, and one without a target is skipped.
    std::function<void(const Tiles&, int)> OnUpdateSelecteddTiles;
    std::function<void(const WordDto&)> OnValidateNewWord;
    std::function<void(const std::string&)> OnEnterIncorrectWord;
    std::function<void()> OnEnterOldWord;
    std::function<void(int)> OnUpdateScore;
    std::function<void(int)> OnValidateUseTile;
    std::function<void(int)> OnAddBonus;
    std::function<void()> OnGameTimeOverAction;

    // --- rounds
    // Plans the rounds from the configuration's seeds (drawn from `random` with "N" 1).
    void InitGameSettings(const SeedCollections& collections, Tivra3PrimeAPI::Tivra3PrimeRandom& random,
                          RoundClock& clock);
    RoundInfo GetNextRound();
    void SaveRoundResult();
    void ClearRoundInfo();
    void ClearGameInfo();
    bool IsLastRound() const;
    const ResultDto& Result() const { return _result; }
    void StartRoundTime();
    void StopRoundTime();
    void CalculateInactiveTime();
    void OnGameTimeOver();
    int GetTotalScore() const;
    int RoundCount() const { return int(_gameDto.Rounds.size()); }
    int CurrentRound() const { return _round.Get(); }
    int RoundScore() const { return _score.Get(); }

    // --- board
    Tiles CreateTilesForRound(const RoundDto& roundDto);
    Tiles GetTilesFromDice(const std::vector<DiceDto>& diceSet, const std::vector<std::string>& letters, int size);
    int GetRandomLetterIndex(std::vector<DiceDto>& remaining, const std::vector<std::string>& letters);
    void SetIdsToTiles(Tiles& tiles);
    void SetTypesToTiles(Tiles& tiles, int size);

    // --- words
    void ReceiveInputTile(const TilePtr& dto, TypeInput typeInput);
    bool IsTileSelected(const TilePtr& dto) const;
    void ValidateWord();
    void CancelInput();
    bool MaxWordSizeReached() const;
    std::pair<int, int> GetPositionById(int id) const;
    GameState GetGameState();
    bool IsAllTileUsed() const;
    float GetAverageWordLength() const;
    static std::string GetWordFromTiles(const Tiles& tiles);

    const Tiles& SelectedTiles() const { return _selectedTiles; }
    const std::vector<CompletedWord>& CompletedWords() const { return _completedWords; }
    const std::vector<int>& UsedIds() const { return _usedIds; }
    int DuplicatedWordsCount() const { return duplicatedWordsCount; }
    float ActiveTime() const { return _activeTime; }
    const RoundInfo& CurrentRoundInfo() const { return _roundInfo; }

    bool gameEnded = false;

private:
    friend struct ModelAccess;  // the rules' tests lay out boards of their own
    void AddSelected(const TilePtr& dto);
    void ShortenSelectedTo(const TilePtr& dto);
    TilePtr GetNearestSelected(int tileId) const;
    bool IsNearby(int firstId, int secondId) const;
    bool IsValidTile(int tileId);
    int TryGetWord(const std::string& word) const;
    void MarkTilesAsUsed(const Tiles& tiles);
    bool IsNeedBonus();
    void AddScorePoints(int points);
    void ClearSelectedTiles();
    void OpenInterval();
    void CloseInterval();
    void Preview();
    int PathIndex(const TilePtr& dto) const;
    int GridSize() const { return _roundDto.Size; }

    const GameDB& _gameDB;
    const WordDB& _wordDB;
    const DataLockerConfig& _config;
    // The world, a component on the same object as the game screen that owns this model.
    RoundClock* clock = nullptr;
    GameRandom random;

    std::vector<CompletedWord> _completedWords;
    int duplicatedWordsCount = 0;
    std::vector<int> _usedIds;
    DataLockerInt _score{0};
    GameDto _gameDto;
    RoundDto _roundDto;
    DataLockerInt _round{0};
    ResultDto _result;
    float _oneRoundTime = 0;
    float _timeStartSelection = 0;
    float _activeTime = 0;
    float _timeStartRound = 0;
    bool _haveSelectedTile = false;
    RoundInfo _roundInfo;
    float _allTimeRound = 0;
    Tiles _selectedTiles;
    int _lastValidTileId = -1;
    bool _allTileBonusAdded = false;
};

}  // namespace Tivra3PrimeLexitileJumblex
