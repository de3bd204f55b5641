// Fly-outs: the points rise from where they were won and fly to the score; fireworks.

#include "games/klondike/ui/klondike_screens.h"

#include <algorithm>

#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/score_flyouts.h"
#include "games/klondike/cards/board_view.h"
#include "games/klondike/world/game_proto_world.h"

namespace Tivra3PrimeKlondike {

Vec2 KlondikeScreens::AnchorOnCanvas(const FlyoutAnchor& at) const {
    tivra::Camera* cam = camera.TryGet();
    BoardView* b = board.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    if (!cam || !b || !c) {
        return {270, 585};
    }
    Vec3 world = at.kind == FlyoutAnchor::Kind::Deck ? b->DeckPosition() : b->CardPosition(std::clamp(at.card, 0, 51));
    world.y += 0.3f;
    const Vec2 screen = cam->WorldToScreen(world);
    const float scale = c->ScaleFactor();
    return {screen.x / scale, screen.y / scale};
}

Vec2 KlondikeScreens::ScoreOnCanvas() const {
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

void KlondikeScreens::ScoreFlyout(int points, const FlyoutAnchor& anchor, bool deckReshuffle) {
    GameProtoWorld& world = GameWorld();
    const bool ended = world.currentGame && world.currentGame->GameEnded;
    if (points < 0 && !ended) {
        PlayKey(deckReshuffle ? "LostPoints" : "UndoMove_LosePoints");
    }
    Tivra3PrimeCommon::ScoreFlyouts* layer = flyouts.TryGet();
    if (!layer || points == 0) {
        if (score && !ended) {
            score->Add(points);
        }
        return;
    }
    const bool flies = PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1) && !ended;
    layer->Spawn(points, AnchorOnCanvas(anchor), flies);
}

void KlondikeScreens::CleanupFlyouts() {
    if (Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet()) {
        f->Clear();
    }
}

void KlondikeScreens::Fireworks(int count) {
    if (Tivra3PrimeCommon::Fireworks* f = fireworks.TryGet()) {
        f->Launch(count);
    }
}

}  // namespace Tivra3PrimeKlondike
