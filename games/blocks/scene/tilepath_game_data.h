#pragma once
// The game's settings asset: it always loads the default theme's bundle.

#include "framework/content/game_data.h"

namespace Tivra3PrimeTilepath {

class TilepathGameData : public TivProto::GameData {
public:
    static constexpr const char* kThemeName = "Default";
    void AppendJoinRecord(tivra::Value& joinRecord) override;
    static std::string ConvertThemeIdToThemeName(const std::string&) { return kThemeName; }
    static std::string ThemeBundle();
};

}  // namespace Tivra3PrimeTilepath
