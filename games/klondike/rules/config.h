#pragma once
// Every rule a tournament may vary, bound to keys of the join and start records. A field's key, default and the
// launcher's choices are written once, in ListFields(), which serves the binder, the current-values report, the
// launcher's editor and the errors that name a key.

#include <array>
#include <string>

#include "framework/core/data_locker_base.h"
#include "games/common/cards/rank_points.h"

namespace Tivra3PrimeKlondike {

using TivProto::DataLockerBool;
using TivProto::DataLockerDouble;
using TivProto::DataLockerInt;
using TivProto::DataLockerString;

class DataLockerConfig : public TivProto::DataLockerBase {
public:
    // Every field starts at 0, false or empty, then takes its binding's default and the join record's value.
    explicit DataLockerConfig(const tivra::Value& joinRecord);
    // Fixes the per-rank points, then copies the start record's keys that are present.
    void OverrideStartRecordDefaults(const tivra::Value& startRecord) override;

    // The foundation points of a rank 0 (Ace) .. 12 (King); anything else logs and gives 0.
    int GetScoreForFoundationCard(int rank) const { return rankPoints.For(rank); }
    // Why this configuration cannot make a deal, or empty when it can.
    std::string DealError() const;

    DataLockerInt DisplayRules{0};
    DataLockerBool AnyCardHTP{false};
    DataLockerInt ScoreForOpen{0};
    // The foundation points of the ranks, fixed by the game; their fields' slots follow ScoreForOpen's.
    Tivra3PrimeCommon::RankPoints rankPoints;
    DataLockerInt ScorePerSecondRemaining{0};
    DataLockerDouble MaxTimeSeconds{0};
    DataLockerDouble PauseTime{0};
    DataLockerInt PauseLimit{0};
    DataLockerInt FoundationAlreadyFull{0};
    DataLockerInt CardsPerFlip{0};
    DataLockerInt StackCount{0};
    DataLockerDouble PreGameTimeSeconds{0};
    DataLockerInt ScorePerNewDeck{0};
    DataLockerInt FreeReDeals{0};
    DataLockerBool ShowTableau{false};
    DataLockerInt CardsPerSuit{0};
    DataLockerInt SuitCount{0};
    DataLockerInt TableauMode{0};
    DataLockerInt ColorIndex{0};
    DataLockerString SkinName{""};

    static constexpr std::array<int, 13> kFixedRankPoints = {50, 45, 40, 35, 30, 25, 20, 15, 10, 5, 5, 5, 5};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;
};

}  // namespace Tivra3PrimeKlondike
