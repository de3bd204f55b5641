// Fly-outs: points rise from where they were won and fly to the score; fireworks; the shown score.

#include "games/spider/ui/spider_screens.h"

#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/fly_out_ui_image.h"
#include "games/common/ui/score_flyouts.h"
#include "games/spider/cards/board_view.h"
#include "games/spider/ui/vfx_setting_check.h"
#include "games/spider/world/game_proto_world.h"
#include "games/spider/world/input_handler.h"

namespace Tivra3PrimeSpider {

Vec2 SpiderScreens::WorldOnCanvas(Vec3 world) const {
    tivra::Camera* cam = camera.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    if (!cam || !c) {
        return {270, 585};
    }
    const Vec2 screen = cam->WorldToScreen(world);
    const float scale = c->ScaleFactor();
    return {screen.x / scale, screen.y / scale};
}

Vec2 SpiderScreens::CardOnCanvas(int card) const {
    BoardView* b = board.TryGet();
    const GameLogic* game = b ? b->Game() : nullptr;
    if (!game || card < 0 || card >= game->CardCount()) {
        return {270, 585};
    }
    Vec3 at = b->CardPosition(card);
    at.y += 0.3f;
    return WorldOnCanvas(at);
}

Vec2 SpiderScreens::ScoreOnCanvas() const {
    tivra::Canvas* c = canvas.TryGet();
    if (!score || !c) {
        return {400, 1100};
    }
    auto* rect = score->Owner().GetComponent<tivra::RectTransform>();
    if (!rect) {
        return {400, 1100};
    }
    const tivra::RectF r = rect->ScreenRect();
    const float scale = c->ScaleFactor();
    return {(r.x + r.width / 2) / scale, (r.y + r.height / 2) / scale};
}

void SpiderScreens::ScoreFlyout(int points, int card) {
    GameProtoWorld& world = GameWorld();
    const bool ended = world.currentGame && world.currentGame->GameEnded;
    if (points < 0 && !ended) {
        PlayKey("UndoMove_LosePoints");
    }
    Tivra3PrimeCommon::ScoreFlyouts* layer = flyouts.TryGet();
    if (!layer || points == 0 || ended) {
        if (score && !ended) {
            score->Add(points);
        }
        return;
    }
    layer->Spawn(points, CardOnCanvas(card), PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1));
}

void SpiderScreens::CleanupFlyouts() {
    if (Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet()) {
        f->Clear();
    }
}

void SpiderScreens::Fireworks(int count) {
    if (Tivra3PrimeCommon::Fireworks* f = fireworks.TryGet()) {
        f->Launch(count);
    }
}

void SpiderScreens::AddToShownScore(int points) {
    if (score) {
        score->UpdateScoreNow(score->Target() + points);
        score->SetTarget(score->Shown());
    }
}

void SpiderScreens::SetShownScore(int points) {
    if (score) {
        score->UpdateScoreNow(points);
    }
}

bool SpiderScreens::PayoutAnimating() const {
    return prizeMeter && prizeMeter->Owner().ActiveSelf() && prizeMeter->Animating();
}

}  // namespace Tivra3PrimeSpider
