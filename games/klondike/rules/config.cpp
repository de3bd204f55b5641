/*
 * Ties the rule fields to their record keys and decides whether the resulting values describe a
 * deal that can be laid out. The constructor applies the join record, and
 * OverrideStartRecordDefaults later lays the start record over it. GameLogic asks DealError before
 * it moves anything, so a start record counts for the deal only if it has been applied by then.
 */
#include "games/klondike/rules/config.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/common/world/record_key.h"
#include "games/common/world/time_limit.h"

namespace Tivra3PrimeKlondike {

using TivProto::JoinRecordOverrideAttribute;
using TivProto::StartRecordOverrideAttribute;
using Tivra3PrimeCommon::RecordKeyOf;

DataLockerConfig::DataLockerConfig(const tivra::Value& joinRecord) {
    // Binding happens in the constructor's body because the fields exist by then and a virtual
    // call made from here reaches this class's ListFields.
    Bind(joinRecord);
}

void DataLockerConfig::ListFields(TivProto::DataLockerFields& fields) {
    fields.Add("DisplayRules", DisplayRules, JoinRecordOverrideAttribute("RULES", 0, "0,1,2"));
    fields.Add("AnyCardHTP", AnyCardHTP, JoinRecordOverrideAttribute("ACHTP", 0, "0,1"));
    fields.Add("ScoreForOpen", ScoreForOpen, StartRecordOverrideAttribute("SO", 10, "5,10,20"));
    rankPoints.List(fields);
    fields.Add("ScorePerSecondRemaining", ScorePerSecondRemaining, StartRecordOverrideAttribute("SPSR", 1, "0,1,2"));
    fields.Add("MaxTimeSeconds", MaxTimeSeconds, StartRecordOverrideAttribute("T", 300, "60,180,300,600"));
    fields.Add("PauseTime", PauseTime, StartRecordOverrideAttribute("PT", 300, "30,300"));
    fields.Add("PauseLimit", PauseLimit, StartRecordOverrideAttribute("PL", 99999, "0,3,99999"));
    fields.Add("FoundationAlreadyFull", FoundationAlreadyFull, StartRecordOverrideAttribute("FA", 0, "0,1,2"));
    fields.Add("CardsPerFlip", CardsPerFlip, StartRecordOverrideAttribute("D", 3, "1,3"));
    fields.Add("StackCount", StackCount, StartRecordOverrideAttribute("SC", 7, "7"));
    // No attribute is given here, so the field has no key of its own; OverrideStartRecordDefaults
    // sets it to 0.
    fields.Add("PreGameTimeSeconds", PreGameTimeSeconds);
    fields.Add("ScorePerNewDeck", ScorePerNewDeck, StartRecordOverrideAttribute("SN", -20, "0,-20,-50"));
    fields.Add("FreeReDeals", FreeReDeals, StartRecordOverrideAttribute("FD", 2, "0,2,99"));
    fields.Add("ShowTableau", ShowTableau, StartRecordOverrideAttribute("ST", 0, "0,1"));
    fields.Add("CardsPerSuit", CardsPerSuit, StartRecordOverrideAttribute("PPS", 13, "12,13"));
    fields.Add("SuitCount", SuitCount, StartRecordOverrideAttribute("SUC", 4, "4"));
    fields.Add("TableauMode", TableauMode, StartRecordOverrideAttribute("TM", 0, "0,1"));
    fields.Add("ColorIndex", ColorIndex, JoinRecordOverrideAttribute("CI", 0, "0,1,2,3"));
    fields.Add("SkinName", SkinName, JoinRecordOverrideAttribute("SK", "", ",skinZWDefault"));
}

void DataLockerConfig::OverrideStartRecordDefaults(const tivra::Value& startRecord) {
    rankPoints.SetAll(kFixedRankPoints);
    PreGameTimeSeconds.Set(0);
    DataLockerBase::OverrideStartRecordDefaults(startRecord);
}

// Stops at the first rule broken, and the order matters: FoundationAlreadyFull is measured against
// a CardsPerSuit that has already passed. Messages put the record key before the value.
std::string DataLockerConfig::DealError() const {
    const int sc = StackCount, pps = CardsPerSuit, suc = SuitCount, fa = FoundationAlreadyFull, d = CardsPerFlip;
    if (sc < 1 || sc > 7) {
        return tivra::Format("{1} {0} is outside 1 to 7", sc, RecordKeyOf(*this, &StackCount));
    }
    if (pps < 1 || pps > 13) {
        return tivra::Format("{1} {0} is outside 1 to 13", pps, RecordKeyOf(*this, &CardsPerSuit));
    }
    if (suc < 1 || suc > 4) {
        return tivra::Format("{1} {0} is outside 1 to 4", suc, RecordKeyOf(*this, &SuitCount));
    }
    if (fa < 0 || fa > pps) {
        return tivra::Format("{2} {0} is outside 0 to {1}", fa, pps, RecordKeyOf(*this, &FoundationAlreadyFull));
    }
    if (d < 1) {
        return tivra::Format("{1} {0} is below 1", d, RecordKeyOf(*this, &CardsPerFlip));
    }
    // Seven columns take 1 + 2 + ... + 7 = 28 cards, and each full rank takes one card from each
    // of four suits. With 12 cards in 4 suits and 2 full ranks, 48 - 8 = 40 passes and leaves 12
    // for the stock; 6 cards in 4 suits give 24 and fail.
    if (pps * suc - 4 * fa < 28) {
        return tivra::Format("{0} cards cannot fill the tableau", pps * suc - 4 * fa);
    }
    return Tivra3PrimeCommon::TimeLimitError(RecordKeyOf(*this, &MaxTimeSeconds), MaxTimeSeconds);
}

}  // namespace Tivra3PrimeKlondike
