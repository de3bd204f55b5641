#pragma once
// Sprites: a part of a texture with a pivot, a scale (pixels per world unit) and, for nine-slice drawing, borders.
// An atlas names the sprites of one texture, so that thousands of them draw in one call.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/painter.h"
#include "engine/gfx/rect.h"
#include "engine/gfx/texture.h"

namespace tivra {

struct Sprite {
    TexturePtr texture;
    RectF rect;                 // in pixels, from the texture's top left
    Vec2 pivot{0.5f, 0.5f};     // 0..1 from the lower left
    float pixelsPerUnit = 100;  // in the world
    float pixelsPerPoint = 1;   // in the interface, whose units are points
    Vec4 border{0};             // nine-slice insets in pixels: left, bottom, right, top
    std::string name;
    // Every pixel of its rect is fully opaque (found for a bundle's large pictures): drawn over the whole screen, it
    // hides all that was drawn before.
    bool opaque = false;

    // The whole texture as one sprite.
    static std::shared_ptr<const Sprite> FromTexture(TexturePtr texture, float pixelsPerUnit = 100);

    Vec2 Size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // Texture coordinates of a part of the rect given in 0..1 of it (lower left origin).
    Vec2 Uv(Vec2 local) const;
};

using SpritePtr = std::shared_ptr<const Sprite>;

class Atlas {
public:
    Atlas(TexturePtr texture, std::vector<Sprite> sprites);
    const TexturePtr& GetTexture() const { return texture; }
    // Null (logged once a name) when the atlas has no such sprite.
    SpritePtr Find(const std::string& name) const;
    size_t Count() const { return sprites.size(); }
    SpritePtr At(size_t index) const { return index < sprites.size() ? sprites[index] : nullptr; }

private:
    TexturePtr texture;
    std::vector<SpritePtr> sprites;  // sorted by name
};

enum class SpriteDrawMode { Simple, Sliced, Tiled };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct SpriteMeshOptions {
    SpriteDrawMode mode = SpriteDrawMode::Simple;
    // Sliced and tiled: how many units of `rect` one sprite pixel is (1 in the interface, 1/pixelsPerUnit in the
    // world).
    float unitsPerPixel = 1;
    bool flipX = false, flipY = false;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;      // 0..1
    bool fillReverse = false;  // horizontal from the right, vertical from the top, radial anticlockwise
    // Given to every vertex, for a material's own shader (vParams, vUv1): what would otherwise be a material's values
    // for each sprite, so that sprites differing only by them share one material and one draw call. The engine's own
    // shader reads neither for a sprite.
    Vec4 params{0};
    Vec2 uv1{0};
};

// Appends the geometry of a sprite spanning `rect` (in the local space that `matrix` maps) to the painter.
void PaintSprite(Painter& painter, const Sprite& sprite, RectF rect, const Mat4& matrix, Color color,
                 const SpriteMeshOptions& options, Material* material = nullptr);

}  // namespace tivra
