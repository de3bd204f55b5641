#pragma once
// Cornhole's entries through the host's side of the protocol: the shared fixture with this game named, and the
// touches of a throw.

#include <gtest/gtest.h>

#include "games/common/testing/host_fixture.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_controller.h"

TIVRA_DECLARE_GAME(cornhole);

namespace Tivra3PrimeCornhole::Testing {

using namespace Tivra3PrimeCommon::Testing;

constexpr const char* kGame = "cornholetivra3prime";

inline void Register() {
    RegisterOnce(kGame, RegisterGame_cornhole);
}

inline CHWorld* World() {
    return Find<CHWorld>();
}

inline GameController* Controller() {
    CHWorld* w = World();
    return w ? w->gameController.TryGet() : nullptr;
}

// Steps until the controller reaches `state`, at most `seconds` of frames; false when it never does.
inline bool StepUntil(Player& player, EState state, double seconds) {
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
        if (GameController* c = Controller(); c && c->State() == state) {
            return true;
        }
        player.Step();
    }
    GameController* c = Controller();
    return c && c->State() == state;
}

}  // namespace Tivra3PrimeCornhole::Testing
