#pragma once
// A card game's look on the shared interface theme: the default theme with the game's own panel colours, set as
// the game's scene is built. The returned theme takes whatever else the game changes.
//
//     Tivra3PrimeCommon::ApplyCardTheme({.top = Color::Hex(0x0e4a3d), .bottom = ..., .border = ...});

#include "engine/core/math.h"
#include "engine/ui/theme.h"

namespace Tivra3PrimeCommon {

struct PanelColours {
    tivra::Color top;
    tivra::Color bottom;
    tivra::Color border;
};

inline tivra::Theme& ApplyCardTheme(const PanelColours& panel) {
    tivra::Theme& theme = tivra::Theme::Current();
    theme = tivra::Theme::Default();
    theme.panel.top = panel.top;
    theme.panel.bottom = panel.bottom;
    theme.panel.border = panel.border;
    return theme;
}

}  // namespace Tivra3PrimeCommon
