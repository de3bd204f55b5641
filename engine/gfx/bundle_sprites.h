#pragma once
// Drawable sprites from the bundles' pictures: each atlas page becomes one texture, made on first use and shared by
// all its sprites, so a screen of one atlas draws in few calls.

#include <string_view>

#include "engine/assets/asset_id.h"
#include "engine/gfx/sprite.h"

namespace tivra {

class Bundle;

class BundleSprites {
public:
    // Null, with the reason logged, when the bundle or the sprite is missing.
    static SpritePtr Get(SpriteId id);
    static SpritePtr Get(const Bundle& bundle, std::string_view name);
    // Forgets the textures made so far (a new launch, an unloaded bundle).
    static void Clear();
};

}  // namespace tivra
