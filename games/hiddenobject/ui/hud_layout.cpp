#include "games/hiddenobject/ui/hud_layout.h"

#include <algorithm>

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/hiddenobject/world/input_handler.h"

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
    zoom = 1;
    float sideOnScreen = 0, scaleOnScreen = 1;
    if (wide) {
        // A wide screen's canvas matches the column's height; the column is drawn larger about its middle (its top
        // and foot beyond the screen's edges), and each side is what is left of the canvas's width, in canvas
        // units. The pieces beside it are children of the column, so their places and scales are divided by the
        // zoom to come out in canvas units.
        zoom = zoomsColumn ? ColumnRect::Zoom(screen, {kColumnWidth, kColumnHeight}) : 1.0f;
        sideOnScreen = (screen.x / screen.y * kColumnHeight - kColumnWidth * zoom) * 0.5f;
        scaleOnScreen = std::clamp((sideOnScreen - 2 * kMargin) / std::max(sideWidth, 1.0f), minScale, maxScale);
        side = sideOnScreen / zoom;
        scale = scaleOnScreen / zoom;
    }
    if (tivra::SceneObject* c = column.TryGet(); c && zoomsColumn) {
        c->SetLocalScale(zoom);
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
        if (wide) {
            // Where the piece stands on the canvas, from the canvas's middle: across from the zoomed column's
            // edge, up and down from the screen's; then back into the column's own units.
            const tivra::Vec2 anchor = p.wideAnchor - tivra::Vec2(0.5f);
            const tivra::Vec2 onCanvas = tivra::Vec2(anchor.x * kColumnWidth * zoom, anchor.y * kColumnHeight) +
                                         p.wideOffset * scaleOnScreen +
                                         tivra::Vec2(p.wideHalfShare * (kColumnWidth * 0.5f * zoom + sideOnScreen), 0);
            rt->anchoredPosition = onCanvas / zoom - anchor * tivra::Vec2(kColumnWidth, kColumnHeight);
        } else {
            rt->anchoredPosition = p.offset + tivra::Vec2(0, inset);
        }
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
    // The room beside a tall screen's column, in column units.
    float room = 0;
    if (!wide && screen.x > 0 && screen.y > 0) {
        const float pixelsPerUnit =
            screen.x / screen.y < kColumnWidth / kColumnHeight ? screen.x / kColumnWidth : screen.y / kColumnHeight;
        room = (screen.x / pixelsPerUnit - kColumnWidth) * 0.5f;
    }
    for (const tivra::Ref<tivra::SceneObject>& piece : besideOnly) {
        if (tivra::SceneObject* o = piece.TryGet()) {
            o->SetActive(wide || room >= sideRoomFrom);
        }
    }
}

}  // namespace Tivra3PrimeHiddenObject
