#pragma once
// The record keys the block puzzle reads, as one configuration record, so that the launcher's editor and the
// endurance checks can list them. The rules read the start record themselves (GameModel::OnGameStarted), by the
// same keys and with the same defaults.

#include "framework/core/data_locker_base.h"

namespace Tivra3PrimeTilepath {

class DataLockerConfig : public TivProto::DataLockerBase {
public:
    DataLockerConfig();

    // Join record: the theme and the how-to-play pages ("TURBO" shows the turbo pages first).
    TivProto::DataLockerString Theme{TivProto::DataLockerDeferred{}};
    TivProto::DataLockerString HowToPlayMode{TivProto::DataLockerDeferred{}};
    // Start record: the clock in seconds, bonus tiles, a prefilled start with time tiles, seconds a time tile
    // adds, and the pieces' older drag gap.
    TivProto::DataLockerInt GameSeconds{TivProto::DataLockerDeferred{}};
    TivProto::DataLockerBool BonusTiles{TivProto::DataLockerDeferred{}};
    TivProto::DataLockerBool PrefilledStart{TivProto::DataLockerDeferred{}};
    TivProto::DataLockerDouble TimeTileSeconds{TivProto::DataLockerDeferred{}};
    TivProto::DataLockerBool LegacyDragGap{TivProto::DataLockerDeferred{}};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;
};

}  // namespace Tivra3PrimeTilepath
