#include "games/common/decor/material_basic_scroll.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeCommon {

namespace {

float Wrap(float v) {
    const float r = std::fmod(v, 1.0f);
    return r < 0 ? r + 1 : r;
}

}  // namespace

void MaterialBasicScroll::OnEnable() {
    TakeMaterial();
}

void MaterialBasicScroll::TakeMaterial() {
    auto* renderer = Owner().GetComponent<tivra::MeshRenderer>();
    if (!renderer || !renderer->material || renderer->material == copy) {
        return;
    }
    source = renderer->material;
    copy = std::make_shared<tivra::LitMaterial>(*source);
    renderer->material = copy;
}

void MaterialBasicScroll::DriftSprite() {
    auto* renderer = Owner().GetComponent<tivra::SpriteRenderer>();
    if (!renderer || !renderer->sprite) {
        return;
    }
    if (!spriteTaken) {
        spriteTaken = true;
        spriteStart = Owner().LocalPosition();
        spriteColor = renderer->color;
    }
    const tivra::Vec2 tile = renderer->sprite->Size();
    Owner().SetLocalPosition(spriteStart + tivra::Vec3(offset.x * tile.x, offset.y * tile.y, 0));
    renderer->color = {spriteColor.r * tint.r, spriteColor.g * tint.g, spriteColor.b * tint.b, spriteColor.a * tint.a};
}

void MaterialBasicScroll::OnUpdate() {
    TakeMaterial();
    const float dt = unscaledTime ? tivra::Time::UnscaledDeltaTime() : tivra::Time::DeltaTime();
    if (!copy) {
        if (Owner().GetComponent<tivra::SpriteRenderer>()) {
            offset = {Wrap(offset.x + scrollVector.x * dt), Wrap(offset.y + scrollVector.y * dt)};
            DriftSprite();
        }
        return;
    }
    offset = {Wrap(offset.x + scrollVector.x * dt), Wrap(offset.y + scrollVector.y * dt)};
    copy->textureOffset = source->textureOffset + offset;
    const tivra::Color base = source->baseColor;
    copy->baseColor = {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a};
}

}  // namespace Tivra3PrimeCommon
