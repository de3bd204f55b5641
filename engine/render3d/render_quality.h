#pragma once
// What the 3D pass spends: shadow map size and filtering, shadow distance, and the frame's multisampling. The
// quality settings of a game push their values here; the defaults suit a phone.

namespace tivra {

struct RenderQuality {
    enum class Shadows { Off, Hard, Soft };

    Shadows shadows = Shadows::Soft;
    int shadowResolution = 2;   // 0 low (512) .. 3 very high (4096)
    float shadowDistance = 20;  // from the camera: farther casters are left out of the map
    int antiAliasing = 4;       // samples a pixel: 0, 2, 4 or 8

    int ShadowMapSize() const;

    static const RenderQuality& Current();
    // Takes effect from the next frame.
    static void Set(const RenderQuality& quality);
    static void Reset();
};

}  // namespace tivra
