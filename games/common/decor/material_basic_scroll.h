#pragma once
// Scrolls the texture of a mesh's material: the renderer on the same object gets a private copy of its material,
// whose picture moves by `scrollVector` a second (its texture offset runs the other way), wrapped to [0, 1). A material
// set on the renderer later (a recolour) is copied again, keeping the offset reached; `tint` multiplies the copy's base
// colour. Without a mesh, a tiled sprite on the same object drifts instead: it slides by the offset in whole tiles from
// where it started, so a sprite a tile larger than the view each way looks like a texture that scrolls forever;
// `tint` multiplies its colour. Given `coverView`, the tiled sprite instead covers that camera's whole view.
// On an interface image the picture slides inside the image's frame: the image draws through a material of its own,
// whose texture wraps around within the sprite's part of its page, moved by the offset in sprite sizes (the image
// keeps its own colour; the tint and vertex colour are a mesh's and a sprite's).
// `color` is the vertex colour: once it differs from the last one written, every vertex of a private copy of the
// mesh takes it (a sprite's colour is its vertex colour, multiplied in like the tint). `sortingLayer` and
// `sortingOrder` go to the renderer whenever they change, so that the drawing order can be set here, beside the
// colour; left at 0 they leave the renderer's own order alone.

#include <memory>

#include "engine/core/math.h"
#include "engine/gfx/material.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh.h"
#include "engine/scene/component.h"

namespace tivra {
class Camera;
class SpriteRenderer;
}  // namespace tivra

namespace Tivra3PrimeCommon {

// Draws a picture's own part of its page (`_UvRect`) wrapping around at its edges, shifted by `_Offset` of its size.
const std::shared_ptr<tivra::Shader>& ImageScrollShader();

class MaterialBasicScroll : public tivra::Component {
public:
    tivra::Vec2 scrollVector{0, 0};
    tivra::Color tint = tivra::Color::White();
    tivra::Color color = tivra::Color::White();
    int sortingLayer = 0;
    int sortingOrder = 0;
    bool unscaledTime = true;
    // The sprite is sized after every frame's camera fit to cover this camera's view and a tile more on each side,
    // and slides on the world's grid of tiles about the view's centre, keeping its own z: the view may move or
    // change shape and never shows an edge. The tile takes the object's own scale.
    tivra::Ref<tivra::Camera> coverView;

    tivra::Vec2 Offset() const { return offset; }

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    void TakeMaterial();
    void TakeImage();
    void ScrollImage();
    void DriftSprite();
    void CoverView();
    void TintSprite(tivra::SpriteRenderer& renderer);
    void ApplyVertexColor();
    void UpdateLayerOrder();

    tivra::LitMaterialPtr source;  // the material the copy was made from
    tivra::LitMaterialPtr copy;
    tivra::MeshPtr ownMesh;
    tivra::MaterialPtr imageMaterial;  // the interface image's
    tivra::Vec2 offset{0, 0};
    bool spriteTaken = false;
    tivra::Vec3 spriteStart{0, 0, 0};
    tivra::Color spriteColor = tivra::Color::White();
    tivra::Color lastColor = tivra::Color::White();
    int previousLayer = 0;
    int previousOrder = 0;
};

}  // namespace Tivra3PrimeCommon
