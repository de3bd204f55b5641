// Fly-outs: the points rise from where they were won and fly to the score; fireworks.

#include "games/klondike/ui/klondike_screens.h"

#include <algorithm>

#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/scene/card_screen_steps.h"
#include "games/common/ui/fireworks.h"
#include "games/klondike/cards/board_view.h"
#include "games/klondike/world/game_proto_world.h"

namespace Tivra3PrimeKlondike {

Vec2 KlondikeScreens::AnchorOnCanvas(const FlyoutAnchor& at) const {
    BoardView* b = board.TryGet();
    if (!b) {
        return {270, 585};
    }
    return Tivra3PrimeCommon::WorldOnCanvas(camera, canvas, b->FlyoutPoint(at));
}

Vec2 KlondikeScreens::ScoreOnCanvas() const {
    return Tivra3PrimeCommon::ScoreOnCanvas(score, canvas);
}

void KlondikeScreens::ScoreFlyout(int points, const FlyoutAnchor& anchor, bool deckReshuffle) {
    GameProtoWorld& world = GameWorld();
    const bool ended = world.currentGame && world.currentGame->gameEnded;
    if (points < 0 && !ended) {
        PlayKey(deckReshuffle ? "LostPoints" : "UndoMove_LosePoints");
    }
    // Points a game that has ended still gives show where they were won and fly no more.
    Tivra3PrimeCommon::FlyPointsToScore(
        flyouts, score, points, AnchorOnCanvas(anchor),
        {.flies = PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1), .ended = ended, .showWhenEnded = true});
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
