// The model's board: a round's tiles from its dice, in a seeded order with seeded faces, and its bonus tiles.
#include "games/lettergrid/rules/game_model.h"

#include <stdexcept>

namespace Tivra3PrimeLexitileJumblex {

// The generator must already be seeded for this round, since a draw without a seed throws
// std::logic_error. The bonuses follow _round, not roundDto, so _round must already stand at the
// round being built.
Tiles GameModel::CreateTilesForRound(const RoundDto& roundDto) {
    return GetTilesFromDice(_gameDB.GetSetOfDicesBySize(roundDto.Size), _gameDB.Letters(), roundDto.Size);
}

// Die, face, bonus group and bonus position all come from one seeded sequence, so adding or
// reordering a draw changes the board a seed gives.
Tiles GameModel::GetTilesFromDice(const std::vector<DiceDto>& diceSet, const std::vector<std::string>& letters,
                                  int size) {
    std::vector<DiceDto> remaining = diceSet;
    Tiles tiles;
    // The count comes from diceSet because remaining loses a die in each pass.
    for (size_t pass = 0; pass < diceSet.size(); ++pass) {
        const std::string& letter = letters[size_t(GetRandomLetterIndex(remaining, letters))];
        tiles.push_back(std::make_shared<TileDto>(letter, WordDB::GetLetterPoints(letter)));
    }
    SetIdsToTiles(tiles);
    SetTypesToTiles(tiles, size);
    return tiles;
}

int GameModel::GetRandomLetterIndex(std::vector<DiceDto>& remaining, const std::vector<std::string>& letters) {
    const int d = random.GetNextRange(0, int(remaining.size()));
    const std::vector<std::string>& faces = remaining[size_t(d)].Variants;
    const int f = random.GetNextRange(0, int(faces.size()));
    // The face is copied because the erase below shifts or destroys the die that faces refers to.
    const std::string face = faces[size_t(f)];
    remaining.erase(remaining.begin() + d);
    for (size_t i = 0; i < letters.size(); ++i) {
        if (letters[i] == face) {
            return int(i);
        }
    }
    throw std::invalid_argument("a die's face " + face + " is no tile letter");
}

void GameModel::SetIdsToTiles(Tiles& tiles) {
    for (size_t i = 0; i < tiles.size(); ++i) {
        tiles[i]->Id = int(i);
    }
}

void GameModel::SetTypesToTiles(Tiles& tiles, int size) {
    const std::vector<TileTypes>& bonuses = _gameDB.GetBonusesForRound(_round.Get(), _config);
    std::vector<BonusTileGroup> groups = _gameDB.GetBonusTileIndex(size);
    for (TileTypes type : bonuses) {
        const int g = random.GetNextRange(0, int(groups.size()));
        const BonusTileGroup group = groups[size_t(g)];
        // A group serves one bonus, so no two share a tile. Four bonuses use up the four groups,
        // which is the most a set may hold.
        groups.erase(groups.begin() + g);
        tiles.at(size_t(group.GetIndex(random)))->Type = type;
    }
    if (tiles.size() % 2 == 1) {
        // An odd count has a middle tile: 25 / 2 is id 12, which the 5 x 5 groups leave out.
        tiles[tiles.size() / 2]->Type = _gameDB.GetCenterTyleType(size, _round.Get(), _config);
    }
}

}  // namespace Tivra3PrimeLexitileJumblex
