/*
 * Binds the game's settings to record keys and decides whether they can make a deal. The
 * constructor binds the join record through ListFields(); OverrideStartRecordDefaults() later sets
 * the fixed points and study time and applies the start record. DealError() reads the resulting
 * values, so it must come after both for its answer to cover the final settings; GameLogic refuses
 * to be built when it returns a text.
 */
#include "games/freecell/rules/config.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/common/world/record_key.h"
#include "games/common/world/time_limit.h"

namespace Tivra3PrimeSolitaireFreecell {

using TivProto::JoinRecordOverrideAttribute;
using TivProto::StartRecordOverrideAttribute;
using Tivra3PrimeCommon::RecordKeyOf;

DataLockerConfig::DataLockerConfig(const tivra::Value& joinRecord) {
    // Called in the body, when the fields exist and a virtual call reaches this class's
    // ListFields().
    Bind(joinRecord);
}

void DataLockerConfig::ListFields(TivProto::DataLockerFields& fields) {
    fields.Add("GameMode", GameMode, JoinRecordOverrideAttribute("GM", 0, "0,1,2"));
    fields.Add("ScoreForOpen", ScoreForOpen);
    rankPoints.List(fields);
    fields.Add("TimeScore", TimeScore, StartRecordOverrideAttribute("TS", 6, "3,6,10"));
    fields.Add("MaxTimeSeconds", MaxTimeSeconds, StartRecordOverrideAttribute("T", 300, "120,180,300,600"));
    fields.Add("ExtraCellCount", ExtraCellCount, StartRecordOverrideAttribute("XC", 4, "0,2,4"));
    fields.Add("FoundationAlreadyFull", FoundationAlreadyFull, StartRecordOverrideAttribute("FA", 0, "0,1,2"));
    fields.Add("CardsPerSuit", CardsPerSuit, StartRecordOverrideAttribute("CPS", 13, "13"));
    fields.Add("PreGameTimeSeconds", PreGameTimeSeconds);
    fields.Add("SkinName", SkinName, JoinRecordOverrideAttribute("SK", "", ",skinZorwickDefault"));
}

void DataLockerConfig::OverrideStartRecordDefaults(const tivra::Value& startRecord) {
    // The fixed values go in before the base class applies the record.
    ScoreForOpen.Set(kScoreForOpen);
    rankPoints.SetAll(kRankPoints);
    PreGameTimeSeconds.Set(kPreGameTimeSeconds);
    DataLockerBase::OverrideStartRecordDefaults(startRecord);
}

std::string DataLockerConfig::DealError() const {
    const int cps = CardsPerSuit;
    // The deck's values index the card art, which has thirteen ranks a suit.
    if (cps < 1 || cps > 13) {
        return tivra::Format("{1} {0} is outside 1 to 13", cps, RecordKeyOf(*this, &CardsPerSuit));
    }
    // Only the upper end is checked: 5 is refused, while -2 passes and ExtraCells() turns it into
    // 0.
    if (int(ExtraCellCount) > kMaxExtraCells) {
        return tivra::Format("{2} {0} is above {1}", int(ExtraCellCount), kMaxExtraCells,
                             RecordKeyOf(*this, &ExtraCellCount));
    }
    const double t = MaxTimeSeconds;
    // The finite test is needed beside the comparison, because NaN <= 0 is false and would pass.
    if (!std::isfinite(t) || t <= 0) {
        return RecordKeyOf(*this, &MaxTimeSeconds) + " is not a positive number of seconds";
    }
    return Tivra3PrimeCommon::TimeLimitError(RecordKeyOf(*this, &MaxTimeSeconds), t);
}

}  // namespace Tivra3PrimeSolitaireFreecell
