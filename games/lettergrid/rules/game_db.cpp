/*
 * Holds the board's fixed data and the seeded draws made on it. The GameDB constructor fills the
 * letters before it reads the dice, because every face of the sets in use is checked against them.
 * After that the lookups only read, and a bonus set number indexes both the bonus lists and the
 * centre bonuses. GameRandom passes its draws through Random(), which throws until SetSeed() has
 * been called.
 */
#include "games/lettergrid/rules/game_db.h"

#include <stdexcept>

#include "engine/core/format.h"
#include "engine/core/value.h"
#include "games/common/words/range_draw.h"

namespace Tivra3PrimeLexitileJumblex {

using T = TileTypes;

BonusTileGroup::BonusTileGroup(int start, std::vector<int> offsetList)
    : _startingIndex(start), _offsets(std::move(offsetList)) {}

int BonusTileGroup::GetIndex(GameRandom& random) const {
    // In the 5 x 5 group starting at 17, offset 5 gives id 22, the middle of the bottom row.
    return _startingIndex + _offsets[size_t(random.GetNextRange(0, int(_offsets.size())))];
}

void GameRandom::SetSeed(int seed) {
    // Any earlier generator is replaced, so seeding again restarts the sequence and the same seed
    // repeats the same draws.
    random.emplace(uint32_t(seed));
}

Tivra3PrimeAPI::Tivra3PrimeRandom& GameRandom::Random() {
    if (!random) {
        throw std::logic_error("the round's generator has no seed");
    }
    return *random;
}

int GameRandom::GetNextRange(int min, int max) {
    return Tivra3PrimeCommon::DrawBelow(Random(), min, max);
}

uint32_t GameRandom::GetNextRange(uint32_t number1, uint32_t number2) {
    return Tivra3PrimeCommon::DrawBetween(Random(), number1, number2);
}

int GameRandom::Next(int max) {
    return Random().GetNextRange(0, max);
}

// Only a missing list of sets throws here. A malformed set or die is kept with size 0, no dice or
// no faces, and the GameDB constructor refuses such gaps in the sets it needs.
DiceSettingsDto DiceSettingsDto::Read(std::string_view json) {
    const tivra::Value root = tivra::ParseJsonOrNull(json);
    const tivra::Value* sets = root.IsObject() ? root.Find("Sets") : nullptr;
    if (!sets || !sets->IsArray()) {
        throw std::invalid_argument("the dice text has no Sets");
    }
    DiceSettingsDto settings;
    for (const tivra::Value& set : sets->AsArray()) {
        DiceSetDto dto;
        dto.Size = set.IsObject() && set["Size"].IsNumber() ? int(set["Size"].IntOr(0)) : 0;
        const tivra::Value* dices = set.IsObject() ? set.Find("Dices") : nullptr;
        if (dices && dices->IsArray()) {
            for (const tivra::Value& die : dices->AsArray()) {
                DiceDto d;
                const tivra::Value* variants = die.IsObject() ? die.Find("Variants") : nullptr;
                if (variants && variants->IsArray()) {
                    for (const tivra::Value& face : variants->AsArray()) {
                        d.Variants.push_back(face.StringOr(""));
                    }
                }
                dto.Dices.push_back(std::move(d));
            }
        }
        settings.Sets.push_back(std::move(dto));
    }
    return settings;
}

GameDB::GameDB(std::string_view diceSettings) {
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (c != 'Q') {
            _letters.emplace_back(1, c);
        } else {
            // Q shares its tile with U, so the list still has 26 entries and a face must read QU
            // to match.
            _letters.emplace_back("QU");
        }
    }
    // The position is the set number. No set may exceed four entries, since SetTypesToTiles()
    // spends one of four position groups on each.
    _bonuses = {{},
                {T::DoubleLetter, T::DoubleLetter, T::DoubleLetter, T::DoubleWord},
                {T::TripleLetter, T::TripleLetter, T::TripleLetter, T::TripleWord},
                {T::DoubleLetter, T::DoubleWord, T::TripleLetter, T::TripleWord},
                {T::TripleLetter, T::TripleLetter, T::TripleLetter, T::TripleWord}};
    // Runs parallel to _bonuses: entry 3 is the centre of set 3, so a new set needs an entry in
    // both and a higher kBonusSets.
    _centerBonuses = {T::Normal, T::DoubleLetter, T::TripleLetter, T::TripleLetter, T::TripleLetter};
    _diceSets = DiceSettingsDto::Read(diceSettings).Sets;
    for (int size : {4, 5}) {
        const DiceSetDto* found = nullptr;
        // The first set of a size is the one checked, matching GetSetOfDicesBySize(), which also
        // returns the first.
        for (const DiceSetDto& set : _diceSets) {
            if (set.Size == size) {
                found = &set;
                break;
            }
        }
        // One die makes one tile, so 16 or 25 dice fill the grid and every id the bonus groups can
        // give has a tile.
        if (!found || int(found->Dices.size()) != size * size) {
            throw std::invalid_argument(
                tivra::Format("the dice text has no set of {0} dice for {1} x {1}", size * size, size));
        }
        for (const DiceDto& die : found->Dices) {
            if (die.Variants.empty()) {
                throw std::invalid_argument("a die of the dice text has no faces");
            }
            for (const std::string& face : die.Variants) {
                // Checked at load so that GetRandomLetterIndex() does not meet an unknown face
                // while building a round.
                if (LetterIndex(face) < 0) {
                    throw std::invalid_argument(
                        tivra::Format("the dice text has a face {0}, which is no tile letter", face));
                }
            }
        }
    }
}

int GameDB::LetterIndex(std::string_view face) const {
    for (size_t i = 0; i < _letters.size(); ++i) {
        if (_letters[i] == face) {
            return int(i);
        }
    }
    return -1;
}

const std::vector<DiceDto>& GameDB::GetSetOfDicesBySize(int size) const {
    for (const DiceSetDto& set : _diceSets) {
        if (set.Size == size) {
            return set.Dices;
        }
    }
    throw std::invalid_argument(tivra::Format("no dice for a grid of {0}", size));
}

const std::vector<TileTypes>& GameDB::GetBonuses(int bonusSet) const {
    if (bonusSet < 0 || bonusSet >= kBonusSets) {
        throw std::out_of_range(tivra::Format("bonus set {0} is outside 0 to 4", bonusSet));
    }
    return _bonuses[size_t(bonusSet)];
}

int GameDB::BonusSetOfRound(int round, const DataLockerConfig& config) {
    // With a list of three entries, rounds 0 to 2 read their own and round 3 falls back to set 0.
    return round >= 0 && round < config.BonusTileConfigs.Length() ? config.BonusTileConfigs.Get(round) : 0;
}

const std::vector<TileTypes>& GameDB::GetBonusesForRound(int round, const DataLockerConfig& config) const {
    return GetBonuses(BonusSetOfRound(round, config));
}

std::vector<BonusTileGroup> GameDB::GetBonusTileIndex(int gridSize) const {
    if (gridSize == 4) {
        // Ids run row by row, so in a grid of 4 these offsets form a 2 x 2 block: from 10 they
        // give 10, 11, 14 and 15.
        const std::vector<int> quarter = {0, 1, 4, 5};
        return {{0, quarter}, {2, quarter}, {8, quarter}, {10, quarter}};
    }
    // The blocks are 3 x 2 and 2 x 3 tiles. They turn around the centre without overlapping and
    // cover every id from 0 to 24 except 12, so no drawn bonus lands on the centre tile.
    const std::vector<int> wide = {0, 1, 2, 5, 6, 7}, tall = {0, 1, 5, 6, 10, 11};
    return {{0, wide}, {17, wide}, {3, tall}, {10, tall}};
}

TileTypes GameDB::GetCenterTyleType(int gridSize, int round, const DataLockerConfig& config) const {
    if (gridSize != 5) {
        return T::Normal;
    }
    const int bonusSet = BonusSetOfRound(round, config);
    // Called only for its range check, which throws before a bad set number can index
    // _centerBonuses.
    GetBonuses(bonusSet);
    return _centerBonuses[size_t(bonusSet)];
}

}  // namespace Tivra3PrimeLexitileJumblex
