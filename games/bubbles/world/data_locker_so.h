#pragma once
// The launch's settings record, in one place: made from the join record as the assets are ready, and given the
// start record's keys as play is asked for.

#include <memory>

#include "engine/core/value.h"
#include "games/bubbles/rules/config.h"
#include "games/common/systems/group_asset.h"

namespace Tivra3PrimeBubblePopper {

class DataLockerSO : public Tivra3PrimeCommon::GroupAsset {
public:
    // Null until the join record has come.
    std::unique_ptr<BubblePopperDataLocker> DataLocker;

    // A new record from the join record, in place of any before it.
    void OverrideJoinRecord(const tivra::Value& joinRecord) {
        DataLocker = std::make_unique<BubblePopperDataLocker>(joinRecord);
    }
    // The start record's keys over the record's defaults; the join record always comes first.
    void OverrideStartRecord(const tivra::Value& startRecord) {
        if (DataLocker) {
            DataLocker->OverrideStartRecordDefaults(startRecord);
        }
    }
};

}  // namespace Tivra3PrimeBubblePopper
