#pragma once
// The field-goal game's entries through the host's side of the protocol: the shared fixture with this game named,
// and a kicker who plays by touches alone: it reads the kick's spot and wind, works out the sideways lean that
// carries the ball through the middle of the posts, pulls from the ball with that lean, and lets go on the frame the
// needle rests on the centre.

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/gfx/camera.h"
#include "games/common/testing/host_fixture.h"
#include "games/fieldgoal/rules/kick_flight.h"
#include "games/fieldgoal/rules/tuning.h"
#include "games/fieldgoal/world/ball.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/game_controller.h"
#include "games/fieldgoal/world/goal.h"
#include "games/fieldgoal/world/player_jig.h"

TIVRA_DECLARE_GAME(fieldgoal);

namespace Tivra3PrimeFieldGoalKicker::Testing {

using namespace Tivra3PrimeCommon::Testing;

constexpr const char* kGame = "fieldgoaltivra3prime";

inline void Register() {
    RegisterOnce(kGame, RegisterGame_fieldgoal);
}

// Taps the last visible node with that label (the one drawn on top, as a popup's over the title's); false when none.
inline bool TapTop(Player& player, const std::string& label) {
    std::optional<std::pair<float, float>> at;
    for (const tivra::Value& node : player.Nodes()) {
        if (node["label"].StringOr("") == label || node["text"].StringOr("") == label) {
            at = Player::Centre(node);
        }
    }
    if (at) {
        player.Tap(*at);
    }
    return at.has_value();
}

// The title's PLAY, the rules paged through when they open by themselves, and their last page's PLAY.
inline bool PlayFromTitle(Player& player) {
    player.Step(90);
    if (!player.Tap("PLAY")) {
        return false;
    }
    player.Step(30);
    for (int page = 0; page < 8 && player.Find("Next").IsObject(); ++page) {
        TapTop(player, "Next");
        player.Step(20);
    }
    if (player.Find("Back").IsObject()) {
        TapTop(player, "PLAY");
    }
    player.Step(30);
    return true;
}

struct Kicker {
    Player& player;
    FGWorld& world;
    int frames = 0;
    int finger = 0;

    GameController& Controller() { return *world.controller; }
    void Step(int n = 1) {
        player.Step(n);
        frames += n;
    }
    bool Ready() {
        const EControlState s = Controller().State();
        return s == EControlState::ReadyToShoot || s == EControlState::BeforeFirstAction;
    }
    // Waits until a kick may start; false when the game has ended first.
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
    // The lean, in degrees of aim, that carries the ball from the tee through the middle of the posts in this
    // kick's wind, found by halving on the path's projection.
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
    // One kick: a press on the ball, a pull of `pull` of the longest (1 reaches it) leaning for `aim` degrees (the
    // planned aim when none), held until the needle's `pass`th rest on the centre (0: a release after `holdFrames`
    // frames whatever the needle shows). True when the kick was taken.
    bool Kick(float pull = 1, std::optional<float> aim = std::nullopt, int pass = 1, int holdFrames = 40) {
        if (!AwaitReady()) {
            return false;
        }
        GameController& c = Controller();
        const float lean = aim ? *aim : PlannedAim(pull);
        const tivra::Vec2 area = c.PullAreaScreenPoint();
        const float height = c.camera->TargetSize().y;
        const float longest = area.y * c.MaxPullRatio();
        // The pull's length on screen for the power asked, then turned by the lean (pulling left aims right).
        const GameTuning& t = *world.tuning;
        const float dist = t.PullDistMin + std::max(pull, 0.002f) * (t.PullDistMax - t.PullDistMin);
        const float pixels = std::min(dist, t.PullDistMax) / t.PullDistMax * longest + (pull >= 1 ? 8.0f : 0.0f);
        const float angle = lean / t.LateralAimStrength * 0.017453292f;
        const tivra::Vec2 to{area.x - pixels * std::sin(angle), area.y - pixels * std::cos(angle)};
        auto& session = player.Session();
        session.Touch("down", area.x, height - area.y, finger);
        Step(2);
        for (int i = 1; i <= 8; ++i) {
            const float k = float(i) / 8;
            session.Touch("move", area.x + (to.x - area.x) * k, height - (area.y + (to.y - area.y) * k), finger);
            Step();
        }
        int rests = 0;
        for (int i = 0; i < 900 && IsDragging(c.State()); ++i) {
            const bool rest = c.NeedleProgress() == 0 && c.DragTimeAccum() > 0.1f && i > 30;
            if (pass > 0 && rest && ++rests >= pass) {
                break;
            }
            if (pass <= 0 && i >= holdFrames) {
                break;
            }
            Step();
        }
        session.Touch("up", to.x, height - to.y, finger);
        finger = (finger + 1) % 2;
        Step(2);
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
