// The end screen: the final values, submit and play again.

#include "games/freecell/ui/freecell_screens.h"

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/world/return_to_host.h"
#include "games/freecell/ui/screens/screen_helpers.h"
#include "games/freecell/world/game_proto_world.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeSolitaireFreecell {

using tivra::Ref;
using Tivra3PrimeAPI::Tivra3Prime;

void FreecellScreens::ShowEndScreen(const GameScore& final) {
    Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet();
    if (!e) {
        return;
    }
    SetActive(hud, false);
    e->SetTitle(final.WonGame ? "SOLVED!" : final.TimeRemainingSeconds > 0 ? "GAME OVER" : "TIME'S UP");
    e->SetRow(0, final.MoveScore);
    // The bonus as it was worked out: the time left, the share of cards freed and the points a second.
    e->SetRow(1, final.TimeBonus,
              tivra::Format("<b>{0}</b><size=80%> x {1}/{2} x {3} pts", MinutesSeconds(final.TimeRemainingSeconds),
                            final.cardsUncovered, final.cardsTotal, final.scorePerSecondRemaining));
    e->SetFinal(final.TotalScore);
    auto sdk = Tivra3Prime::Instance();
    if (sdk && sdk->IsFrictionlessReentryAllowed()) {
        e->OfferPlayAgain("$" + sdk->GetFrictionlessReentryPrice("0.00"));
        tivra::Ref<Tivra3PrimeCommon::EndScreen> screen(e);
        sdk->AddReentryDismissedListener([screen] {
            if (Tivra3PrimeCommon::EndScreen* s = screen.TryGet()) {
                s->EnableButtons(true);
            }
        });
    }
    PlayKey("SoundResultsScreenMenuSounds");
    e->Show(PlayerSettings::BackgroundAnimationEnabled());
    // A player who tapped the end of the game short sees the results whole at once.
    if (const GameLogic* game = GameWorld().currentGame.get(); game && game->SkippedEndSequence) {
        e->FinishNow();
    }
}

void FreecellScreens::SubmitPressed() {
    GameProtoWorld& world = GameWorld();
    Tivra3PrimeCommon::ReturnToHost(world.poolsManager);
}

void FreecellScreens::PlayAgainPressed() {
    GameProtoWorld& world = GameWorld();
    if (TivProto::PoolsManager* pools = world.poolsManager.TryGet()) {
        pools->Quit();
    }
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->PlaySameTournamentAgain();
    }
}

}  // namespace Tivra3PrimeSolitaireFreecell
