// Layout: portrait and landscape, the screens placed on the canvas, the board hung from the HUD, and
// the pops scaled by the screen's aspect.

#include "games/spider/ui/spider_screens.h"

#include <algorithm>
#include <optional>

#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/pools/pools_manager.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/ui/end_screen.h"
#include "games/spider/cards/board_view.h"
#include "games/spider/hud/hero_spider.h"
#include "games/spider/ui/logo_anim_player.h"
#include "games/spider/world/game_proto_world.h"

namespace Tivra3PrimeSpider {
namespace {
// The height in points up to which the start screen's lower rows are spread over the screen's height.
constexpr float kTallestSpread = 1170;
}  // namespace

// Landscape screens put the HUD at the top left and the draw piles at the right, beside the board.
void SpiderScreens::SetLandscape(bool value) {
    landscape = value;
    if (tivra::SceneObject* top = hudTop.TryGet()) {
        auto* rect = top->GetComponent<tivra::RectTransform>();
        if (landscape) {
            rect->Place({0, 1}, {16, -16}, {330, 150});
        } else {
            rect->Place({0.5f, 1}, {0, -14}, {512, 150});
        }
    }
    // The help button sits between the clock and the score, and under the narrower landscape panel's corner.
    if (tivra::Button* help = helpButton.TryGet(); help && help->Owner().Parent()) {
        auto* rect = help->Owner().Parent()->GetComponent<tivra::RectTransform>();
        if (landscape) {
            rect->Place({1, 0}, {-34, -42}, {54, 54});
        } else {
            rect->Place({0.5f, 1}, {0, -14}, {54, 54});
        }
    }
    if (tivra::SceneObject* panel = drawPanel.TryGet()) {
        auto* rect = panel->GetComponent<tivra::RectTransform>();
        if (landscape) {
            rect->Place({0.5f, 0}, {0, 66}, {400, 104});
        } else {
            rect->Place({0.5f, 0}, {0, 120}, {340, 104});
        }
    }
    PlaceStartScreen();
    PlaceEndScreen();
}

std::optional<float> SpiderScreens::ClockFoot() {
    // The pause leaves the game clock in sight, over the portrait HUD and in landscape's top corner alike.
    const tivra::Label* clock = timer ? timer->label.TryGet() : nullptr;
    const tivra::SceneObject* h = hud.TryGet();
    if (!clock || !h || !h->ActiveInHierarchy() || !GameWorld().currentGame) {
        return std::nullopt;
    }
    return clock->Owner().GetComponent<tivra::RectTransform>()->ScreenRect().y;
}

void SpiderScreens::PlaceEndScreen() {
    Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet();
    if (!e) {
        return;
    }
    const bool wide = shape != Tivra3PrimeCommon::ScreenShape::Portrait;
    // The card stands its rows beside its totals where the screen is wide enough for that card, the title and
    // SUBMIT at three quarters of their size or more (a phone on its side); on a squarer one (4:3) in one column.
    const tivra::Canvas* c = canvas.TryGet();
    const float width = c && c->ScaleFactor() > 0 ? float(tivra::Display::Width()) / c->ScaleFactor() : 0;
    const bool columns = width - 32 - 40 - e->options.wideSize.x >= 0.75f * 500;
    e->SetLandscape(wide, columns);
    tivra::SceneObject* card = e->Owner().Find("Card");
    if (card) {
        const tivra::Vec2 size{470, 716};
        if (!wide) {
            // This game's four rows make the card taller, and it stands a little lower.
            card->GetComponent<tivra::RectTransform>()->Place({0.5f, 0.5f}, {0, 6}, size);
        }
        const float tall = wide && columns ? e->options.wideSize.y : size.y;
        const float room = c && c->ScaleFactor() > 0 ? float(tivra::Display::Height()) / c->ScaleFactor() - 24 : tall;
        card->SetLocalScale(std::min(1.0f, room / tall));
    }
    if (tivra::SceneObject* offer = playAgainParent.TryGet()) {
        auto* rect = offer->GetComponent<tivra::RectTransform>();
        if (wide) {
            // Under SUBMIT, in the title's column.
            const tivra::SceneObject* title = e->Owner().Find("TitleSpot");
            const float right = title ? title->GetComponent<tivra::RectTransform>()->anchoredPosition.x : 300;
            rect->Place({0.5f, 0.5f}, {right, -160}, {340, 62});
        } else {
            rect->Place({0.5f, 0}, {0, 40}, {340, 62});
        }
    }
}

void SpiderScreens::PlaceStartScreen() {
    auto place = [](tivra::Ref<tivra::SceneObject>& spot, tivra::Vec2 anchor, tivra::Vec2 at, tivra::Vec2 size) {
        if (tivra::SceneObject* o = spot.TryGet()) {
            o->GetComponent<tivra::RectTransform>()->Place(anchor, at, size);
        }
    };
    // Any screen wider than high puts the web, made smaller, in its left half and the title and the buttons at the
    // right, both halves drawn in toward the middle as far as a squarer screen needs.
    const bool wide = shape != Tivra3PrimeCommon::ScreenShape::Portrait;
    float x = 270;
    if (tivra::Canvas* c = canvas.TryGet(); c && camera) {
        x = std::clamp(camera->TargetSize().x / c->ScaleFactor() / 2 - 240, 200.0f, 270.0f);
    }
    if (wide) {
        place(startWebSpot, {0.5f, 0.5f}, {-x, 0}, {480, 480});
        place(startLogoSpot, {0.5f, 0.5f}, {x, 150}, {440, 178});
        place(startModeSpot, {0.5f, 0.5f}, {x, 45}, {440, 36});
        place(startPlaySpot, {0.5f, 0.5f}, {x, -60}, {330, 96});
        place(startMoreRow, {0.5f, 0.5f}, {x, -170}, {440, 76});
    } else {
        place(startWebSpot, {0.5f, 0.5f}, {0, 250}, {480, 480});
        place(startLogoSpot, {0.5f, 0.5f}, {0, -20}, {440, 178});
        place(startModeSpot, {0.5f, 0.5f}, {0, -125}, {440, 36});
        // PLAY and the row under it stand at shares of the height up to the usual phone's; on a taller screen they
        // keep their distance from the middle, so that they stay close under the title.
        float extra = 0;
        if (tivra::Canvas* c = canvas.TryGet()) {
            extra = std::max(0.0f, c->Owner().GetComponent<tivra::RectTransform>()->Rect().height - kTallestSpread);
        }
        place(startPlaySpot, {0.5f, 0.27f}, {0, (0.5f - 0.27f) * extra}, {330, 96});
        place(startMoreRow, {0.5f, 0.155f}, {0, (0.5f - 0.155f) * extra}, {440, 76});
    }
    if (tivra::SceneObject* web = startWebSpot.TryGet()) {
        web->SetLocalScale(wide ? 0.7f : 1.0f);
    }
}

// The board hangs from the HUD: its columns and spiders below the panel (from the top of the view in
// landscape), its piles on the HUD's draw-pile panel, the columns' end above it.
void SpiderScreens::FollowHud() {
    tivra::Camera* cam = camera.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    tivra::SceneObject* top = hudTop.TryGet();
    if (!cam || !c || !top) {
        return;
    }
    const tivra::RectF hudRect = top->GetComponent<tivra::RectTransform>()->ScreenRect();
    const float viewTop = cam->ScreenToWorld({0, cam->TargetSize().y}, 0).y;
    const float hudBottom = cam->ScreenToWorld({0, hudRect.y}, 0).y;
    const float safeTop = landscape ? viewTop - 0.2f : hudBottom;
    float safeBottom = cam->ScreenToWorld({0, 120 * c->ScaleFactor()}, 0).y;
    Vec2 panelCentre{0, safeBottom};
    if (tivra::SceneObject* panel = drawPanel.TryGet()) {
        const tivra::RectF r = panel->GetComponent<tivra::RectTransform>()->ScreenRect();
        const Vec3 centre = cam->ScreenToWorld({r.x + r.width / 2, r.y + r.height / 2}, 0);
        panelCentre = {centre.x, centre.y};
        if (tivra::SpriteRenderer* picture = pilePanel.TryGet()) {
            const Vec3 corner = cam->ScreenToWorld({r.x + r.width, r.y + r.height}, 0);
            picture->Owner().SetActive(hud && hud->ActiveSelf() && board);
            picture->Owner().SetLocalPosition({centre.x, centre.y, 2});
            picture->size = {2 * (corner.x - centre.x), 2 * (corner.y - centre.y)};
        }
        safeBottom = cam->ScreenToWorld({0, r.y + r.height}, 0).y + 0.05f;
    }
    float rowX = GameWorld().CurrentLayout().tableauX;
    if (BoardView* b = board.TryGet()) {
        b->safeTop = safeTop;
        b->safeBottom = safeBottom;
        b->drawPanel = panelCentre;
        // Beside the panel in landscape, the columns keep clear of it and of the view's right edge; upright, of
        // both edges of the view, where a row with the bonus column came within 5 pixels of them.
        const float margin = 0.12f;
        const float left =
            landscape ? cam->ScreenToWorld({hudRect.x + hudRect.width, 0}, 0).x : cam->ScreenToWorld({0, 0}, 0).x;
        b->safeLeft = left + margin;
        b->safeRight = cam->ScreenToWorld({cam->TargetSize().x, 0}, 0).x - margin;
        rowX = b->RowCentreX();
    }
    if (tivra::SceneObject* row = spiderRow.TryGet()) {
        row->SetLocalPosition({rowX, safeTop, 0});
    }
    // The HUD's spider hangs under the panel's left end, in the band above the columns.
    if (HeroSpider* s = hudSpider.TryGet()) {
        const Vec3 at = cam->ScreenToWorld({hudRect.x + 44 * c->ScaleFactor(), hudRect.y}, 0);
        const float y = (landscape ? hudBottom : safeTop) - 0.3f;
        s->Owner().SetLocalPosition({at.x, y, 0});
        s->dropHeight = viewTop + 0.6f - y;
    }
}

float AspectScale(const std::vector<Vec2>& points, float aspect) {
    float s = 1;
    if (points.empty() || aspect <= points.front().x) {
        return s;
    }
    for (size_t i = 0; i < points.size(); ++i) {
        if (i + 1 < points.size()) {
            const Vec2 a = points[i], b = points[i + 1];
            if (a.x <= aspect && aspect < b.x) {
                const float t = b.x > a.x ? std::clamp((aspect - a.x) / (b.x - a.x), 0.0f, 1.0f) : 1.0f;
                s = a.y + t * (b.y - a.y);
            }
        } else if (aspect >= points[i].x) {
            s = points[i].y;
        }
    }
    return s;
}

void SpiderScreens::ApplyAspectScalePop(float aspect) {
    const float change = AspectScale(AspectScaleRanges, aspect) - 1;
    for (const AspectRatioDrivenScalingAdjustment& part : AspectScaleTransforms) {
        if (tivra::SceneObject* o = part.trans.TryGet()) {
            const float s = 1 + change * part.scaleThrottle;
            o->SetLocalScale({s, s, 1});
        }
    }
    CalloutApplyAspectScalePop(aspect);
}

void SpiderScreens::CalloutApplyAspectScalePop(float aspect) {
    const float s = AspectScale(CalloutAspectScaleRanges, aspect);
    for (const auto& part : CalloutAspectScaleTransforms) {
        if (tivra::SceneObject* o = part.TryGet()) {
            o->SetLocalScale({s, s, 1});
        }
    }
}

void SpiderScreens::HudApplyAspectScalePop(float aspect) {
    const float s = AspectScale(hudAspectScaleRanges, aspect);
    for (const auto& part : hudAspectScaleTransforms) {
        if (tivra::SceneObject* o = part.TryGet()) {
            o->SetLocalScale({s, s, 1});
        }
    }
}

}  // namespace Tivra3PrimeSpider
