#pragma once
// Every rule a tournament may vary, bound to keys of the join and start records. ListFields() lists each field
// once with its key and default; it serves the binder, the current-values report and the launcher's editor.

#include <string>

#include "framework/core/data_locker_base.h"

namespace Tivra3PrimeKlondike {

using TivProto::DataLockerBool;
using TivProto::DataLockerDeferred;
using TivProto::DataLockerDouble;
using TivProto::DataLockerInt;
using TivProto::DataLockerString;

class DataLockerConfig : public TivProto::DataLockerBase {
public:
    // Every field starts at 0, false or empty, then takes its binding's default and the join record's value.
    explicit DataLockerConfig(const tivra::Value& joinRecord);
    // Fixes the per-rank points, then copies the start record's keys that are present.
    void OverrideStartRecordDefaults(const tivra::Value& startRecord) override;

    // The foundation points of a rank index 0 .. 12; anything else logs and gives 0.
    int GetScoreForFoundationCard(int rank) const;
    // Why this configuration cannot make a deal, or empty when it can.
    std::string DealError() const;

    DataLockerInt DisplayRules{DataLockerDeferred{}};
    DataLockerBool AnyCardHTP{DataLockerDeferred{}};
    DataLockerInt ScoreForOpen{DataLockerDeferred{}};
    DataLockerInt ScoreForAce{DataLockerDeferred{}};
    DataLockerInt ScoreForTwo{DataLockerDeferred{}};
    DataLockerInt ScoreForThree{DataLockerDeferred{}};
    DataLockerInt ScoreForFour{DataLockerDeferred{}};
    DataLockerInt ScoreForFive{DataLockerDeferred{}};
    DataLockerInt ScoreForSix{DataLockerDeferred{}};
    DataLockerInt ScoreForSeven{DataLockerDeferred{}};
    DataLockerInt ScoreForEight{DataLockerDeferred{}};
    DataLockerInt ScoreForNine{DataLockerDeferred{}};
    DataLockerInt ScoreForTen{DataLockerDeferred{}};
    DataLockerInt ScoreForJack{DataLockerDeferred{}};
    DataLockerInt ScoreForQueen{DataLockerDeferred{}};
    DataLockerInt ScoreForKing{DataLockerDeferred{}};
    DataLockerInt ScorePerSecondRemaining{DataLockerDeferred{}};
    DataLockerDouble MaxTimeSeconds{DataLockerDeferred{}};
    DataLockerDouble PauseTime{DataLockerDeferred{}};
    DataLockerInt PauseLimit{DataLockerDeferred{}};
    DataLockerInt FoundationAlreadyFull{DataLockerDeferred{}};
    DataLockerInt CardsPerFlip{DataLockerDeferred{}};
    DataLockerInt StackCount{DataLockerDeferred{}};
    DataLockerDouble PreGameTimeSeconds{DataLockerDeferred{}};
    DataLockerInt ScorePerNewDeck{DataLockerDeferred{}};
    DataLockerInt FreeReDeals{DataLockerDeferred{}};
    DataLockerBool ShowTableau{DataLockerDeferred{}};
    DataLockerInt CardsPerSuit{DataLockerDeferred{}};
    DataLockerInt SuitCount{DataLockerDeferred{}};
    DataLockerInt TableauMode{DataLockerDeferred{}};
    DataLockerInt ColorIndex{DataLockerDeferred{}};
    DataLockerString SkinName{DataLockerDeferred{}};

    static constexpr int kFixedRankPoints[13] = {50, 45, 40, 35, 30, 25, 20, 15, 10, 5, 5, 5, 5};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;

private:
    DataLockerInt* RankField(int rank);
    const DataLockerInt* RankField(int rank) const;
};

}  // namespace Tivra3PrimeKlondike
