#include "games/blocks/scene/tilepath_game_data.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Tivra3PrimeTilepath {

std::string TilepathGameData::ThemeBundle() {
    std::string lower = kThemeName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return "bp_" + lower + "_theme";
}

void TilepathGameData::AppendJoinRecord(tivra::Value& joinRecord) {
    if (!joinRecord.IsObject()) {
        joinRecord = tivra::Value::MakeObject();
    }
    if (const tivra::Value* theme = joinRecord.Find("TH")) {
        tivra::Log::Info("Tivra3PrimeTilepath => Original theme id from join record: " + theme->ToText());
    }
    joinRecord["TH"] = kThemeName;
    std::string bundles;
    if (const tivra::Value* existing = joinRecord.Find("BUNDLES")) {
        bundles = existing->ToText() + ",";
    }
    bundles += ThemeBundle();
    joinRecord["BUNDLES"] = bundles;
    tivra::Log::Info(std::string("Tivra3PrimeTilepath => Chosen theme and bundle are ") + kThemeName + " and " +
                     bundles);
}

}  // namespace Tivra3PrimeTilepath
