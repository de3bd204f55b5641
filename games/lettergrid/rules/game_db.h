#pragma once
// The board data of the letter grid: the 26 tile letters, the dice of each grid size read from the dice text, the
// five bonus sets and where on the grid their tiles may land.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/lettergrid/rules/config.h"
#include "games/lettergrid/rules/records.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeLexitileJumblex {

struct DiceDto {
    std::vector<std::string> Variants;  // the die's faces, each one of the 26 letters
};

struct DiceSetDto {
    int Size = 0;  // the grid side
    std::vector<DiceDto> Dices;
};

// The dice text as read: every set, of each grid side.
struct DiceSettingsDto {
    std::vector<DiceSetDto> Sets;
    // Reads the JSON text; throws std::invalid_argument when it holds no list of sets.
    static DiceSettingsDto Read(std::string_view json);
};

// A group of tile ids, of which one is drawn for a bonus: startingIndex plus one of the offsets.
class BonusTileGroup {
public:
    BonusTileGroup(int startingIndex, std::vector<int> offsets);
    // Draws one id of the group from the round's generator.
    int GetIndex(class GameRandom& random) const;
    const std::vector<int>& Offsets() const { return _offsets; }
    int StartingIndex() const { return _startingIndex; }

private:
    int _startingIndex;
    std::vector<int> _offsets;
};

// The round's seeded generator: every board draw of a round comes from the round's own seed.
class GameRandom {
public:
    // The seed's 32 bits read as unsigned; 0 is refused by the generator ("iSeed cannot be zero").
    void SetSeed(int seed);
    // From min to max - 1; no draw when that span is one number.
    int GetNextRange(int min, int max);
    // Between the two, both included, in either order.
    uint32_t GetNextRange(uint32_t number1, uint32_t number2);
    int Next(int max);
    bool IsSeeded() const { return random.has_value(); }

private:
    Tivra3PrimeAPI::Tivra3PrimeRandom& Random();
    std::optional<Tivra3PrimeAPI::Tivra3PrimeRandom> random;
};

class GameDB {
public:
    static constexpr int kBonusSets = 5;

    // Reads the dice text. Throws std::invalid_argument when it is no dice text, or lacks a set of 4 or 5 with
    // N x N dice whose faces are all tile letters: no round could be built from it.
    explicit GameDB(std::string_view diceSettings);

    const std::vector<std::string>& Letters() const { return _letters; }
    // The dice of the first set of that side.
    const std::vector<DiceDto>& GetSetOfDicesBySize(int size) const;
    // The bonus set numbered `bonusSet` (0 .. 4).
    const std::vector<TileTypes>& GetBonuses(int bonusSet) const;
    // The bonus set of round `round` (from 0): its entry of "B", or set 0 past the end of "B".
    const std::vector<TileTypes>& GetBonusesForRound(int round, const DataLockerConfig& config) const;
    static int BonusSetOfRound(int round, const DataLockerConfig& config);
    // The four position groups of a grid: the 4 x 4 quarters, or for any other side the 5 x 5 blocks around the
    // centre.
    std::vector<BonusTileGroup> GetBonusTileIndex(int gridSize) const;
    // The centre tile's bonus of round `round`'s set on a 5 x 5 grid; Normal on any other.
    TileTypes GetCenterTyleType(int gridSize, int round, const DataLockerConfig& config) const;
    int LetterIndex(std::string_view face) const;

private:
    std::vector<DiceSetDto> _diceSets;
    std::vector<std::string> _letters;
    std::vector<std::vector<TileTypes>> _bonuses;
    std::vector<TileTypes> _centerBonuses;
};

}  // namespace Tivra3PrimeLexitileJumblex
