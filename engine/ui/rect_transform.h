#pragma once
// The interface's anchored rectangles. Each element's rectangle follows from its parent's: anchors (0..1 of the
// parent) pick two corners, offsets move them, the pivot is the point that positions, scales and turns it. The
// object's own local position, rotation and scale apply on top, about the pivot, so tweens can move and squash
// interface elements like any object.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/rect.h"
#include "engine/scene/component.h"

namespace tivra {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class Mask;
class Modal;
class SafeArea;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};  // the pivot's offset from the anchors' reference point
    Vec2 sizeDelta{100, 100};     // the size beyond the anchors' span (the size itself when both anchors agree)

    // Fills the parent with these insets (left, bottom, right, top).
    RectTransform& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Anchors and pivot at one point of the parent (0..1), at this offset and size.
    RectTransform& Place(Vec2 anchor, Vec2 offset, Vec2 size);
    RectTransform& SetSize(Vec2 size);

    // The rectangle around the pivot in the element's own space, as the last layout left it.
    RectF Rect() const { return rect; }
    Vec2 Size() const { return rect.Size(); }
    // The element's space to screen pixels (from the lower left).
    const Mat4& ScreenMatrix() const { return matrix; }
    // The screen-aligned box around the element, in pixels from the lower left.
    RectF ScreenRect() const;
    // Whether a screen point (pixels from the lower left) lies inside the rectangle.
    bool ContainsScreenPoint(Vec2 screen) const;
    Vec2 ScreenToLocal(Vec2 screen) const;

    // Layout: computes the rectangle inside the parent's and the matrix from the parent's.
    void Resolve(RectF parentRect, const Mat4& parentMatrix);
    // Set by layout each frame: false when the element was never laid out.
    bool laidOut = false;

    // The interface components of this element's object, each the first of its kind, and its graphics in order.
    // Found again only when the object's components change, so that layout does not search them every frame.
    struct Parts {
        SafeArea* safeArea = nullptr;
        LayoutGroup* layoutGroup = nullptr;
        CanvasGroup* canvasGroup = nullptr;
        Modal* modal = nullptr;
        Canvas* canvas = nullptr;
        Mask* mask = nullptr;
        std::vector<Graphic*> graphics;
    };
    const Parts& ObjectParts();

protected:
    void OnDisable() override;

private:
    RectF rect{-50, -50, 100, 100};
    Mat4 matrix{1};
    Parts parts;
    uint64_t partsVersion = 0;  // the object's components version the parts were found at
};

}  // namespace tivra
