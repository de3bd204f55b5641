#pragma once
// The drawing stage of a frame: every enabled camera (lowest depth first) draws the renderers it sees, then the
// screen overlays (the interface) draw on top. Without a display it does nothing at all.

#include <functional>
#include <vector>

#include "engine/gfx/painter.h"

namespace tivra {

class Camera;
class Renderer;

class Graphics {
public:
    // Draws one frame into the frame target and shows it. Registered by InterfaceSystem::Install as the engine's
    // drawing stage; tests call it directly.
    static void DrawFrame();
    // The colour under everything when no camera clears the screen.
    static Color clearColor;

    // Screen overlays draw after the cameras in canvas space (pixels from the lower left); the interface is one.
    static int AddOverlay(std::function<void(Painter&)> draw);
    static void RemoveOverlay(int id);

    // Draw calls of the last frame.
    static int LastDrawCalls();

    // Internal registries, kept by the components' OnEnable and OnDisable.
    static void Register(Renderer* renderer);
    static void Unregister(Renderer* renderer);
    static void Register(Camera* camera);
    static void Unregister(Camera* camera);
    static const std::vector<Camera*>& Cameras();
    static const std::vector<Renderer*>& Renderers();
    // Renderers in the order `camera` draws them (back to front), without those inside a canvas.
    static std::vector<Renderer*> SortedFor(const Camera& camera);
};

}  // namespace tivra
