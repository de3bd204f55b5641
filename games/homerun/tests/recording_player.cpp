// The derby's player for its recorded playthroughs: it reads the six billboards, picks the best one a swing can
// reach, and taps the field when the pitch is at that board's part of the hit window, so that the recordings hit
// home runs and load the bases as a person does instead of swinging at random. Powerups are fired as they come.

#include <gtest/gtest.h>

#include "games/common/testing/launch_helpers.h"
#include "games/homerun/game/system_manager.h"
#include "sdk/testing/recording_player.h"

namespace Tivra3PrimeBaseball::testing {
namespace {

using Tivra3PrimeAPI::Testing::RecordingHands;

int Worth(const std::string& id) {
    if (id == "bbhr")
        return 5;
    if (id == "bb3b")
        return 4;
    if (id == "bb2b")
        return 3;
    if (id == "bb1b")
        return 2;
    if (id == "bb-1s")
        return 1;
    return 0;
}

// The pitch's progress at which a swing reaches the best board, the middle of its part of the window.
float BestProgress(PlayLoop& loop, const Ball& ball) {
    const int hand = loop.Context().GetInt("cfg_battersHand", 1);
    auto& slots = loop.Billboards().Billboards();
    int best = 0, bestWorth = -1;
    for (int k = 0; k < int(slots.size()); ++k) {
        const int worth = Worth(slots[size_t(k)].SafeContentID());
        if (worth > bestWorth) {
            best = k;
            bestWorth = worth;
        }
    }
    const float middle = (float(best) + 0.5f) / 6;
    const float pos = hand == 0 ? 1 - middle : middle;
    return ball.GetHitZoneStart() + pos * (ball.GetHitZoneEnd() - ball.GetHitZoneStart());
}

bool PlayOnePitch(RecordingHands& hands) {
    SystemManager* root = Tivra3PrimeCommon::Testing::Find<SystemManager>();
    PlayLoop* loop = root ? root->playLoop.get() : nullptr;
    if (!loop || loop->State() == SubState::RoundEnd || loop->State() == SubState::None) {
        return false;
    }
    // A held powerup is fired as soon as it may be: its button shows the kind's letters.
    static const char* const kTexts[] = {"HR", "LOAD", "x2", "+5s"};
    for (int place = 0; place < 3; ++place) {
        const Powerup* held = loop->Powerups().Held(place);
        if (!held || !loop->Powerups().CanActivate(place)) {
            continue;
        }
        for (const tivra::Value& node : hands.player.Nodes()) {
            const auto at = Tivra3PrimeAPI::Testing::Player::Centre(node);
            if (node["text"].StringOr("") == kTexts[held->kind % 4] && at.second > 900) {
                hands.Tap(at);
                return true;
            }
        }
    }
    Ball* ball = loop->Environment().GetBall();
    if (loop->State() != SubState::Pitch || !ball || ball->State() != Ball::StateId::Pitched) {
        hands.Step(2);
        return true;
    }
    // One frame early: the press is handled a frame after it lands.
    const float frame = (1.0f / 60) / std::max(0.05f, ball->TimeToTarget());
    if (ball->OverallBallPosNormalised() + frame < BestProgress(*loop, *ball)) {
        hands.Step(1);
        return true;
    }
    hands.Tap({270, 760});
    return true;
}

const Tivra3PrimeAPI::Testing::RecordingMoveRegistration kRegistration("homerun", PlayOnePitch);

}  // namespace
}  // namespace Tivra3PrimeBaseball::testing
