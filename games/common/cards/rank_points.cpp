/*
 * Ties a rank index to one of thirteen named score fields. Reading, setting and listing all reach
 * the fields through the same index lookup, so its table order, Ace first, decides which rank a
 * number means.
 */
#include "games/common/cards/rank_points.h"

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace Tivra3PrimeCommon {

TivProto::DataLockerInt* RankPoints::Field(int rank) {
    TivProto::DataLockerInt* all[kRanks] = {&ScoreForAce,  &ScoreForTwo,   &ScoreForThree, &ScoreForFour, &ScoreForFive,
                                            &ScoreForSix,  &ScoreForSeven, &ScoreForEight, &ScoreForNine, &ScoreForTen,
                                            &ScoreForJack, &ScoreForQueen, &ScoreForKing};
    return rank >= 0 && rank < kRanks ? all[rank] : nullptr;
}

// The cast is sound because the other overload just takes addresses, and the result is again a
// pointer to const.
const TivProto::DataLockerInt* RankPoints::Field(int rank) const {
    return const_cast<RankPoints*>(this)->Field(rank);
}

int RankPoints::For(int rank) const {
    const TivProto::DataLockerInt* field = Field(rank);
    if (!field) {
        tivra::Log::Error(tivra::Format("unexpected card value {0}", rank));
        return 0;
    }
    return *field;
}

void RankPoints::SetAll(const std::array<int, kRanks>& points) {
    for (int r = 0; r < kRanks; ++r) {
        // No null check is needed: r stays within 0 .. 12, where the lookup has a field.
        Field(r)->Set(points[size_t(r)]);
    }
}

void RankPoints::List(TivProto::DataLockerFields& fields) {
    // Must keep the order of the table in Field, or a value would be listed under another rank's
    // name.
    static const char* const kNames[kRanks] = {"ScoreForAce",  "ScoreForTwo", "ScoreForThree", "ScoreForFour",
                                               "ScoreForFive", "ScoreForSix", "ScoreForSeven", "ScoreForEight",
                                               "ScoreForNine", "ScoreForTen", "ScoreForJack",  "ScoreForQueen",
                                               "ScoreForKing"};
    for (int r = 0; r < kRanks; ++r) {
        fields.Add(kNames[r], *Field(r));
    }
}

}  // namespace Tivra3PrimeCommon
