#pragma once
// The 3D pass: each camera draws the sky, the opaque meshes, blob shadows, then the transparent meshes and world
// labels from back to front, before its 2D renderers. It installs itself in Graphics when the first 3D component
// is enabled. Without a display nothing here draws, and nothing else changes.

#include <vector>

#include "engine/core/math.h"
#include "engine/render3d/bounds.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh.h"

namespace tivra {

class BlobShadow;
class Camera;
class Environment;
class Light;
class MeshRenderer;
class WorldLabel;

// One thing World3D::WarmUp makes ready: a mesh drawn with a material on a layer, its lights chosen for
// `lightBounds` (empty: for the mesh where `model` puts it).
struct WarmCase {
    MeshPtr mesh;
    LitMaterialPtr material;
    int layer = 0;
    Mat4 model{1};
    Bounds lightBounds;
    // As the renderer's tint: copies drawn together with one other than white send their colours as the frame's
    // tinted copies do.
    Color tint = Color::White();
    // Stands for the blob shadows that will be drawn under such meshes (made after the load: the balls of a rack).
    bool blobShadow = false;
    // Stands for the camera's sky alone, drawn as a frame draws it (no mesh or material is needed): for a load
    // whose first views hide all of their sky behind its cover (Environment::skyCover), so that the driver builds
    // the sky's program before the first view that shows it.
    bool sky = false;
    // As the renderer's: whether it casts into the shadow map (an opaque one does), and what it casts there.
    bool castShadows = true;
    MeshPtr shadowMesh;
    // Drawn as a level receiver of shadows is (MeshRenderer::shadowRegions): with the lookup and without.
    bool shadowRegions = false;
    // Drawn without the shadow map's lookup too, as frames draw it whose camera has no map in hand (an inset view,
    // or one that sees no caster).
    bool unshadowedToo = false;
    // Drawn in the load even when the cases are left for the frames (WarmTiming::CasesOverFrames), with the
    // camera's view, and not again in the frames: for a state that a frame must not stop for even when the driver's
    // cache of built programs hands nothing back (a software driver builds a blended state of a program first built
    // for an opaque draw afresh on the next launch too).
    bool inLoad = false;
    // As the renderer draws, active or not; none (no mesh) for a renderer left out of warm-ups.
    static WarmCase Of(const MeshRenderer& renderer);
};

class World3D {
public:
    // For a load: what the first frames that show these things would stop for is done now, off screen. Their
    // meshes and textures are sent (mipmaps made), the shadow map is drawn for the camera, and every lit program
    // and driver state they draw with under its lights is built and drawn once into a small picture, as are the
    // camera's own pass (sky, contact shadows) and its edge filter; each that casts is drawn once as the shadow map
    // draws it, alone or with its kind, into a small depth picture. A case may be inactive, or not in the scene at
    // all (a ball not yet racked, one that will fade). Nothing else changes; without a display it does nothing.
    static void WarmUp(const Camera& camera, const std::vector<WarmCase>& cases);
    // As above with `AllNow`. With `CasesOverFrames`, for a load whose first frames show the camera's view and play
    // comes later: the shadow map, the casters' pass, the camera's own pass, its edge filter and the cases marked
    // `inLoad` are made ready now, and the other cases over the drawn frames that follow, before each frame draws,
    // within about `msPerFrame` of the driver's work a frame (one case at least), while the camera lives. A later call
    // replaces what is left.
    enum class WarmTiming { AllNow, CasesOverFrames };
    static void WarmUp(Camera& camera, std::vector<WarmCase> cases, WarmTiming timing, double msPerFrame = 2);
    // The cases still left for the frames to come.
    static size_t PendingWarmCases();

    // The light on a still renderer's surface as this camera's frame would shade it now (the key light's shadows,
    // the point lights, the highlights as seen from the camera; no fog), laid out by the mesh's texture coordinates
    // in a picture of size x size. The coordinates must cover the picture once (a plane's do). Drawn afterwards with
    // an unlit material of white on the same mesh, the surface looks lit and costs a texture read a pixel, for as
    // long as nothing that lights it moves. Null without a display or when the picture can't be made.
    static TexturePtr BakeLight(const Camera& camera, const MeshRenderer& renderer, int size);
    // The still light alone, for LitMaterial::stillLight: what the ambient fill and this camera's frame's point
    // lights give the surface, diffuse and before its colour, laid out as BakeLight lays it out; no key light, no
    // shadow, no highlight. Brighter than white clips.
    static TexturePtr BakeStillLight(const Camera& camera, const MeshRenderer& renderer, int size);

    // Draw calls of the 3D pass in the last frame (Graphics::LastDrawCalls counts them too).
    static int LastDrawCalls();
    // Meshes drawn (after culling) in the last frame, over every camera.
    static int LastMeshesDrawn();

    static const std::vector<MeshRenderer*>& Renderers();
    static const std::vector<Light*>& Lights();

    // Registries, kept by the components' OnEnable and OnDisable.
    static void Register(MeshRenderer* r);
    static void Unregister(MeshRenderer* r);
    static void Register(Light* l);
    static void Unregister(Light* l);
    static void Register(Environment* e);
    static void Unregister(Environment* e);
    static void Register(BlobShadow* b);
    static void Unregister(BlobShadow* b);
    static void Register(WorldLabel* w);
    static void Unregister(WorldLabel* w);

    static void Install();
};

}  // namespace tivra
