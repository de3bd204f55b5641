/*
 * Gives the settings their start-record keys, defaults and choices, then checks whether they can
 * make a deal. Construction binds the join record; OverrideStartRecordDefaults later applies the
 * start record to the same fields. DealError reads whatever the fields hold at that moment, so its
 * answer covers only the records applied so far.
 */
#include "games/pyramid/rules/config.h"

#include "engine/core/format.h"
#include "games/common/world/record_key.h"
#include "games/common/world/time_limit.h"

namespace Tivra3PrimeStonerise {

using TivProto::StartRecordOverrideAttribute;
using Tivra3PrimeCommon::RecordKeyOf;

GameDataLocker::GameDataLocker(const tivra::Value& joinRecord) {
    // Bind runs in this body, after the fields are constructed, so a virtual call from it reaches
    // this class's ListFields.
    Bind(joinRecord);
}

void GameDataLocker::ListFields(TivProto::DataLockerFields& fields) {
    fields.Add("ScoreForMatch", ScoreForMatch);
    fields.Add("MaxCombo", MaxCombo, StartRecordOverrideAttribute("MC", 5, "3,5,8"));
    fields.Add("ScorePerRemainingStock", ScorePerRemainingStock);
    fields.Add("ScorePerNewDeck", ScorePerNewDeck, StartRecordOverrideAttribute("SPND", -50, "0,-50"));
    fields.Add("MaxTimeSeconds", MaxTimeSeconds, StartRecordOverrideAttribute("T", 240, "60,240,300"));
    fields.Add("PreGameTimeSeconds", PreGameTimeSeconds, StartRecordOverrideAttribute("PGT", 62, "0,62"));
    fields.Add("ScorePerSecondRemaining", ScorePerSecondRemaining, StartRecordOverrideAttribute("PPSR", 6, "0,6"));
    fields.Add("KingCount", KingCount, StartRecordOverrideAttribute("KC", 4, "0,4"));
    fields.Add("PairsPerSuit", PairsPerSuit, StartRecordOverrideAttribute("PPS", 6, "4,5,6"));
    fields.Add("SuitCount", SuitCount, StartRecordOverrideAttribute("SC", 4, "3,4"));
    fields.Add("PyramidRows", PyramidRows, StartRecordOverrideAttribute("PR", 7, "5,6,7"));
    fields.Add("PyramidShape", PyramidShape, StartRecordOverrideAttribute("PS", 0, "0,1"));
    fields.Add("WinGameBonus", WinGameBonus);
    fields.Add("DailyScore", DailyScore, StartRecordOverrideAttribute("DAILYSCORE", 0, "0,3000"));
}

void GameDataLocker::OverrideStartRecordDefaults(const tivra::Value& startRecord) {
    // These three are listed without a key, so their values come from here: 50 a match, 50 a
    // remaining stock stone, 500 for a win.
    ScoreForMatch.Set(50);
    ScorePerRemainingStock.Set(50);
    WinGameBonus.Set(500);
    DataLockerBase::OverrideStartRecordDefaults(startRecord);
}

int GameDataLocker::PyramidTotal() const {
    const int rows = PyramidRows;
    // Seven rows give 7 * 8 / 2 = 28; zero or negative rows give 0.
    return rows > 0 ? rows * (rows + 1) / 2 : 0;
}

std::string GameDataLocker::DealError() const {
    // The ranges come first, so the stone count below multiplies only small, non-negative numbers.
    const int rows = PyramidRows, pps = PairsPerSuit, suits = SuitCount, kings = KingCount;
    if (rows < 1 || rows > kMaxRows) {
        return tivra::Format("{2} {0} is outside 1 to {1}", rows, kMaxRows, RecordKeyOf(*this, &PyramidRows));
    }
    if (pps < 1 || pps > kArtPairs) {
        return tivra::Format("{2} {0} is outside 1 to {1}", pps, kArtPairs, RecordKeyOf(*this, &PairsPerSuit));
    }
    if (suits < 0 || suits > kMaxSuits) {
        return tivra::Format("{2} {0} is outside 0 to {1}", suits, kMaxSuits, RecordKeyOf(*this, &SuitCount));
    }
    if (kings < 0 || kings > kMaxKings) {
        return tivra::Format("{2} {0} is outside 0 to {1}", kings, kMaxKings, RecordKeyOf(*this, &KingCount));
    }
    // The defaults make 4 * 2 * 6 + 4 = 52 stones for 28 places. Three suits of four pairs without
    // kings make 24, which fails with seven rows.
    if (StoneCount() < PyramidTotal()) {
        return tivra::Format("{0} stones cannot fill a pyramid of {1}", StoneCount(), PyramidTotal());
    }
    return Tivra3PrimeCommon::TimeLimitError(RecordKeyOf(*this, &MaxTimeSeconds), MaxTimeSeconds);
}

}  // namespace Tivra3PrimeStonerise
