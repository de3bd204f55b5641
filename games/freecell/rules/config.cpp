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
    Bind(joinRecord);
}

void DataLockerConfig::ListFields(TivProto::DataLockerFields& fields) {
    fields.Add("GameMode", GameMode, JoinRecordOverrideAttribute("GM", 0, "0,1,2"));
    fields.Add("ScoreForOpen", ScoreForOpen);
    const char* rankNames[13] = {"ScoreForAce",  "ScoreForTwo",   "ScoreForThree", "ScoreForFour", "ScoreForFive",
                                 "ScoreForSix",  "ScoreForSeven", "ScoreForEight", "ScoreForNine", "ScoreForTen",
                                 "ScoreForJack", "ScoreForQueen", "ScoreForKing"};
    for (int r = 0; r < 13; ++r) {
        fields.Add(rankNames[r], *RankField(r));
    }
    fields.Add("TimeScore", TimeScore, StartRecordOverrideAttribute("TS", 6, "3,6,10"));
    fields.Add("MaxTimeSeconds", MaxTimeSeconds, StartRecordOverrideAttribute("T", 300, "120,180,300,600"));
    fields.Add("ExtraCellCount", ExtraCellCount, StartRecordOverrideAttribute("XC", 4, "0,2,4"));
    fields.Add("FoundationAlreadyFull", FoundationAlreadyFull, StartRecordOverrideAttribute("FA", 0, "0,1,2"));
    fields.Add("CardsPerSuit", CardsPerSuit, StartRecordOverrideAttribute("CPS", 13, "13"));
    fields.Add("PreGameTimeSeconds", PreGameTimeSeconds);
    fields.Add("SkinName", SkinName, JoinRecordOverrideAttribute("SK", "", ",skinZorwickDefault"));
}

DataLockerInt* DataLockerConfig::RankField(int rank) {
    DataLockerInt* all[13] = {&ScoreForAce,  &ScoreForTwo,   &ScoreForThree, &ScoreForFour, &ScoreForFive,
                              &ScoreForSix,  &ScoreForSeven, &ScoreForEight, &ScoreForNine, &ScoreForTen,
                              &ScoreForJack, &ScoreForQueen, &ScoreForKing};
    return rank >= 0 && rank < 13 ? all[rank] : nullptr;
}

const DataLockerInt* DataLockerConfig::RankField(int rank) const {
    return const_cast<DataLockerConfig*>(this)->RankField(rank);
}

void DataLockerConfig::OverrideStartRecordDefaults(const tivra::Value& startRecord) {
    ScoreForOpen.Set(kScoreForOpen);
    for (int r = 0; r < 13; ++r) {
        RankField(r)->Set(kRankPoints[r]);
    }
    PreGameTimeSeconds.Set(kPreGameTimeSeconds);
    DataLockerBase::OverrideStartRecordDefaults(startRecord);
}

int DataLockerConfig::GetScoreForFoundationCard(int rank) const {
    const DataLockerInt* field = RankField(rank);
    if (!field) {
        tivra::Log::Error(tivra::Format("unexpected card value {0}", rank));
        return 0;
    }
    return *field;
}

std::string DataLockerConfig::DealError() const {
    const int cps = CardsPerSuit;
    // The deck's values index the card art, which has thirteen ranks a suit.
    if (cps < 1 || cps > 13) {
        return tivra::Format("{1} {0} is outside 1 to 13", cps, RecordKeyOf(*this, &CardsPerSuit));
    }
    if (int(ExtraCellCount) > kMaxExtraCells) {
        return tivra::Format("{2} {0} is above {1}", int(ExtraCellCount), kMaxExtraCells,
                             RecordKeyOf(*this, &ExtraCellCount));
    }
    const double t = MaxTimeSeconds;
    if (!std::isfinite(t) || t <= 0) {
        return RecordKeyOf(*this, &MaxTimeSeconds) + " is not a positive number of seconds";
    }
    return Tivra3PrimeCommon::TimeLimitError(RecordKeyOf(*this, &MaxTimeSeconds), t);
}

}  // namespace Tivra3PrimeSolitaireFreecell
