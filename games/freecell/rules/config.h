#pragma once
// Every value a tournament may vary, bound to keys of the join and start records. A field's key, default and the
// launcher's choices are written once, in ListFields(), which serves the binder, the current-values report, the
// launcher's editor and the errors that name a key.

#include <array>
#include <string>

#include "framework/core/data_locker_base.h"
#include "games/common/cards/rank_points.h"

namespace Tivra3PrimeSolitaireFreecell {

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
    int GetScoreForFoundationCard(int rank) const { return rankPoints.For(rank); }
    // Why this configuration cannot make a deal, or empty when it can.
    std::string DealError() const;
    // Extra cells as the deal makes them: a negative count makes none.
    int ExtraCells() const { return ExtraCellCount > 0 ? int(ExtraCellCount) : 0; }

    // In the order they take their value slots; each one's key and default are in ListFields().
    DataLockerInt GameMode{0};
    DataLockerInt ScoreForOpen{0};
    // The foundation points of the ranks, fixed by the game; their fields' slots follow ScoreForOpen's.
    Tivra3PrimeCommon::RankPoints rankPoints;
    DataLockerInt TimeScore{0};
    DataLockerInt ExtraCellCount{0};
    DataLockerInt FoundationAlreadyFull{0};
    DataLockerInt CardsPerSuit{0};
    DataLockerDouble MaxTimeSeconds{0};
    DataLockerDouble PreGameTimeSeconds{0};
    DataLockerString SkinName{""};

    static constexpr int kScoreForOpen = 50;
    static constexpr std::array<int, 13> kRankPoints = {200, 100, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
    static constexpr double kPreGameTimeSeconds = 30;

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;
};

}  // namespace Tivra3PrimeSolitaireFreecell
