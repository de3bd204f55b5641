#pragma once
// The touches of a plain golfer, shared by the touch tests and the recording player: page through the rules of a
// first round, close each report, press
// SWING, pull the pad fully and let go as the needle crosses the centre, putt a little past the cup.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "games/common/testing/launch_helpers.h"
#include "games/golf/ui/pull_pad.h"
#include "games/golf/world/golf_world.h"
#include "sdk/testing/player.h"

namespace Tivra3PrimeGolf::Testing {

struct GolfTouch {
    enum class Kind { Wait, Tap, Drag, Done } kind = Kind::Wait;
    std::pair<float, float> from{0, 0}, to{0, 0};
    int frames = 6;
};

// The centre of the first visible node on the path through the named object, if one shows.
inline std::optional<std::pair<float, float>> SpotOf(Tivra3PrimeAPI::Testing::Player& player, const std::string& name) {
    for (const tivra::Value& node : player.Nodes()) {
        const std::string path = node["path"].StringOr("") + "/";
        if (path.find("/" + name + "/") != std::string::npos) {
            return Tivra3PrimeAPI::Testing::Player::Centre(node);
        }
    }
    return std::nullopt;
}

// Frames of pulling after the press before the needle, sweeping from the left edge, stands at the centre.
inline int NeedleFrames(float needleSpeed) {
    return std::max(4, int(std::lround(0.5f / std::max(needleSpeed, 0.05f) * 60.0f)) - 2);
}

// The pull of the pad: from above its centre straight down by the share of a full pull (the session's screen is
// the canvas's own 540 x 1170).
inline GolfTouch PullOf(std::pair<float, float> pad, float share, int frames) {
    GolfTouch touch{GolfTouch::Kind::Drag, {pad.first, pad.second - 60}, {pad.first, pad.second - 60}, frames};
    touch.to.second += share * PullPad::kFullPull;
    return touch;
}

inline GolfTouch NextGolfTouch(Tivra3PrimeAPI::Testing::Player& player) {
    GWorld* world = Tivra3PrimeCommon::Testing::Find<GWorld>();
    if (!world || !world->controller) {
        return {};
    }
    GameController& c = *world->controller;
    auto tapOn = [&](const char* name) {
        const auto spot = SpotOf(player, name);
        return spot ? GolfTouch{GolfTouch::Kind::Tap, *spot, *spot, 0} : GolfTouch{};
    };
    switch (c.State()) {
        case EState::StartScreen:
            // The opening is skipped; a fresh player's PLAY GAME opens the rules first: through them to their PLAY.
            if (SpotOf(player, "SkipSpot")) {
                return tapOn("SkipSpot");
            }
            if (SpotOf(player, "NextSpot")) {
                return tapOn("NextSpot");
            }
            return tapOn("PlaySpot");
        case EState::ShotIntro:
        case EState::PuttingIntro:
        case EState::PuttingAutoIntro:
        case EState::Interhole:
            // A fresh player's turbo drive shows the rules in place of its report: through them.
            if (SpotOf(player, "NextSpot")) {
                return tapOn("NextSpot");
            }
            return tapOn("ContinueSpot");
        case EState::PlanningIdle:
            return tapOn("SwingSpot");
        case EState::ExecuteIdle: {
            const auto pad = SpotOf(player, "PullPad");
            const PullPad* p = Tivra3PrimeCommon::Testing::Find<PullPad>();
            return pad && p ? PullOf(*pad, 1, NeedleFrames(p->needleSpeed)) : GolfTouch{};
        }
        case EState::PuttingIdle: {
            const auto pad = SpotOf(player, "PullPad");
            if (!pad || !c.CurrentHole()) {
                return {};
            }
            const Vec3 start = c.Ball().position, flag = c.CurrentHole()->CurrentFlag().position;
            const FlowTuning& flow = c.Tunings().flow;
            const float longest = flow.puttingHoleDistanceToMaxPuttDistance.Evaluate(DistanceXZ(start, flag));
            const float power = std::min((DistanceXZ(start, flag) + 0.3f) / longest, 1.0f);
            return PullOf(*pad, std::clamp((power - 0.1f) / 0.9f, 0.12f, 1.0f), 6);
        }
        case EState::Fini:
            return GolfTouch{GolfTouch::Kind::Done};
        default:
            return {};
    }
}

}  // namespace Tivra3PrimeGolf::Testing
