#pragma once
// Golf through the host's side of the protocol: the shared fixture with this game named, and a golfer who plays by
// touches alone: closes each report, swings from the pull pad letting go as the needle crosses the centre, and
// putts at the cup.

#include <cmath>
#include <string>

#include "games/common/testing/host_fixture.h"
#include "games/golf/ui/golf_screens.h"
#include "games/golf/ui/pull_pad.h"
#include "games/golf/world/golf_world.h"

TIVRA_DECLARE_GAME(golf);

namespace Tivra3PrimeGolf::Testing {

using namespace Tivra3PrimeCommon::Testing;

constexpr const char* kGame = "golftivra3prime";

inline void Register() {
    RegisterOnce(kGame, RegisterGame_golf);
}

struct TouchGolfer {
    Player& player;
    int frames = 0;

    GWorld& World() { return *Find<GWorld>(); }
    GameController& Game() { return *World().controller; }
    void Step(int n = 1) {
        player.Step(n);
        frames += n;
    }
    // The centre of the first visible node on the path through the named object.
    std::pair<float, float> Spot(const std::string& name) {
        for (const tivra::Value& node : player.Nodes()) {
            const std::string path = node["path"].StringOr("") + "/";
            if (path.find("/" + name + "/") != std::string::npos) {
                return Player::Centre(node);
            }
        }
        ADD_FAILURE() << "nothing named " << name << " is on screen";
        return {270, 900};
    }
    // Presses the pad, pulls the share of a full pull down, and lets go as the needle crosses the centre (a putt:
    // at once).
    void Pull(float share, bool waitForNeedle) {
        const auto [x, y] = Spot("PullPad");
        PullPad* pad = Find<PullPad>();
        const float scale = 1;  // the session keeps its 540 x 1170 screen, the canvas its own size
        const float down = share * PullPad::kFullPull * scale;
        player.Session().Touch("down", x, y - 60 * scale);
        Step(2);
        for (int i = 1; i <= 6; ++i) {
            player.Session().Touch("move", x, y - 60 * scale + down * float(i) / 6);
            Step();
        }
        // The needle sweeps from the left: let go on the frame it comes nearest the centre.
        for (int i = 0; waitForNeedle && pad && i < 240 && !(pad->Needle() > -0.03f && pad->Needle() < 0.2f); ++i) {
            Step();
        }
        player.Session().Touch("up", x, y - 60 * scale + down);
        Step(2);
    }
    // One move of the round by what the state asks; true while the round goes on.
    bool Act() {
        GameController& c = Game();
        switch (c.State()) {
            case EState::ShotIntro:
            case EState::PuttingIntro:
            case EState::PuttingAutoIntro:
            case EState::Interhole:
                player.Tap(Spot("ContinueSpot"));
                break;
            case EState::PlanningIdle:
                player.Tap(Spot("SwingSpot"));
                break;
            case EState::ExecuteIdle:
                Pull(1, true);
                break;
            case EState::PuttingIdle: {
                // The pull whose putt rolls a little past the cup.
                const Vec3 start = c.Ball().position, flag = c.CurrentHole()->CurrentFlag().position;
                const FlowTuning& flow = c.Tunings().flow;
                const float longest = flow.puttingHoleDistanceToMaxPuttDistance.Evaluate(DistanceXZ(start, flag));
                const float power = std::min((DistanceXZ(start, flag) + 0.3f) / longest, 1.0f);
                Pull(std::clamp((power - 0.1f) / 0.9f, 0.12f, 1.0f), false);
                break;
            }
            case EState::Fini:
                return false;
            default:
                Step(6);
                break;
        }
        Step(2);
        return true;
    }
};

}  // namespace Tivra3PrimeGolf::Testing
