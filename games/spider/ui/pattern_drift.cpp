#include "games/spider/ui/pattern_drift.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeSpider {

void PatternDrift::OnLateUpdate() {
    auto* renderer = Owner().GetComponent<tivra::SpriteRenderer>();
    tivra::Camera* cam = camera.TryGet();
    if (!renderer || !renderer->sprite || !cam) {
        return;
    }
    const float dt = tivra::Time::UnscaledDeltaTime();
    vec = {tivra::Repeat(vec.x + scrollVector.x * dt, 1), tivra::Repeat(vec.y + scrollVector.y * dt, 1)};
    renderer->color = color;
    renderer->drawMode = tivra::SpriteDrawMode::Tiled;
    const tivra::SceneObject* like = scaleLike.TryGet();
    const float k = like && like->LocalScale().x > 0 ? like->LocalScale().x : 1;
    const tivra::Vec2 tile = renderer->sprite->Size() * k;
    if (tile.x <= 0 || tile.y <= 0) {
        return;
    }
    const float height = 2 * cam->orthographicSize, width = height * cam->Aspect();
    const tivra::Vec3 centre = cam->Owner().Position();
    // Whole tiles around the view, so that the shift by up to one tile never shows an edge.
    const float across = (std::ceil(width / tile.x) + 2) * tile.x, down = (std::ceil(height / tile.y) + 2) * tile.y;
    renderer->size = {across / k, down / k};
    // The tiles stay on the world's grid while the view moves; the drift slides the grid.
    const float gridX = std::floor(centre.x / tile.x) * tile.x, gridY = std::floor(centre.y / tile.y) * tile.y;
    Owner().SetLocalScale(k);
    Owner().SetLocalPosition({gridX + vec.x * tile.x, gridY + vec.y * tile.y, depth});
}

}  // namespace Tivra3PrimeSpider
