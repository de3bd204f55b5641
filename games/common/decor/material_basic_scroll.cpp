/*
 * Advances one wrapped `offset` by `scrollVector` each frame and shows it through a copied mesh
 * material, an image material or a moved sprite. A mesh material takes precedence: once `copy`
 * exists, the image and sprite paths are no longer reached. OnUpdate picks up new materials,
 * writes the vertex colour and drawing order, then advances and applies the offset. A sprite that
 * covers a camera's view is placed in OnLateUpdate instead, from the offset OnUpdate has just
 * reached.
 */
#include "games/common/decor/material_basic_scroll.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace Tivra3PrimeCommon {

namespace {

float Wrap(float v) {
    const float r = std::fmod(v, 1.0f);
    return r < 0 ? r + 1 : r;
}

}  // namespace

const std::shared_ptr<tivra::Shader>& ImageScrollShader() {
    static const std::shared_ptr<tivra::Shader> kShader = tivra::Shader::Create("common_image_scroll", R"(
uniform vec4 _UvRect;
uniform vec4 _Offset;
void main() {
    vec2 lo = min(_UvRect.xy, _UvRect.zw);
    vec2 hi = max(_UvRect.xy, _UvRect.zw);
    vec2 size = max(hi - lo, vec2(1e-6));
    vec2 uv = lo + fract((vUv - lo) / size + _Offset.xy) * size;
    vec4 color = texture(uTexture, uv, uMipBias) * vColor;
    if (color.a <= uClip) discard;
    fragColor = color;
}
)");
    return kShader;
}

void MaterialBasicScroll::OnEnable() {
    TakeMaterial();
    TakeImage();
}

// Called every frame, but does nothing while the renderer still holds `copy`; any other material
// found there becomes the new `source`.
void MaterialBasicScroll::TakeMaterial() {
    auto* renderer = Owner().GetComponent<tivra::MeshRenderer>();
    if (!renderer || !renderer->material || renderer->material == copy) {
        return;
    }
    source = renderer->material;
    copy = std::make_shared<tivra::LitMaterial>(*source);
    renderer->material = copy;
}

// An image given another material gets `imageMaterial` back here, with the rectangle read again
// from its current sprite.
void MaterialBasicScroll::TakeImage() {
    auto* image = copy ? nullptr : Owner().GetComponent<tivra::Image>();
    if (!image || !image->sprite || (imageMaterial && image->material == imageMaterial)) {
        return;
    }
    if (!imageMaterial) {
        imageMaterial = std::make_shared<tivra::Material>(ImageScrollShader());
    }
    const tivra::Vec2 lo = image->sprite->Uv({0, 0}), hi = image->sprite->Uv({1, 1});
    imageMaterial->SetVector("_UvRect", {lo.x, lo.y, hi.x, hi.y});
    image->material = imageMaterial;
    // Writes the offset already reached, so the picture doesn't restart when the material is put
    // back.
    ScrollImage();
}

// The texture slides back by the offset, as a mesh's does.
void MaterialBasicScroll::ScrollImage() {
    imageMaterial->SetVector("_Offset", {-offset.x, -offset.y, 0, 0});
}

// The first call records the sprite's position and colour, which DriftSprite and CoverView rely
// on, so it has to run before either moves the object. Later calls multiply the recorded colour,
// not the current one: red 0.8 with tint 0.5 stays 0.4 however many frames pass.
void MaterialBasicScroll::TintSprite(tivra::SpriteRenderer& renderer) {
    if (!spriteTaken) {
        spriteTaken = true;
        spriteStart = Owner().LocalPosition();
        spriteColor = renderer.color;
    }
    renderer.color = {spriteColor.r * tint.r * color.r, spriteColor.g * tint.g * color.g,
                      spriteColor.b * tint.b * color.b, spriteColor.a * tint.a * color.a};
}

// `lastColor` starts white, so an untouched `color` leaves the mesh shared and its own vertex
// colours as they are.
void MaterialBasicScroll::ApplyVertexColor() {
    const float dr = color.r - lastColor.r, dg = color.g - lastColor.g, db = color.b - lastColor.b,
                da = color.a - lastColor.a;
    if (dr * dr + dg * dg + db * db + da * da < 1e-10f) {
        return;
    }
    lastColor = color;
    auto* renderer = Owner().GetComponent<tivra::MeshRenderer>();
    if (!renderer || !renderer->mesh) {
        return;
    }
    // Other renderers may draw the same mesh: this one colours a copy of its own.
    if (!ownMesh || renderer->mesh != ownMesh) {
        ownMesh = std::make_shared<tivra::Mesh>(*renderer->mesh);
        renderer->mesh = ownMesh;
    }
    ownMesh->colors.assign(ownMesh->VertexCount(), color);
    ownMesh->Changed();
}

// A change to either value writes both, so setting only `sortingOrder` also puts the renderer on
// `sortingLayer`.
void MaterialBasicScroll::UpdateLayerOrder() {
    if (sortingLayer == previousLayer && sortingOrder == previousOrder) {
        return;
    }
    previousLayer = sortingLayer;
    previousOrder = sortingOrder;
    if (auto* renderer = Owner().GetComponent<tivra::Renderer>()) {
        renderer->sortingLayer = sortingLayer;
        renderer->sortingOrder = sortingOrder;
    }
    // A mesh sorts by its order alone.
    if (auto* renderer = Owner().GetComponent<tivra::MeshRenderer>()) {
        renderer->sortingOrder = sortingOrder;
    }
}

// The position is worked out from `spriteStart` each time, so no error builds up. With a tile 4
// wide, offset 0.25 puts the sprite 1 unit from its start, and the wrap from 1 to 0 jumps back
// exactly one tile, where a repeating picture looks the same.
void MaterialBasicScroll::DriftSprite() {
    auto* renderer = Owner().GetComponent<tivra::SpriteRenderer>();
    if (!renderer || !renderer->sprite) {
        return;
    }
    TintSprite(*renderer);
    const tivra::Vec2 tile = renderer->sprite->Size();
    Owner().SetLocalPosition(spriteStart + tivra::Vec3(offset.x * tile.x, offset.y * tile.y, 0));
}

void MaterialBasicScroll::CoverView() {
    auto* renderer = Owner().GetComponent<tivra::SpriteRenderer>();
    tivra::Camera* cam = coverView.TryGet();
    if (!renderer || !renderer->sprite || !cam) {
        return;
    }
    TintSprite(*renderer);
    renderer->drawMode = tivra::SpriteDrawMode::Tiled;
    // A scale of zero or less counts as 1, since `k` is a divisor below.
    const float k = Owner().LocalScale().x > 0 ? Owner().LocalScale().x : 1;
    const tivra::Vec2 tile = renderer->sprite->Size() * k;
    if (tile.x <= 0 || tile.y <= 0) {
        return;
    }
    // `orthographicSize` is half the height of the view.
    const float height = 2 * cam->orthographicSize, width = height * cam->Aspect();
    const tivra::Vec3 centre = cam->Owner().Position();
    // Whole tiles around the view, so that the shift by up to one tile never shows an edge.
    const float across = (std::ceil(width / tile.x) + 2) * tile.x, down = (std::ceil(height / tile.y) + 2) * tile.y;
    // The object's scale multiplies the size again, hence the division by `k`. A view 10 wide with
    // tiles of 4 needs 3 whole tiles, plus 2 spare: 20 units.
    renderer->size = {across / k, down / k};
    // Snapping to whole tiles keeps the pattern fixed to the world while the camera moves: a
    // centre at 9 with tiles of 4 snaps to 8, and offset 0.25 then places the sprite at 9.
    const float gridX = std::floor(centre.x / tile.x) * tile.x, gridY = std::floor(centre.y / tile.y) * tile.y;
    Owner().SetLocalPosition({gridX + offset.x * tile.x, gridY + offset.y * tile.y, spriteStart.z});
}

void MaterialBasicScroll::OnUpdate() {
    TakeMaterial();
    ApplyVertexColor();
    UpdateLayerOrder();
    const float dt = unscaledTime ? tivra::Time::UnscaledDeltaTime() : tivra::Time::DeltaTime();
    if (!copy) {
        TakeImage();
        const bool sprite = !imageMaterial && Owner().GetComponent<tivra::SpriteRenderer>();
        // With neither an image nor a sprite to show it, the offset stands still.
        if (imageMaterial || sprite) {
            offset = {Wrap(offset.x + scrollVector.x * dt), Wrap(offset.y + scrollVector.y * dt)};
        }
        if (imageMaterial) {
            ScrollImage();
        } else if (sprite && !coverView) {
            DriftSprite();
        }
        return;
    }
    offset = {Wrap(offset.x + scrollVector.x * dt), Wrap(offset.y + scrollVector.y * dt)};
    // The texture slides back by the offset, so that its picture moves along `scrollVector`, as a drifting sprite's
    // does.
    copy->textureOffset = source->textureOffset - offset;
    // Starts from the source's colour each frame, so the tint never multiplies itself and a change
    // to `source` comes through.
    const tivra::Color base = source->baseColor;
    copy->baseColor = {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a};
}

// After the camera has been fitted to this frame's screen.
void MaterialBasicScroll::OnLateUpdate() {
    if (!copy && coverView) {
        CoverView();
    }
}

}  // namespace Tivra3PrimeCommon
