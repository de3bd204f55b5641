// The model's words: the path traced through neighbouring tiles, its preview, the submission, the score and the
// all-tiles bonus.
#include <algorithm>
#include <cstdlib>

#include "games/lettergrid/rules/game_model.h"

namespace Tivra3PrimeLexitileJumblex {

// A limit of -1 means that a path may have any length.
bool GameModel::MaxWordSizeReached() const {
    const int limit = _config.MaxWordSize.Get();
    return limit != -1 && int(_selectedTiles.size()) >= limit;
}

// Compares tile pointers, not letters, so two tiles that both show E are different entries.
int GameModel::PathIndex(const TilePtr& dto) const {
    auto it = std::find(_selectedTiles.begin(), _selectedTiles.end(), dto);
    return it == _selectedTiles.end() ? -1 : int(it - _selectedTiles.begin());
}

bool GameModel::IsTileSelected(const TilePtr& dto) const {
    return PathIndex(dto) >= 0;
}

// Compares rows and columns because neighbouring ids need not touch: on a grid 4 wide, ids 3 and 4
// stand at opposite ends of two rows. Diagonals count as near, and so does the tile itself.
bool GameModel::IsNearby(int firstId, int secondId) const {
    const int n = GridSize();
    return std::abs(firstId / n - secondId / n) <= 1 && std::abs(firstId % n - secondId % n) <= 1;
}

std::pair<int, int> GameModel::GetPositionById(int id) const {
    return {id % GridSize(), id / GridSize()};
}

// Searches from the end of the path, so that a cut back to the result loses as few tiles as
// possible.
TilePtr GameModel::GetNearestSelected(int tileId) const {
    for (auto it = _selectedTiles.rbegin(); it != _selectedTiles.rend(); ++it) {
        if (IsNearby((*it)->Id, tileId)) {
            return *it;
        }
    }
    return nullptr;
}

// A test with an effect: an accepted tile becomes the new `_lastValidTileId`, a refused one leaves
// it alone. At -1 any tile is accepted.
bool GameModel::IsValidTile(int tileId) {
    if (_lastValidTileId >= 0 && !IsNearby(_lastValidTileId, tileId)) {
        return false;
    }
    _lastValidTileId = tileId;
    return true;
}

void GameModel::AddSelected(const TilePtr& dto) {
    _selectedTiles.push_back(dto);
    _lastValidTileId = dto->Id;
}

void GameModel::ShortenSelectedTo(const TilePtr& dto) {
    const int i = PathIndex(dto);
    if (i < 0 || i == int(_selectedTiles.size()) - 1) {
        return;
    }
    _selectedTiles.resize(size_t(i) + 1);
    _lastValidTileId = dto->Id;
}

// Grows, cuts back or restarts the path. A drag extends from the last tile or steps back by one; a
// click may also cut back to an earlier tile or start elsewhere.
void GameModel::ReceiveInputTile(const TilePtr& dto, TypeInput typeInput) {
    if (!dto || MaxWordSizeReached()) {
        return;
    }
    OpenInterval();
    if (typeInput == TypeInput::Drag) {
        const size_t n = _selectedTiles.size();
        // With A, B, C traced, dragging back onto B leaves A, B; dragging onto A is ignored by the
        // next test.
        if (n >= 2 && _selectedTiles[n - 2] == dto) {
            ShortenSelectedTo(dto);
            Preview();
            return;
        }
        if (IsTileSelected(dto)) {
            return;
        }
    }
    if (IsTileSelected(dto)) {
        ShortenSelectedTo(dto);
        Preview();
        return;
    }
    const TilePtr nearest = GetNearestSelected(dto->Id);
    if (nearest) {
        if (IsValidTile(dto->Id)) {
            AddSelected(dto);
        } else if (typeInput == TypeInput::Drag) {
            return;
        } else {
            // On a grid 4 wide with path 0, 1, 2, a click on 4 does not touch 2 but touches 1, so
            // the path becomes 0, 1, 4.
            ShortenSelectedTo(nearest);
            AddSelected(dto);
        }
    } else if (typeInput == TypeInput::Click) {
        _lastValidTileId = -1;
        _selectedTiles = {dto};
    }
    Preview();
}

// Shows what submitting now would gain: a word worth 12 that already earned 8 shows 4, and an
// unknown word or one no better than before shows 0.
void GameModel::Preview() {
    int points = WordDB::GetWordPoints(_selectedTiles);
    const std::string word = GetWordFromTiles(_selectedTiles);
    if (!_wordDB.IsContains(word)) {
        points = 0;
    } else if (const int prev = TryGetWord(word); prev != 0) {
        points = points - prev > 0 ? points - prev : 0;
    }
    if (OnUpdateSelecteddTiles) {
        OnUpdateSelecteddTiles(_selectedTiles, points);
    }
}

std::string GameModel::GetWordFromTiles(const Tiles& tiles) {
    std::string word;
    for (const TilePtr& tile : tiles) {
        word += tile->Letter.Get();
    }
    return word;
}

// Takes the highest score because a better path adds a second entry for its word. 0 means not
// found yet.
int GameModel::TryGetWord(const std::string& word) const {
    int best = 0;
    for (const CompletedWord& entry : _completedWords) {
        if (entry.key == word) {
            best = std::max(best, entry.word.Points.Get());
        }
    }
    return best;
}

void GameModel::ValidateWord() {
    CloseInterval();
    if (_selectedTiles.size() < 2) {
        if (OnEnterIncorrectWord) {
            OnEnterIncorrectWord("");
        }
        ClearSelectedTiles();
        return;
    }
    // A copy, since ClearSelectedTiles empties the member before `accepted` is reported.
    const Tiles path = _selectedTiles;
    const std::string word = GetWordFromTiles(path);
    if (!_wordDB.IsContains(word)) {
        if (OnEnterIncorrectWord) {
            OnEnterIncorrectWord(word);
        }
        ClearSelectedTiles();
        return;
    }
    const int points = WordDB::GetWordPoints(path);
    const int prev = TryGetWord(word);
    if (prev != 0 && prev >= points) {
        if (OnEnterOldWord) {
            OnEnterOldWord();
        }
        ClearSelectedTiles();
        return;
    }
    // Marked before IsNeedBonus, which must count this word's tiles to see the board completed.
    MarkTilesAsUsed(path);
    const bool bonus = IsNeedBonus();
    if (prev > 0) {
        _score.Add(-prev);  // a better path replaces the word's earlier points, with no event of its own
    }
    AddScorePoints(points);
    WordDto kept(word, points, 0, 0);
    kept.tiles = path;
    _completedWords.push_back({word, std::move(kept)});
    if (prev > 0) {
        ++duplicatedWordsCount;
    }
    // The third value is the gain over the earlier path, 12 - 8 = 4 for example, and 0 for a word
    // found for the first time.
    WordDto accepted(word, points, prev > 0 ? points - prev : 0, bonus ? _config.RoundBonus.Get() : 0);
    accepted.tiles = path;
    ClearSelectedTiles();
    if (OnValidateNewWord) {
        OnValidateNewWord(accepted);
    }
}

// A tile used by several words is stored and reported once, which lets IsAllTileUsed compare a
// plain count with the grid's area.
void GameModel::MarkTilesAsUsed(const Tiles& tiles) {
    for (const TilePtr& tile : tiles) {
        if (std::find(_usedIds.begin(), _usedIds.end(), tile->Id) == _usedIds.end()) {
            _usedIds.push_back(tile->Id);
            if (OnValidateUseTile) {
                OnValidateUseTile(tile->Id);
            }
        }
    }
}

bool GameModel::IsAllTileUsed() const {
    return int(_usedIds.size()) == GridSize() * GridSize();
}

// Pays the bonus as well as testing for it. The flag is set first and holds until ClearRoundInfo,
// so a round pays once.
bool GameModel::IsNeedBonus() {
    if (_allTileBonusAdded || !IsAllTileUsed()) {
        return false;
    }
    _allTileBonusAdded = true;
    const int bonus = _config.RoundBonus.Get();
    AddScorePoints(bonus);
    if (OnAddBonus) {
        OnAddBonus(bonus);
    }
    return true;
}

void GameModel::AddScorePoints(int points) {
    _score.Add(points);
    if (OnUpdateScore) {
        OnUpdateScore(_score.Get());
    }
}

void GameModel::ClearSelectedTiles() {
    _lastValidTileId = -1;
    _selectedTiles.clear();
}

void GameModel::CancelInput() {
    CloseInterval();
    ClearSelectedTiles();
    if (OnUpdateSelecteddTiles) {
        OnUpdateSelecteddTiles(_selectedTiles, 0);
    }
}

// Counts characters of the text, not tiles: a "QU" tile adds two. The early return avoids dividing
// by zero.
float GameModel::GetAverageWordLength() const {
    if (_completedWords.empty()) {
        return 0;
    }
    size_t letters = 0;
    for (const CompletedWord& entry : _completedWords) {
        letters += entry.key.size();
    }
    return float(letters) / float(_completedWords.size());
}

}  // namespace Tivra3PrimeLexitileJumblex
