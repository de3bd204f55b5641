// Tooltips: a bubble pointing at a card or a slot, closed by a tap or when its time is up.

#include "games/freecell/ui/freecell_screens.h"

#include <algorithm>

#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/pools/pools_manager.h"
#include "games/freecell/cards/board_view.h"
#include "games/freecell/ui/screens/screen_helpers.h"
#include "games/freecell/world/game_proto_world.h"

namespace Tivra3PrimeSolitaireFreecell {

using tivra::Vec2;

namespace {

// Anchored at the canvas's lower left, centred on the point.
void PlaceCentre(tivra::RectTransform* rect, Vec2 point, Vec2 size) {
    rect->Place({0, 0}, point, size);
    rect->pivot = {0.5f, 0.5f};
}

}  // namespace

Vec2 FreecellScreens::CanvasPointOf(tivra::Vec3 world) const {
    tivra::Camera* cam = camera.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    if (!cam || !c) {
        return {0, 0};
    }
    const Vec2 screen = cam->WorldToScreen(world);
    return screen / c->ScaleFactor();
}

void FreecellScreens::OpenToolTip(const TooltipAnchor& at, const std::string& text, float duration, bool pointUp) {
    tivra::SceneObject* tip = tooltip.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    if (!tip || !c) {
        return;
    }
    tooltipText->SetText(text);
    // The target's top and bottom edges on the canvas: the frame opens above the one or below the other.
    Vec2 top{0, 0}, bottom{0, 0};
    if (at.kind == TooltipAnchor::Kind::Cell && board) {
        const tivra::Vec3 cell = board->SlotPosition(Place::Cell(at.cell));
        const float half = board->cardSize.y * 0.5f;
        top = CanvasPointOf(cell + tivra::Vec3(0, half, 0));
        bottom = CanvasPointOf(cell - tivra::Vec3(0, half, 0));
    } else if (tivra::Button* b = hudSettingsButton.TryGet()) {
        const tivra::RectF r = b->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
        const float k = c->ScaleFactor();
        top = Vec2(r.x + r.width / 2, r.y + r.height) / k;
        bottom = Vec2(r.x + r.width / 2, r.y) / k;
    }
    const Vec2 size = c->Size();
    const float width = 400, height = 130, arrow = 24, gap = 4, margin = 8;
    const float x = std::clamp(top.x, width / 2 + margin, size.x - width / 2 - margin);
    // The clock and score stay in sight: the top bar above the frame's span is out of bounds when there is room.
    float ceiling = size.y - margin;
    if (tivra::SceneObject* bar = hudTop.TryGet(); bar && bar->ActiveInHierarchy()) {
        const tivra::RectF r = bar->GetComponent<tivra::RectTransform>()->ScreenRect();
        const float k = c->ScaleFactor();
        const bool over = r.x / k < x + width / 2 && r.XMax() / k > x - width / 2;
        if (over && r.y / k > size.y / 2) {
            ceiling = std::min(ceiling, r.y / k - margin);
        }
    }
    // Canvas y runs up. An upward arrow sits on the frame's top, so that frame hangs below the target; a
    // downward one sits on its bottom, under a frame above the target.
    auto centreY = [&](bool up) { return up ? bottom.y - gap - arrow - height / 2 : top.y + gap + arrow + height / 2; };
    auto fits = [&](bool up) {
        const float y = centreY(up);
        return y - height / 2 >= margin && y + height / 2 <= ceiling;
    };
    // The frame keeps its whole height on screen: it turns to the target's other side when the asked one has no
    // room, and is held inside the screen when neither has.
    if (!fits(pointUp) && fits(!pointUp)) {
        pointUp = !pointUp;
    }
    const float y = std::clamp(centreY(pointUp), height / 2 + margin, size.y - height / 2 - margin);
    const Vec2 point = pointUp ? bottom : top;
    auto* rect = tip->GetComponent<tivra::RectTransform>();
    PlaceCentre(rect, {x, y}, {width, height});
    tooltipArrowDown->SetActive(!pointUp);
    tooltipArrowUp->SetActive(pointUp);
    for (tivra::SceneObject* a : {tooltipArrowDown.TryGet(), tooltipArrowUp.TryGet()}) {
        auto* ar = a->GetComponent<tivra::RectTransform>();
        ar->anchoredPosition.x = std::clamp(point.x - x, -width / 2 + 30, width / 2 - 30);
    }
    tip->SetActive(true);
    tip->SetLocalScale(0.6f);
    tooltipLeft = duration;
    tooltipAge = 0;
    tooltipClosing = 0;
}

bool FreecellScreens::TooltipOpen() const {
    const tivra::SceneObject* tip = tooltip.TryGet();
    return tip && tip->ActiveInHierarchy() && tooltipClosing <= 0;
}

void FreecellScreens::CleanupToolTips() {
    tivra::SceneObject* tip = tooltip.TryGet();
    tooltipLeft = 0;
    if (!tip || !tip->ActiveSelf() || tooltipClosing > 0) {
        return;
    }
    // It shrinks back towards its arrow, then goes.
    tooltipClosing = kTooltipCloseTime;
}

void FreecellScreens::CloseToolTipPressed() {
    CleanupToolTips();
}

}  // namespace Tivra3PrimeSolitaireFreecell
