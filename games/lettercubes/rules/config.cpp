/*
 * Turns the join and start records into the values a match is played with. The constructor binds
 * the join record; OverrideStartRecordDefaults() later drops times that cannot be used, lets the
 * base class apply the rest, and keeps an error if a time still cannot be played. Dictionary(),
 * Rules() and WordLength() put three settings into range as they are read, leaving the fields
 * themselves as bound.
 */
#include "games/lettercubes/rules/config.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/common/world/record_key.h"
#include "games/common/world/time_limit.h"

namespace Tivra3PrimeLexitileCubes {

using TivProto::JoinRecordOverrideAttribute;
using TivProto::StartRecordOverrideAttribute;
using Tivra3PrimeCommon::RecordKeyOf;

DataLockerConfig::DataLockerConfig(const tivra::Value& joinRecord) {
    // Called from this constructor's body: from the base's own constructor a virtual call would
    // not reach this class's ListFields(), and this class's fields would not exist yet.
    Bind(joinRecord);
}

void DataLockerConfig::ListFields(TivProto::DataLockerFields& fields) {
    fields.Add("DisplayRules", DisplayRules, JoinRecordOverrideAttribute("RULES", 0, "0,1,2"));
    fields.Add("MaxTimeSeconds", MaxTimeSeconds, StartRecordOverrideAttribute("T", 240, "90,120,240"));
    fields.Add("PreGameTimeSeconds", PreGameTimeSeconds, StartRecordOverrideAttribute("PGT", 3, "0,3,10"));
    fields.Add("ScorePerSecondRemaining", ScorePerSecondRemaining, StartRecordOverrideAttribute("SPSR", 0, "0,2,10"));
    fields.Add("CubeHP", CubeHP, JoinRecordOverrideAttribute("CHP", 3, "1,2,3"));
    fields.Add("NewMode", NewMode, JoinRecordOverrideAttribute("NEW", 1, "0,1"));
    fields.Add("DestroyCubeOn", DestroyCubeOn, StartRecordOverrideAttribute("DC", 0, "0,1"));
    fields.Add("MaxWordLength", MaxWordLength, StartRecordOverrideAttribute("ML", 8, "5,6,7,8"));
    fields.Add("DoubleTapToSubmitDefault", DoubleTapToSubmitDefault, JoinRecordOverrideAttribute("DT", 0, "0,1"));
    fields.Add("TimeAddedPerScore", TimeAddedPerScore, JoinRecordOverrideAttribute("TA", 0.0, "0,0.25,0.5"));
    fields.Add("DictionaryIndex", DictionaryIndex, JoinRecordOverrideAttribute("D", 0, "0,1"));
    fields.Add("DictionaryHash", DictionaryHash);
}

void DataLockerConfig::OverrideStartRecordDefaults(const tivra::Value& startRecord) {
    const int d = DictionaryIndex;
    if (d != 0 && d != 1) {
        tivra::Log::Error(tivra::Format("unexpected value for dictionary index {0}", d));
    }
    // A clock that is no positive number plays the default, as in every game; a pregame of 0 is no pregame.
    const std::string timeKey = RecordKeyOf(*this, &MaxTimeSeconds);
    const std::string pregameKey = RecordKeyOf(*this, &PreGameTimeSeconds);
    tivra::Value usable = Tivra3PrimeCommon::WithUsableTimeLimit(startRecord, timeKey);
    // `pregame` points into `usable`, so the warning has to read it before the erase below
    // destroys it.
    if (const tivra::Value* pregame = usable.IsObject() ? usable.Find(pregameKey) : nullptr) {
        const double seconds = Tivra3PrimeCommon::TimeLimitSeconds(*pregame);
        // The negated test catches NaN as well as negatives: -5 is erased and the default of 3
        // plays, while 0 is kept.
        if (!(seconds >= 0)) {
            tivra::Log::Warning("the start record's " + pregameKey + " of " + tivra::ToJson(*pregame) +
                                " is not a number of seconds; the game plays its default pregame");
            usable.AsObject().erase(pregameKey);
        }
    }
    DataLockerBase::OverrideStartRecordDefaults(usable);
    // Longer than a day overflows the clock's whole seconds: the launch ends instead.
    startError = Tivra3PrimeCommon::TimeLimitError(timeKey, MaxTimeSeconds);
    const double pregame = PreGameTimeSeconds;
    // Checked only after the base has applied the record, so on the values to be played; an error
    // of the clock is kept over one of the pregame.
    if (startError.empty() && pregame != 0) {
        startError = Tivra3PrimeCommon::TimeLimitError(pregameKey, pregame);
    }
    const int length = MaxWordLength;
    if (length < 2 || length > kLongestWord) {
        tivra::Log::Warning(tivra::Format("{0} {1} is outside 2 to {2}; words of up to {2} letters are played",
                                          RecordKeyOf(*this, &MaxWordLength), length, kLongestWord));
    }
}

int DataLockerConfig::Dictionary() const {
    const int d = DictionaryIndex;
    return d >= 0 && d < kDictionaryCount ? d : 0;
}

int DataLockerConfig::Rules() const {
    const int r = DisplayRules;
    return r >= 0 && r < kRulesCount ? r : 0;
}

int DataLockerConfig::WordLength() const {
    const int length = MaxWordLength;
    // A limit that is too short also becomes the longest, not the nearest bound: 1 and 12 both
    // give 8, while 5 stays 5.
    return length >= 2 && length <= kLongestWord ? length : kLongestWord;
}

}  // namespace Tivra3PrimeLexitileCubes
