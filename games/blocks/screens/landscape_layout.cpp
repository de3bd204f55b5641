#include "games/blocks/screens/landscape_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "games/blocks/screens/hud.h"
#include "games/blocks/view/pieces_view.h"
#include "games/blocks/view/view_helpers.h"
#include "games/common/layout/family_growth.h"

namespace Tivra3PrimeTilepath {

namespace {}  // namespace

float FamilyGrowth(tivra::SceneObject& on) {
    return Tivra3PrimeCommon::FamilyGrowth(on.GetComponentInParent<tivra::Canvas>());
}

namespace {

// The tall column's heads-up panel hangs from the top, the board's top below it, in points from the top.
constexpr float kHudTop = 30;
constexpr float kHudHeight = 164;
constexpr float kBoardTop = 1170.0f / 2 - 95 - 250;
constexpr float kHudGap = 14;
constexpr float kBoard = 500;       // the board's side in the portrait column's points
constexpr float kTrayColumn = 170;  // an upright tray's width at the board's scale
constexpr float kHudColumn = 520;   // the heads-up display's column
constexpr float kGap = 40;
constexpr float kSlotStep = 170;
// The upright column below the heads-up display, in its points: the board's top above the middle, the gap to the
// tray under it, the tray's height, the buttons' row's height and its distance from the foot.
constexpr float kUprightBoardTop = 95 + kBoard / 2;
constexpr float kTrayGap = 50;
constexpr float kTrayHeight = 170;
constexpr float kTrayWidth = 510;
constexpr float kButtonsHeight = 70;
constexpr float kButtonsFoot = 40;

void Set(tivra::RectTransform& rect, tivra::Vec2 position, tivra::Vec2 size) {
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
}

}  // namespace

void PlayAreaLayout::Keep(tivra::SceneObject* object) {
    auto* rect = object ? object->GetComponent<tivra::RectTransform>() : nullptr;
    if (!rect) {
        return;
    }
    kept.push_back({tivra::Ref<tivra::RectTransform>(rect), rect->anchorMin, rect->anchorMax, rect->pivot,
                    rect->anchoredPosition, rect->sizeDelta});
}

void PlayAreaLayout::Restore() {
    for (const Kept& k : kept) {
        if (tivra::RectTransform* rect = k.rect.TryGet()) {
            rect->anchorMin = k.anchorMin;
            rect->anchorMax = k.anchorMax;
            rect->pivot = k.pivot;
            rect->anchoredPosition = k.position;
            rect->sizeDelta = k.size;
        }
    }
}

void PlayAreaLayout::OnLateUpdate() {
    auto* area = GetComponent<tivra::RectTransform>();
    auto* view = Owner().GetComponentInChildren<GameplayViewComponent>(true);
    auto* heads = Owner().GetComponentInChildren<HUDViewComponent>(true);
    if (!area || !area->laidOut || !view || !heads) {
        return;
    }
    const bool nowWide = tivra::Display::Width() > tivra::Display::Height();
    const tivra::Vec2 size = area->Rect().Size();
    // A theme pass makes the views anew: what was kept of the old ones goes with them.
    if (gameplay.TryGet() != &view->Owner() || hud.TryGet() != &heads->Owner()) {
        kept.clear();
        gameplay = tivra::Ref<tivra::SceneObject>(&view->Owner());
        hud = tivra::Ref<tivra::SceneObject>(&heads->Owner());
        Keep(&view->Owner());
        for (const char* part :
             {"Board", "Tray", "Buttons", "Buttons/Undo", "Buttons/Pause", "NoMoves", "TimesUp", "Messages"}) {
            Keep(view->Owner().Find(part));
        }
        Keep(heads->Owner().Find("Hud"));
        arrangedFor = {0, 0};
        wide = false;
    }
    if (nowWide == wide && size == arrangedFor) {
        return;
    }
    wide = nowWide;
    arrangedFor = size;
    Restore();
    view->Owner().SetLocalScale(1.0f);
    if (tivra::SceneObject* heads = hud.TryGet() ? hud.TryGet()->Find("Hud") : nullptr) {
        heads->SetLocalScale(1.0f);
    }
    boardScale = 1;
    tivra::SceneObject* buttons = view->Owner().Find("Buttons");
    if (buttons) {
        buttons->SetLocalScale(1.0f);
    }
    if (wide) {
        Arrange(size);
    } else if (const float family = FamilyGrowth(Owner()); family > 1) {
        // Upright on a squarer screen the heads-up panel and the buttons grow to the family's size: the panel
        // down from its place at the top as far as it keeps clear of the board, the buttons up from the foot.
        if (tivra::SceneObject* heads = hud.TryGet() ? hud.TryGet()->Find("Hud") : nullptr) {
            heads->SetLocalScale(std::min(family, (kBoardTop - kHudGap - kHudTop) / kHudHeight));
        }
        if (buttons) {
            buttons->SetLocalScale(family);
        }
        GrowUpright(size, family);
    }
    // The tray's slots stand in a row on a tall screen and in a column on a wide one.
    int i = 0;
    for (PieceComponent* slot : view->Owner().GetComponentsInChildren<PieceComponent>(true)) {
        const float step = float(1 - i++) * kSlotStep;
        slot->SetHome(wide ? tivra::Vec2(0, step) : tivra::Vec2(-step, 0), wide, 1 / boardScale);
    }
}

// Upright on a squarer screen the board and the tray grow with the buttons towards the family's size, as far as the
// height between the board's top, which stays under the heads-up panel, and the grown buttons allows. The play view
// is drawn at that scale about the area's middle; its parts are placed in its own points.
void PlayAreaLayout::GrowUpright(tivra::Vec2 area, float family) {
    tivra::SceneObject* root = gameplay.TryGet();
    if (!root) {
        return;
    }
    const float buttonsTop = -area.y / 2 + kButtonsFoot + kButtonsHeight * family;
    const float room = kUprightBoardTop - buttonsTop - kHudGap;
    const float s =
        std::clamp(std::min(room / (kBoard + kTrayGap + kTrayHeight), (area.x - 2 * kGap) / kTrayWidth), 1.0f, family);
    if (s <= 1) {
        return;
    }
    boardScale = s;
    if (auto* rect = root->GetComponent<tivra::RectTransform>()) {
        rect->pivot = {0.5f, 0.5f};
    }
    root->SetLocalScale(s);
    auto place = [&](const char* part, tivra::Vec2 at) {
        if (tivra::SceneObject* o = root->Find(part)) {
            if (auto* rect = o->GetComponent<tivra::RectTransform>()) {
                Set(*rect, at / s, rect->sizeDelta);
            }
        }
    };
    const tivra::Vec2 board{0, kUprightBoardTop - kBoard * s / 2};
    for (const char* part : {"Board", "NoMoves", "TimesUp", "Messages"}) {
        place(part, board);
    }
    place("Tray", {0, kUprightBoardTop - (kBoard + kTrayGap + kTrayHeight / 2) * s});
    place("Buttons", {0, -area.y / 2 + kButtonsFoot + kButtonsHeight * family / 2});
    if (tivra::SceneObject* buttons = root->Find("Buttons")) {
        buttons->SetLocalScale(family / s);
    }
}

void PlayAreaLayout::Arrange(tivra::Vec2 area) {
    tivra::SceneObject& root = gameplay.TryGet() ? *gameplay.TryGet() : Owner();
    // As large as the height allows, and as the width leaves beside the two columns.
    const float s = std::clamp(
        std::min((area.y - 110) / kBoard, (area.x - 3 * kGap - kHudColumn) / (kBoard + kTrayColumn)), 1.0f, 2.0f);
    boardScale = s;
    const float total = kHudColumn + kGap + kBoard * s + kGap + kTrayColumn * s;
    const float left = -total / 2;
    const float hudX = left + kHudColumn / 2;
    const float boardX = left + kHudColumn + kGap + kBoard * s / 2;
    const float trayX = boardX + kBoard * s / 2 + kGap + kTrayColumn * s / 2;
    // The play view is drawn at the board's scale about the area's middle; its parts are placed in its own points.
    if (auto* rect = root.GetComponent<tivra::RectTransform>()) {
        rect->pivot = {0.5f, 0.5f};
    }
    root.SetLocalScale(s);
    auto place = [&](const char* part, tivra::Vec2 at, tivra::Vec2 size) {
        if (tivra::SceneObject* o = root.Find(part)) {
            if (auto* rect = o->GetComponent<tivra::RectTransform>()) {
                Set(*rect, at / s, size);
            }
        }
    };
    place("Board", {boardX, 0}, {kBoard, kBoard});
    place("NoMoves", {boardX, 0}, {kBoard, 120});
    place("TimesUp", {boardX, 0}, {kBoard, 140});
    place("Messages", {boardX, 0}, {kBoard, kBoard});
    place("Tray", {trayX, 0}, {kTrayColumn, 3 * kSlotStep});
    // The buttons one over the other, at the foot of the left column.
    place("Buttons", {hudX, -area.y / 2 + 110 * s}, {170, 150});
    if (tivra::SceneObject* undo = root.Find("Buttons/Undo")) {
        undo->GetComponent<tivra::RectTransform>()->Place({0.5f, 1}, {0, 0}, {170, 64});
    }
    if (tivra::SceneObject* pause = root.Find("Buttons/Pause")) {
        pause->GetComponent<tivra::RectTransform>()->Place({0.5f, 0}, {0, 0}, {170, 64});
    }
    // The heads-up display at the top of the left column, at its own size.
    // The heads-up display at the top of the left column, larger where the width leaves room for it.
    if (tivra::SceneObject* heads = hud.TryGet() ? hud.TryGet()->Find("Hud") : nullptr) {
        auto* rect = heads->GetComponent<tivra::RectTransform>();
        // It grows leftwards, its right edge kept by the board, into the margin the width leaves.
        const float grow = std::clamp(1 + ((area.x - total) / 2 - kGap) / kHudColumn, 1.0f, 1.25f);
        const float x = hudX - kHudColumn * (grow - 1) / 2;
        Set(*rect, {x, area.y / 2 - 30 - rect->sizeDelta.y * grow / 2}, rect->sizeDelta);
        heads->SetLocalScale(grow);
        hudScale = grow;
    }
}

void GrowOnWideScreens::OnLateUpdate() {
    const bool wide = tivra::Display::Width() > tivra::Display::Height();
    const bool placed = wide && widePlaces.size() == parts.size();
    float g = wide ? growth : 1.0f;
    auto* own = GetComponent<tivra::RectTransform>();
    if (placed && own && wideRoom.x > 0 && wideRoom.y > 0) {
        const tivra::Vec2 room = own->Rect().Size();
        g = std::clamp(std::min(room.x / wideRoom.x, room.y / wideRoom.y), 1.0f, growth);
    }
    if (!wide && own && uprightRoom.x > 0 && uprightRoom.y > 0) {
        const tivra::Vec2 room = own->Rect().Size();
        const float family = FamilyGrowth(Owner());
        g = std::clamp(std::min(room.x / uprightRoom.x, room.y / uprightRoom.y), 1.0f, family);
    }
    if (g == shown && int(placed) == shownPlaced) {
        return;
    }
    if (places.empty()) {
        for (auto& part : parts) {
            auto* rect = part ? part->GetComponent<tivra::RectTransform>() : nullptr;
            places.push_back(rect ? rect->anchoredPosition : tivra::Vec2(0, 0));
        }
    }
    shown = g;
    shownPlaced = int(placed);
    for (size_t i = 0; i < parts.size(); ++i) {
        tivra::SceneObject* part = parts[i].TryGet();
        auto* rect = part ? part->GetComponent<tivra::RectTransform>() : nullptr;
        if (rect) {
            rect->anchoredPosition = (placed ? widePlaces[i] : places[i]) * g;
            part->SetLocalScale(g);
        }
    }
}

// Stacks a side's active children from `top` down at `x` (both from the panel's top left); returns its height.
float TwoColumnsOnWideScreens::Side(const std::vector<tivra::Ref<tivra::SceneObject>>& side, float x, float top,
                                    bool place) {
    float at = 0;
    int shown = 0;
    for (const auto& ref : side) {
        tivra::SceneObject* child = ref.TryGet();
        auto* rect = child && child->ActiveSelf() ? child->GetComponent<tivra::RectTransform>() : nullptr;
        if (!rect) {
            continue;
        }
        at += shown++ > 0 ? gap : 0;
        const tivra::Vec2 size{columnWidth, tivra::PreferredSizeOf(*child, columnWidth).y};
        if (place) {
            rect->anchorMin = rect->anchorMax = {0, 1};
            rect->sizeDelta = size;
            rect->anchoredPosition = {x + rect->pivot.x * size.x, -(top + at) - (1 - rect->pivot.y) * size.y};
        }
        at += size.y;
    }
    return at;
}

void TwoColumnsOnWideScreens::OnLateUpdate() {
    const bool wide = tivra::Display::Width() > tivra::Display::Height();
    auto* group = GetComponent<tivra::LayoutGroup>();
    auto* rect = GetComponent<tivra::RectTransform>();
    if (!group || !rect) {
        return;
    }
    if (!wide) {
        if (!group->Enabled()) {
            group->SetEnabled(true);
            rect->sizeDelta.x = tallWidth;
        }
        return;
    }
    group->SetEnabled(false);
    const float leftHeight = Side(left, 0, 0, false), rightHeight = Side(right, 0, 0, false);
    const float height = std::max(leftHeight, rightHeight);
    rect->sizeDelta = {2 * padding + 2 * columnWidth + between, 2 * padding + height};
    Side(left, padding, padding + (height - leftHeight) / 2, true);
    Side(right, padding + columnWidth + between, padding + (height - rightHeight) / 2, true);
}

}  // namespace Tivra3PrimeTilepath
