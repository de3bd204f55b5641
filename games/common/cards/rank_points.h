#pragma once
// The foundation points of the thirteen ranks as a card game's configuration record holds them: a field a rank,
// listed under its own name, and looked up by the rank's index. A record declares one where the ranks' fields
// belong in its order, since each field takes its value slot as it is made.

#include <array>

#include "framework/core/data_locker_base.h"

namespace Tivra3PrimeCommon {

struct RankPoints {
    static constexpr int kRanks = 13;

    TivProto::DataLockerInt ScoreForAce{0};
    TivProto::DataLockerInt ScoreForTwo{0};
    TivProto::DataLockerInt ScoreForThree{0};
    TivProto::DataLockerInt ScoreForFour{0};
    TivProto::DataLockerInt ScoreForFive{0};
    TivProto::DataLockerInt ScoreForSix{0};
    TivProto::DataLockerInt ScoreForSeven{0};
    TivProto::DataLockerInt ScoreForEight{0};
    TivProto::DataLockerInt ScoreForNine{0};
    TivProto::DataLockerInt ScoreForTen{0};
    TivProto::DataLockerInt ScoreForJack{0};
    TivProto::DataLockerInt ScoreForQueen{0};
    TivProto::DataLockerInt ScoreForKing{0};

    // Rank 0 (Ace) .. 12 (King); nullptr for anything else.
    TivProto::DataLockerInt* Field(int rank);
    const TivProto::DataLockerInt* Field(int rank) const;
    // The points of rank 0 (Ace) .. 12 (King); anything else logs and gives 0.
    int For(int rank) const;
    void SetAll(const std::array<int, kRanks>& points);
    // Lists the thirteen fields, Ace first, under their names and with no record key: the game fixes them.
    void List(TivProto::DataLockerFields& fields);
};

}  // namespace Tivra3PrimeCommon
