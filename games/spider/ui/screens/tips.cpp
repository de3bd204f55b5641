// The tips: a bubble beside the part of the table it is about.

#include "games/spider/ui/spider_screens.h"

#include <algorithm>

#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/pools/pools_manager.h"
#include "games/common/ui/screen_stack.h"
#include "games/spider/cards/board_view.h"
#include "games/spider/ui/logo_anim_player.h"
#include "games/spider/world/game_proto_world.h"

namespace Tivra3PrimeSpider {

void SpiderScreens::OpenTip(Tip which) {
    tivra::SceneObject* bubble = tip.TryGet();
    BoardView* b = board.TryGet();
    GameLogic* game = GameWorld().currentGame.get();
    if (!bubble || !b || !game || which == Tip::None) {
        return;
    }
    // The draw-pile tip stands over the piles' panel and points down at it (the piles lie below the columns in
    // every layout); the bonus-column tip hangs under the column and points up at it.
    const Vec2 card = b->CardSize();
    Vec3 target;
    ArrowDirection arrow = ArrowDirection::Bottom;
    std::string text;
    if (which == Tip::DrawPile) {
        text = "Select a draw pile to add more cards to the columns";
        const int last = std::max(0, game->PileCount() - 1);
        target = game->PileCount() > 0 ? (b->PilePosition(0) + b->PilePosition(last)) * 0.5f : Vec3(0, -2.7f, 0);
        target.y += card.y * 0.55f;
    } else {
        text = "You can drag cards to the bonus column";
        target = b->ColumnPosition(game->GetTableauCount() - 1);
        target.y -= card.y * 0.55f;
        arrow = ArrowDirection::Top;
    }
    if (tivra::Label* t = tipText.TryGet()) {
        t->SetText(text);
    }
    PlaceTip(WorldOnCanvas(target), arrow);
    bubble->SetActive(true);
    openTip = which;
    tipLeft = GameWorld().globalConfig.toolTipDuration;
}

// Puts the bubble beside the point it is about, inside the screen, with its arrow on that point.
void SpiderScreens::PlaceTip(Vec2 target, ArrowDirection arrow) {
    tivra::SceneObject* bubble = tip.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    tivra::Camera* cam = camera.TryGet();
    if (!bubble) {
        return;
    }
    const Vec2 size{330, 96};
    const float reach = 24;  // from the bubble's edge to just past the arrow's point
    Vec2 centre = target;
    switch (arrow) {
        case ArrowDirection::Bottom:
            centre.y += size.y / 2 + reach;
            break;
        case ArrowDirection::Top:
            centre.y -= size.y / 2 + reach;
            break;
        case ArrowDirection::Right:
            centre.x -= size.x / 2 + reach;
            break;
        case ArrowDirection::Left:
            centre.x += size.x / 2 + reach;
            break;
    }
    const float width = c && cam ? cam->TargetSize().x / c->ScaleFactor() : 540;
    const float margin = 10;
    centre.x = std::clamp(centre.x, size.x / 2 + margin, std::max(size.x / 2 + margin, width - size.x / 2 - margin));
    if (auto* rect = bubble->GetComponent<tivra::RectTransform>()) {
        rect->Place({0, 0}, centre - size * 0.5f, size);
    }
    tivra::SceneObject* pointer = tipArrow.TryGet();
    auto* pointerRect = pointer ? pointer->GetComponent<tivra::RectTransform>() : nullptr;
    if (!pointerRect) {
        return;
    }
    // The arrow turns about its centre; its root tucks under the bubble's border and its point stands out.
    const bool vertical = arrow == ArrowDirection::Bottom || arrow == ArrowDirection::Top;
    const float along = vertical ? std::clamp(target.x - centre.x, -size.x / 2 + 36, size.x / 2 - 36) : 0;
    const float out = 8;
    Vec2 anchor{0.5f, 0};
    Vec2 at{along, -out};
    float turn = 0;
    if (arrow == ArrowDirection::Top) {
        anchor = {0.5f, 1};
        at = {along, out};
        turn = 180;
    } else if (arrow == ArrowDirection::Right) {
        anchor = {1, 0.5f};
        at = {out, 0};
        turn = 90;
    } else if (arrow == ArrowDirection::Left) {
        anchor = {0, 0.5f};
        at = {-out, 0};
        turn = -90;
    }
    pointerRect->anchorMin = pointerRect->anchorMax = anchor;
    pointerRect->pivot = {0.5f, 0.5f};
    pointerRect->anchoredPosition = at;
    pointerRect->sizeDelta = {40, 26};
    pointer->SetLocalRotation(tivra::AngleAxis(turn, Vec3(0, 0, 1)));
}

void SpiderScreens::CloseTip(Tip which) {
    if (which == Tip::None || which != openTip) {
        return;
    }
    openTip = Tip::None;
    if (tivra::SceneObject* bubble = tip.TryGet()) {
        bubble->SetActive(false);
    }
}

bool SpiderScreens::IsTipOpen(Tip which) const {
    return which != Tip::None && openTip == which;
}

}  // namespace Tivra3PrimeSpider
