#pragma once
// The 3D pass: each camera draws the sky, the opaque meshes, blob shadows, then the transparent meshes and world
// labels from back to front, before its 2D renderers. It installs itself in Graphics when the first 3D component
// is enabled. Without a display nothing here draws, and nothing else changes.

#include <vector>

namespace tivra {

class BlobShadow;
class Camera;
class Environment;
class Light;
class MeshRenderer;
class WorldLabel;

class World3D {
public:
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
