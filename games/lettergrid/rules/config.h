#pragma once
// Every rule a tournament may vary in the letter grid, bound to keys of the join and start records, each written
// once in ListFields(). ConfigError() names what no game could be played with, before round 1 is built.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "framework/core/data_locker_base.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeLexitileJumblex {

using TivProto::DataLockerBool;
using TivProto::DataLockerDouble;
using TivProto::DataLockerInt;
using TivProto::DataLockerIntArray;
using TivProto::DataLockerString;

// A named list of round seeds.
struct SeedCollection {
    std::string name;
    std::vector<int> seeds;
};

// The collections of the game: one for each grid side, and those "SL" can name.
struct SeedCollections {
    SeedCollection seedCollection4;
    SeedCollection seedCollection5;
    std::vector<SeedCollection> seedList;
};

class DataLockerConfig : public TivProto::DataLockerBase {
public:
    // The in-round screen has a score label for each of five rounds.
    static constexpr int kScoreLabels = 5;

    explicit DataLockerConfig(const tivra::Value& joinRecord);
    // The start record's keys, then a side other than 4 or 5 becomes 4 and, with "N" 0, the three seeds are read.
    void OverrideStartRecordDefaults(const tivra::Value& startRecord) override;

    // Why no game can be played with this configuration, or empty. Checks the rounds, the seed source, the seeds,
    // the bonus sets and the round time, against the collection the seeds would be drawn from.
    std::string ConfigError(const SeedCollections& collections) const;
    // The dictionary in use: "D" when it is 0 or 1, else 0 (and the bad value is logged once, when read).
    int Dictionary() const;

    // The round seeds: the three parsed ones with "N" 0, else RoundCount distinct draws from the collection.
    std::vector<int> GetSeeds(const SeedCollections& collections, Tivra3PrimeAPI::Tivra3PrimeRandom& random) const;
    std::vector<int> GetSeedsFromList(const std::vector<int>& seeds, Tivra3PrimeAPI::Tivra3PrimeRandom& random) const;
    // The collection "N" 1 draws from: "SL"'s, else the grid side's (a name that matches none logs and gives the
    // 4 x 4 one).
    const SeedCollection& CollectionFor(const SeedCollections& collections, bool log) const;
    // The low 32 bits of an unsigned 64-bit decimal text, or nothing when the text is no such number.
    static std::optional<uint32_t> GetStartRecordSeed(const std::string& variable);

    float Time() const { return float(_time.Get()); }

    DataLockerString _first{""};
    DataLockerString _second{""};
    DataLockerString _third{""};
    DataLockerInt Size{0};
    DataLockerDouble _time{0};
    DataLockerInt LocalSeeds{0};
    DataLockerInt RoundBonus{0};
    DataLockerInt RoundCount{0};
    DataLockerString SeedList{""};
    DataLockerInt MaxWordSize{0};
    DataLockerIntArray BonusTileConfigs{std::vector<int>{}};
    DataLockerInt DictionaryIndex{0};
    DataLockerInt SeedRound1{0};
    DataLockerInt SeedRound2{0};
    DataLockerInt SeedRound3{0};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;

private:
    // What the start record's "RT" held, when it was there and no usable number of seconds.
    std::string timeError;
};

}  // namespace Tivra3PrimeLexitileJumblex
