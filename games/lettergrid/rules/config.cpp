/*
 * Binds the rules to their record keys, settles the values a start record brings, and supplies the
 * round seeds. Construction binds the join record, and OverrideStartRecordDefaults() then corrects
 * the grid side and turns the seed texts into numbers. It also leaves any round time error in
 * timeError, which ConfigError() reports ahead of its own checks. GetSeeds() does not repeat those
 * checks, so ConfigError() belongs before it. Both choose a collection through CollectionFor(), so
 * the one checked is the one drawn from.
 */
#include "games/lettergrid/rules/config.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/common/world/record_key.h"
#include "games/common/world/time_limit.h"

namespace Tivra3PrimeLexitileJumblex {

using TivProto::JoinRecordOverrideAttribute;
using TivProto::StartRecordOverrideAttribute;
using Tivra3PrimeCommon::RecordKeyOf;

DataLockerConfig::DataLockerConfig(const tivra::Value& joinRecord) {
    // Binding happens in this body because a virtual call made from the base constructor could not
    // reach this class's ListFields().
    Bind(joinRecord);
}

void DataLockerConfig::ListFields(TivProto::DataLockerFields& fields) {
    fields.Add("_first", _first, StartRecordOverrideAttribute("FIRST", "456340234", "456340234"));
    fields.Add("_second", _second, StartRecordOverrideAttribute("SECOND", "3280325816", "3280325816"));
    fields.Add("_third", _third, StartRecordOverrideAttribute("THIRD", "2646784893", "2646784893"));
    fields.Add("Size", Size, StartRecordOverrideAttribute("FG", 4, "4,5"));
    fields.Add("_time", _time, StartRecordOverrideAttribute("RT", 60, "30,60,90"));
    fields.Add("LocalSeeds", LocalSeeds, StartRecordOverrideAttribute("N", 0, "0,1"));
    fields.Add("RoundBonus", RoundBonus, StartRecordOverrideAttribute("RB", 100, "0,100"));
    fields.Add("RoundCount", RoundCount, StartRecordOverrideAttribute("R", 3, "1,2,3"));
    fields.Add("SeedList", SeedList, StartRecordOverrideAttribute("SL", "", ",Weekly,Starter,Marathon"));
    fields.Add("MaxWordSize", MaxWordSize, StartRecordOverrideAttribute("MWS", -1, "-1,3,6"));
    // The position in the list is the round counted from 0: with 0,1,2,2,2 the first round uses
    // set 0, the second set 1 and the later ones set 2.
    fields.Add("BonusTileConfigs", BonusTileConfigs,
               StartRecordOverrideAttribute("B", "0,1,2,2,2", "0,1,2,2,2|3|4,4,4"));
    fields.Add("DictionaryIndex", DictionaryIndex, JoinRecordOverrideAttribute("D", 0, "0,1"));
    // These three have no key of their own: OverrideStartRecordDefaults() derives them from the
    // seed texts.
    fields.Add("SeedRound1", SeedRound1);
    fields.Add("SeedRound2", SeedRound2);
    fields.Add("SeedRound3", SeedRound3);
}

std::optional<uint32_t> DataLockerConfig::GetStartRecordSeed(const std::string& variable) {
    uint64_t value = 0;
    const char* end = variable.data() + variable.size();
    auto [at, error] = std::from_chars(variable.data(), end, value);
    // The whole text must be digits: "12a" stops before the end, "-5" does not parse as unsigned,
    // and a number over 64 bits reports an error.
    if (variable.empty() || error != std::errc() || at != end) {
        return std::nullopt;
    }
    // Higher bits are dropped, so 4294967297 gives 1 and 4294967296 gives 0, which ConfigError()
    // refuses as a seed.
    return uint32_t(value & 0xFFFFFFFFu);
}

void DataLockerConfig::OverrideStartRecordDefaults(const tivra::Value& startRecord) {
    DataLockerBase::OverrideStartRecordDefaults(startRecord);
    // Cleared first, so that an error from an earlier start record does not outlive it.
    timeError.clear();
    const tivra::Value* rt = startRecord.IsObject() ? startRecord.Find(RecordKeyOf(*this, &_time)) : nullptr;
    if (rt) {
        timeError =
            Tivra3PrimeCommon::TimeLimitError(RecordKeyOf(*this, &_time), Tivra3PrimeCommon::TimeLimitSeconds(*rt));
    }
    // GameDB guarantees dice for sides 4 and 5 alone; another side could make the board's dice
    // lookup throw.
    if (Size.Get() < 4 || Size.Get() > 5) {
        Size.Set(4);
    }
    if (LocalSeeds.Get() != 0) {
        return;
    }
    // The low 32 bits of each, as a signed int: "SECOND"'s default is held negative, with the same bits.
    DataLockerInt* rounds[3] = {&SeedRound1, &SeedRound2, &SeedRound3};
    const DataLockerString* texts[3] = {&_first, &_second, &_third};
    for (int i = 0; i < 3; ++i) {
        // 3280325816 is stored as -1014641480, and GameRandom::SetSeed() turns it back into the
        // same unsigned number. Unusable text becomes 0 here without a message; ConfigError()
        // parses the text again to report it.
        rounds[i]->Set(int32_t(GetStartRecordSeed(texts[i]->Get()).value_or(0)));
    }
}

int DataLockerConfig::Dictionary() const {
    const int d = DictionaryIndex.Get();
    if (d == 0 || d == 1) {
        return d;
    }
    tivra::Log::Error(tivra::Format("unexpected index {0}", d));
    return 0;
}

std::string DataLockerConfig::ConfigError(const SeedCollections& collections) const {
    const int rounds = RoundCount.Get(), source = LocalSeeds.Get();
    const std::string r = RecordKeyOf(*this, &RoundCount), n = RecordKeyOf(*this, &LocalSeeds);
    if (!timeError.empty()) {
        return timeError;
    }
    if (rounds < 1 || rounds > kScoreLabels) {
        return tivra::Format("{0} {1} is outside 1 to {2}", r, rounds, kScoreLabels);
    }
    if (source != 0 && source != 1) {
        return tivra::Format("{0} {1} is neither 0 nor 1", n, source);
    }
    if (source == 0) {
        // This also keeps the loop below within the three entries of texts.
        if (rounds > 3) {
            return tivra::Format("{0} {1} is more rounds than the three seeds with {2} 0", r, rounds, n);
        }
        const DataLockerString* texts[3] = {&_first, &_second, &_third};
        // Seeds of rounds that will not be played are not checked: with two rounds, an unusable
        // third text passes.
        for (int i = 0; i < rounds; ++i) {
            const std::optional<uint32_t> seed = GetStartRecordSeed(texts[i]->Get());
            if (!seed || *seed == 0) {
                return tivra::Format("{0} {1} is no round seed", RecordKeyOf(*this, texts[i]), texts[i]->Get());
            }
        }
    } else {
        // The lookup stays silent here, as GetSeeds() logs it when the seeds are really drawn.
        const SeedCollection& collection = CollectionFor(collections, false);
        int usable = 0;
        for (size_t i = 0; i < collection.seeds.size(); ++i) {
            usable += collection.seeds[i] != 0 ? 1 : 0;
        }
        // One zero refuses the whole collection, because a draw may land on any entry and the
        // board generator refuses a seed of 0.
        if (usable != int(collection.seeds.size())) {
            return tivra::Format("the seed collection {0} holds a seed of 0", collection.name);
        }
        if (rounds > int(collection.seeds.size())) {
            return tivra::Format("{0} {1} is more rounds than the {2} seeds of {3}", r, rounds,
                                 int(collection.seeds.size()), collection.name);
        }
    }
    // Entries beyond the last round are ignored, and a list shorter than the rounds is no error,
    // since GameDB gives the remaining rounds set 0.
    for (int i = 0; i < rounds && i < BonusTileConfigs.Length(); ++i) {
        const int set = BonusTileConfigs.Get(i);
        if (set < 0 || set > 4) {
            return tivra::Format("{0} entry {1} of {2} is outside 0 to 4", RecordKeyOf(*this, &BonusTileConfigs), i + 1,
                                 set);
        }
    }
    return "";
}

// The result refers into collections, which must outlive its use. Where names repeat, the first
// match wins.
const SeedCollection& DataLockerConfig::CollectionFor(const SeedCollections& collections, bool log) const {
    const std::string name = SeedList.Get();
    if (name.empty()) {
        return Size.Get() == 5 ? collections.seedCollection5 : collections.seedCollection4;
    }
    for (const SeedCollection& collection : collections.seedList) {
        if (collection.name == name) {
            if (log) {
                tivra::Log::Info("seedCollection " + collection.name);
            }
            return collection;
        }
    }
    if (log) {
        tivra::Log::Error("lookup of " + name + " failed");
    }
    return collections.seedCollection4;
}

std::vector<int> DataLockerConfig::GetSeeds(const SeedCollections& collections,
                                            Tivra3PrimeAPI::Tivra3PrimeRandom& random) const {
    if (LocalSeeds.Get() == 1) {
        return GetSeedsFromList(CollectionFor(collections, true).seeds, random);
    }
    // All three come back whatever RoundCount is, while the drawn list holds exactly RoundCount
    // seeds.
    return {SeedRound1.Get(), SeedRound2.Get(), SeedRound3.Get()};
}

std::vector<int> DataLockerConfig::GetSeedsFromList(const std::vector<int>& seeds,
                                                    Tivra3PrimeAPI::Tivra3PrimeRandom& random) const {
    const int n = int(seeds.size()), rounds = RoundCount.Get();
    // Without this check the loop below would never end once every index had been taken.
    if (rounds > n) {
        throw std::invalid_argument(tivra::Format("{0} rounds cannot take distinct seeds of {1}", rounds, n));
    }
    std::vector<int> taken, result;
    for (int round = 0; round < rounds; ++round) {
        int index = 0;
        // A repeated index is drawn again, so the number of draws taken from random varies.
        // Distinctness is by position: a list holding 7 twice can give 7 for two rounds.
        do {
            index = random.GetNextRange(0, n);
        } while (std::find(taken.begin(), taken.end(), index) != taken.end());
        taken.push_back(index);
        result.push_back(seeds[size_t(index)]);
    }
    return result;
}

}  // namespace Tivra3PrimeLexitileJumblex
