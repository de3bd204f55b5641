/*
 * Builds the records that a preset tournament hands to a game. Both start from lists of key and
 * value pairs, and for a survivor tournament the join record then gets its settings on top, as
 * text.
 */
#include "framework/content/debug_tournament.h"

#include <stdexcept>

namespace TivProto {
namespace {

tivra::Value ToObject(const std::vector<DebugTournament::Record>& records) {
    tivra::Value object = tivra::Value::MakeObject();
    for (const DebugTournament::Record& record : records) {
        if (object.Has(record.Key)) {
            throw std::invalid_argument("An item with the same key has already been added. Key: " + record.Key);
        }
        object[record.Key] = record.Value;
    }
    return object;
}

}  // namespace

tivra::Value DebugTournament::joinRecord() const {
    tivra::Value record = ToObject(_joinRecord);
    if (IsSuperTournament) {
        // Assigned after the list is converted, so these settings replace a key of the same name
        // from _joinRecord without the throw that ToObject gives for duplicates.
        record["SUPERTOURNAMENT"] = "1";
        record["STTYPE"] = BrandToStType(STBrand);
        if (STHardSync) {
            record["STTIMESYNCMODE"] = "HARD";
        }
        // Numbers go in as decimal text: 8 players become "8".
        record["STPLAYERMAX"] = std::to_string(STMaxPlayers);
        record["STMATCHMAKINGTIME"] = std::to_string(STLobbyTime);
        record["STROUNDDURATION"] = std::to_string(STRoundDuration);
        if (!STTutorial.empty()) {
            record["STTUTORIAL"] = STTutorial;
        }
    }
    return record;
}

tivra::Value DebugTournament::startRecord() const {
    return ToObject(_startRecord);
}

std::string DebugTournament::BrandToStType(ESuperTournamentBrand brand) {
    // Any value other than VariablePrize, a brand added later included, becomes FIFTY_FIFTY.
    return brand == ESuperTournamentBrand::VariablePrize ? "VARIABLE_PRIZE" : "FIFTY_FIFTY";
}

std::string DebugTournament::GetSuperTournamentSceneName() const {
    return STTargetApp == ESuperTournamentTargetApp::ZW ? "supertournamenttivra3prime"
                                                        : "pn_supertournamenttivra3prime";
}

int32_t DebugTournament::DefaultMaxPlayersForBrand(ESuperTournamentBrand brand) {
    return brand == ESuperTournamentBrand::VariablePrize ? 3 : 8;
}

}  // namespace TivProto
