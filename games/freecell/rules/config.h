#pragma once
// Every value a tournament may vary, bound to keys of the join and start records. ListFields() lists each field
// once with its key and default; it serves the binder, the current-values report and the launcher's editor.

#include <string>

#include "framework/core/data_locker_base.h"

namespace Tivra3PrimeSolitaireFreecell {

using TivProto::DataLockerDeferred;
using TivProto::DataLockerDouble;
using TivProto::DataLockerInt;
using TivProto::DataLockerString;

class DataLockerConfig : public TivProto::DataLockerBase {
public:
    // The most extra cells the board has room for.
    static constexpr int kMaxExtraCells = 4;

    // Every field starts at 0 or empty, then takes its binding's default and the join record's value.
    explicit DataLockerConfig(const tivra::Value& joinRecord);
    // Fixes the per-rank points and the study time, then copies the start record's keys that are present.
    void OverrideStartRecordDefaults(const tivra::Value& startRecord) override;

    // The foundation points of a rank 0 (Ace) .. 12 (King); anything else logs and gives 0.
    int GetScoreForFoundationCard(int rank) const;
    // Why this configuration cannot make a deal, or empty when it can.
    std::string DealError() const;
    // Extra cells as the deal makes them: a negative count makes none.
    int ExtraCells() const { return ExtraCellCount > 0 ? int(ExtraCellCount) : 0; }

    DataLockerInt GameMode{DataLockerDeferred{}};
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
    DataLockerInt TimeScore{DataLockerDeferred{}};
    DataLockerDouble MaxTimeSeconds{DataLockerDeferred{}};
    DataLockerInt ExtraCellCount{DataLockerDeferred{}};
    DataLockerInt FoundationAlreadyFull{DataLockerDeferred{}};
    DataLockerInt CardsPerSuit{DataLockerDeferred{}};
    DataLockerDouble PreGameTimeSeconds{DataLockerDeferred{}};
    DataLockerString SkinName{DataLockerDeferred{}};

    static constexpr int kScoreForOpen = 50;
    static constexpr int kRankPoints[13] = {200, 100, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
    static constexpr double kPreGameTimeSeconds = 30;

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;

private:
    DataLockerInt* RankField(int rank);
    const DataLockerInt* RankField(int rank) const;
};

}  // namespace Tivra3PrimeSolitaireFreecell
