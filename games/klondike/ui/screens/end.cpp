// The end screen: the final values and submit.

#include "games/klondike/ui/klondike_screens.h"

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/world/return_to_host.h"
#include "games/klondike/world/game_proto_world.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeKlondike {

// The score is stored in endScore before the screen is looked up, so it is kept even when the
// scene has no end screen.
void KlondikeScreens::SetEndValues(const GameScore& s) {
    endScore = s;
    Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
    if (!end) {
        return;
    }
    // A win takes its title whatever the clock says. Without one, any time left gives GAME OVER,
    // and zero or less gives TIME'S UP!
    end->SetTitle(s.WonGame ? "SOLVED!" : (s.TimeRemainingSeconds > 0 ? "GAME OVER" : "TIME'S UP!"));
    end->SetRow(0, s.MoveScore);
    end->SetRow(1, s.ShuffleScore);
    // Without a time bonus the row is hidden.
    const DataLockerConfig* config = GameWorld().DataConfig.get();
    // Split into minutes and padded seconds below: 125 gives 125 / 60 = 2 and 125 % 60 = 5, shown
    // as 2:05.
    const int t = s.TimeRemainingSeconds;
    // A missing config hides this row too, just as a rate below 1 does.
    end->SetRow(2, s.TimeBonus,
                tivra::Format("<b>{0}:{1}</b><size=80%> x {2}/{3} pts", t / 60, tivra::FormatNumber(t % 60, "00"),
                              s.CardsCompleted, s.cardsAvailable),
                config && config->ScorePerSecondRemaining >= 1);
    end->SetFinal(s.TotalScore);
}

// A call while the screen is already up returns early, so Show is not run a second time.
void KlondikeScreens::ShowEndScreen() {
    Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
    if (!end || end->Shown()) {
        return;
    }
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(false);
    }
    end->Show(PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1));
}

void KlondikeScreens::SubmitPressed() {
    GameProtoWorld& world = GameWorld();
    Tivra3PrimeCommon::ReturnToHost(world.poolsManager);
}

}  // namespace Tivra3PrimeKlondike
