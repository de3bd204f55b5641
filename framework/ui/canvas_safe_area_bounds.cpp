/*
 * Turns the display's safe area, given in pixels, into a panel's size and position in canvas
 * units, and sets canvas scaling from the screen's shape or density. Both components do their work
 * in OnStart; SetSafeArea can also be called again from outside.
 */
#include "framework/ui/canvas_safe_area_bounds.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/util/proto_convert.h"

namespace TivProto {

void CanvasSafeAreaBounds::OnStart() {
    parentScaler = tivra::Ref<tivra::Canvas>(Owner().GetComponentInParent<tivra::Canvas>());
    SetSafeArea();
}

void CanvasSafeAreaBounds::SetSafeArea() {
    tivra::RectTransform* rect = Owner().GetComponent<tivra::RectTransform>();
    if (!rect) {
        return;
    }
    // Before the first layout there is no measured size, so sizeDelta stands in for it.
    float W = rect->laidOut ? rect->Size().x : rect->sizeDelta.x;
    float H = rect->laidOut ? rect->Size().y : rect->sizeDelta.y;
    float SW = float(tivra::Display::Width());
    float SH = float(tivra::Display::Height());
    tivra::RectF S = tivra::Display::SafeArea();
    float left = float(tivra::RoundHalfEven(S.x));
    float bottom = float(tivra::RoundHalfEven(S.y));
    float right = float(tivra::RoundHalfEven(S.x + S.width));
    float top = float(tivra::RoundHalfEven(S.y + S.height));
    float aspect = SW / SH;
    float minTop = float(topMinimumSafeOffset);
    float minBottom = float(bottomMinimumSafeOffest);
    // A landscape screen, or one narrower than minAspect, gets no minimum margins.
    if (aspect > 1 || aspect < minAspect) {
        minTop = minBottom = 0;
    }
    float insetLeft = left, insetBottom = bottom, insetRight = right - SW, insetTop = top - SH;
    if (aspect > maxAspect || aspect < minAspect) {
        insetLeft = insetBottom = insetRight = insetTop = 0;
    }
    float kx = W / SW, ky = H / SH;
    // Insets are scaled from pixels to the panel's units, and the larger margin wins. A 540 by
    // 1200 panel on a 1080 by 2400 screen has ky 0.5; with a safe area from 60 to 2300 and both
    // minimums 40, the bottom is max(30, 40) = 40, the top is min(-50, -40) = -50, and sizeDelta.y
    // is -90.
    tivra::Vec2 offsetMin(kx * insetLeft, std::max(ky * insetBottom, minBottom));
    tivra::Vec2 offsetMax(kx * insetRight, std::min(ky * insetTop, -minTop));
    // Offsets of the corners from the anchors, as sizeDelta and anchoredPosition.
    rect->sizeDelta = offsetMax - offsetMin;
    rect->anchoredPosition = offsetMin + rect->sizeDelta * rect->pivot;
    if (tivra::Canvas* canvas = parentScaler.TryGet()) {
        canvas->matchWidthOrHeight = S.width / S.height >= refAspect ? 1.0f : 0.0f;
    }
}

void SwitchToConstantPhysicalSizeOutOfEditor::OnStart() {
    tivra::Canvas* canvas = Owner().GetComponent<tivra::Canvas>();
    float dpi = ProtoConvert::DPI();
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // densities.
    if (!canvas || !(dpi > 0)) {
        return;
    }
    // A reference resolution of the screen at 96 dots per inch makes one canvas unit one 96th of an inch.
    float factor = 96.0f / dpi;
    // At 480 dots per inch the factor is 0.2, so a 1080 by 2400 screen gets a reference of 216 by
    // 480.
    canvas->referenceResolution = {float(tivra::Display::Width()) * factor, float(tivra::Display::Height()) * factor};
}

}  // namespace TivProto
