// The end of a game: the payout meter, and the results screen with its rows.

#include "games/fieldgoal/ui/fieldgoal_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/flyoff_manager.h"
#include "games/common/ui/loading_icon.h"
#include "games/fieldgoal/ui/callout_mgr.h"
#include "games/fieldgoal/ui/hud.h"
#include "games/fieldgoal/ui/powerup_btn.h"
#include "games/fieldgoal/ui/shot_hud.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/fireworks.h"
#include "games/fieldgoal/world/game_controller.h"
#include "games/fieldgoal/world/game_delegates.h"
#include "games/fieldgoal/world/particle_effect.h"
#include "games/fieldgoal/world/wind_display.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeFieldGoalKicker {

// The meter is shown only if the SDK exists, has tournament information and has payout mode on; in
// every other case it is switched off. The sound hook is set before Initialize, so it is already
// in place should the meter want it there.
void FieldGoalScreens::InitializePayout() {
    Tivra3PrimeCommon::PrizeMeter* p = prizeMeter.TryGet();
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    const bool payout = info && info->IsPayoutModeEnabled();
    if (!p) {
        return;
    }
    p->Owner().SetActive(payout);
    if (payout) {
        // The meter keeps this closure, so it holds a reference that can be tested rather than a
        // bare pointer; a call after the screens or the world have gone plays nothing.
        tivra::Ref<FieldGoalScreens> self(this);
        // The meter names its three sounds; the game's keys for them are in its configuration.
        p->playSound = [self](const char* key) {
            FieldGoalScreens* s = self.TryGet();
            const FGWorld* w = s ? s->world.TryGet() : nullptr;
            if (!w) {
                return;
            }
            const GlobalConfig& g = *w->globalConfig;
            const std::string k = key;
            // A name outside the three is passed on unchanged and treated as a sound key itself.
            s->PlaySound(k == "SoundPayoutMax"    ? g.SoundPayoutMax
                         : k == "SoundPayoutUp"   ? g.SoundPayoutUp
                         : k == "SoundPayoutDown" ? g.SoundPayoutDown
                                                  : k);
        };
        p->Initialize(info->payoutTable);
    }
}

// Returns -1 when the meter is missing or hidden, itself or through a parent, so a caller must
// test for a negative value before using the result as a duration.
float FieldGoalScreens::PayoutAnimationTime(int score) {
    const Tivra3PrimeCommon::PrizeMeter* p = prizeMeter.TryGet();
    if (!p || !p->Owner().ActiveInHierarchy()) {
        return -1;
    }
    return p->CalculateAnimationTime(score, 0);
}

// Only the HUD's root object is switched off here; the results come up separately through
// ShowEndScreen.
void FieldGoalScreens::EndGame2(EEndgameType ending, const GameScore& score) {
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(false);
    }
}

void FieldGoalScreens::ShowEndScreen(const GameScore& score) {
    Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
    const FGWorld* w = world.TryGet();
    if (!end || !w) {
        return;
    }
    // The detail shows how the time score came about: 12.5 seconds at 10 points each reads "12.5s
    // X 10", with the seconds in bold. A time score below 1 leaves it empty, and 10 is the rate
    // used when the world has no configuration.
    const std::string timeDetail =
        score.TimeScore >= 1
            ? tivra::Format("<b>{0}s</b><size=80%> X {1}", tivra::FormatNumber(score.TimeRemainingSeconds, "0.0"),
                            w->config ? w->config->ScorePerSecondRemaining.Get() : 10)
            : "";
    // The row numbers are positions on the results screen, so their order must match its layout.
    // All rows and the final score are filled in before Show.
    end->SetRow(0, score.ShotScore);
    end->SetRow(1, score.StreakScore);
    end->SetRow(2, score.BonusScore);
    end->SetRow(3, score.TimeScore, timeDetail);
    // The fraction is cut off, not rounded: a longest kick of 47.8 shows as 47.
    end->SetRow(4, int(score.LongestKick));
    end->SetRow(5, score.LongestStreak);
    end->SetFinal(score.TotalScore);
    PlaySound(Keys().SoundResultsScreenMenuSounds);
    end->Show(true);
}

}  // namespace Tivra3PrimeFieldGoalKicker
