#include "games/hiddenobject/ui/hud_layout.h"

#include <algorithm>

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeHiddenObject {

namespace {

constexpr float kColumnWidth = 540, kColumnHeight = 1174;
constexpr float kMargin = 16;
// Beside a wide column the pieces grow to keep their text readable, as far as the side and the height allow.
constexpr float kLargest = 1.8f;

}  // namespace

void HudLayout::OnUpdate() {
    const tivra::Vec2 screen{float(tivra::Display::Width()), float(tivra::Display::Height())};
    if (screen != applied) {
        Apply(screen);
    }
}

void HudLayout::Apply(tivra::Vec2 screen) {
    applied = screen;
    wide = screen.y > 0 && screen.x > screen.y;
    scale = 1;
    if (wide) {
        // A wide screen's canvas matches the column's height, so each side is this many column units wide.
        const float side = (screen.x / screen.y * kColumnHeight - kColumnWidth) * 0.5f;
        scale = std::clamp((side - 2 * kMargin) / std::max(sideWidth, 1.0f), 0.3f, kLargest);
    }
    for (const Place& p : places) {
        tivra::SceneObject* o = p.piece.TryGet();
        tivra::RectTransform* rt = o ? o->GetComponent<tivra::RectTransform>() : nullptr;
        if (!rt) {
            continue;
        }
        rt->anchorMin = rt->anchorMax = wide ? p.wideAnchor : p.anchor;
        rt->pivot = wide ? p.widePivot : p.pivot;
        rt->anchoredPosition = wide ? p.wideOffset * scale : p.offset;
        o->SetLocalScale(wide ? scale : 1.0f);
    }
}

}  // namespace Tivra3PrimeHiddenObject
