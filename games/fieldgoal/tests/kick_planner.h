#pragma once
// A kicker who plays by touches alone, for the touch tests and the recorded playthroughs: it reads the kick's spot
// and wind, works out the sideways lean that carries the ball through the middle of the posts, and pulls down from
// the ball with that lean in a drag just long enough to end as the needle rests on the centre. Its drags and frames
// go through the hands it is given (screen pixels from the top left), so a recording keeps them.

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/gfx/camera.h"
#include "framework/util/proto_utility.h"
#include "games/fieldgoal/rules/kick_flight.h"
#include "games/fieldgoal/rules/kick_pull.h"
#include "games/fieldgoal/world/ball.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/game_controller.h"
#include "games/fieldgoal/world/goal.h"
#include "games/fieldgoal/world/player_jig.h"

namespace Tivra3PrimeFieldGoalKicker::Testing {

struct KickPlanner {
    using Point = std::pair<float, float>;
    // A press at `from`, two frames, `frames` moves a frame apart along the way to `to`, the release and two frames:
    // the recorder's drag, in screen pixels from the top left.
    using DragBy = std::function<void(Point from, Point to, int frames)>;
    using StepBy = std::function<void(int frames)>;

    KickPlanner(FGWorld& world, DragBy drag, StepBy step)
        : world(world), drag(std::move(drag)), step(std::move(step)) {}

    FGWorld& world;
    DragBy drag;
    StepBy step;
    int frames = 0;

    GameController& Controller() { return *world.controller; }
    void Step(int n = 1) {
        step(n);
        frames += n;
    }
    bool Ready() {
        const EControlState s = Controller().State();
        return s == EControlState::ReadyToShoot || s == EControlState::BeforeFirstAction;
    }
    // Waits until a kick may start (the camera settled behind the kicker); false when the game has ended first.
    bool AwaitReady(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (Controller().GameStateValue() != EGameState::Game) {
                return false;
            }
            if (Ready() && Controller().PullAreaScreenPoint().y > 0 && i > 25) {
                return true;
            }
            Step();
        }
        return false;
    }
    // The lean, in degrees of aim, that carries the ball through the middle of the posts in this kick's wind,
    // found by halving on the path's projection.
    float PlannedAim(float pull) {
        GameController& c = Controller();
        const PlayerJig& jig = *c.jig;
        const Goal& goal = *c.goal;
        const Ball* ball = jig.CurrentBall();
        const tivra::Vec3 from = ball ? ball->Owner().Position() : jig.Owner().Position();
        const tivra::Vec3 wind = c.Wind() * world.tuning->WindEffect;
        float lo = -20, hi = 20;
        for (int i = 0; i < 30; ++i) {
            const float mid = (lo + hi) / 2;
            const Launch launch = LaunchOf(ShotParams(pull, mid, 0), jig.ShotYards(), jig.ShotYaw(), *world.tuning);
            const ProjectBallResult r = ProjectBall(from, launch.velocity, wind, goal.Frame(), goal.markers);
            const float x = goal.Frame().ToLocal(r.ResolvePos).x;
            (x < 0 ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    }
    // Where a kick of this pull and aim crosses the goal's plane, in the plane's own frame.
    tivra::Vec3 CrossingOf(float pull, float aim) {
        GameController& c = Controller();
        const PlayerJig& jig = *c.jig;
        const Goal& goal = *c.goal;
        const Ball* ball = jig.CurrentBall();
        const tivra::Vec3 from = ball ? ball->Owner().Position() : jig.Owner().Position();
        const Launch launch = LaunchOf(ShotParams(pull, aim, 0), jig.ShotYards(), jig.ShotYaw(), *world.tuning);
        const ProjectBallResult r =
            ProjectBall(from, launch.velocity, c.Wind() * world.tuning->WindEffect, goal.Frame(), goal.markers);
        return goal.Frame().ToLocal(r.ResolvePos);
    }
    // The pull and aim that carry the ball through a point of the goal's plane (world x and height), by halving
    // the aim for the side at each pull and the pull for the height.
    std::pair<float, float> PlanThrough(float x, float y) {
        const Goal& goal = *Controller().goal;
        const tivra::Vec3 local = goal.Frame().ToLocal({x, y, goal.Frame().position.z});
        auto aimFor = [&](float pull) {
            float lo = -25, hi = 25;
            for (int i = 0; i < 24; ++i) {
                const float mid = (lo + hi) / 2;
                (CrossingOf(pull, mid).x < local.x ? lo : hi) = mid;
            }
            return (lo + hi) / 2;
        };
        float lo = 0.05f, hi = 1;
        for (int i = 0; i < 16; ++i) {
            const float mid = (lo + hi) / 2;
            (CrossingOf(mid, aimFor(mid)).y < local.y ? lo : hi) = mid;
        }
        const float pull = (lo + hi) / 2;
        return {pull, aimFor(pull)};
    }
    // Where and when a kick of this pull and aim crosses the plane across the field at depth `z` (the goal's plane
    // moved there): the crossing in world space, or where the path lands short of it, and seconds from the launch.
    std::pair<tivra::Vec3, float> PathAt(float pull, float aim, float z) {
        GameController& c = Controller();
        const PlayerJig& jig = *c.jig;
        const Ball* ball = jig.CurrentBall();
        const tivra::Vec3 from = ball ? ball->Owner().Position() : jig.Owner().Position();
        const Launch launch = LaunchOf(ShotParams(pull, aim, 0), jig.ShotYards(), jig.ShotYaw(), *world.tuning);
        GoalPlaneFrame plane = c.goal->Frame();
        plane.position.z = z;
        const ProjectBallResult r =
            ProjectBall(from, launch.velocity, c.Wind() * world.tuning->WindEffect, plane, c.goal->markers);
        return {r.ResolvePos, r.Time};
    }
    // The pull and aim that carry the ball through a world point (on the plane across the field at its depth).
    std::pair<float, float> PlanThroughPoint(tivra::Vec3 at) {
        auto aimFor = [&](float pull) {
            float lo = -25, hi = 25;
            for (int i = 0; i < 24; ++i) {
                const float mid = (lo + hi) / 2;
                (PathAt(pull, mid, at.z).first.x < at.x ? lo : hi) = mid;
            }
            return (lo + hi) / 2;
        };
        float lo = 0.05f, hi = 1;
        for (int i = 0; i < 16; ++i) {
            const float mid = (lo + hi) / 2;
            (PathAt(mid, aimFor(mid), at.z).first.y < at.y ? lo : hi) = mid;
        }
        const float pull = (lo + hi) / 2;
        return {pull, aimFor(pull)};
    }
    // The drag on screen for a pull and a lean: from the ball straight down by the pull's share of the longest
    // pull, turned by the lean (pulling left aims right).
    std::pair<Point, Point> DragFor(float pull, float lean) {
        GameController& c = Controller();
        const tivra::Vec2 area = c.PullAreaScreenPoint();
        const float height = c.camera->TargetSize().y;
        const float longest = area.y * c.MaxPullRatio();
        const GameTuning& t = *world.tuning;
        const float dist = t.PullDistMin + std::max(pull, 0.002f) * (t.PullDistMax - t.PullDistMin);
        const float pixels = std::min(dist, t.PullDistMax) / t.PullDistMax * longest + (pull >= 1 ? 8.0f : 0.0f);
        const float angle = lean / t.LateralAimStrength * 0.017453292f;
        const Point from{area.x, height - area.y};
        const Point to{area.x - pixels * tivra::exact::Sin(angle),
                       height - (area.y - pixels * tivra::exact::Cos(angle))};
        return {from, to};
    }
    // The drag's moves after which the needle rests on the centre for the `pass`th time, so that the release lands
    // on it: the pull worked through frame by frame as the game will, from the needle's own draw on a copy of the
    // stream. 0 when no such drag of up to 400 moves exists.
    int MovesToCentre(Point from, Point to, int pass) {
        GameController& c = Controller();
        const float height = c.camera->TargetSize().y;
        const float dt = tivra::Time::DeltaTime() > 0 ? tivra::Time::DeltaTime() : 1.0f / 60;
        Tivra3PrimeAPI::Tivra3PrimeRandom stream = *world.MainStream();
        const float start = TivProto::ProtoUtility::RandomFloat(stream, -1, 1);
        auto screen = [&](Point p) { return tivra::Vec2(p.first, height - p.second); };
        for (int moves = 8; moves <= 400; ++moves) {
            KickPull pull;
            pull.Begin(start);
            PullFrame frame{.area = c.PullAreaScreenPoint(),
                            .maxPullRatio = c.MaxPullRatio(),
                            .shotYards = c.jig->ShotYards(),
                            .dt = dt,
                            .boot = c.IsPowerupActive(EPowerupType::Boot),
                            .slowAim = c.IsPowerupActive(EPowerupType::SlowAim)};
            int rests = 0;
            auto stepAt = [&](Point p) {
                frame.pointer = screen(p);
                pull.Step(frame, *world.tuning);
            };
            stepAt(from);
            stepAt(from);
            for (int i = 1; i <= moves; ++i) {
                const float t = float(i) / float(moves);
                stepAt({from.first + (to.first - from.first) * t, from.second + (to.second - from.second) * t});
                if (i < moves && pull.needle == 0 && pull.dragTimeAccum > 0.1f) {
                    rests += 1;
                }
            }
            if (pull.valid && pull.needle == 0 && pull.dragTimeAccum > 0.1f && rests + 1 >= pass) {
                return moves;
            }
        }
        return 0;
    }
    // One kick: a press on the ball and a pull of `pull` of the longest (1 reaches it) leaning for `aim` degrees
    // (the planned aim when none), let go as the needle rests on the centre for the `pass`th time; with `pass` 0 a
    // drag of `moves` moves whatever the needle shows. True when the kick was taken.
    bool Kick(float pull = 1, std::optional<float> aim = std::nullopt, int pass = 1, int moves = 40) {
        if (!AwaitReady()) {
            return false;
        }
        GameController& c = Controller();
        const float lean = aim ? *aim : PlannedAim(pull);
        const auto [from, to] = DragFor(pull, lean);
        const int n = pass > 0 ? MovesToCentre(from, to, pass) : moves;
        drag(from, to, n > 0 ? n : moves);
        frames += n + 4;
        return c.State() == EControlState::PreShot || IsShotState(c.State());
    }
    // Waits for the kick in flight to be judged and the next spot (or the end) to come.
    void AwaitResult(int limit = 900) {
        for (int i = 0; i < limit; ++i) {
            const EControlState s = Controller().State();
            if (!IsShotState(s) && s != EControlState::PreShot && i > 5) {
                return;
            }
            Step();
        }
    }
};

}  // namespace Tivra3PrimeFieldGoalKicker::Testing
