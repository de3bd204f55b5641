/*
 * Converts the display's safe rectangle from pixels to anchors, as fractions of the screen, and
 * makes up any missing top or bottom margin through sizeDelta and anchoredPosition, overwriting
 * whatever the element had there.
 */
#include "engine/ui/safe_area.h"

#include <algorithm>

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace tivra {

void SafeArea::Apply(const Canvas& canvas) {
    auto* rt = Owner().GetComponent<RectTransform>();
    if (!rt)
        return;
    float w = float(Display::Width()), h = float(Display::Height());
    if (w <= 0 || h <= 0)
        return;
    RectF safe = Display::SafeArea();
    float scale = canvas.ScaleFactor();
    rt->anchorMin = {std::clamp(safe.x / w, 0.0f, 1.0f), std::clamp(safe.y / h, 0.0f, 1.0f)};
    rt->anchorMax = {std::clamp(safe.XMax() / w, 0.0f, 1.0f), std::clamp(safe.YMax() / h, 0.0f, 1.0f)};
    // The margins the safe area leaves, raised to the smallest ones asked for.
    float bottom = std::max(0.0f, minBottom - safe.y / scale);
    // With minTop 40 and a scale of 2, a 60 pixel notch already leaves 30 units, so 10 are added.
    float top = std::max(0.0f, minTop - (h - safe.YMax()) / scale);
    rt->sizeDelta = {0, -(bottom + top)};
    rt->anchoredPosition = {0, bottom * (1 - rt->pivot.y) - top * rt->pivot.y};
}

}  // namespace tivra
