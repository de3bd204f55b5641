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
    // How anti-aliasing smooths the edges of meshes on the screen: by multisampling the frame, or by a filter over
    // each screen camera's 3D picture, a little softer and far cheaper where the drawing is done in software (a
    // software rasteriser shades a multisampled frame at well over twice the cost). Automatic: the filter under
    // software drawing, multisampling on a graphics processor.
    enum class EdgeSmoothing { Automatic, Multisample, Filter };
    EdgeSmoothing edgeSmoothing = EdgeSmoothing::Automatic;

    int ShadowMapSize() const;

    static const RenderQuality& Current();
    // Takes effect from the next frame.
    static void Set(const RenderQuality& quality);
    static void Reset();
};

}  // namespace tivra
