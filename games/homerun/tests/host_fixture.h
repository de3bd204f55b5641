#pragma once
// The derby's entries through the host's side of the protocol: the shared fixture with this game named, and the
// swing a player makes by a tap on the field when the pitch reaches a chosen point of the hit window.

#include "games/common/testing/host_fixture.h"
#include "games/homerun/game/system_manager.h"

TIVRA_DECLARE_GAME(homerun);

namespace Tivra3PrimeBaseball::Testing {

using namespace Tivra3PrimeCommon::Testing;

constexpr const char* kGame = "homeruntivra3prime";

inline void Register() {
    RegisterOnce(kGame, RegisterGame_homerun);
}

inline PlayLoop* Loop() {
    SystemManager* root = Find<SystemManager>();
    return root ? root->playLoop.get() : nullptr;
}

// Waits for the next pitch to reach `progress` of its flight inside the hit window, then taps the field. False
// when no pitch came within `seconds`.
inline bool SwingAt(Player& player, float progress, float seconds = 20) {
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
        PlayLoop* loop = Loop();
        Ball* ball = loop ? loop->Environment().GetBall() : nullptr;
        if (loop && loop->State() == SubState::Pitch && ball && ball->CanBeHit() &&
            ball->OverallBallPosNormalised() >= progress) {
            player.Tap(std::pair<float, float>{270, 760});
            return true;
        }
        player.Step(1);
    }
    return false;
}

// Frames until the play loop is back at a ready batter (or the game ended).
inline bool UntilReady(Player& player, float seconds = 20) {
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
        PlayLoop* loop = Loop();
        if (loop && (loop->State() == SubState::Pitch || loop->State() == SubState::RoundEnd)) {
            return true;
        }
        player.Step(1);
    }
    return false;
}

}  // namespace Tivra3PrimeBaseball::Testing
