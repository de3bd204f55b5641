#pragma once
// A camera looks along +Z from its object (left-handed, Y up). Orthographic for 2D now; perspective is there for 3D.

#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "engine/gfx/rect.h"
#include "engine/scene/component.h"

namespace tivra {

class Material;
class RenderTexture;

class Camera : public Component {
public:
    enum class Projection { Orthographic, Perspective };
    enum class Clear { SolidColor, Nothing };
    // What the 3D pass keeps of the camera's scene besides its picture: with Depth, the depth of its opaque meshes
    // in a texture that blended materials read (LitMaterial::depthFade), made before the camera draws.
    enum class DepthTextureMode { None, Depth };

    Projection projection = Projection::Orthographic;
    float orthographicSize = 5;  // half of the view's height, in world units
    float fieldOfView = 60;      // vertical, in degrees
    float nearPlane = 0.3f;
    float farPlane = 1000;
    float depth = 0;  // cameras draw from the lowest depth up
    Clear clear = Clear::SolidColor;
    Color background = Color::Hex(0x10142c);
    RectF viewport{0, 0, 1, 1};             // part of the target, from 0 to 1
    uint32_t cullingMask = 0xffffffffu;     // bit n: objects of layer n
    std::shared_ptr<RenderTexture> target;  // null: the screen
    // Renderers of one sorting layer and order draw the farthest along this axis first: world z by default, or a
    // slant such as (1, 1, 1) for a board seen from a corner. Not normalised: only the order counts.
    Vec3 sortAxis{0, 0, 1};
    // A camera of the screen with a material draws into a picture of its own size first, then that picture onto
    // the screen through the material (a warp, a tint): the material's program reads the picture as uTexture over
    // vUv from 0 to 1. The 2D renderers' touches are picked as if nothing was in between.
    std::shared_ptr<Material> postMaterial;
    // A small view drawn over the others (an instrument in a corner of the screen, seeing only its own layers):
    // its meshes draw straight into the frame, without the edge filter, without a shadow map of its own and
    // without asking for a multisampled frame, so the cameras under it keep their kept pictures and shadow maps.
    bool inset = false;
    // On a software driver, which draws a frame's pixels on its threads only once the frame's draws are handed to it
    // (at present, or where a picture drawn in the frame is read): the screen camera's draws are handed over as soon
    // as it is done, so that those threads draw its pixels while the cameras after it are worked out. The pixels are
    // the same. A GPU that draws in tiles would store and load its tiles for it, so it is left out there.
    bool flushWhenDrawn = false;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;

    // The pixel size of what it draws into.
    Vec2 TargetSize() const;
    RectF PixelRect() const;
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    // Screen pixels from the lower left to the world point on the plane z = worldZ (the view ray meets it there).
    Vec3 ScreenToWorld(Vec2 screen, float worldZ = 0) const;
    Vec2 WorldToScreen(Vec3 world) const;

    // The camera that draws to the screen with the lowest depth; objects tagged "MainCamera" first.
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tivra
