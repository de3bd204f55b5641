#pragma once
// The touches of a plain golfer, shared by the touch tests and the recording player: page through the rules of a
// first round, close each report, move the camera and the aim once as a fresh player is taught, press SWING, pull
// the pad fully and hold it until the needle is caught at the centre, then let go; read the green and putt so that
// the ball would run a little past the cup.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/common/testing/launch_helpers.h"
#include "games/golf/flow/golf_local_storage.h"
#include "games/golf/physics/golf_physics.h"
#include "games/golf/scene/planning_input.h"
#include "games/golf/ui/aim_touch.h"
#include "games/golf/ui/golf_screens.h"
#include "games/golf/ui/pull_pad.h"
#include "games/golf/world/golf_world.h"
#include "sdk/testing/player.h"

namespace Tivra3PrimeGolf::Testing {

struct GolfTouch {
    // A press pulls from `from` to `to` over `frames` and keeps the finger down; a release lifts it at `from`.
    enum class Kind { Wait, Tap, Drag, Press, Release, Done } kind = Kind::Wait;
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

// The pull of the pad from its pull area straight down by the share of a full pull (touch pixels from the top left:
// the pull area stands 60 above the pad's centre, and the canvas's scale turns the pad's units into pixels).
// The screen's height in pixels, by the canvas the pad is drawn on.
inline float ScreenHeight(const PullPad& pad) {
    const auto* canvas = pad.Owner().GetComponentInParent<tivra::Canvas>();
    const auto* rect = canvas ? canvas->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    return rect ? rect->ScreenRect().height : 0.0f;
}

inline GolfTouch PullOf(GolfTouch::Kind kind, const PullPad& pad, float share, int frames) {
    const tivra::Vec2 area = pad.ToScreen(pad.RestPoint());
    const tivra::Vec2 full = pad.ToScreen(pad.MaxPullPoint());
    GolfTouch touch{kind, {area.x, 0}, {area.x, 0}, frames};
    const float screenHeight = ScreenHeight(pad);
    touch.from.second = screenHeight - area.y;
    touch.to.second = screenHeight - (area.y + (full.y - area.y) * share);
    return touch;
}

// At planning: SWING, or while the hints hold it back, what a fresh player is taught first: a short drag of the
// course to move the camera, then a tap on the aim target; then a wait for SWING.
inline GolfTouch PlanningTouch(Tivra3PrimeAPI::Testing::Player& player, const GameController& c) {
    const GolfScreens* screens = Tivra3PrimeCommon::Testing::Find<GolfScreens>();
    const tivra::Button* swing = screens ? screens->swingButton.TryGet() : nullptr;
    if (!swing || swing->interactable) {
        const auto spot = SpotOf(player, "SwingSpot");
        return spot ? GolfTouch{GolfTouch::Kind::Tap, *spot, *spot, 0} : GolfTouch{};
    }
    const GolfTouch wait{GolfTouch::Kind::Wait, {0, 0}, {0, 0}, 1};
    const PlanningInput* input = Tivra3PrimeCommon::Testing::Find<PlanningInput>();
    const tivra::Camera* camera = input ? input->camera.TryGet() : nullptr;
    if (!camera) {
        return wait;
    }
    const float height = camera->PixelRect().height;
    auto pipe = [height](tivra::Vec3 s) { return std::pair<float, float>{s.x, height - s.y}; };
    const Vec3 aim = c.CurrentShotParams().aimPoint;
    if (!GolfLocalStorage::HasMovedCameraPersistent()) {
        // Halfway from the ball to the aim, off the target's ring; a little way toward the player.
        const Vec3 ball = c.Ball().position;
        for (const float share : {0.5f, 0.3f, 0.7f}) {
            const tivra::Vec3 s = AimTouch::ToScreen(*camera, ball + (aim - ball) * share);
            if (s.z > 0 && !input->OnAimRing({s.x, s.y})) {
                GolfTouch drag{GolfTouch::Kind::Drag, pipe(s), pipe(s), 6};
                drag.to.second += 40;
                return drag;
            }
        }
        return wait;
    }
    if (!GolfLocalStorage::HasMovedAimPointPersistent()) {
        const tivra::Vec3 s = AimTouch::ToScreen(*camera, aim);
        return s.z > 0 ? GolfTouch{GolfTouch::Kind::Tap, pipe(s), pipe(s), 0} : wait;
    }
    return wait;
}

// Where a putt aimed at `aim` comes to rest, rolled by the round's own step; `holed` when it drops.
inline Vec3 PuttRest(const GameController& c, Vec3 aim, bool& holed) {
    ShotParams shot = c.CurrentShotParams();
    shot.startPosition = c.Ball().position;
    shot.aimPoint = aim;
    shot.aimPointAdjusted.reset();
    const PhysicsWorld world = c.World();
    BallMoment m = GolfPhysics::CalculateLaunchMoment(
        world, c.Generation(), shot, GolfPhysics::LiveShotOptions(aim.y, c.CurrentHole()->CurrentFlag().position));
    float clock = 0;
    for (int i = 0; i < 4000 && m.IsLive(); ++i) {
        GolfPhysics::StepLiveBall(world, c.Generation(), m, clock);
    }
    holed = m.state == BallMoment::EState::Holed;
    return m.position;
}

// The aim of a putt read as a player reads the green: aimed at a point a little past the cup, then, for as long as
// the roll it would take misses, moved by how far that roll finishes from where it was meant to, a few times over;
// the aim whose roll drops or ends nearest the cup.
inline Vec3 ReadPutt(const GameController& c) {
    const Hole& hole = *c.CurrentHole();
    const Vec3 start = c.Ball().position, cup = hole.CurrentFlag().position;
    Vec3 line = cup - start;
    line.y = 0;
    const Vec3 dir = Length(line) > 1e-3f ? Normalized(line) : Vec3(0, 0, 1);
    const Vec3 meant = cup + dir * 0.3f;
    auto onGround = [&](Vec3 p) {
        p.y = std::max(hole.Terrain().WorldHeight(p), GameTuning::kWaterHeight);
        return p;
    };
    Vec3 aim = onGround(meant), best = aim;
    float bestMiss = std::numeric_limits<float>::infinity();
    for (int read = 0; read < 6; ++read) {
        bool holed = false;
        const Vec3 rest = PuttRest(c, aim, holed);
        const float miss = holed ? 0.0f : DistanceXZ(rest, cup);
        if (miss < bestMiss) {
            bestMiss = miss;
            best = aim;
        }
        if (holed) {
            break;
        }
        Vec3 off = meant - rest;
        off.y = 0;
        aim = onGround(aim + off);
    }
    return best;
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
            return PlanningTouch(player, c);
        case EState::ExecuteIdle: {
            const PullPad* p = Tivra3PrimeCommon::Testing::Find<PullPad>();
            return p && SpotOf(player, "PullPad") ? PullOf(GolfTouch::Kind::Press, *p, 1, 6) : GolfTouch{};
        }
        case EState::ExecuteEngaged: {
            // Held at the full pull until the frame the needle is caught at the centre.
            const PullPad* p = Tivra3PrimeCommon::Testing::Find<PullPad>();
            if (!p || c.CurrentNeedle() != 0 || c.ExecuteState() == EExecuteState::Idle) {
                return GolfTouch{GolfTouch::Kind::Wait, {0, 0}, {0, 0}, 1};
            }
            GolfTouch release = PullOf(GolfTouch::Kind::Release, *p, 1, 0);
            release.from = release.to;
            return release;
        }
        case EState::PuttingIdle: {
            const PullPad* p = Tivra3PrimeCommon::Testing::Find<PullPad>();
            if (!p || !SpotOf(player, "PullPad") || !c.CurrentHole()) {
                return {};
            }
            // The pull for the aim the read gives: its length sets the putt's reach, its angle from straight down
            // turns the putt off the line to the first aim (half the angle once the pull is past a fifth).
            const Vec3 start = c.Ball().position, aim = ReadPutt(c), first = c.InitialAimPoint();
            const FlowTuning& flow = c.Tunings().flow;
            const float feet = DistanceXZ(start, first) * 3.28084f;
            const float longest = flow.puttingHoleDistanceToMaxPuttDistance.Evaluate(feet) / 3.28084f;
            const float power = std::clamp(DistanceXZ(start, aim) / longest, 0.1f, 1.0f);
            const float pull = std::max((power - 0.1f) / 0.9f, 0.01f);
            const float turn = std::remainder(
                (std::atan2(aim.z - start.z, aim.x - start.x) - std::atan2(first.z - start.z, first.x - start.x)) *
                    57.29578f,
                360.0f);
            const float coef = std::max(flow.puttingPullDistToAimCoef.Evaluate(pull), 0.01f);
            const float theta =
                std::clamp(2 * turn / coef, -flow.maxPullThetaClamp, flow.maxPullThetaClamp) * 0.017453292f;
            const tivra::Vec2 area = p->ToScreen(p->RestPoint());
            const float minD = area.y * flow.puttingPullDistMin, maxD = area.y * flow.puttingPullDistMax;
            const float down = minD + pull * (maxD - minD);
            const float screenHeight = ScreenHeight(*p);
            GolfTouch touch{GolfTouch::Kind::Drag, {area.x, screenHeight - area.y}, {area.x, 0}, 6};
            touch.to.first = area.x + down * std::sin(theta);
            touch.to.second = screenHeight - (area.y - down * std::cos(theta));
            return touch;
        }
        case EState::Fini:
            return GolfTouch{GolfTouch::Kind::Done};
        default:
            return {};
    }
}

}  // namespace Tivra3PrimeGolf::Testing
