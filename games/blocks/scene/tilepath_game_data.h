#pragma once
// The game's settings asset: it always loads the default theme's bundle.

#include "framework/content/game_data.h"

namespace Tivra3PrimeTilepath {

class TilepathGameData : public TivProto::GameData {
public:
    static constexpr const char* THEME_NAME = "Default";
    void AppendJoinRecord(tivra::Value& joinRecord) override;
    static std::string ConvertThemeIdToThemeName(const std::string&) { return THEME_NAME; }
    static std::string ThemeBundle();
};

}  // namespace Tivra3PrimeTilepath
