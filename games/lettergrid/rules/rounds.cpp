// The model's rounds: the plan, each round's set-up and clock, its result and the totals.
#include "games/lettergrid/rules/game_model.h"

namespace Tivra3PrimeLexitileJumblex {

GameModel::GameModel(const GameDB& gameDB, const WordDB& wordDB, const DataLockerConfig& config)
    : _gameDB(gameDB), _wordDB(wordDB), _config(config) {}

// Plans as many rounds as both the configured count and the seeds allow: three configured rounds
// with two seeds give a plan of two. ClearGameInfo runs first, so that results of an earlier game
// do not reach the new totals.
void GameModel::InitGameSettings(const SeedCollections& collections, Tivra3PrimeAPI::Tivra3PrimeRandom& sdkRandom,
                                 RoundClock& roundClock) {
    clock = &roundClock;
    ClearGameInfo();
    const std::vector<int> seeds = _config.GetSeeds(collections, sdkRandom);
    _gameDto = GameDto{};
    for (int i = 0; i < _config.RoundCount.Get() && i < int(seeds.size()); ++i) {
        _gameDto.Rounds.push_back({_config.Size.Get(), _config.Time(), seeds[size_t(i)]});
    }
    _oneRoundTime = _config.Time();
}

void GameModel::ClearGameInfo() {
    ClearRoundInfo();
    _gameDto.Rounds.clear();
    // One before the first round: GetNextRound increments before it reads, so its first call takes
    // index 0 and shows round 1.
    _round.Set(-1);
    _result = ResultDto{};
    _allTileBonusAdded = false;
}

// Steps on to the next planned round and deals its tiles. Past the end of the plan `at` throws
// std::out_of_range, so check IsLastRound first. The previous round's words and score stay until
// ClearRoundInfo is called.
RoundInfo GameModel::GetNextRound() {
    _round.Increment();
    _roundDto = _gameDto.Rounds.at(size_t(_round.Get()));
    // Seeded before the tiles are made, so that their draws from `random` start from the round's
    // own seed.
    random.SetSeed(_roundDto.Seed);
    Tiles tiles = CreateTilesForRound(_roundDto);
    _roundInfo = RoundInfo{_round.Get() + 1, _roundDto.Size, _roundDto.Time, tiles, IsLastRound()};
    if (clock) {
        // The callback holds a bare `this`: the model must outlive the clock's use of it.
        clock->ConfigureRound(_oneRoundTime, [this] { OnGameTimeOver(); });
        clock->InitializeTimer(int(_oneRoundTime));
    }
    return _roundInfo;
}

bool GameModel::IsLastRound() const {
    return _round.Get() + 1 == int(_gameDto.Rounds.size());
}

void GameModel::OnGameTimeOver() {
    if (OnGameTimeOverAction) {
        OnGameTimeOverAction();
    }
}

// Opening an open interval keeps its first start time, so a path of several tiles counts as one
// stretch of activity.
void GameModel::OpenInterval() {
    if (!_haveSelectedTile) {
        _haveSelectedTile = true;
        _timeStartSelection = clock ? float(clock->GameTime()) : 0;
    }
}

void GameModel::CloseInterval() {
    if (_haveSelectedTile) {
        const float now = clock ? float(clock->GameTime()) : 0;
        _activeTime += now - _timeStartSelection;
        _haveSelectedTile = false;
    }
}

void GameModel::StartRoundTime() {
    _timeStartRound = clock ? float(clock->GameTime()) : 0;
}

void GameModel::StopRoundTime() {
    const float now = clock ? float(clock->GameTime()) : 0;
    _allTimeRound = now - _timeStartRound;
    CloseInterval();
}

void GameModel::CalculateInactiveTime() {
    CloseInterval();
}

// Call after StopRoundTime, which sets `_allTimeRound` and closes the open interval, and before
// ClearRoundInfo. A round of 60 seconds with 45 active stores 15 inactive.
void GameModel::SaveRoundResult() {
    _result.Rounds.emplace_back(_round.Get() + 1, int(_completedWords.size()), duplicatedWordsCount, _score.Get(),
                                IsAllTileUsed(), double(_allTimeRound - _activeTime), double(GetAverageWordLength()));
}

void GameModel::ClearRoundInfo() {
    _allTileBonusAdded = false;
    _score.Set(0);
    _activeTime = 0;
    _haveSelectedTile = false;
    _usedIds.clear();
    _selectedTiles.clear();
    _lastValidTileId = -1;
    _completedWords.clear();
    duplicatedWordsCount = 0;
}

int GameModel::GetTotalScore() const {
    int total = 0;
    for (const RoundResultDto& round : _result.Rounds) {
        total += round.Score.Get();
    }
    return total;
}

// Not a plain read: it also drops the path being traced.
GameState GameModel::GetGameState() {
    GameState state;
    state.roundInfo = _roundInfo;
    state.Score = _score.Get();
    state.UsedIds = _usedIds;
    for (const CompletedWord& entry : _completedWords) {
        WordDto copy(entry.key, entry.word.Points.Get(), 0, 0);
        copy.tiles = entry.word.tiles;
        state.CompletedWords.push_back({entry.key, std::move(copy)});
    }
    ClearSelectedTiles();
    state.LeftTimeRound = clock && _oneRoundTime > 0 ? float(int(clock->Elapsed() / _oneRoundTime)) : 0;
    return state;
}

}  // namespace Tivra3PrimeLexitileJumblex
