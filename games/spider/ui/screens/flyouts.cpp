// Fly-outs: points rise from where they were won and fly to the score; fireworks; the shown score.

#include "games/spider/ui/spider_screens.h"

#include "engine/core/log.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/scene/card_screen_steps.h"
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
    return Tivra3PrimeCommon::WorldOnCanvas(camera, canvas, world);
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
    return Tivra3PrimeCommon::ScoreOnCanvas(score, canvas);
}

void SpiderScreens::ScoreFlyout(int points, int card) {
    GameProtoWorld& world = GameWorld();
    const bool ended = world.currentGame && world.currentGame->gameEnded;
    if (points < 0 && !ended) {
        PlayKey("UndoMove_LosePoints");
    }
    // Points won after the end (the last run, which the automatic finish gathers and clears) still go to the
    // score, as the end's count-up starts from what the score shows.
    Tivra3PrimeCommon::FlyPointsToScore(flyouts, score, points, CardOnCanvas(card),
                                        {.flies = PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1)});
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
