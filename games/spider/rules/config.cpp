/*
 * Binds the rule numbers to their record keys and decides whether they make a deal. The
 * constructor fills the fields from the join record; DealError then checks them, and the game's
 * constructor throws when the answer is not empty. DrawPileCount trims the wished number of piles
 * to what the deck can supply.
 */
#include "games/spider/rules/config.h"

#include "engine/core/format.h"
#include "games/common/world/record_key.h"
#include "games/common/world/time_limit.h"

namespace Tivra3PrimeSpider {

using TivProto::JoinRecordOverrideAttribute;
using TivProto::StartRecordOverrideAttribute;
using Tivra3PrimeCommon::RecordKeyOf;

DataLockerConfig::DataLockerConfig(const tivra::Value& joinRecord) {
    Bind(joinRecord);
}

void DataLockerConfig::ListFields(TivProto::DataLockerFields& fields) {
    fields.Add("MaxTimeSeconds", MaxTimeSeconds, StartRecordOverrideAttribute("T", 600, "300,600"));
    fields.Add("PauseTime", PauseTime, StartRecordOverrideAttribute("PT", 300, "30,300"));
    fields.Add("PreGameTimeSeconds", PreGameTimeSeconds);
    fields.Add("SkinName", SkinName, JoinRecordOverrideAttribute("SK", "", ",skinPNDefault"));
    fields.Add("GameMode", GameMode, JoinRecordOverrideAttribute("GM", 0, "0,1,2"));
    fields.Add("ScoreForOpen", ScoreForOpen, StartRecordOverrideAttribute("SO", 25, "10,25"));
    fields.Add("ScoreForSequence", ScoreForSequence, StartRecordOverrideAttribute("SS", 100, "100,200"));
    fields.Add("UnusedBonusColumnScore", UnusedBonusColumnScore, StartRecordOverrideAttribute("UBCS", 100, "0,100"));
    fields.Add("TimeScore", TimeScore, StartRecordOverrideAttribute("TS", 1, "0,1,2"));
    fields.Add("StackCount", StackCount, JoinRecordOverrideAttribute("SC", 8, "6,8,10"));
    fields.Add("BonusStackCount", BonusStackCount, JoinRecordOverrideAttribute("BSC", 1, "0,1,2"));
    fields.Add("DrawPileQuantity", DrawPileQuantity, StartRecordOverrideAttribute("DPQ", 5, "3,5"));
    fields.Add("MaxSequences", MaxSequences, StartRecordOverrideAttribute("MS", 6, "4,6,8"));
    fields.Add("DistinctSuits", DistinctSuits, JoinRecordOverrideAttribute("DS", 1, "1,2,4"));
    fields.Add("HighestRank", HighestRank, StartRecordOverrideAttribute("HR", 13, "10,13"));
}

int DataLockerConfig::DrawPileCount() const {
    const int sc = StackCount;
    // Guards the division below, because this can be called on a configuration that DealError
    // would refuse.
    if (sc < 1) {
        return 0;
    }
    // One card per column is set aside, then each pile takes one card per column. With 4 runs of
    // 10 ranks and 10 columns, (40 - 10) / 10 is 3, so a wish for 5 piles yields 3.
    const int room = (DeckSize() - sc) / sc;
    return std::max(0, std::min<int>(DrawPileQuantity, room));
}

std::string DataLockerConfig::DealError() const {
    const int ds = DistinctSuits, hr = HighestRank, sc = StackCount, ms = MaxSequences, bsc = BonusStackCount,
              dpq = DrawPileQuantity;
    // CreateDeck gives each suit a block of 13 values from 39 downwards, so a fifth suit would
    // produce negative cards, and a rank above 13 would run into the next block.
    if (ds < 1 || ds > 4) {
        return tivra::Format("{1} {0} is outside 1 to 4", ds, RecordKeyOf(*this, &DistinctSuits));
    }
    if (hr < 1 || hr > 13) {
        return tivra::Format("{1} {0} is outside 1 to 13", hr, RecordKeyOf(*this, &HighestRank));
    }
    if (sc < 1) {
        return tivra::Format("{1} {0} is below 1", sc, RecordKeyOf(*this, &StackCount));
    }
    if (ms < 1) {
        return tivra::Format("{1} {0} is below 1", ms, RecordKeyOf(*this, &MaxSequences));
    }
    if (bsc < 0) {
        return tivra::Format("{1} {0} is below 0", bsc, RecordKeyOf(*this, &BonusStackCount));
    }
    if (dpq < 0) {
        return tivra::Format("{1} {0} is below 0", dpq, RecordKeyOf(*this, &DrawPileQuantity));
    }
    // Past these the columns would not fit on any screen; the deck stays small enough to pool.
    if (sc > 20 || bsc > 4 || ms > 20) {
        return tivra::Format("{3} {0}, {4} {1} or {5} {2} is too large", sc, bsc, ms, RecordKeyOf(*this, &StackCount),
                             RecordKeyOf(*this, &BonusStackCount), RecordKeyOf(*this, &MaxSequences));
    }
    // The limits above have passed, so the deck is at most 20 * 13 = 260 cards. Bonus columns do
    // not count, as the deal leaves them empty. A large draw pile wish is no error, because
    // DrawPileCount trims it.
    if (DeckSize() < sc) {
        return tivra::Format("{0} cards cannot fill {1} columns", DeckSize(), sc);
    }
    return Tivra3PrimeCommon::TimeLimitError(RecordKeyOf(*this, &MaxTimeSeconds), MaxTimeSeconds);
}

}  // namespace Tivra3PrimeSpider
