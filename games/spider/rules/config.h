#pragma once
// Every rule a tournament may vary, bound to keys of the join and start records. ListFields() lists each field
// once with its key and default; it serves the binder, the current-values report and the launcher's editor.

#include <string>

#include "framework/core/data_locker_base.h"

namespace Tivra3PrimeSpider {

using TivProto::DataLockerDeferred;
using TivProto::DataLockerDouble;
using TivProto::DataLockerInt;
using TivProto::DataLockerString;

enum class GameModes { Default = 0, Turbo = 1, Daily = 2 };

class DataLockerConfig : public TivProto::DataLockerBase {
public:
    // Every field starts at 0 or empty, then takes its binding's default and the join record's value.
    explicit DataLockerConfig(const tivra::Value& joinRecord);

    // Cards in the deck the configuration describes.
    int DeckSize() const { return MaxSequences * HighestRank; }
    // Dealt columns and bonus columns together.
    int TableauCount() const { return StackCount + BonusStackCount; }
    // The draw piles the deck can fill while leaving every dealt column at least one card.
    int DrawPileCount() const;
    // Why this configuration cannot make a deal, or empty when it can.
    std::string DealError() const;

    DataLockerDouble MaxTimeSeconds{DataLockerDeferred{}};
    DataLockerDouble PauseTime{DataLockerDeferred{}};
    DataLockerDouble PreGameTimeSeconds{DataLockerDeferred{}};
    DataLockerString SkinName{DataLockerDeferred{}};
    DataLockerInt GameMode{DataLockerDeferred{}};
    DataLockerInt ScoreForOpen{DataLockerDeferred{}};
    DataLockerInt ScoreForSequence{DataLockerDeferred{}};
    DataLockerInt UnusedBonusColumnScore{DataLockerDeferred{}};
    DataLockerInt TimeScore{DataLockerDeferred{}};
    DataLockerInt StackCount{DataLockerDeferred{}};
    DataLockerInt BonusStackCount{DataLockerDeferred{}};
    DataLockerInt DrawPileQuantity{DataLockerDeferred{}};
    DataLockerInt MaxSequences{DataLockerDeferred{}};
    DataLockerInt DistinctSuits{DataLockerDeferred{}};
    DataLockerInt HighestRank{DataLockerDeferred{}};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;
};

}  // namespace Tivra3PrimeSpider
