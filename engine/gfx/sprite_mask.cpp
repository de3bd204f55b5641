/*
 * Keeps the list of masks that are switched on, picks from it those on a layer a camera sees, and
 * paints a mask's shape through PaintSprite.
 */
#include "engine/gfx/sprite_mask.h"

#include <algorithm>

#include "engine/gfx/camera.h"
#include "engine/gfx/painter.h"
#include "engine/gfx/texture.h"
#include "engine/scene/scene_object.h"

namespace tivra {
namespace {

std::vector<SpriteMask*>& SwitchedOn() {
    static std::vector<SpriteMask*> masks;
    return masks;
}

}  // namespace

void SpriteMask::OnEnable() {
    // Removed first, so that a mask never stands in the list twice.
    std::erase(SwitchedOn(), this);
    SwitchedOn().push_back(this);
}

void SpriteMask::OnDisable() {
    std::erase(SwitchedOn(), this);
}

std::vector<SpriteMask*> SpriteMask::SeenBy(const Camera& camera) {
    std::vector<SpriteMask*> seen;
    for (SpriteMask* mask : SwitchedOn()) {
        int layer = mask->Owner().layer;
        // The range is tested before the shift, which is undefined for a negative or too large
        // count.
        if (layer >= 0 && layer <= 31 && (camera.cullingMask & (1u << layer)))
            seen.push_back(mask);
    }
    return seen;
}

void SpriteMask::PaintShape(Painter& painter) const {
    // Its pivot in the middle centres the rectangle: a size of 2 by 1 spans -1 to 1 and -0.5 to
    // 0.5.
    static const Sprite kWhite{Texture::White(), {0, 0, 1, 1}, {0.5f, 0.5f}, 1, 1, {}, "mask"};
    const Sprite& shape = sprite && sprite->texture ? *sprite : kWhite;
    Vec2 extent = &shape == &kWhite ? size : shape.Size();
    RectF rect{-shape.pivot.x * extent.x, -shape.pivot.y * extent.y, extent.x, extent.y};
    SpriteMeshOptions options;
    options.unitsPerPixel = 1 / shape.pixelsPerUnit;
    PaintSprite(painter, shape, rect, Owner().LocalToWorld(), Color::White(), options, nullptr);
}

}  // namespace tivra
