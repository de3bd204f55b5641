/*
 * Builds ready-made children for a board: each function creates a child of `parent`, which must
 * not be null, sets up one component on it and returns that component for further changes.
 */
#include "games/common/decor/world_text.h"

#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeCommon {

tivra::Label* WorldText(tivra::SceneObject* parent, const char* name, tivra::Vec3 at, tivra::Vec2 box, float size,
                        tivra::Color color, int order, const WorldTextLook& look) {
    tivra::SceneObject* object = parent->CreateChild(name);
    object->SetLocalPosition(at);
    // The scale of 0.01 cancels the factors of 100 below: a box 2 units wide is laid out as 200,
    // and letters of 0.3 as 30, then both are drawn at their world size.
    object->SetLocalScale(0.01f);
    auto* label = object->AddComponent<tivra::Label>();
    label->worldSize = box * 100.0f;
    label->style.size = size * 100;
    if (!look.family.empty()) {
        label->style.family = look.family;
    }
    label->style.weight = look.weight;
    label->style.align = tivra::TextAlign::Center;
    label->style.valign = tivra::TextVAlign::Middle;
    label->style.color = color;
    label->color = color;
    label->style.wrap = false;
    label->raycastTarget = false;
    if (look.outlineWidth > 0) {
        label->effects.outlineWidth = look.outlineWidth;
        label->effects.outlineColor = look.outlineColor;
    }
    label->sortingOrder = order;
    return label;
}

tivra::SpriteRenderer* WorldPicture(tivra::SceneObject* parent, const char* name, const char* picture, float width,
                                    int order) {
    tivra::SceneObject* object = parent->CreateChild(name);
    auto* renderer = object->AddComponent<tivra::SpriteRenderer>();
    renderer->sprite = ArtLibrary::World(picture);
    renderer->sortingOrder = order;
    // Without a sprite, or with one of no width, the child keeps its scale and the renderer is
    // still returned. A sprite 1.5 wide asked to be 3 wide gets scale 2.
    if (renderer->sprite && renderer->sprite->Size().x > 0) {
        object->SetLocalScale(width / renderer->sprite->Size().x);
    }
    return renderer;
}

}  // namespace Tivra3PrimeCommon
