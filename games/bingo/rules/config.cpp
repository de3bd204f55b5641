/*
 * Ties each tournament rule to a record key with its default, and keeps the two board dimensions
 * within what the game can play. Construction binds the fields and reads the join record; the
 * start record is applied later through OverrideStartRecordDefaults. Both paths end in the same
 * range check, so later code can index by board count and side without testing them again.
 */
#include "games/bingo/rules/config.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/common/world/record_key.h"

namespace Tivra3PrimeLoteria {

using TivProto::JoinRecordOverrideAttribute;
using TivProto::StartRecordOverrideAttribute;

// Binding runs in this constructor, not the base's, because the virtual ListFields reaches this
// class only once the base is built, and the fields it registers must already exist.
DataLockerConfig::DataLockerConfig(const tivra::Value& joinRecord) {
    Bind(joinRecord);
    KeepBoardsInRange();
}

void DataLockerConfig::ListFields(TivProto::DataLockerFields& fields) {
    // The board count and the skin bind to the join record and the fields after them to the start
    // record, so those hold their defaults until that record arrives.
    fields.Add("BoardsAmount", BoardsAmount, JoinRecordOverrideAttribute("BOARDAMOUNT", kDefaultBoards, "1,2,3"));
    fields.Add("SkinName", SkinName, JoinRecordOverrideAttribute("SK", "skinPNDefault", "skinPNDefault,skinZW"));
    fields.Add("BoardSize", BoardSize, StartRecordOverrideAttribute("BOARDSIZE", kDefaultBoardSize, "4,5"));
    fields.Add("RepeatDaubCards", RepeatDaubCards, StartRecordOverrideAttribute("REPEATDAUBCARDS", 0, "0,1"));
    // Both time limits are in seconds: 300 is five minutes of play, 600 ten minutes of pause.
    fields.Add("MaxTimeSeconds", MaxTimeSeconds, StartRecordOverrideAttribute("T", 300, "60,180,300"));
    fields.Add("MaxPauseTimeSeconds", MaxPauseTimeSeconds, StartRecordOverrideAttribute("PT", 600, "30,600"));
    fields.Add("EnableSkip", EnableSkip, StartRecordOverrideAttribute("ENABLESKIP", 1, "0,1"));
    fields.Add("AutoSkip", AutoSkip, StartRecordOverrideAttribute("AUTOSKIP", 0, "0,1"));
    fields.Add("RefreshLine", RefreshLine, StartRecordOverrideAttribute("REFRESHLINE", 0, "0,1"));
    fields.Add("RefreshBlackout", RefreshBlackout, StartRecordOverrideAttribute("REFRESHBLACKOUT", 0, "0,1"));
    fields.Add("EndlessDisplay", EndlessDisplay, StartRecordOverrideAttribute("ENDLESSDISPLAY", 0, "0,1"));
    fields.Add("KeepFullHistoryOfCards", KeepFullHistoryOfCards,
               StartRecordOverrideAttribute("KEEPFULLCARDHISTORY", 0, "0,1"));
    fields.Add("UseWildCard", UseWildCard, StartRecordOverrideAttribute("WILDCARDS", 1, "0,1"));
    fields.Add("AutoCompleteLastCard", AutoCompleteLastCard,
               StartRecordOverrideAttribute("AUTOCOMPLETELASTCARD", 1, "0,1"));
    fields.Add("DeckTheme", DeckTheme, StartRecordOverrideAttribute("DECKTHEME", 0, "0"));
    // The default is the word "None", not an empty string, so code that tests for no mini games
    // has to compare with that word.
    fields.Add("MiniGames", MiniGames,
               StartRecordOverrideAttribute("MINIGAMES", "None", "None,All,Pinata,Sombrero,WhackAMole"));
    fields.Add("FillPowerUps", FillPowerUps, StartRecordOverrideAttribute("FILLPU", 1, "0,1"));
    fields.Add("EnableBuenaButton", EnableBuenaButton, StartRecordOverrideAttribute("ENABLEBUENABUTTON", 0, "0,1"));
    fields.Add("ExtendedComboTime", ExtendedComboTime, StartRecordOverrideAttribute("EXTENDEDCOMBOTIME", 1, "0,1"));
    fields.Add("NegativeScoreEnabled", NegativeScoreEnabled, StartRecordOverrideAttribute("NEGATIVESCORE", 0, "0,1"));
}

// The base copies the record's values first; checking before that would let a bad side from the
// start record through.
void DataLockerConfig::OverrideStartRecordDefaults(const tivra::Value& startRecord) {
    DataLockerBase::OverrideStartRecordDefaults(startRecord);
    KeepBoardsInRange();
}

bool DataLockerConfig::IsDefaultSkin() const {
    const std::string skin = SkinName;
    // This name must stay equal to the default given for SkinName in ListFields, or an unset skin
    // would no longer count as the default.
    return skin.empty() || skin == "skinPNDefault";
}

// Every per-board lookup of the tuning reads one of three boards, and a board holds 4 x 4 or 5 x 5 cards: a value
// outside those would fail at the first lookup, so it is logged and the default is kept.
void DataLockerConfig::KeepBoardsInRange() {
    // The launcher's editor makes a record only to list its keys, with no value store to read.
    if (!TivProto::datalocker::Store()) {
        return;
    }
    const int boards = BoardsAmount;
    if (boards < 1 || boards > 3) {
        // The key is looked up from the field's address, so the warning follows ListFields if the
        // key is renamed.
        tivra::Log::Warning(tivra::Format("[DataLockerConfig] {0} {1} is outside 1 to 3; using {2}",
                                          Tivra3PrimeCommon::RecordKeyOf(*this, &BoardsAmount), boards,
                                          kDefaultBoards));
        BoardsAmount.Set(kDefaultBoards);
    }
    const int size = BoardSize;
    // A range test would not do for the general rule: only these two sides exist, so 3 and 6 both
    // become 4.
    if (size != 4 && size != 5) {
        tivra::Log::Warning(tivra::Format("[DataLockerConfig] {0} {1} is neither 4 nor 5; using {2}",
                                          Tivra3PrimeCommon::RecordKeyOf(*this, &BoardSize), size, kDefaultBoardSize));
        BoardSize.Set(kDefaultBoardSize);
    }
}

}  // namespace Tivra3PrimeLoteria
