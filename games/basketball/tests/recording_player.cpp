// The shoot-out's player for its recorded playthroughs: it presses PLAY (and turns the rules through to their own
// PLAY when they open first), then shoots as a practised player does, reading the needle and letting go in the band it
// wants (the blue band while the board glows, the bright swish centre while the hype meter wants filling, otherwise
// anywhere in the orange), and swipes towards the rack to grab the next ball sooner. So every preset's recording banks
// a real score.

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/display.h"
#include "games/basketball/core/bb_world.h"
#include "games/basketball/play/bb_ball.h"
#include "games/common/testing/launch_helpers.h"
#include "sdk/testing/recording_player.h"

namespace Tivra3PrimeBasketball::Testing {
namespace {

using Made = BBShotParams::EShotMadeType;
using Tivra3PrimeAPI::Testing::Player;
using Tivra3PrimeAPI::Testing::RecordingHands;
using Tivra3PrimeCommon::Testing::Find;

// Where the finger presses the court, in the pipe's pixels from the top left.
std::pair<float, float> CourtPoint() {
    return {float(tivra::Display::Width()) * 0.5f, float(tivra::Display::Height()) * 0.65f};
}

// The share of the bar the needle should stop in for `made` on the current spot.
std::pair<float, float> Window(BBGameController& g, Made made) {
    const BBStartPoint& spot = *g.CurrentStartPoint();
    const float h = g.PowerBarCap();
    const ShotSelectionSingle& hoop = spot.Shots[0];
    const float perfectHalf = hoop.PowerBandWidth * hoop.PerfectTargetRatio * 0.5f / h;
    const float half = hoop.PowerBandWidth * 0.5f / h;
    if (made == Made::Swish) {
        return {hoop.PowerTarget - perfectHalf * 0.9f, hoop.PowerTarget + perfectHalf * 0.9f};
    }
    if (made == Made::Rim) {
        return {hoop.PowerTarget + perfectHalf * 1.1f, hoop.PowerTarget + half * 0.95f};
    }
    const ShotSelectionSingle& bank = spot.Shots[1];
    const float bankHalf = bank.PowerBandWidth * 0.5f / h;
    return {bank.PowerTarget - bankHalf * 0.8f, bank.PowerTarget + bankHalf * 0.8f};
}

bool PlayOneShot(RecordingHands& hands) {
    BBWorld* world = Find<BBWorld>();
    if (!world) {
        return false;
    }
    if (!world->GameController) {
        // PLAY, and when it opens the rules first, their pages to the last one's PLAY (drawn above the menu's).
        tivra::Value play = hands.player.Find("Next");
        if (play.IsNull()) {
            for (const tivra::Value& node : hands.player.Nodes()) {
                if (node["label"].StringOr("") == "PLAY" || node["text"].StringOr("") == "PLAY") {
                    play = node;
                }
            }
        }
        if (world->State() != BBWorld::EState::PreGame) {
            return false;
        }
        // Before the menu comes in, a tap over the arena cuts the opening sweep short.
        hands.Tap(play.IsNull() ? CourtPoint() : Player::Centre(play));
        hands.Step(20);
        return true;
    }
    BBGameController& g = *world->GameController;
    if (g.GameState() == BBGameController::EGameState::GameOver) {
        return false;
    }
    const BBBallMgr* balls = world->BallMgr.TryGet();
    if (!g.CanInitiateShot() || (balls && balls->CountLiveBalls() > 0)) {
        hands.Step(3);
        return true;
    }
    const BBStartPoint& spot = *g.CurrentStartPoint();
    const bool bank =
        g.playerState.IsBackboardBonusActive() && spot.Shots.size() > 1 && !spot.Shots[1].optionalBackboardShot;
    // Every third ball a swish, for the hype meter; the rest land in the band.
    const Made made = bank ? Made::BackboardBonus
                           : (g.gameState.ShotIndex() % 3 == 0 || spot.isPowerballRack ? Made::Swish : Made::Rim);
    const auto [low, high] = Window(g, made);
    // The needle climbs one step a frame from the frame after the press, so a press held k frames stops it after
    // k + 1 steps: the hold whose stop lies nearest the window's middle.
    const float speed = g.playerState.IsPowerupActive(EPowerupType::InfiniteRack) ? g.tuning.PowerBarSpeed_Fast
                                                                                  : g.tuning.PowerBarSpeed;
    const float step = speed / 60.0f * tivra::Time::TimeScale() *
                       float(g.config.PowerMeterNeedleSpeedMultiplier.Get()) / g.PowerBarCap();
    const float middle = (low + high) * 0.5f;
    const int hold = std::clamp(int(std::lround(middle / std::max(step, 1e-4f))) - 1, 15, 400);
    const auto at = CourtPoint();
    hands.Drag(at, at, hold);
    // Every other ball, a swipe towards the rack for the next one while the shooter comes down.
    if (g.gameState.ShotIndex() % 2 == 0 && g.config.EnableQuickPickup.Get()) {
        const bool left = spot.IsRackOnLeft;
        const float w = float(tivra::Display::Width());
        hands.Drag({w * 0.5f, at.second}, {left ? w * 0.1f : w * 0.9f, at.second}, 4);
    }
    return true;
}

const Tivra3PrimeAPI::Testing::RecordingMoveRegistration kRegistration("basketball", PlayOneShot);

}  // namespace
}  // namespace Tivra3PrimeBasketball::Testing
