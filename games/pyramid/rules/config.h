#pragma once
// The game's settings, bound to keys of the start record. ListFields() lists each field once with its key and
// default; it serves the binder and the launcher's editor.

#include <string>

#include "framework/core/data_locker_base.h"

namespace Tivra3PrimeStonerise {

using TivProto::DataLockerDeferred;
using TivProto::DataLockerDouble;
using TivProto::DataLockerInt;

class GameDataLocker : public TivProto::DataLockerBase {
public:
    // Every field starts at 0, then takes its binding's default and the join record's value.
    explicit GameDataLocker(const tivra::Value& joinRecord);
    // Fixes the three values no record may change, then copies the start record's keys that are present.
    void OverrideStartRecordDefaults(const tivra::Value& startRecord) override;

    // Why this configuration cannot make a deal, or empty when it can.
    std::string DealError() const;
    // Stones in the pyramid, 1 + 2 + ... + PyramidRows, whatever the shape.
    int PyramidTotal() const;
    int StoneCount() const { return int(SuitCount) * 2 * int(PairsPerSuit) + int(KingCount); }

    // The pairs the stone art draws: more pairs a suit would have no pictures.
    static constexpr int kArtPairs = 6;
    static constexpr int kMaxSuits = 8;
    static constexpr int kMaxKings = 8;
    static constexpr int kMaxRows = 9;

    DataLockerInt ScoreForMatch{DataLockerDeferred{}};
    DataLockerInt MaxCombo{DataLockerDeferred{}};
    DataLockerInt ScorePerRemainingStock{DataLockerDeferred{}};
    DataLockerInt ScorePerNewDeck{DataLockerDeferred{}};
    DataLockerDouble MaxTimeSeconds{DataLockerDeferred{}};
    DataLockerDouble PreGameTimeSeconds{DataLockerDeferred{}};
    DataLockerInt ScorePerSecondRemaining{DataLockerDeferred{}};
    DataLockerInt KingCount{DataLockerDeferred{}};
    DataLockerInt PairsPerSuit{DataLockerDeferred{}};
    DataLockerInt SuitCount{DataLockerDeferred{}};
    DataLockerInt PyramidRows{DataLockerDeferred{}};
    DataLockerInt PyramidShape{DataLockerDeferred{}};
    DataLockerInt WinGameBonus{DataLockerDeferred{}};
    DataLockerInt DailyScore{DataLockerDeferred{}};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;
};

}  // namespace Tivra3PrimeStonerise
