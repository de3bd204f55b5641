/*
 * Turns anchors, pivot and offsets into a rectangle and a matrix to screen pixels, and answers
 * bounds and hit queries from those two. Stretch, Place and SetSize write only the inputs; the
 * queries keep the previous result until Resolve runs again. Resolve needs the parent's finished
 * rectangle and matrix, so parents go before their children.
 */
#include "engine/ui/rect_transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/modal.h"
#include "engine/ui/safe_area.h"

namespace tivra {

void RectTransform::OnDisable() {
    InterfaceSystem::Invalidate();
}

// The returned reference is to a member that a later call refills once the component version has
// changed. A part the object lacks is null.
const RectTransform::Parts& RectTransform::ObjectParts() {
    const SceneObject& object = Owner();
    if (partsVersion == object.ComponentsVersion()) {
        return parts;
    }
    partsVersion = object.ComponentsVersion();
    // Clearing first matters for the graphics, which are appended below and would otherwise pile
    // up beside stale pointers.
    parts = {};
    parts.safeArea = object.GetComponent<SafeArea>();
    parts.layoutGroup = object.GetComponent<LayoutGroup>();
    parts.canvasGroup = object.GetComponent<CanvasGroup>();
    parts.modal = object.GetComponent<Modal>();
    parts.canvas = object.GetComponent<Canvas>();
    parts.mask = object.GetComponent<Mask>();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* graphic = dynamic_cast<Graphic*>(object.ComponentAt(i))) {
            parts.graphics.push_back(graphic);
        }
    }
    return parts;
}

// The position depends on the pivot at the time of the call, so set the pivot first. With left 10,
// right 30 and a centred pivot, x becomes -10 and the width delta -40; in a parent 200 wide that
// spans 10 to 170.
RectTransform& RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With stretched anchors the pivot's offset is the insets' weighted difference.
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
    sizeDelta = {-(left + right), -(bottom + top)};
    return *this;
}

RectTransform& RectTransform::Place(Vec2 anchor, Vec2 offset, Vec2 size) {
    anchorMin = anchorMax = anchor;
    // Sharing the anchor makes the offset count from the matching corner or edge: anchor {1, 1}
    // with offset {-10, -10} leaves 10 units at the top and right.
    pivot = anchor;
    anchoredPosition = offset;
    sizeDelta = size;
    return *this;
}

RectTransform& RectTransform::SetSize(Vec2 size) {
    // Keep the anchors' span: only the part beyond it changes.
    Vec2 span = rect.Size() - sizeDelta;
    // An element stretched over a 300 wide parent with delta -40 is 260 wide, so its span is 300,
    // and asking for 200 sets the delta to -100. This relies on the rectangle having been resolved
    // with the current sizeDelta.
    sizeDelta = size - span;
    if (anchorMin == anchorMax)
        sizeDelta = size;
    return *this;
}

void RectTransform::Resolve(RectF parent, const Mat4& parentMatrix) {
    Vec2 a0 = parent.Min() + anchorMin * parent.Size();
    Vec2 a1 = parent.Min() + anchorMax * parent.Size();
    // Insets larger than the parent give an empty rectangle, not a negative size.
    Vec2 size = glm::max(a1 - a0 + sizeDelta, Vec2(0));
    Vec2 pivotPos = a0 + (a1 - a0) * pivot + anchoredPosition;
    // The pivot is the origin of the element's own space: 100 wide with pivot 0.25 runs from -25
    // to 75. Scale and rotation in the matrix below therefore act about the pivot.
    rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    SceneObject& o = Owner();
    Vec3 p = o.LocalPosition();
    matrix = parentMatrix * glm::translate(Mat4(1), Vec3(pivotPos + Vec2(p), p.z)) * glm::mat4_cast(o.LocalRotation()) *
             glm::scale(Mat4(1), o.LocalScale());
    laidOut = true;
}

RectF RectTransform::ScreenRect() const {
    Vec2 lo(1e30f), hi(-1e30f);
    const Vec2 corners[4] = {
        {rect.x, rect.y}, {rect.XMax(), rect.y}, {rect.XMax(), rect.YMax()}, {rect.x, rect.YMax()}};
    // A turned element can have its extremes at any corner, so all four are transformed.
    for (auto c : corners) {
        Vec2 p = Vec2(matrix * Vec4(c, 0, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return RectF::MinMax(lo, hi);
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    Vec4 p = glm::inverse(matrix) * Vec4(screen, 0, 1);
    return Vec2(p);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    // An element squashed to zero scale has no inverse matrix, so it is ruled out before
    // ScreenToLocal inverts it.
    if (std::fabs(glm::determinant(Mat4(matrix))) < 1e-12f)
        return false;
    Vec2 local = ScreenToLocal(screen);
    return local.x >= rect.x && local.y >= rect.y && local.x <= rect.XMax() && local.y <= rect.YMax();
}

}  // namespace tivra
