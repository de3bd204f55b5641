/*
 * Ties each configuration field to its record key and its default. The constructor binds against
 * an empty record, so a new object already holds usable values.
 */
#include "games/blocks/scene/config.h"

#include "games/blocks/model/constants.h"
#include "games/blocks/scene/tilepath_game_data.h"

namespace Tivra3PrimeTilepath {

using TivProto::JoinRecordOverrideAttribute;
using TivProto::StartRecordOverrideAttribute;

// Made from no join record, the fields take their bindings' defaults.
DataLockerConfig::DataLockerConfig() {
    // Belongs in this constructor rather than the base's: during base construction a virtual call
    // cannot reach this class's ListFields, and the fields do not exist yet.
    Bind(tivra::Value::MakeObject());
}

void DataLockerConfig::ListFields(TivProto::DataLockerFields& fields) {
    fields.Add("Theme", Theme, JoinRecordOverrideAttribute(Constants::JOIN_RECORD_THEME, TilepathGameData::kThemeName));
    fields.Add("HowToPlayMode", HowToPlayMode,
               JoinRecordOverrideAttribute(Constants::JR_HTP_MODE, "", "STANDARD,TURBO"));
    fields.Add("GameSeconds", GameSeconds,
               StartRecordOverrideAttribute(Constants::START_RECORD_TIME_OVERRIDE, Constants::TOTAL_TIME));
    fields.Add("BonusTiles", BonusTiles, StartRecordOverrideAttribute(Constants::START_RECORD_BONUS, 0));
    fields.Add("PrefilledStart", PrefilledStart, StartRecordOverrideAttribute(Constants::SR_RANDOMIZE_START_TILES, 0));
    // Held as a double because one of the listed choices, 2.5, is not a whole number.
    fields.Add("TimeTileSeconds", TimeTileSeconds,
               StartRecordOverrideAttribute(Constants::SR_TIME_BONUS_TILE_VALUE,
                                            Constants::kDefaultTimeTileValueSeconds, "2.5,5,10"));
    fields.Add("LegacyDragGap", LegacyDragGap, StartRecordOverrideAttribute(Constants::SR_LEGACY_DRAG_GAP, 0));
}

}  // namespace Tivra3PrimeTilepath
