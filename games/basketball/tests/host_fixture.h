#pragma once
// The shoot-out's entries through the host's side of the protocol: the shared fixture with this game named, and a
// shooter who plays by touches alone, reading the needle and releasing it in the band it wants.

#include <algorithm>
#include <string>

#include "games/basketball/core/bb_world.h"
#include "games/basketball/play/bb_ball.h"
#include "games/common/testing/host_fixture.h"

TIVRA_DECLARE_GAME(basketball);

namespace Tivra3PrimeBasketball::Testing {

using namespace Tivra3PrimeCommon::Testing;

constexpr const char* kGame = "basketballtivra3prime";

inline void Register() {
    RegisterOnce(kGame, RegisterGame_basketball);
}

// The fields of the last analytics event of that name, or null when none was queued.
inline tivra::Value QueuedEvent(Player& player, const std::string& name) {
    tivra::Value fields;
    for (const auto* call : player.Called("analyticsQueueEvent")) {
        if (call->args[0].StringOr("").ends_with(name)) {
            fields = call->args.Size() > 1 && call->args[1].IsString() ? tivra::ParseJson(call->args[1].AsString())
                                                                       : tivra::Value::MakeObject();
        }
    }
    return fields;
}

// A tap over the arena during the opening sweep skips it, and the start menu comes in.
inline void SkipOpening(Player& player) {
    player.Tap(std::pair<float, float>{270, 480});
    player.Step(10);
}

// Turns the open rules to their last page and presses its PLAY (drawn over the menu's own).
inline bool PlayThroughRules(Player& player) {
    for (int i = 0; i < 12 && !player.Find("Next").IsNull(); ++i) {
        player.Tap(Player::Centre(player.Find("Next")));
        player.Step(2);
    }
    tivra::Value play;
    for (const tivra::Value& node : player.Nodes()) {
        if (node["label"].StringOr("") == "PLAY" || node["text"].StringOr("") == "PLAY") {
            play = node;
        }
    }
    if (play.IsNull()) {
        return false;
    }
    player.Tap(Player::Centre(play));
    return true;
}

struct Shooter {
    Player& player;
    BBWorld& world;
    int frames = 0;

    BBGameController& Game() { return *world.GameController; }
    bool Over() { return !world.GameController || Game().GameState() == BBGameController::EGameState::GameOver; }
    void Step(int n = 1) {
        player.Step(n);
        frames += n;
    }
    // Waits until a shot can start and the last ball has settled (or the game ended).
    bool Ready(int limit = 900) {
        for (int i = 0; i < limit && !Over(); ++i) {
            const BBBallMgr* balls = world.BallMgr.TryGet();
            if (Game().CanInitiateShot() && (!balls || balls->CountLiveBalls() == 0)) {
                return true;
            }
            Step();
        }
        return false;
    }
    // Holds a press on the court until the needle stands within [low, high] of the bar, then lets go.
    bool Shoot(float low, float high) {
        if (!Ready()) {
            return false;
        }
        player.Session().Touch("down", 270, 760);
        Step();
        for (int i = 0; i < 240 && Game().State() == BBGameController::EState::Aiming; ++i) {
            const float r = Game().playerState.PowerBarRatio();
            if (r >= low && r <= high) {
                break;
            }
            Step();
        }
        player.Session().Touch("up", 270, 760);
        Step(2);
        return true;
    }
    // The needle's window of a swish, a rim shot or a bank on the current spot, as shares of the bar.
    std::pair<float, float> Window(BBShotParams::EShotMadeType made) {
        const BBStartPoint& spot = *Game().CurrentStartPoint();
        const float h = Game().PowerBarCap();
        const ShotSelectionSingle& hoop = spot.Shots[0];
        const float perfectHalf = hoop.PowerBandWidth * hoop.PerfectTargetRatio * 0.5f / h;
        const float half = hoop.PowerBandWidth * 0.5f / h;
        using Made = BBShotParams::EShotMadeType;
        if (made == Made::Swish) {
            return {hoop.PowerTarget - perfectHalf * 0.9f, hoop.PowerTarget + perfectHalf * 0.9f};
        }
        if (made == Made::Rim) {
            return {hoop.PowerTarget + perfectHalf * 1.1f, hoop.PowerTarget + half * 0.95f};
        }
        if (made == Made::Miss) {
            return {hoop.PowerTarget + half * 1.3f, 1.0f};
        }
        const ShotSelectionSingle& bank = spot.Shots[1];
        const float bankHalf = bank.PowerBandWidth * 0.5f / h;
        return {bank.PowerTarget - bankHalf * 0.8f, bank.PowerTarget + bankHalf * 0.8f};
    }
    bool Take(BBShotParams::EShotMadeType made) {
        if (!Ready()) {
            return false;
        }
        const auto [low, high] = Window(made);
        return Shoot(low, high);
    }
    // A swipe towards the rack while the shooter comes down with empty hands.
    void QuickPickup() {
        const bool left = Game().CurrentStartPoint()->IsRackOnLeft;
        player.Drag({270, 760}, {left ? 70.0f : 470.0f, 760}, 4);
        frames += 8;
    }
};

}  // namespace Tivra3PrimeBasketball::Testing
