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
    // As Get, for a screen shown only now and then: a page nothing has read yet is read and sent only when Ready is
    // called for one of its sprites (or, failing that, when it is first drawn), so it holds no memory till then.
    static SpritePtr GetLater(SpriteId id);
    // Reads and sends the page of a sprite got by GetLater, in a step before the frame that first shows it; its
    // large opaque pictures are known from then on. Nothing for a page already read, or a null sprite.
    static void Ready(const SpritePtr& sprite);
    // The texture of a page, for code that makes sprites of its own; null (logged) when it can't be read. It goes
    // to the GPU at once when a display is open and keeps no copy of its pixels.
    static TexturePtr Page(const Bundle& bundle, std::string_view page);
    static TexturePtr Page(std::string_view bundle, std::string_view page);
    // Whether the page of that loaded bundle has been read (a page left for later counts once it is).
    static bool PageRead(std::string_view bundle, std::string_view page);
    // Whether every pixel of a large picture is opaque; known once its page has been read.
    static bool IsOpaque(std::string_view bundle, std::string_view sprite);
    // Forgets the textures made so far (a new launch, an unloaded bundle).
    static void Clear();
};

}  // namespace tivra
