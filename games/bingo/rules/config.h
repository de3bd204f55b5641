#pragma once
// Every rule a tournament may vary, bound to keys of the join and start records. A field's key, default and the
// launcher's choices are written once, in ListFields(), which serves the binder, the current-values report, the
// launcher's editor and the errors that name a key.

#include "framework/core/data_locker_base.h"

namespace Tivra3PrimeLoteria {

using TivProto::DataLockerBool;
using TivProto::DataLockerDouble;
using TivProto::DataLockerInt;
using TivProto::DataLockerString;

class DataLockerConfig : public TivProto::DataLockerBase {
public:
    static constexpr int kDefaultBoards = 3;
    static constexpr int kDefaultBoardSize = 4;

    // Every field starts at 0, false or empty, then takes its binding's default and the join record's value. A
    // board count outside 1 to 3 keeps the default.
    explicit DataLockerConfig(const tivra::Value& joinRecord);
    // Copies the start record's keys that are present; a board side other than 4 or 5 keeps the default.
    void OverrideStartRecordDefaults(const tivra::Value& startRecord) override;

    // The skin name is empty or the maker-product skin's.
    bool IsDefaultSkin() const;

    DataLockerInt BoardsAmount{0};
    DataLockerString SkinName{""};
    DataLockerInt BoardSize{0};
    DataLockerBool RepeatDaubCards{false};
    DataLockerDouble MaxTimeSeconds{0};
    DataLockerDouble MaxPauseTimeSeconds{0};
    DataLockerBool EnableSkip{false};
    DataLockerBool AutoSkip{false};
    DataLockerBool RefreshLine{false};
    DataLockerBool RefreshBlackout{false};
    DataLockerBool EndlessDisplay{false};
    DataLockerBool KeepFullHistoryOfCards{false};
    DataLockerBool UseWildCard{false};
    DataLockerBool AutoCompleteLastCard{false};
    DataLockerInt DeckTheme{0};
    DataLockerString MiniGames{""};
    DataLockerBool FillPowerUps{false};
    DataLockerBool EnableBuenaButton{false};
    DataLockerBool ExtendedComboTime{false};
    DataLockerBool NegativeScoreEnabled{false};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;

private:
    void KeepBoardsInRange();
};

}  // namespace Tivra3PrimeLoteria
