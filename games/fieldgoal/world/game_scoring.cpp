// What the ball reports, scored: made and missed kicks, their announcements and the running score's report.
#include <utility>

#include "engine/scene/scene_object.h"
#include "games/fieldgoal/world/ball.h"
#include "games/fieldgoal/world/camera_controller.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/game_controller.h"
#include "games/fieldgoal/world/game_delegates.h"
#include "games/fieldgoal/world/powerup_cards.h"

namespace Tivra3PrimeFieldGoalKicker {

void GameController::ReportPartialScore() {
    if (FGWorld* w = world.TryGet()) {
        w->telemetry.ReportScoreChange(w->gameState.PartialScore());
    }
}

// The world must exist when there are awards; both scoring handlers below check it before they
// call. The callback runs when a fly-off lands, so it holds a `Ref` and looks the world up again
// instead of keeping the raw pointer.
void GameController::Announce(const Announcements& awards) {
    FGWorld* w = world.TryGet();
    tivra::Ref<FGWorld> worldRef(w);
    for (const Announcement& a : awards) {
        // The displayed score catches up as each fly-off lands.
        w->View().Announce(a, [worldRef](int value) {
            // Adds to whatever is on display at the landing, so awards in flight together sum up:
            // from 10, values of 3 and 2 give 13 and then 15. A zero value sets nothing.
            if (FGWorld* live = worldRef.TryGet(); live && value != 0) {
                live->gameState.SetScoreDisplayed(live->gameState.ScoreDisplayed() + value);
            }
        });
    }
}

void GameController::OnShotMade(Ball& ball, tivra::Vec3 at) {
    FGWorld* w = world.TryGet();
    if (!w || gameState != EGameState::Game) {
        return;
    }
    Vibrate(int(Tivra3PrimeAPI::Tivra3VibrationType::Soft));
    lastPosOnEnterTrigger = at;
    const bool daily = w->Config().DailyKick.Get();
    // The double score counts if it is active now, as the ball is judged, not when it was kicked.
    MadeKick kick{.dailyKick = daily,
                  .doubleScore = IsPowerupActive(EPowerupType::DoubleScore),
                  .cleanKick = ball.CurrentShotParams().IsCleanKick,
                  .deadCenter = ball.IsDeadCenter()};
    // Scoring runs before `EmitShotMade`, so listeners that read the game state find this kick
    // already scored.
    Announce(ScoreMadeKick(w->gameState, *w->tuning, kick));
    w->View().PlaySound(w->globalConfig->MadeShot);
    w->Delegates().EmitShotMade(&ball, at);
    if (PowerupWHud* c = cards.TryGet(); c && ball.IsDeadCenter()) {
        c->ShowDeadCenter(at);
    }
    ReportPartialScore();
    if (MainCameraController* cam = mainCamera.TryGet()) {
        cam->DropToStationary();
    }
    Start(WaitThanBeginShot(EAdvanceShotType::ShotMade));
}

void GameController::OnShotMissed(Ball& ball, tivra::Vec3 at) {
    FGWorld* w = world.TryGet();
    if (!w || gameState != EGameState::Game) {
        return;
    }
    Announcements out;
    const EAdvanceShotType advance = ScoreMissedKick(w->gameState, ball.PigeonMurderCount() > 0, out);
    // A mulligan miss stays silent: no sound plays and anything put in `out` is dropped. The
    // event, the camera's drop and the wait below still happen, so play carries on.
    if (advance != EAdvanceShotType::ShotMissedMulligan) {
        Announce(out);
        w->View().PlaySound(w->globalConfig->MissShot);
    }
    w->Delegates().EmitShotMissed(&ball, at);
    if (MainCameraController* cam = mainCamera.TryGet()) {
        cam->DropToStationary();
    }
    Start(WaitThanBeginShot(advance));
}

}  // namespace Tivra3PrimeFieldGoalKicker
