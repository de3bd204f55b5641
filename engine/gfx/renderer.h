#pragma once
// The base of everything drawn in the world: sprites, text, lines, trails, particles. Renderers are drawn by each
// camera that sees their object's layer, ordered by sorting layer, then order in layer, then distance (farther
// first), then the order in which they were switched on.

#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/gfx/painter.h"
#include "engine/gfx/rect.h"
#include "engine/scene/component.h"

namespace tivra {

class Camera;

// Whether a renderer is drawn only inside the sprite masks its camera sees (sprite_mask.h).
enum class MaskInteraction { None, VisibleInsideMask };

struct PaintContext {
    Mat4 matrix{1};   // the object's local space to the painter's space
    float alpha = 1;  // the enclosing groups' alpha
};

class Renderer : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;
    MaskInteraction maskInteraction = MaskInteraction::None;

    // Draws into the painter. Called only while drawing: it must change no state that anything else reads.
    virtual void Paint(Painter& painter, const PaintContext& context) = 0;
    // Bounds in the object's local space, for inspection and picking; false when it has none.
    virtual bool LocalBounds(RectF& out) const { return false; }

    // Drawn by an interface canvas rather than by the cameras.
    virtual bool InCanvas() const { return false; }
    // The 3D pass's render queue this renderer draws in, among the meshes; -1 (the default): after them, in the
    // order above.
    virtual int RenderQueue() const { return -1; }
    // For one drawn in a render queue, whose camera keeps its 3D picture while nothing in it changes: adds all that
    // its painting reads, but for its object's place and layer, to `key` and returns true. False (the default) when
    // it can't tell, as when it paints what changes by itself: its camera then draws anew each frame it is seen.
    virtual bool AppendPaintKey(std::string& key) const { return false; }

    // Registration order: the last tie-break of sorting.
    uint64_t Sequence() const { return sequence; }

    // Whether its bounds lie at least in part in the camera's view, worked out from geometry alone (the same with
    // or without a display). One without bounds is seen wherever its object's origin is.
    bool IsVisibleTo(const Camera& camera) const;
    // The same for a camera whose view and projection are `viewProjection`, worked out once for many renderers.
    bool IsVisibleTo(const Mat4& viewProjection) const;
    // Seen by an active camera that sees its layer. Kept up to date after each frame's layout for a renderer with
    // a listener on either event below; the notices come then, and on switching off while seen.
    bool IsVisible() const { return visible; }
    Event<> becameVisible, becameInvisible;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Graphics;
    uint64_t sequence = 0;
    bool registered = false;  // in the drawing list, from OnEnable to OnDisable
    bool visible = false;
};

// Makes every renderer beneath its object sort as one: by the group's layer and order first, then their own.
class SortingGroup : public Component {
public:
    SortingGroup();
    ~SortingGroup() override;
    SortingGroup(const SortingGroup&) = delete;
    SortingGroup& operator=(const SortingGroup&) = delete;

    int sortingLayer = 0;
    int sortingOrder = 0;

    // How many groups exist: while there are none, the drawing order looks for none above each renderer.
    static int Count();
};

}  // namespace tivra
