#pragma once
// Every rule a tournament may vary, bound to keys of the join and start records. A field's key, default and the
// launcher's choices are written once, in ListFields(), which serves the binder, the current-values report, the
// launcher's editor and the errors that name a key.

#include <string>

#include "framework/core/data_locker_base.h"

namespace Tivra3PrimeSpider {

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

    // In the order they take their value slots; each one's key and default are in ListFields().
    DataLockerInt GameMode{0};
    DataLockerInt ScoreForOpen{0};
    DataLockerInt ScoreForSequence{0};
    DataLockerInt UnusedBonusColumnScore{0};
    DataLockerInt TimeScore{0};
    DataLockerInt StackCount{0};
    DataLockerInt BonusStackCount{0};
    DataLockerInt DrawPileQuantity{0};
    DataLockerInt MaxSequences{0};
    DataLockerInt DistinctSuits{0};
    DataLockerInt HighestRank{0};
    DataLockerDouble MaxTimeSeconds{0};
    DataLockerDouble PauseTime{0};
    DataLockerDouble PreGameTimeSeconds{0};
    DataLockerString SkinName{""};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;
};

}  // namespace Tivra3PrimeSpider
