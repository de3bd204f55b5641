#pragma once
// Pictures of a game's bundle as sprites to draw. The interface measures in points of the 540-wide screen; the
// world in world units, `worldUnitsPerPoint` of them to a point. Textures are made once per page and shared.

#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/sprite.h"

namespace Tivra3PrimeCommon {

class ArtLibrary {
public:
    // The bundle the game's pictures come from, and the world's scale.
    static void Configure(std::string bundle, float worldUnitsPerPoint);
    // Null (logged once) when the picture is missing or the bundle isn't loaded.
    static tivra::SpritePtr Ui(std::string_view name);
    static tivra::SpritePtr World(std::string_view name);
    // A picture of another loaded bundle (a theme's), in interface points.
    static tivra::SpritePtr UiFrom(std::string_view bundle, std::string_view name);
    // Further bundles that Ui and World look in, in order, for a picture the configured bundle lacks (a skin's
    // bundle, once loaded); none unless a game names them. Each call replaces the list; Configure with another
    // bundle, and Clear, empty it.
    static void AlsoFrom(std::vector<std::string> bundles);
    // The same picture at the world's scale, made once and forgotten with the rest.
    static tivra::SpritePtr WorldFrom(std::string_view bundle, std::string_view name);
    // Forgets every texture (a new launch).
    static void Clear();
};

}  // namespace Tivra3PrimeCommon
