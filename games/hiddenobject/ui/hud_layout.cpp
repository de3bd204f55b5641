#include "games/hiddenobject/ui/hud_layout.h"

#include <algorithm>

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeHiddenObject {

namespace {

constexpr float kColumnWidth = 540, kColumnHeight = 1174;
constexpr float kMargin = 16;

}  // namespace

void HudLayout::OnEnable() {
    Apply({float(tivra::Display::Width()), float(tivra::Display::Height())});
}

void HudLayout::OnUpdate() {
    const tivra::Vec2 screen{float(tivra::Display::Width()), float(tivra::Display::Height())};
    const tivra::RectF safe = tivra::Display::SafeArea();
    if (screen != applied || safe.x != appliedSafe.x || safe.y != appliedSafe.y || safe.width != appliedSafe.width ||
        safe.height != appliedSafe.height) {
        Apply(screen);
    }
}

void HudLayout::Apply(tivra::Vec2 screen) {
    applied = screen;
    appliedSafe = tivra::Display::SafeArea();
    wide = screen.y > 0 && screen.x > screen.y;
    scale = 1;
    side = 0;
    topInset = bottomInset = 0;
    if (!wide && screen.x > 0 && screen.y > 0) {
        // The canvas matches the screen's width when it is narrower than the column, else its height; the column
        // stands in its middle.
        const float pixelsPerUnit =
            screen.x / screen.y < kColumnWidth / kColumnHeight ? screen.x / kColumnWidth : screen.y / kColumnHeight;
        const float columnTop = screen.y * 0.5f + kColumnHeight * 0.5f * pixelsPerUnit;
        const float columnFoot = screen.y * 0.5f - kColumnHeight * 0.5f * pixelsPerUnit;
        topInset = std::max(0.0f, columnTop - appliedSafe.YMax()) / pixelsPerUnit;
        bottomInset = std::max(0.0f, appliedSafe.y - columnFoot) / pixelsPerUnit;
    }
    if (wide) {
        // A wide screen's canvas matches the column's height, so each side is this many column units wide.
        side = (screen.x / screen.y * kColumnHeight - kColumnWidth) * 0.5f;
        scale = std::clamp((side - 2 * kMargin) / std::max(sideWidth, 1.0f), minScale, maxScale);
    }
    for (const Place& p : places) {
        tivra::SceneObject* o = p.piece.TryGet();
        tivra::RectTransform* rt = o ? o->GetComponent<tivra::RectTransform>() : nullptr;
        if (!rt) {
            continue;
        }
        rt->anchorMin = rt->anchorMax = wide ? p.wideAnchor : p.anchor;
        rt->pivot = wide ? p.widePivot : p.pivot;
        const float inset = p.anchor.y >= 1 ? -topInset : p.anchor.y <= 0 ? bottomInset : 0.0f;
        rt->anchoredPosition =
            wide ? p.wideOffset * scale + tivra::Vec2(p.wideHalfShare * (kColumnWidth * 0.5f + side), 0)
                 : p.offset + tivra::Vec2(0, inset);
        o->SetLocalScale(wide ? scale : 1.0f);
    }
    const bool sidesShown = !wide && screen.x - screen.y * kColumnWidth / kColumnHeight >= sideShownFrom;
    for (const tivra::Ref<tivra::SceneObject>& piece : tallOnly) {
        if (tivra::SceneObject* o = piece.TryGet()) {
            o->SetActive(sidesShown);
        }
    }
    for (const tivra::Ref<tivra::SceneObject>& piece : scaled) {
        if (tivra::SceneObject* o = piece.TryGet()) {
            o->SetLocalScale(wide ? scale : 1.0f);
        }
    }
}

}  // namespace Tivra3PrimeHiddenObject
