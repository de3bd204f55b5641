#pragma once
// The record keys the block puzzle reads, as one configuration record, so that the launcher's editor and the
// endurance checks can list them. Each field's key (named once, in model/constants.h) and default are in
// ListFields(); the rules read the start record themselves (GameModel::OnGameStarted), by the same constants.

#include "framework/core/data_locker_base.h"

namespace Tivra3PrimeTilepath {

class DataLockerConfig : public TivProto::DataLockerBase {
public:
    DataLockerConfig();

    // Join record: the theme and the how-to-play pages ("TURBO" shows the turbo pages first).
    TivProto::DataLockerString Theme{""};
    TivProto::DataLockerString HowToPlayMode{""};
    // Start record: the clock in seconds, bonus tiles, a prefilled start with time tiles, seconds a time tile
    // adds, and the pieces' older drag gap.
    TivProto::DataLockerInt GameSeconds{0};
    TivProto::DataLockerBool BonusTiles{false};
    TivProto::DataLockerBool PrefilledStart{false};
    TivProto::DataLockerDouble TimeTileSeconds{0};
    TivProto::DataLockerBool LegacyDragGap{false};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;
};

}  // namespace Tivra3PrimeTilepath
