#pragma once
// The drawing stage of a frame: every enabled camera (lowest depth first) draws the renderers it sees, then the
// screen overlays (the interface) draw on top. Without a display it does nothing at all.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/gfx/painter.h"

namespace tivra {

class Camera;
class RenderTexture;
class Renderer;

class Graphics {
public:
    // Draws one frame into the frame target and shows it. Registered by InterfaceSystem::Install as the engine's
    // drawing stage; tests call it directly.
    static void DrawFrame();
    // Draws the given cameras (lowest depth first; those with targets of their own are left out, a switched-off
    // camera on an active object is drawn: it renders only when asked) and, when asked, the screen overlays into
    // `target`, as the frame would show them there. False without a display.
    static bool DrawCameras(const std::vector<Camera*>& cameras, RenderTexture& target, bool overlays);
    // Draws what the next frame would show once, off screen into a small picture, and each camera that has a picture
    // of its own into that picture: the driver builds the programs those draws need, pictures go up with their mip
    // maps and glyph pages fill, before the frame that shows them. A load calls it last, so that its first frames
    // on screen cost what any frame does. Changes nothing on screen; false without a display.
    static bool WarmUp();
    // Whether WarmUp is drawing now (its small picture of the frame, not a frame).
    static bool WarmingUp();
    // A material that something shown only later draws with (a level made once play starts), on one of its
    // pictures: each WarmUp from now on draws a speck with it too, while both live, so that its program is built in
    // the load rather than in the frame that first shows it. Neither is kept alive by this.
    static void WarmUpAlso(const std::shared_ptr<Material>& material, const std::shared_ptr<Texture>& texture);
    // The colour under everything when no camera clears the screen.
    static Color clearColor;

    // Screen overlays draw after the cameras in canvas space (pixels from the lower left); the interface is one.
    // `covers`, given the frame's size, tells whether the overlay will hide the whole screen behind opaque pixels;
    // then nothing that draws before it into the screen is drawn at all.
    static int AddOverlay(std::function<void(Painter&)> draw, std::function<bool(int, int)> covers = {});
    static void RemoveOverlay(int id);

    // Draw calls of the last frame.
    static int LastDrawCalls();
    // Whether the last frame left the screen's cameras out, because an overlay hid them.
    static bool LastFrameCovered();
    // Frames drawn so far, screenshots included.
    static uint64_t FramesDrawn();

    // Frames are drawn while a display is open, unless drawing is switched off: then the frame stage does nothing
    // and the display keeps its last picture (a host that steps without drawing, a benchmark of the game alone).
    static void SetDrawing(bool on);
    static bool Drawing();

    // Samples a pixel of the frame target (0 or 1: no multisampling); the driver's limit caps it.
    static void SetAntiAliasing(int samples);

    // The 3D layer's hooks. `prepare` runs for each camera before it binds its target (shadow maps draw then);
    // `draw` runs after the camera cleared, before its 2D renderers, with the camera's target and viewport bound.
    // `draws` tells whether `draw` would put anything on the camera's picture that wants multisampling: the frame is
    // multisampled only when a camera of the screen shows the world, since flat pictures smooth their own edges
    // (and a pass that smooths its own edges answers no).
    struct WorldPass {
        std::function<bool(const Camera&)> draws;
        // Whether it draws anything at all for the camera: what it draws there may reach the camera's whole box.
        std::function<bool(const Camera&)> shows;
        std::function<void()> beginFrame;
        std::function<void(const Camera&)> prepare;
        std::function<void(const Camera&)> draw;
    };
    static void SetWorldPass(WorldPass pass);

    // Internal registries, kept by the components' OnEnable and OnDisable.
    static void Register(Renderer* renderer);
    static void Unregister(Renderer* renderer);
    static void Register(Camera* camera);
    static void Unregister(Camera* camera);
    static const std::vector<Camera*>& Cameras();
    static const std::vector<Renderer*>& Renderers();
    // Works out which renderers with visibility listeners are seen, and tells those that changed (after layout).
    static void UpdateVisibility();
    // Renderers in the order `camera` draws them (back to front), without those inside a canvas.
    static std::vector<Renderer*> SortedFor(const Camera& camera);
};

}  // namespace tivra
