#pragma once
// The penguin game's entries through the host's side of the protocol: the shared fixture with this game named, and a
// player who hops by touches alone, steering for a column and waiting for each hop to land.

#include <functional>

#include "games/common/testing/host_fixture.h"
#include "games/penguin/world/game_proto_world.h"

TIVRA_DECLARE_GAME(penguin);

namespace Tivra3PrimeGlaciby::Testing {

using namespace Tivra3PrimeCommon::Testing;

constexpr const char* kGame = "penguintivra3prime";

inline void Register() {
    RegisterOnce(kGame, RegisterGame_penguin);
}

// Touches on the play area, below the HUD's panel and above the cash-out button.
struct Hopper {
    Player& player;
    GameProtoWorld& world;
    int forwardHops = 0;
    int frames = 0;

    GameLogic& Game() { return *world.currentGame; }
    // Waits until the penguin can take a move (or the run ended).
    void Settle(int limit = 120) {
        for (int i = 0; i < limit && !Game().GameEnded() && !Game().MovementAllowed(); ++i) {
            Step(1);
        }
    }
    void Step(int n) {
        player.Step(n);
        frames += n;
    }
    // A tap: one hop forward.
    void Forward() {
        Settle();
        const int row = Game().Local().CurrentGridPosition().y;
        player.Tap(std::pair<float, float>{300, 640});
        frames += 4;
        Step(1);
        Settle();
        forwardHops += Game().Local().CurrentGridPosition().y - row;
    }
    // A short swipe sideways.
    void Side(int dx) {
        Settle();
        player.Drag({270, 640}, {270.0f + 60.0f * float(dx), 640}, 3);
        frames += 7;
        Step(1);
        Settle();
    }
    // Steers to `column`, then hops forward until the penguin stands on `row`.
    void GoTo(int column, int row, const std::function<bool()>& done = {}) {
        for (int guard = 0; guard < 400 && !Game().GameEnded() && !(done && done()); ++guard) {
            const Vector2Int at = Game().Local().CurrentGridPosition();
            if (at.x < column) {
                Side(1);
            } else if (at.x > column) {
                Side(-1);
            } else if (at.y < row) {
                Forward();
            } else {
                return;
            }
        }
    }
};

}  // namespace Tivra3PrimeGlaciby::Testing
