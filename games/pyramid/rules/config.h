#pragma once
// The game's settings, bound to keys of the start record. ListFields() lists each field once with its key and
// default; it serves the binder, the launcher's editor and the errors that name a key.

#include <string>

#include "framework/core/data_locker_base.h"

namespace Tivra3PrimeStonerise {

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

    // In the order they take their value slots; each one's key and default are in ListFields().
    DataLockerInt ScoreForMatch{0};
    DataLockerInt MaxCombo{0};
    DataLockerInt ScorePerRemainingStock{0};
    DataLockerInt ScorePerNewDeck{0};
    DataLockerInt ScorePerSecondRemaining{0};
    DataLockerInt KingCount{0};
    DataLockerInt PairsPerSuit{0};
    DataLockerInt SuitCount{0};
    DataLockerInt PyramidRows{0};
    DataLockerInt PyramidShape{0};
    DataLockerInt WinGameBonus{0};
    DataLockerInt DailyScore{0};
    DataLockerDouble MaxTimeSeconds{0};
    DataLockerDouble PreGameTimeSeconds{0};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;
};

}  // namespace Tivra3PrimeStonerise
